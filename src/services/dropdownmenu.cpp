/*
 * Shows a modal menu built from a program-wide list of lines and returns the id of the line
 * clicked. A caller clears the list, adds lines and calls one of the show functions, which end in
 * show_lines of the installed window. There the lines are laid out first, because placing needs
 * the final size, and then the dialog runs until a line is clicked or the menu is left. After
 * showing, zero-delay timers move the pointer to the first line and correct the frame's position
 * once the window manager has framed the menu.
 */
#include "services/dropdownmenu.h"

#include <QApplication>
#include <QCursor>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <algorithm>

#include "model/userinterface.h"
#include "services/abovetopwindows.h"
#include "services/bevel.h"
#include "services/captionbar.h"
#include "services/fonts.h"
#include "services/globalkeys.h"
#include "services/menulinebutton.h"
#include "services/programstyle.h"
#include "services/screenarea.h"
#include "services/textfit.h"
#include "services/textwidth.h"

std::vector<MENU1> menu1_lines;

namespace {

constexpr int text_side_margin = 7;
constexpr int exit_button_size = 24;
constexpr int title_margin = 19;

const QColor menu_background(238, 238, 238);

// Draws a cross on a transparent 18 by 18 picture, its strokes running from 4 to 14 in both
// directions.
QPixmap exit_picture()
{
    QPixmap pixmap(exit_button_size - 6, exit_button_size - 6);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(90, 90, 90), 2));
    painter.drawLine(4, 4, pixmap.width() - 4, pixmap.height() - 4);
    painter.drawLine(pixmap.width() - 4, 4, 4, pixmap.height() - 4);
    return pixmap;
}

} // namespace

// Clears the shared list first, so lines left from an earlier menu do not show up in this one.
int choose_from_dropdown_menu(const QString &title, const QList<MENU_CHOICE> &lines)
{
    clear_menu1();
    for (const MENU_CHOICE &line : lines)
        add_menu1_item_styled(line.caption, line.enabled, line.id, line.style);
    return show_menu1(title);
}

// ---------------------------------------------------------------- the line list

void clear_menu1()
{
    menu1_lines.clear();
}

void add_menu1_entry(const QString &caption, int enabled, int id, int style, int)
{
    MENU1 line;
    line.caption = caption;
    line.enabled = enabled;
    line.id = id;
    // Any style other than 1 or 2 is stored as 0, so lay_out meets only the three known values.
    line.style = (style == 1 || style == 2) ? style : 0;
    line.font_size = 0;
    menu1_lines.push_back(line);
}

void add_menu1_item(const QString &caption, int id)
{
    add_menu1_entry(caption, 1, id, 0, 0);
}

void add_menu1_item_enabled(const QString &caption, int enabled, int id)
{
    add_menu1_entry(caption, enabled, id, 0, 0);
}

void add_menu1_item_styled(const QString &caption, int enabled, int id, int style)
{
    add_menu1_entry(caption, enabled, id, style, 0);
}

// The leading "-" is what lay_out recognises; id 0 reads as no choice.
void add_menu1_separator()
{
    add_menu1_entry(QStringLiteral("-"), 0, 0, 0, 0);
}

int text_line_count(const QString &text)
{
    return 1 + int(text.count(QLatin1Char('\n')));
}

// Without an installed menu window the answer is 0, which a caller cannot tell from a user who
// chose nothing.
int show_menu1_relative(const QString &title, int x, int y, QWidget *window)
{
    TFormMenu1 *menu = installed_dropdown_menu();
    if (!menu)
        return 0;
    return menu->show_lines(title, x, y, window);
}

int show_menu1(const QString &title)
{
    return show_menu1_relative(title, menu1_show_at_centre, 0, nullptr);
}

int show_menu1_at(const QString &title, int v)
{
    return show_menu1_relative(title, v, v, nullptr);
}

int show_menu1_at_xy(const QString &title, int v)
{
    return show_menu1_relative(title, v, v, nullptr);
}

// ---------------------------------------------------------------- the window

