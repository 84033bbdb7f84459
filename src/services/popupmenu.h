#pragma once

#include <QDialog>
#include <QPixmap>
#include <QString>

#include <array>

class MenuLineButton;
class QFrame;
class QLabel;

// The pop-up menu window: a borderless window on top whose lines are flat buttons, shown
// modally at the mouse and closed as soon as the mouse leaves it. Windows either put their
// lines on it directly, right before showing it, or keep a MENU_POP_UP_2
// (popupmenulines.h) that puts its lines on it at each show. The chosen line's id comes
// back, 0 when nothing was chosen.

constexpr int menu2_max_lines = 21;
constexpr int menu2_separator_id = 1000;
constexpr int menu2_at_mouse = -1000;
constexpr int menu2_line_height = 28;

// Direct use of the window.
void clear_menu2();
// The next line; id 1000 makes a separator. A line beyond the 21st is ignored.
void add_menu2_line(const QString &caption, int enabled, int id);
void add_menu2_item(const QString &caption, int id);
void add_menu2_item_enabled(const QString &caption, int enabled, int id);
void add_menu2_separator();
void add_menu2_item_with_glyph(const QString &caption, const QPixmap &picture, int enabled, int id);
// background 1..3: one of the window's background pictures stretched behind the lines; 0 none.
int show_menu2(int background);
// x = -1000 places the menu at the mouse; otherwise x and y count from the window's left and
// top (the screen's without a window). With keep_captions 0 each caption gets two blanks in
// front at every show. The second argument has no effect.
int show_menu2_for(QWidget *window, int ignored, int x, int y, int keep_captions, int background);

// The viewing windows' view-size menu: "Вписать в экран" (id 1, or 4 with the flag),
// "Стандартный размер" (2), a separator, "Свернуть" (3); the choice is applied to the window
// (view modes 2, 1, 4 and 5, formplacement.h). Returns the chosen id.
int view_size_menu_ex(QWidget *window, int flag);
int view_size_menu(QWidget *window);

class TFormMenu2 : public QDialog
{
    Q_OBJECT
public:
    explicit TFormMenu2(QWidget *parent = nullptr);

    void clear_lines();
    // The button the line went on; null when all 21 are taken.
    MenuLineButton *add_line(const QString &caption, int enabled, int id);
    int show_at(QWidget *window, int x, int y, bool keep_captions, int background);
    // The lines in use: from the first button on, while the id is not 0.
    int counted_lines() const;

    static constexpr int frame_width = 2;
    static constexpr int closed_height = 14;

    QFrame *Panel1; // the frame with its 2-px bevel
    QFrame *PP_menu_bkg; // the lines panel
    std::array<MenuLineButton *, menu2_max_lines> line_buttons{}; // SB_0 .. SB_20
    std::array<QLabel *, 3> backgrounds{}; // II_bkg_1 .. II_bkg_3
    std::array<QPixmap, 3> view_size_pictures; // IIS_1 .. IIS_3
    int next_free_line = 0;
    int chosen_id = 0;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void SB_0Click(MenuLineButton *button);
    void PP_menuMouseLeave();
    bool pointer_strictly_inside() const;
    void FormClose();
};

// The pop-up menu window of the installed shared-service windows (sharedservicewindows.h, which
// answers it); null when none is installed or its owner made none.
TFormMenu2 *installed_popup_menu();
