/*
 * Fills, shows and answers a pop-up menu built from a fixed pool of line buttons. Callers clear
 * the lines, add new ones in order and then show; each added line takes the next unused button,
 * and a non-zero id marks a button as in use. show_at lays the lines out, runs a modal loop and
 * returns the id stored by a click, or 0 when the pointer left or Escape was pressed. The menu2
 * functions work on the one installed window and do nothing, or return 0, without it.
 */
#include "services/popupmenu.h"

#include <QApplication>
#include <QCursor>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QTimer>

#include "services/fonts.h"
#include "services/formplacement.h"
#include "services/menulinebutton.h"
#include "services/textwidth.h"
#include "texts/catalogue_texts.h"

namespace {

const QString two_blanks = QStringLiteral("  ");

// The gradient runs from corner to corner; the labels later stretch this small picture to the size
// of the menu.
QPixmap background_picture(const QColor &from, const QColor &to)
{
    QPixmap pixmap(64, 256);
    QPainter painter(&pixmap);
    QLinearGradient gradient(0, 0, pixmap.width(), pixmap.height());
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    painter.fillRect(pixmap.rect(), gradient);
    return pixmap;
}

// Small pictures of the view-size lines: a frame filling its box, a smaller frame, a bar.
QPixmap view_size_picture(int kind)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(QColor(0, 80, 60), 2));
    if (kind == 1)
        painter.drawRect(1, 1, 14, 14);
    else if (kind == 2)
        painter.drawRect(4, 4, 8, 8);
    else
        painter.drawLine(3, 13, 13, 13);
    return pixmap;
}

int line_height_of(const MenuLineButton *button)
{
    return button->height();
}

} // namespace

// ---------------------------------------------------------------- direct use

void clear_menu2()
{
    if (TFormMenu2 *menu = installed_popup_menu())
        menu->clear_lines();
}

void add_menu2_line(const QString &caption, int enabled, int id)
{
    if (TFormMenu2 *menu = installed_popup_menu())
        menu->add_line(caption, enabled, id);
}

void add_menu2_item(const QString &caption, int id)
{
    add_menu2_line(caption, 1, id);
}

void add_menu2_item_enabled(const QString &caption, int enabled, int id)
{
    add_menu2_line(caption, enabled, id);
}

void add_menu2_separator()
{
    add_menu2_line(QString(), 0, menu2_separator_id);
}

void add_menu2_item_with_glyph(const QString &caption, const QPixmap &picture, int enabled, int id)
{
    TFormMenu2 *menu = installed_popup_menu();
    if (!menu)
        return;
    // The picture is set after add_line, which clears the button's glyph.
    if (MenuLineButton *button = menu->add_line(caption, enabled, id))
        button->set_glyph(picture);
}

int show_menu2(int background)
{
    // With menu2_at_mouse the window and both offsets go unused, and keep_captions 0 indents the
    // captions.
    return show_menu2_for(nullptr, 0, menu2_at_mouse, 0, 0, background);
}

int show_menu2_for(QWidget *window, int, int x, int y, int keep_captions, int background)
{
    TFormMenu2 *menu = installed_popup_menu();
    if (!menu)
        return 0;
    return menu->show_at(window, x, y, keep_captions != 0, background);
}

int view_size_menu_ex(QWidget *window, int flag)
{
    clear_menu2();
    TFormMenu2 *menu = installed_popup_menu();
    if (!menu)
        return 0;
    const auto &pictures = menu->view_size_pictures;
    // The flag changes only this line's id: 4 leads to mode 5 below, 1 to mode 2.
    add_menu2_item_with_glyph(t_vpisat_v_ekran, pictures[0], 1, flag != 0 ? 4 : 1);
    add_menu2_item_with_glyph(t_standartnyj_razmer, pictures[1], 1, 2);
    add_menu2_separator();
    add_menu2_item_with_glyph(QStringLiteral("Свернуть"), pictures[2], 1, 3);
    const int chosen = show_menu2(0);
    switch (chosen) {
    case 1:
        apply_view_size_mode(window, 2);
        break;
    case 2:
        apply_view_size_mode(window, 1);
        break;
    case 3:
        apply_view_size_mode(window, 4);
        break;
    case 4:
        apply_view_size_mode(window, 5);
        break;
    // A result of 0, nothing chosen, leaves the window's view mode as it was.
    default:
        break;
    }
    return chosen;
}