TFormMenu1::TFormMenu1(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setModal(true);
    // Closing the menu must not end the program when no other window is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    keep_caption_bar(this, CaptionBar::none); // the title strip stands in for it
    fill_background(this, menu_background);

    Panel5 = new QFrame(this);
    LabelTitle = new QLabel(Panel5);
    LabelTitle->setEnabled(false); // the title shows greyed
    LabelTitle->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    SB_exit = new QToolButton(Panel5);
    SB_exit->setAutoRaise(true);
    SB_exit->setFocusPolicy(Qt::NoFocus);
    SB_exit->setIcon(QIcon(exit_picture()));
    SB_exit->setIconSize(QSize(exit_button_size - 6, exit_button_size - 6));
    SB_exit->resize(exit_button_size, exit_button_size);
    connect(SB_exit, &QToolButton::clicked, this, &TFormMenu1::SB_exitClick);

    Bevel2 = new Bevel(this);
    BB_bkg = new Bevel(this);
    Bevel2->setFrameShape(QFrame::NoFrame);
    BB_bkg->setFrameShape(QFrame::NoFrame);
    PanelLeft = new QFrame(this);
    PanelRight = new QFrame(this);
    PP_menu = new QFrame(this);

    QFont line_font(program_font_family);
    // Runs one step beyond the lines: 21 buttons need 22 gaps, one above each button and one below
    // the last. The final pass makes only the gap.
    for (int i = 0; i <= menu1_max_lines; ++i) {
        auto *gap = new Bevel(PP_menu);
        gap->setFrameShape(QFrame::NoFrame);
        gap->setObjectName(QStringLiteral("BB_%1").arg(i));
        gap_bevels[size_t(i)] = gap;
        if (i == menu1_max_lines)
            break;
        auto *button = new MenuLineButton(PP_menu);
        button->setObjectName(QStringLiteral("SB_%1").arg(i));
        button->setFont(line_font);
        button->hide();
        // The button is captured by value, so one handler serves all lines and reads the id that
        // lay_out last gave that button.
        connect(button, &MenuLineButton::clicked, this, [this, button] { SB_0Click(button); });
        line_buttons[size_t(i)] = button;
    }

    // The title strip is as high as the exit button, which stands at its right end.
    Panel5->setGeometry(0, 0, client_width, SB_exit->height());
    // The exit button is moved before the title is sized, because the title's width comes from the
    // button's x: 420 - 24 = 396, less the margin of 19, gives 377.
    SB_exit->move(client_width - SB_exit->width(), 0);
    LabelTitle->setGeometry(title_margin, 0, SB_exit->x() - title_margin, Panel5->height());
}

// Reuses the buttons made in the constructor for the current lines, stacking them from the top and
// deriving the window's height from the sum. Two one-line entries give 2 + 48 + 2 + 48 + 2 = 102
// for the panel; with a title strip of 24 and two spacers of 16 the window is 158 high.
void TFormMenu1::lay_out(const QString &title)
{
    // Lines beyond the 21st are not shown, since there are no buttons for them.
    const int n = qMin(int(menu1_lines.size()), menu1_max_lines);
    shown_lines = n;
    // More than 13 lines get lower buttons and thinner spacers, so that a long menu takes less
    // height.
    line_height = n > 13 ? 36 : 48;
    const int spacer = n > 13 ? 5 : 16;

    setWindowTitle(QString());
    LabelTitle->setText(title);

    const int panel_left = side_panel_width + side_spacer_width;
    const int panel_width = client_width - 2 * panel_left;
    const int lines_top = Panel5->height() + spacer;
    Bevel2->setGeometry(0, Panel5->height(), client_width, spacer);

    int y = 0;
    for (int i = 0; i < n; ++i) {
        const MENU1 &line = menu1_lines[size_t(i)];
        Bevel *gap = gap_bevels[size_t(i)];
        gap->setGeometry(0, y, panel_width, gap_height);
        y += gap_height;

        MenuLineButton *button = line_buttons[size_t(i)];
        // The font is set before the right-aligned margin is worked out below, because that
        // measures the caption in the button's font.
        set_control_font_size(button, line.font_size == 0 ? 14 : line.font_size);
        int height = 0;
        // Only the first character counts, so a caption such as "-5" is a separator as well. Its
        // button is a disabled strip 5 pixels high with id 0, since buttons keep the values of the
        // previous menu until they are overwritten.
        if (line.caption.startsWith(QLatin1Char('-'))) {
            button->setText(QString());
            height = 5;
            button->setEnabled(false);
            button->set_flat(false);
            button->id = 0;
        } else {
            button->setText(line.caption);
            button->id = line.id;
            const int lines = text_line_count(line.caption);
            // Each further text line adds 0.7 of the line height, cut to whole pixels: two lines
            // at 48 give 81, three give 115.
            height = lines == 1 ? line_height : int(line_height + 0.7 * (lines - 1) * line_height);
            button->setEnabled(line.enabled != 0);
            button->set_flat(true);
            if (line.style == 1)
                button->text_margin = text_side_margin;
            else if (line.style == 2)
                button->text_margin
                    = qMax(0, panel_width - text_side_margin - text_width_of(line.caption, button->font()));
            else
                button->text_margin = -1;
        }
        button->setGeometry(0, y, panel_width, height);
        button->show();
        y += height;
    }
    // A longer menu shown earlier may have left these buttons visible.
    for (int i = n; i < menu1_max_lines; ++i)
        line_buttons[size_t(i)]->hide();
    gap_bevels[size_t(n)]->setGeometry(0, y, panel_width, gap_height);
    y += gap_height;

    PP_menu->setGeometry(panel_left, lines_top, panel_width, y);
    BB_bkg->setGeometry(0, lines_top + y, client_width, spacer);
    const int height = lines_top + y + spacer;
    PanelLeft->setGeometry(0, Panel5->height(), side_panel_width, height - Panel5->height());
    PanelRight->setGeometry(client_width - side_panel_width, Panel5->height(), side_panel_width,
                            height - Panel5->height());
    setFixedSize(client_width, height);
}

