#pragma once

#include <QDialog>

#include <array>

#include "services/windowdrag.h"

class Bevel;
class ImageView;
class QFrame;
class QToolButton;

// The crop dialog for main photos: the user cuts a rectangle or an ellipse out of the picture
// of a caller's view (or of the clipboard); a small cut is enlarged; "Создать \"Основное фото\""
// writes the cut as the new main photo of the caller's row. Modal, made once and reused; dragged
// by its tool panel.
class TFormCropMainPhoto : public QDialog
{
    Q_OBJECT

public:
    static constexpr int window_number = 31;
    static constexpr int designed_width = 792;
    static constexpr int designed_height = 573;

    explicit TFormCropMainPhoto(QWidget *parent = nullptr);

    // Opens modally on the picture of view (or, from_clipboard, on the clipboard's picture) for
    // the row (list, row): true when a main photo was created for the row.
    bool crop_main_photo_from(int list, int row, ImageView *view, bool from_clipboard);

    // ---- Controls
    QFrame *Panel1 = nullptr; // the tool panel the window is dragged by
    QToolButton *SB_reload = nullptr;
    QToolButton *SB_rect = nullptr;
    QToolButton *SB_ellips = nullptr;
    QToolButton *SB_deselect = nullptr;
    QToolButton *SB_crop = nullptr;
    QToolButton *SB_f100 = nullptr;
    QToolButton *SB_ffit = nullptr;
    QToolButton *SB_exit = nullptr;
    QFrame *PanelView = nullptr;
    ImageView *IEV_Auto = nullptr; // the working picture
    QToolButton *SB_Ok = nullptr;
    QToolButton *SB_cancel = nullptr;

    // ---- What the buttons do
    void SB_reloadClick();
    void SB_rectClick();
    void SB_ellipsClick();
    void SB_deselectClick();
    void SB_cropClick();
    void SB_f100Click();
    void SB_ffitClick();
    void SB_OkClick();
    void IEV_AutoMouseUp();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

private:
    void make_controls();
    void lay_out();
    void set_captions();
    void first_show();
    void reset_view();
    void choose_selection_tool(int mode);
    void show_tool_state();
    void crop_selection();
    void enlarge_small_cut();

    std::array<QToolButton *, 7> tools{};
    std::array<Bevel *, 7> tool_bevels{};

    // ---- One opening
    ImageView *source_view = nullptr;
    int target_list = 0;
    int target_row = -1;
    bool from_clipboard = false;
    bool shown_before = false;
    WindowDrag drag;
};
