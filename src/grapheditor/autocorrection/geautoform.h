#pragma once

#include <QDialog>
#include <QPoint>

class ImageView;
class QFrame;
class QLabel;
class QPushButton;
class QSlider;
class QToolButton;

// The automatic-correction preview: a modal tool window that shows one correction applied to a
// preview-size copy of the caller's picture, with its one or two parameters on vertical sliders,
// and applies it to the caller's picture on "Применить". Every slider move starts again from
// the caller's picture, so the effect never compounds; the caller's view is touched only by the
// final application. The white balance can also be taken at a point picked on the picture.
class TFormGEAuto : public QDialog
{
    Q_OBJECT

public:
    TFormGEAuto();

    // Shows the preview of the correction type for the picture of view, modally; true when the
    // user applied it (view then holds the corrected 24-bit picture).
    bool run_auto_correction(int correction, ImageView *view);

    void setup_auto_correction(int correction);
    // The preview copy made again from the caller's picture; full size while a point is picked.
    void refresh_auto_preview();
    // The correction applied afresh to the caller's view or to the preview.
    void apply_auto_correction(bool to_caller, int correction);
    void show_auto_white_preview();
    void SB_ResetClick();
    void SB_ViewClick();
    void SB_OkClick();

    // ---- State
    ImageView *caller_view = nullptr;
    int type = 0;
    int active = 0; // 0 while being set up: slider changes then apply nothing
    QPoint hover_point;
    QPoint white_point; // kept from one opening to the next
    bool auto_fit = false; // the preview fits itself on resizing (point picking)

    // ---- Controls
    QWidget *PanelTBL = nullptr;
    QLabel *LL_TB1_name = nullptr;
    QSlider *TB1 = nullptr;
    QWidget *PanelTBR = nullptr;
    QLabel *LL_TB2_name = nullptr;
    QSlider *TB2 = nullptr;
    ImageView *IEV_Auto = nullptr;
    QWidget *PanelA = nullptr;
    QWidget *PanelColor = nullptr;
    QLabel *Label2 = nullptr;
    QWidget *PanelSelectedColor = nullptr;
    QWidget *PanelAButtons = nullptr; // SB_View and SB_Reset between their side spacers
    QToolButton *SB_View = nullptr;
    QToolButton *SB_Reset = nullptr;
    QFrame *Bevel_View = nullptr;
    QFrame *Bevel_Reset = nullptr;
    QWidget *PanelSB = nullptr;
    QPushButton *SB_Ok = nullptr;
    QPushButton *SB_Cancel = nullptr;
    QFrame *Bevel_Ok = nullptr;
    QFrame *Bevel_Cancel = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool first_use = true;
    void build_controls();
    void first_sizing();
    void slider_moved(QSlider *bar, QLabel *label);
    void hover_at(const QPoint &position);
    void preview_clicked();
    void show_colour(QWidget *swatch, const QColor &colour);
    // The buttons placed again in their bevel frames when their panels change size.
    void frame_ok_and_cancel();
    void frame_white_buttons();
    void show_view_button(bool shown);
};

// SB_Reset's width in the white-balance buttons' panel: three quarters of what its side spacers
// leave, truncated.
int reset_button_width(int panel_width);
