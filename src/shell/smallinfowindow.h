#pragma once

#include <QDialog>

class ImageView;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QToolButton;

// The small information window: one row at a glance, its title, its dates and its main photo,
// in a small modal tool window on top. The list widgets, reference panels, editors and viewers
// open it when the user asks for a row's information. A double click on the picture shows it
// over the whole screen in the quick viewer.
class TFormSmallInfo4 : public QDialog
{
    Q_OBJECT
public:
    explicit TFormSmallInfo4(QWidget *parent = nullptr);
    ~TFormSmallInfo4() override;

    // The row's title, dates and main photo; the comment area stays closed.
    void fill(int list, int row);
    // When the list is not 0 and the row is one of its rows, fills the window with the row and
    // shows it modally; otherwise nothing.
    void show_small_info(int list, int row);

    static constexpr int design_width = 294;
    static constexpr int design_height = 370;
    static constexpr int title_font_size = 12;

    QLabel *LabelName;
    QWidget *PanelPicture; // holds the picture, which fills it
    ImageView *IEV_SV;
    QLabel *LabeDate;
    QFrame *PP_bkg_info;
    QPlainTextEdit *MemoInfo;
    QToolButton *SB_Select;

    int first_use = 1; // the picture view is set up once

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void IEV_SVDblClick();
};

// Through the shell's windows (shell/windows/shellwindows.h): the small information window on
// the row.
void show_small_info(int list, int row);
