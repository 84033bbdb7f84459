#pragma once

#include <QDialog>
#include <QPoint>
#include <QString>

#include <vector>

#include "services/windowdrag.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The one-line input: a small modal window with a title, an optional choice of list, an edit
// field and two buttons. The mode decides the width, whether the list choice shows and how
// the text is checked while the user types; OK is enabled only while the text passes.
//
// Modes: 100 a free line of text; 101 an access code; 103 a new file or folder name; 7..17 the
// name of a new row of that list (the list preselected in the choice); -7..-17 the same with the
// list fixed. A text with letters that Windows-1251 cannot hold never enables OK, in any mode
// but the access code's: a code is never stored, so any characters serve, each shown as "*",
// and OK waits for the shortest code.

constexpr int edit_string_text_mode = 100;
constexpr int edit_string_code_mode = 101;
constexpr int edit_string_file_name_mode = 103;
constexpr int shortest_access_code = 3;

// 0 after setup, Cancel and any close other than OK; after OK in a list mode the list chosen
// (0 when none).
extern int edit_string_chosen_list;
// While non-zero, OK stays enabled whatever is typed (modes other than 103).
extern int edit_string_allow_empty;

// Sets the window up and shows it modally; true when it closed with OK, the edited text then
// in text. Position -1 centres the window in the work area; other values leave it in place.
bool edit_string_modal(int position, int mode, QString &text, const QString &title, const QString &ok_caption,
                       const QString &cancel_caption);

class TFormEditString : public QDialog
{
    Q_OBJECT
public:
    explicit TFormEditString(QWidget *parent = nullptr);

    void setup(int position, int mode, const QString &text, const QString &title, const QString &ok_caption,
               const QString &cancel_caption);
    // The list modes' default name of a new row: the list's name, "  № " and its row count + 1.
    static QString default_row_name(int list);

    static constexpr int text_mode_width = 672;
    static constexpr int other_mode_width = 480;
    static constexpr int frame_allowance = 14;
    static constexpr int cancel_width = 172;
    static constexpr int title_base_height = 24;

    QFrame *Panel1; // the window's background panel
    QLabel *LabelTitle;
    QComboBox *ComboBox3; // the list choice
    QFrame *PanelEdit; // holds the edit field
    QLineEdit *EditStringText;
    QFrame *PanelButtons;
    QPushButton *SB_Ok;
    QPushButton *SB_Cancel;

    int mode = edit_string_text_mode;
    bool list_fixed = false;
    std::vector<int> list_numbers; // behind the entries of the list choice
    int base_height = 0; // taken once per run
    QString setup_title;
    bool warning_shown = false; // the title shows a red warning

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void EditStringTextChange();
    void ComboBox3Click();
    void SB_OkClick();
    void SB_CancelClick();
    bool handle_key(int key);
    // The title, fitted to its width; last_line, when given, goes under it as it stands.
    void show_title(const QString &text, bool warning, const QString &last_line = QString());
    void fit_height_to_title(int width);
    void update_for_text(); // OK and the title for the text as typed
    void show_characters_of_text(bool show); // false: "*" for each character
    int chosen_entry_list() const;
    void lay_out();
    void apply_fonts();

    int title_height = title_base_height;
    WindowDrag drag;
};

// The start-up instance of the installed shared-service windows (sharedservicewindows.h, which
// answers it and makes window 13 below it), which the operations above work on; null when none
// is installed or its owner made none.
TFormEditString *installed_edit_string_window();
