#pragma once

#include <QDialog>

#include "shell/openeranswers.h"

class LBIEMV;
class QLabel;
class QPlainTextEdit;
class QToolButton;

// The comment and references window: one row (a picture of an album page) with its first date,
// its comment and the subject rows it refers to as a list with thumbnails. The user edits the
// comment, the dates and references, or goes to one of the referenced rows. Modal; made once
// and kept.
class TFormCommentRef : public QDialog
{
    Q_OBJECT

public:
    static constexpr int timer_slot = 42;
    // From this many comment lines on the comment has a scroll bar.
    static constexpr int scroll_bar_lines = 22;
    static constexpr int designed_width = 800;
    static constexpr int designed_height = 768;

    explicit TFormCommentRef(QWidget *parent = nullptr);
    ~TFormCommentRef() override;

    // Fills the window for the row and shows it: true when it closed with "Переход по ссылке",
    // go_to (may be null) then given the chosen row.
    bool show_comment_ref(int list, int row, GoToReferenceReceiver *go_to);
    // The window again for its row (after an edit).
    void fill_comment_ref();

    // ---- Handlers
    void SB_commentClick();
    void SB_date_refClick();
    void widget_clicked();
    void widget_double_clicked();
    void SB_GOClick();
    void SB_exitClick() { reject(); }

    // ---- State
    int shown_list = 0;
    int shown_row = 0;
    int selected_list = 0; // the referenced row selected, list 0 none
    int selected_row = 0;

    // ---- Controls
    QLabel *LabelDate = nullptr;
    QPlainTextEdit *MemoVPComment = nullptr;
    QLabel *Label3 = nullptr;
    QWidget *PP_ref = nullptr;
    LBIEMV *widget = nullptr; // in PP_ref, made at the first filling
    QLabel *LabelRef = nullptr;
    QToolButton *SB_exit = nullptr;
    QToolButton *SB_dates = nullptr; // "   Даты   "
    QToolButton *SB_comment = nullptr;
    QToolButton *SB_date_ref = nullptr;
    QToolButton *SB_GO = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build_controls();

    GoToReferenceReceiver *receiver = nullptr;
};