// Turns the requested place into a frame corner inside the work area and remembers it for
// hold_placed_frame. It reads the window's size, so lay_out must have run.
void TFormMenu1::place(int x, int y, QWidget *window)
{
    if (window) {
        x += window->x();
        y += window->y();
    }
    ensure_work_area_measured();
    // With no window given, the screen comes from the window the menu was opened from, and from
    // the menu itself only when that is unknown too.
    const QRect area = available_work_area(window ? window : opened_from ? opened_from.data() : this);
    const int right = area.left() + area.width();
    const int bottom = area.top() + area.height();
    const int w = width();
    const int h = height();
    // The work area of the screen the menu is opened from, which need not begin at the screen's
    // corner, nor at the desktop's on a second screen.
    if (x == menu1_show_at_centre) {
        x = area.left() + (area.width() - w) / 2;
        y = area.top() + (area.height() - h) / 2;
    } else if (x == menu1_show_at_mouse) {
        const QPoint mouse = QCursor::pos();
        // The pointer ends up a tenth of the width, 42 pixels, in from the left edge.
        x = mouse.x() - w / 10;
        y = mouse.y();
    }
    // Keeps 7 pixels free at the right and bottom: in an area from 0 to 1920, a menu 420 wide
    // asked for at 1600 goes to 1493. The left and top limits are applied last, so a menu larger
    // than the area still shows its beginning.
    if (x + w > right - 7)
        x = right - w - 7;
    if (y + h > bottom - 7)
        y = bottom - h - 7;
    placed_frame = QPoint(qMax(area.left(), x), qMax(area.top(), y));
    move(placed_frame);
}

void TFormMenu1::hold_placed_frame()
{
    const QWindow *handle = windowHandle();
    if (!awaiting_frame || !isVisible() || !handle)
        return;
    // A frame the window manager still builds reads as no margins, or as margins less than nothing.
    const QMargins margins = handle->frameMargins();
    if (margins.isNull() || std::min({margins.left(), margins.top(), margins.right(), margins.bottom()}) < 0)
        return;
    // Cleared before setGeometry, whose own move event would otherwise start the correction again.
    awaiting_frame = false;
    if (handle->framePosition() != placed_frame)
        setGeometry(QRect(placed_frame + QPoint(margins.left(), margins.top()), size()));
}

int TFormMenu1::show_lines(const QString &title, int x, int y, QWidget *window)
{
    if (isVisible())
        return 0; // one menu at a time
    QWidget *active = QApplication::activeWindow();
    // Kept from the last time when nothing is active, as between a menu and the one opened from
    // its line.
    if (active && active != this && active->isVisible())
        opened_from = active;
    lay_out(title);
    place(x, y, window);
    // Reset before the dialog runs, so leaving without a click returns 0 and not the previous
    // menu's id.
    chosen_id = 0;
    keep_above_on_top_windows(this);
    exec();
    // The window it was opened from is the active one again at once, not only once the window
    // system says so: a window picked from the menu opens on its screen, as does a menu opened
    // from the line picked.
    if (opened_from && opened_from->isVisible()) {
        QApplication::setActiveWindow(opened_from);
        opened_from->activateWindow();
    }
    return chosen_id;
}

void TFormMenu1::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    awaiting_frame = true;
    // Once the window stands where the system put it, near the first line.
    QTimer::singleShot(0, this, [this] {
        // Lands 9 pixels below the top of the first line, past the 2-pixel gap. The menu may have
        // been closed before the timer fires, hence the check.
        if (isVisible())
            QCursor::setPos(mapToGlobal(QPoint(width() / 2, PP_menu->y() + 11)));
    });
}

void TFormMenu1::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    awaiting_frame = false;
}

// The window manager tells its framing and its placing of the shown menu as moves.
void TFormMenu1::moveEvent(QMoveEvent *event)
{
    QDialog::moveEvent(event);
    // Deferred until the move has been handled. Several moves may queue several calls; after the
    // first that succeeds the others stop at the cleared flag.
    if (awaiting_frame)
        QTimer::singleShot(0, this, [this] { hold_placed_frame(); });
}

void TFormMenu1::keyPressEvent(QKeyEvent *event)
{
    // Keys not listed are swallowed, because the base class is not called. Enter leaves the menu
    // just as Esc does and does not choose a line.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        reject();
        break;
    case Qt::Key_F1:
    case Qt::Key_F11:
        handle_global_key(event->key());
        break;
    default:
        break;
    }
}

void TFormMenu1::leaveEvent(QEvent *event)
{
    QDialog::leaveEvent(event);
    // A leave that the pointer did not make (a window opening on top, say) keeps the menu.
    if (isVisible() && !frameGeometry().contains(QCursor::pos()))
        reject();
}

void TFormMenu1::SB_0Click(MenuLineButton *button)
{
    // Stored before accept, which ends the exec that show_lines waits in; show_lines then returns
    // this value.
    chosen_id = button->id;
    accept();
}

void TFormMenu1::SB_exitClick()
{
    reject();
}