int view_size_menu(QWidget *window)
{
    return view_size_menu_ex(window, 0);
}

// ---------------------------------------------------------------- the window

TFormMenu2::TFormMenu2(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setModal(true);
    setAttribute(Qt::WA_QuitOnClose, false);

    Panel1 = new QFrame(this);
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Raised);
    Panel1->setLineWidth(frame_width);
    PP_menu_bkg = new QFrame(Panel1);

    const std::array<QPixmap, 3> pictures{background_picture(QColor(250, 250, 250), QColor(215, 228, 222)),
                                          background_picture(QColor(235, 244, 250), QColor(190, 210, 225)),
                                          background_picture(QColor(250, 246, 235), QColor(225, 215, 190))};
    for (int i = 0; i < 3; ++i) {
        auto *label = new QLabel(PP_menu_bkg);
        label->setObjectName(QStringLiteral("II_bkg_%1").arg(i + 1));
        label->setPixmap(pictures[size_t(i)]);
        label->setScaledContents(true);
        label->hide();
        label->installEventFilter(this);
        backgrounds[size_t(i)] = label;
        view_size_pictures[size_t(i)] = view_size_picture(i + 1);
    }

    QFont line_font(program_font_family);
    line_font.setPixelSize(16);
    for (int i = 0; i < menu2_max_lines; ++i) {
        auto *button = new MenuLineButton(PP_menu_bkg);
        button->setObjectName(QStringLiteral("SB_%1").arg(i));
        button->setFont(line_font);
        button->resize(10, menu2_line_height);
        button->hide();
        button->installEventFilter(this);
        connect(button, &MenuLineButton::clicked, this, [this, button] { SB_0Click(button); });
        line_buttons[size_t(i)] = button;
    }
    // Qt sends Leave to the widget the pointer left, so the frame, the lines panel, the background
    // labels, the buttons and the window itself are all watched.
    Panel1->installEventFilter(this);
    PP_menu_bkg->installEventFilter(this);
    installEventFilter(this);
    clear_lines();
}

// Setting the ids to 0 is what empties the menu, since counted_lines stops at the first 0. The
// buttons themselves are kept for reuse.
void TFormMenu2::clear_lines()
{
    for (MenuLineButton *button : line_buttons) {
        button->id = 0;
        button->setText(QString());
        button->set_glyph(QPixmap());
        button->hide();
    }
    next_free_line = 0;
    resize(width(), closed_height);
}

MenuLineButton *TFormMenu2::add_line(const QString &caption, int enabled, int id)
{
    // The window has 21 lines; a further one would have no button to go on.
    if (next_free_line < 0 || next_free_line >= menu2_max_lines)
        return nullptr;
    MenuLineButton *button = line_buttons[size_t(next_free_line)];
    button->set_glyph(QPixmap());
    button->glyph_spacing = 4;
    button->text_margin = 0;
    // A separator keeps the non-zero id 1000 so that counting goes on past it; being disabled, it
    // cannot be clicked.
    if (id == menu2_separator_id) {
        button->setText(QString());
        button->id = menu2_separator_id;
        button->setEnabled(false);
        button->resize(button->width(), 5);
        button->set_flat(false);
    } else {
        button->setText(caption);
        button->id = id;
        button->setEnabled(enabled != 0);
        button->resize(button->width(), menu2_line_height);
        button->set_flat(true);
    }
    ++next_free_line;
    // A caller may still change the button's height or glyph, because show_at measures both only
    // when the menu opens.
    return button;
}

// A line added with id 0 hides itself and whatever follows: ids 7, 0, 8 count as one line.
int TFormMenu2::counted_lines() const
{
    int n = 0;
    while (n < menu2_max_lines && line_buttons[size_t(n)]->id != 0)
        ++n;
    return n;
}

