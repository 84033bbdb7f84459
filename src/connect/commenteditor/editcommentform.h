#pragma once

#include <QDialog>

#include "model/textlines.h"
#include "services/windowdrag.h"

class QFrame;
class QLabel;
class QPlainTextEdit;
class QToolButton;

constexpr int comment_editor_window_number = 6;

// Opening modes of the comment editor.
constexpr int comment_mode_edit = 0; // the lines as they are
constexpr int comment_mode_from_file = 1; // emptied, a text file read at once
constexpr int comment_mode_from_clipboard = 2; // emptied, the clipboard offered
constexpr int comment_mode_for_saving = 3; // the lines shown to be written to a text file
constexpr int comment_mode_clipboard_in_edit = 20; // mode 2, opened in edit state
// A view setting that leaves the window as it is.
constexpr int comment_view_unchanged = 3;

// The program's one window for a text of several lines: a row's comment, the Album's comments,
// lines imported into a list, texts of album pages and read-only information. It opens for
// reading, with the menu bar folded away; the edit button or the first change the user makes
// unfolds it. Its texts are read from and written to single-byte text files. Borderless,
// dragged by its background.
class TFormEditComment : public QDialog
{
    Q_OBJECT

public:
    explicit TFormEditComment(QWidget *parent = nullptr);

    // Edits lines in place (modes above; modes 1 and 2 empty lines at once, also when the user
    // then cancels). edit_permission 0: every command, 1: read-only; layout 0: reading state,
    // 1: the menu bar shown; 3 leaves either as it is. True when closed with "Применить".
    bool edit_text_lines_ex(VIC2_COMMENT &lines, const QString &caption, int mode, int edit_permission,
                            int layout);
    bool edit_text_lines(VIC2_COMMENT &lines, const QString &caption, int mode)
    {
        return edit_text_lines_ex(lines, caption, mode, comment_view_unchanged, comment_view_unchanged);
    }
    // The comment of an archive row, captioned with its title; false without opening when the
    // row does not exist.
    bool edit_row_comment(int list, int row, int mode);
    // A copy of lines in mode 0; lines stay as they are, the edited copy is in edited_copy.
    bool edit_lines_copy_core(const VIC2_COMMENT &lines, const QString &caption, int edit_permission, int layout);
    bool edit_text_lines_copy(const VIC2_COMMENT &lines, const QString &caption)
    {
        return edit_lines_copy_core(lines, caption, comment_view_unchanged, comment_view_unchanged);
    }
    void set_comment_editor_mode(int edit_permission, int layout);

    // Text files: the memo from a file the user chooses, or to one; the number of lines, 0 when
    // nothing was read or written. folder becomes the file's folder.
    int read_text_file_into_memo(QString &folder, const QString &file_name);
    int write_memo_to_text_file(QString &folder, const QString &file_name);
    // The save-file dialog: path in and out; true when a file was chosen. A chosen name whose
    // extension is shorter than two letters gets the filter's extension after it.
    static bool choose_save_file(const QString &folder, const QString &filter_name, const QString &filter_mask,
                                 QString &path);

    VIC2_COMMENT edited_copy; // what edit_lines_copy_core edits
    bool in_edit_state() const { return edit_state; }
    // The folder of the last text file read or written, and the name the open dialog offers.
    QString text_file_folder;
    QString last_text_file_name;

    // ---- Controls
    QLabel *LabelCaption = nullptr;
    QFrame *Panel1 = nullptr;
    QToolButton *SB_edit = nullptr;
    QToolButton *SB_exit = nullptr;
    QFrame *PanelMenu = nullptr;
    QToolButton *SB_Open_TXT = nullptr;
    QToolButton *SB_Save_TXT = nullptr;
    QToolButton *SB_Clear = nullptr;
    QToolButton *SB_Cut = nullptr;
    QToolButton *SB_Copy = nullptr;
    QToolButton *SB_Paste = nullptr;
    QToolButton *SB_undo = nullptr;
    QToolButton *SB_Ok = nullptr;
    QPlainTextEdit *Memo1 = nullptr;

    // ---- What the controls do
    void SB_editClick();
    void SB_OkClick();
    void SB_Open_TXTClick();
    void SB_Save_TXTClick();
    void Memo1Change();

    // Closing by ×, Escape or the window's close: a text changed since the window opened is
    // kept or dropped as the user answers.
    void close_asking();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void make_controls();
    void set_captions();
    void first_show();
    void switch_to_edit_state();
    void fold_menu(bool folded);
    bool text_changed() const;

    VIC2_COMMENT *target = nullptr;
    int mode = 0;
    bool open_in_edit = false;
    bool save_on_first_move = false;
    int edit_permission = comment_view_unchanged;
    int layout_setting = comment_view_unchanged;
    bool edit_state = false;
    bool loading = true;
    int menu_height = 34;
    bool shown_before = false;
    QString text_at_opening; // the memo as the window showed it, a file read at opening included
    WindowDrag drag;
};
