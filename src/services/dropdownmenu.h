#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>

#include <array>
#include <vector>

struct MENU_CHOICE;
class Bevel;
class MenuLineButton;
class QFrame;
class QLabel;
class QToolButton;

// The drop-down menu window: a modal tool window with a title strip and up to 21 large flat
// lines. Callers empty the program-wide line list, add their lines in display order and show
// it; the chosen line's id comes back, 0 when the user left without choosing (the exit button,
// Enter, Esc, or the mouse leaving the window).

// One line. A caption that begins with "-" makes a separator.
struct MENU1
{
    QString caption;
    int enabled = 1; // 0: shown greyed
    int id = 0; // returned when chosen; 0 reads as no choice
    int style = 0; // 1 left with a 7-px margin, 2 right with a 7-px margin, 0 centred
    int font_size = 0; // points; 0 means 14
};

// The lines of the next menu; showing keeps them until clear_menu1.
extern std::vector<MENU1> menu1_lines;

constexpr int menu1_max_lines = 21;
constexpr int menu1_show_at_centre = -1111; // x of the default place
constexpr int menu1_show_at_mouse = -1112;

void clear_menu1();
// The font size argument is not kept: every line shows at the standard 14 points.
void add_menu1_entry(const QString &caption, int enabled, int id, int style, int font_size);
void add_menu1_item(const QString &caption, int id);
void add_menu1_item_enabled(const QString &caption, int enabled, int id);
void add_menu1_item_styled(const QString &caption, int enabled, int id, int style);
void add_menu1_separator();

// With a window, x and y count from its left and top edges (and the special places then do
// not apply). Returns the chosen id, 0 for none.
int show_menu1_relative(const QString &title, int x, int y, QWidget *window);
int show_menu1(const QString &title);
int show_menu1_at(const QString &title, int v);
int show_menu1_at_xy(const QString &title, int v);

int text_line_count(const QString &text); // 1 + the number of line feeds

class TFormMenu1 : public QDialog
{
    Q_OBJECT
public:
    explicit TFormMenu1(QWidget *parent = nullptr);

    // Lays the lines out under the title, places the window and runs it modally.
    int show_lines(const QString &title, int x, int y, QWidget *window);
    void lay_out(const QString &title);
    void place(int x, int y, QWidget *window);

    static constexpr int client_width = 420;
    static constexpr int side_panel_width = 3;
    static constexpr int side_spacer_width = 16;
    static constexpr int gap_height = 2;

    QFrame *Panel5;
    QLabel *LabelTitle;
    QToolButton *SB_exit;
    Bevel *Bevel2; // top spacer
    Bevel *BB_bkg; // bottom spacer
    QFrame *PanelLeft;
    QFrame *PanelRight;
    QFrame *PP_menu;
    std::array<MenuLineButton *, menu1_max_lines> line_buttons{}; // SB_0 .. SB_20
    std::array<Bevel *, menu1_max_lines + 1> gap_bevels{}; // BB_0 .. BB_21
    int shown_lines = 0;
    int line_height = 48;
    int chosen_id = 0;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    // The window the menu was last opened from: the active one, or, for a menu opened from a
    // line of another menu (nothing active between the two), the one that menu was opened from.
    QPointer<QWidget> opened_from;
    // Where place() put the frame's corner, and whether the window manager has yet to frame the
    // shown menu: a window manager may place a new window by its own rules (at the screen's
    // corner, say) whatever place the program asked for before showing it.
    QPoint placed_frame;
    bool awaiting_frame = false;

    // Once the window manager has framed the shown menu: a frame that stands elsewhere than
    // placed goes where it was placed. Once only, so that a place the user drags it to stays.
    void hold_placed_frame();

    void SB_0Click(MenuLineButton *button);
    void SB_exitClick();
};

// The drop-down menu window of the installed shared-service windows (sharedservicewindows.h,
// which answers it); null when none is installed or its owner made none. The screen interface
// (screenuserinterface.h) offers the lower layers' choices (choose_from_menu,
// model/userinterface.h) in it.
TFormMenu1 *installed_dropdown_menu();
int choose_from_dropdown_menu(const QString &title, const QList<MENU_CHOICE> &lines);