// Three normal lines and a separator give a height of 3 * 28 + 5 = 89. If the widest line needs
// 120, the panel is 140 wide and the window, with 2 px of frame on each side, is 144 by 93.
int TFormMenu2::show_at(QWidget *window, int x, int y, bool keep_captions, int background)
{
    if (isVisible())
        return 0; // one menu at a time
    PP_menu_bkg->move(frame_width, 0);

    const int n = counted_lines();
    int total_height = 0;
    int widest = 0;
    for (int i = 0; i < n; ++i) {
        MenuLineButton *button = line_buttons[size_t(i)];
        // The blanks are written into the button itself, so showing the same lines again without
        // refilling them would indent by four.
        if (!keep_captions)
            button->setText(two_blanks + button->text());
        total_height += line_height_of(button);
        const int glyph = button->glyph().isNull() ? 0 : button->glyph().width();
        widest = qMax(widest, glyph + text_width_of(button->text(), button->font()) + button->glyph_spacing);
    }
    const int panel_width = widest + 20;
    PP_menu_bkg->resize(panel_width, total_height);
    int top = 0;
    for (int i = 0; i < menu2_max_lines; ++i) {
        MenuLineButton *button = line_buttons[size_t(i)];
        if (i < n) {
            button->setGeometry(0, top, panel_width, line_height_of(button));
            button->show();
            button->raise();
            top += button->height();
        } else {
            button->hide();
        }
    }
    const int window_width = panel_width + 2 * frame_width;
    const int window_height = total_height + 2 * frame_width;
    // This pins both the minimum and the maximum size; FormClose has to lift them before the
    // window can shrink.
    setFixedSize(window_width, window_height);
    Panel1->setGeometry(0, 0, window_width, window_height);

    // The menu is centred on the pointer with its top 5 px above it: for a width of 144 and the
    // mouse at (500, 300) the corner is (428, 295). The pointer thus starts inside, unless the
    // menu is moved or is very low.
    if (x == menu2_at_mouse) {
        const QPoint mouse = QCursor::pos();
        move(mouse.x() - window_width / 2, mouse.y() - 5);
    } else if (window) {
        move(window->x() + x, window->y() + y);
    } else {
        move(x, y);
    }

    for (QLabel *label : backgrounds)
        label->hide();
    // The picture is lowered beneath the buttons so that it does not cover them; other background
    // numbers leave all three hidden.
    if (background >= 1 && background <= 3) {
        QLabel *label = backgrounds[size_t(background - 1)];
        label->setGeometry(0, 0, panel_width, total_height);
        label->show();
        label->lower();
    }

    // A click stores its id and then accepts, which makes exec return non-zero; a rejected menu
    // returns 0. Clearing the id first keeps an earlier choice from lingering while the menu is
    // open.
    chosen_id = 0;
    const int result = exec();
    FormClose();
    if (result == 0)
        chosen_id = 0;
    return chosen_id;
}

// The size limits go first, as resize would otherwise be held to the fixed size. Pending events
// then run before the caller acts on the choice.
void TFormMenu2::FormClose()
{
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(width(), closed_height);
    QCoreApplication::processEvents();
}

// The edges count as outside: with a left of 428 and a width of 144, x must lie in 429 to 571.
bool TFormMenu2::pointer_strictly_inside() const
{
    const QPoint p = QCursor::pos();
    return x() < p.x() && p.x() < x() + width() && y() < p.y() && p.y() < y() + height();
}

void TFormMenu2::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    keep_form_on_screen(this);
    // Read after keep_form_on_screen, so any shift of the window is taken into account. A pointer
    // outside is brought 5 px within the nearest edge: for a left of 428 and a width of 144, x =
    // 600 becomes 567. A coordinate already inside stays.
    QPoint p = QCursor::pos();
    if (p.x() <= x())
        p.setX(x() + 5);
    else if (p.x() >= x() + width())
        p.setX(x() + width() - 5);
    if (p.y() <= y())
        p.setY(y() + 5);
    else if (p.y() >= y() + height())
        p.setY(y() + height() - 5);
    QCursor::setPos(p);
    // A menu the pointer could not be put into (one without lines is 4 px high) would wait
    // for a leave that never comes; it closes at once like any menu the pointer is not in.
    QTimer::singleShot(0, this, [this] { PP_menuMouseLeave(); });
}

// Other keys are not handed on to QDialog, whose Enter handling could press a default button.
void TFormMenu2::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        reject();
}

bool TFormMenu2::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::Leave)
        PP_menuMouseLeave();
    // Returning false lets the watched widget still receive the event.
    return false;
}

// Moving from one line to the next also sends Leave, so the pointer's position decides. The
// visibility test covers a timer or Leave that arrives after the menu has closed.
void TFormMenu2::PP_menuMouseLeave()
{
    if (isVisible() && !pointer_strictly_inside())
        reject();
}

void TFormMenu2::SB_0Click(MenuLineButton *button)
{
    // The id must be stored before accept, since show_at returns it once the loop ends.
    chosen_id = button->id;
    accept();
}
