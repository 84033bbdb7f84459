/*
 * Shows modal messages in an installed window that is refilled for each message.
 * run_message_window calls SetupMessage, which creates the line labels and computes the whole
 * layout, and then exec; showEvent centres the window and puts the chosen picture behind the
 * caption. Buttons and keys both end in SB_OkClick or SB_CancelClick, which write the check box
 * state through the caller's pointer and finish exec. FormClose then clears the window for the
 * next message. The order matters: SetupMessage resets the picture and fixes the size that
 * showEvent centres.
 */
#include "services/messagewindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <cmath>
#include <memory>

#include "model/messagebox.h"
#include "model/programsettings.h"
#include "model/splashprogress.h"
#include "model/textutils.h"
#include "model/waitwindow.h"
#include "services/abovetopwindows.h"
#include "services/bevel.h"
#include "services/captionbar.h"
#include "services/fonts.h"
#include "services/formscaling.h"
#include "services/programstyle.h"
#include "services/screenarea.h"
#include "services/textwidth.h"
#include "texts/catalogue_texts.h"

namespace {

// A left-to-right gradient; the 400 pixels are only a source width, since the labels that show it
// scale their contents.
QPixmap strip_picture(const QColor &from, const QColor &to)
{
    QPixmap pixmap(400, TFormMessage_3::caption_strip_height);
    QPainter painter(&pixmap);
    QLinearGradient gradient(0, 0, pixmap.width(), 0);
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    painter.fillRect(pixmap.rect(), gradient);
    return pixmap;
}

QLabel *picture_label(const QPixmap &pixmap, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setPixmap(pixmap);
    label->setScaledContents(true);
    label->hide();
    return label;
}

// Labels, buttons and check boxes take their text colour from different palette roles, so all
// three are set.
void write_with(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::ButtonText, color);
    palette.setColor(QPalette::Text, color);
    widget->setPalette(palette);
}

// Code 1 uses the caller's own text, 2 and 3 fixed texts; any other code gives an empty text,
// matching button_shown, which hides that button.
QString ok_button_text(int code, const QString &own)
{
    switch (code) {
    case 1:
        return own;
    case 2:
        return t_da;
    case 3:
        return t_prodolzhit;
    default:
        return QString();
    }
}

QString cancel_button_text(int code, const QString &own)
{
    switch (code) {
    case 1:
        return own;
    case 2:
        return t_net;
    case 3:
        return t_otmena;
    default:
        return QString();
    }
}

bool button_shown(int code)
{
    return code >= 1 && code <= 3;
}

// How far the text's ink reaches below a line of the given height: an underscore lies at the very
// bottom of the font's line, often a pixel or two past it, and a label cut there shows "aug_1.jpg"
// as "aug  1.jpg". The lines keep their spacing; a label only reaches into the room below it.
int ink_below_line(const QString &line, const QFont &font, int height)
{
    if (line.isEmpty())
        return 0;
    // With ascent 15, height 19 and ink down to 4 below the baseline, 15 + 4 + 2 - 19 = 2 extra
    // pixels. One of the two added pixels is there because bottom() is the last row itself, not a
    // count.
    const QFontMetrics metrics(font);
    // One pixel more for the antialiased edge.
    return qMax(0, metrics.ascent() + metrics.tightBoundingRect(line).bottom() + 2 - height);
}

} // namespace

QStringList message_lines(const QString &text)
{
    if (text.isEmpty())
        return {};
    QStringList result = text.split(QLatin1Char('\n'));
    // One final line break ends the last line and adds no blank one: "a\nb\n" gives two lines,
    // while "a\n\n" keeps one blank line after "a".
    if (result.last().isEmpty())
        result.removeLast();
    // The cut also bounds the index with which SetupMessage fills line_labels.
    if (result.size() > TFormMessage_3::max_lines)
        result = result.mid(0, TFormMessage_3::max_lines);
    return result;
}

TFormMessage_3::TFormMessage_3(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setModal(true);
    // Closing a message while no other window is visible must not end the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    keep_caption_bar(this, CaptionBar::none); // its caption strip and its panels move it
    text_font = QFont(program_font_family);
    set_font_height(text_font, font_height_table_entry(14));

    PanelMess = new QFrame(this);
    PanelDIV1 = new QFrame(PanelMess);
    LabelCaptionPicture = new QLabel(PanelDIV1);
    LabelCaptionPicture->setScaledContents(true);
    LabelCaptionPicture->hide();
    LabelCaption = new QLabel(PanelDIV1);
    LabelCaption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Panelbkg = new QFrame(PanelMess);
    Panelbkg->setFont(text_font);
    LabelTop = new QLabel(Panelbkg);
    LabelTop->setFont(text_font);
    // LabelTop carries no text; its height is the line height from which SetupMessage derives its
    // vertical distances.
    LabelTop->setGeometry(0, 0, 10, QFontMetrics(text_font).height());
    BevelCheckBox = new Bevel(Panelbkg, QFrame::Sunken);
    CheckBox1 = new QCheckBox(Panelbkg);
    BB1 = new Bevel(PanelMess);
    BB2 = new Bevel(PanelMess);
    SB_Ok = new QPushButton(PanelMess);
    SB_Cancel = new QPushButton(PanelMess);
    for (QPushButton *button : {SB_Ok, SB_Cancel}) {
        button->setFlat(true);
        // Without focus or a default role the buttons never take Enter or Space, which therefore
        // reach handle_key.
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::NoFocus);
    }
    connect(SB_Ok, &QPushButton::clicked, this, &TFormMessage_3::SB_OkClick);
    connect(SB_Cancel, &QPushButton::clicked, this, &TFormMessage_3::SB_CancelClick);

    PanelPictures = new QFrame(this);
    PanelPictures->hide();
    II1 = picture_label(strip_picture(QColor(7, 96, 124), QColor(120, 170, 190)), PanelPictures);
    II2 = picture_label(strip_picture(QColor(0, 110, 80), QColor(200, 225, 215)), PanelPictures);
    II3 = picture_label(strip_picture(QColor(90, 100, 110), QColor(220, 224, 228)), PanelPictures);

    // These children cover the window, so their mouse events are watched to let the user drag it
    // by them. The two buttons are left out and keep their clicks.
    for (QWidget *widget : {static_cast<QWidget *>(PanelMess), static_cast<QWidget *>(PanelDIV1),
                            static_cast<QWidget *>(LabelCaption), static_cast<QWidget *>(LabelCaptionPicture),
                            static_cast<QWidget *>(Panelbkg), static_cast<QWidget *>(LabelTop),
                            static_cast<QWidget *>(CheckBox1)})
        widget->installEventFilter(this);

    apply_fonts();
    reset_window();
    splash_step();
}

void TFormMessage_3::apply_fonts()
{
    LabelCaption->setFont(text_font);
    CheckBox1->setFont(text_font);
    SB_Ok->setFont(text_font);
    SB_Cancel->setFont(text_font);
    for (QLabel *label : line_labels)
        if (label)
            label->setFont(text_font);
}

// Runs before a message is set up and again after it closes, so no label or height of one message
// reaches the next.
void TFormMessage_3::reset_window()
{
    // The reference lets the array entry itself become null, which the loops over line_labels rely
    // on to skip unused places.
    for (QLabel *&label : line_labels) {
        delete label;
        label = nullptr;
    }
    SB_Ok->show();
    SB_Cancel->show();
    BB1->show();
    BB2->show();
    lines.clear();
    SB_Ok->resize(SB_Ok->width(), button_base_height);
    SB_Cancel->resize(SB_Cancel->width(), button_base_height);
    CheckBox1->hide();
    BevelCheckBox->hide();
    setWindowTitle(QString());
    LabelTop->move(0, 0);
}

void TFormMessage_3::FormClose()
{
    reset_window();
    drag.stop();
    // Lets pending events, such as the repaint of what lay under the message, run before the
    // caller goes on.
    QCoreApplication::processEvents();
}

// Only records the choice: the three labels sit in a hidden panel, and showEvent copies the chosen
// pixmap to the strip. A call therefore has to come after SetupMessage, which resets the choice,
// and before the window is shown. Kinds outside 1 to 3 mean no picture.
void TFormMessage_3::set_picture(int kind)
{
    II1->hide();
    II2->hide();
    II3->hide();
    picture = (kind >= 1 && kind <= 3) ? kind : 0;
    if (picture == 1)
        II1->show();
    else if (picture == 2)
        II2->show();
    else if (picture == 3)
        II3->show();
}

// Sets the two colours that apply_colors then spreads over the widgets, so it has to run first.
// Style 100 chooses a picture instead; it and unlisted styles keep the colours already held.
void TFormMessage_3::apply_style(int style)
{
    switch (style) {
    case 0:
        panel_color = QColor(255, 255, 255);
        text_color = QColor(0, 0, 0);
        break;
    case 1:
        panel_color = QColor(0, 0, 255);
        text_color = QColor(255, 255, 255);
        break;
    case 2:
        panel_color = QColor(238, 238, 238);
        text_color = QColor(0, 0, 0);
        break;
    case 3:
        panel_color = QColor(187, 0, 0);
        text_color = QColor(255, 255, 255);
        break;
    case 4:
        panel_color = QColor(7, 96, 124);
        text_color = QColor(255, 255, 255);
        break;
    case 100:
        set_picture(2);
        break;
    default:
        break;
    }
}

void TFormMessage_3::apply_colors()
{
    fill_background(PanelMess, panel_color);
    fill_background(Panelbkg, panel_color);
    fill_background(PanelDIV1, panel_color);
    for (QWidget *widget : {static_cast<QWidget *>(LabelCaption), static_cast<QWidget *>(CheckBox1),
                            static_cast<QWidget *>(SB_Ok), static_cast<QWidget *>(SB_Cancel)})
        write_with(widget, text_color);
}

// Works in two passes: first the heights, from the top down, while the labels are created; then
// the widths, once the widest text is known. Only after that can the controls get their final
// places.
void TFormMessage_3::SetupMessage(int ok_code, int cancel_code, int style, const QString &caption,
                                  const QString &ok_text, const QString &cancel_text, const QString &text,
                                  const QString &check_text, int *check_state)
{
    reset_window();
    set_picture(0);
    // The enlargement happens once per window; repeated for each message, the buttons would keep
    // growing. reset_window has already applied the old height, hence the new resize.
    if (!first_setup_done) {
        first_setup_done = true;
        if (!is_96_dpi) {
            button_base_height += 5;
            button_extra_height += 5;
        }
        SB_Ok->resize(SB_Ok->width(), button_base_height);
        SB_Cancel->resize(SB_Cancel->width(), button_base_height);
    }
    const int line_height = LabelTop->height(); // H
    const int extra = button_extra_height; // E

    const bool strip = !caption.isEmpty();
    PanelDIV1->setVisible(strip);
    LabelCaption->setText(QStringLiteral("  ") + caption);

    apply_style(style);
    apply_colors();

    lines = message_lines(text);
    // With a line height of 20, three lines start at 21, 41 and 61 and leave y at 81. The blank
    // line after them makes it 101, and text_area_height becomes 121 when there is no check box.
    int y = line_height + 1;
    for (int i = 0; i < int(lines.size()); ++i) {
        auto *label = new QLabel(lines[i], Panelbkg);
        label->setFont(text_font);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        write_with(label, text_color);
        label->installEventFilter(this);
        const int height = QFontMetrics(text_font).height();
        // The width of 10 is provisional, and y advances by the plain height, so the extra ink
        // room does not spread the lines.
        label->setGeometry(0, y, 10, height + ink_below_line(lines[i], text_font, height));
        label->show();
        line_labels[size_t(i)] = label;
        y += height;
    }

    y += line_height;
    // A null pointer or a negative value means a message without a check box; 0 shows it
    // unchecked, any other value checked.
    const bool check_shown = check_state && *check_state >= 0;
    if (check_shown) {
        CheckBox1->setText(check_text);
        CheckBox1->setChecked(*check_state != 0);
        CheckBox1->move(16, y + line_height);
        CheckBox1->show();
        // The click handlers write through this address, so the caller's int has to live until the
        // message is answered.
        check_state_address = check_state;
        y += CheckBox1->sizeHint().height() + line_height;
    } else {
        check_state_address = nullptr;
    }

    const int text_area_height = y + line_height;
    const int buttons_top = text_area_height + line_height / 2 + (strip ? caption_strip_height : 0);
    int panel_height = SB_Ok->height() + buttons_top + line_height / 2;

    // A hidden button keeps no text of an earlier message, which could otherwise make the
    // shown button taller or wider.
    SB_Ok->setText(ok_button_text(ok_code, ok_text));
    SB_Cancel->setText(cancel_button_text(cancel_code, cancel_text));
    const bool ok_shown = button_shown(ok_code);
    const bool cancel_shown = button_shown(cancel_code);
    SB_Ok->setVisible(ok_shown);
    BB1->setVisible(ok_shown);
    SB_Cancel->setVisible(cancel_shown);
    BB2->setVisible(cancel_shown);

    int button_height = button_base_height;
    // A line break in either text raises both buttons, which keeps them level, and the panel grows
    // by the same amount.
    if (text_has_line_break(SB_Ok->text()) || text_has_line_break(SB_Cancel->text())) {
        button_height = button_base_height + extra;
        panel_height += extra;
    }

    int w = 0;
    if (check_shown) {
        // The 30 pixels leave room for the box in front of its text.
        const int check_width = text_width_of(check_text, CheckBox1->font()) + 30;
        CheckBox1->setGeometry(16, CheckBox1->y(), check_width, CheckBox1->sizeHint().height());
        w = check_width + 16 + 11;
    }
    if (strip)
        w = qMax(w, control_text_width(LabelCaption));
    for (QLabel *label : line_labels)
        if (label)
            w = qMax(w, control_text_width(label));
    if (w < 300)
        w = 300;
    w += 22;

    // The OK button is never narrower than it is high, however short its text.
    int ok_width = qMax(text_width_of(SB_Ok->text(), SB_Ok->font()) + 22, button_height);
    int cancel_width = text_width_of(SB_Cancel->text(), SB_Cancel->font()) + 22;
    // Nearly equal buttons are made equal: 100 and 75 differ by 0.25 and both become 100, while
    // 100 and 60 differ by 0.4 and stay. The 22 pixels added to each text keep the divisor above
    // zero.
    if (std::abs(ok_width - cancel_width) / double(ok_width) < 0.3)
        ok_width = cancel_width = qMax(ok_width, cancel_width);

    // The least width that holds the buttons with 11 pixels around each: two of 100 need 233, and
    // the gap below is then 33 / 3 = 11.
    const int span = cancel_shown ? ok_width + cancel_width + 33 : ok_width + 22;
    // Must come before work_width is read in the next step, which keeps a long line from making
    // the panel wider than the work area.
    ensure_work_area_measured();
    w = qMin(qMax(w, span), work_width);
    const int window_width = w + 2 * window_margin;
    const int window_height = panel_height + 2 * window_margin;

    PanelMess->setGeometry(window_margin, window_margin, w, panel_height);
    PanelDIV1->setGeometry(0, 0, w, caption_strip_height);
    LabelCaption->setGeometry(0, 0, w, caption_strip_height);
    Panelbkg->setGeometry(0, strip ? caption_strip_height : 0, w, text_area_height);
    LabelTop->setGeometry(0, 0, w, line_height);
    // Second pass over the lines: only the width changes, so that their centred text lies in the
    // middle of the panel.
    for (QLabel *label : line_labels)
        if (label)
            label->setGeometry(0, label->y(), w, label->height());

    SB_Ok->setGeometry(SB_Ok->x(), buttons_top, ok_width, button_height);
    SB_Cancel->setGeometry(SB_Cancel->x(), buttons_top, cancel_width, button_height);
    // A lone OK button is centred. Two buttons share the free room in three equal gaps: with w 322
    // and widths of 80 the gap is 54, OK stands at 54 and Cancel at 188, which leaves 54 on the
    // right.
    if (ok_code != 0 && cancel_code == 0) {
        SB_Ok->move((w - ok_width) / 2, buttons_top);
    } else if (ok_code != 0 && cancel_code != 0) {
        const int gap = (w - ok_width - cancel_width) / 3;
        SB_Ok->move(gap, buttons_top);
        SB_Cancel->move(2 * gap + ok_width, buttons_top);
    }
    // Each bevel is one pixel larger than its button on every side and lies under it, so only its
    // edge shows and clicks reach the button.
    BB1->setGeometry(SB_Ok->geometry().adjusted(-1, -1, 1, 1));
    BB1->stackUnder(SB_Ok);
    BB2->setGeometry(SB_Cancel->geometry().adjusted(-1, -1, 1, 1));
    BB2->stackUnder(SB_Cancel);

    if (check_shown) {
        // The frame starts halfway between the panel's edge and the check box, 8 for a box at 16,
        // and leaves the same distance on the right.
        const int left = CheckBox1->x() / 2;
        BevelCheckBox->setGeometry(left, CheckBox1->y() - 4, Panelbkg->width() - 2 * left,
                                   CheckBox1->height() + 8);
        BevelCheckBox->show();
        BevelCheckBox->stackUnder(CheckBox1);
    }

    setFixedSize(window_width, window_height);
}

void TFormMessage_3::showEvent(QShowEvent *event)
{
    fill_background(this, common_background_color);
    // Scaling is applied at the first show only, since the same window object is shown again for
    // later messages.
    if (!first_show_done) {
        first_show_done = true;
        set_form_scaled(this, false);
        scale_form(this, 0, 0, true);
    }
    // Computed at each show, because both the message's size and the active work area can differ
    // from last time.
    const QRect area = active_work_area();
    move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
    text_font.setFamily(program_font_family);
    set_font_height(text_font, font_height_table_entry(14));
    apply_fonts();
    close_wait();
    raise();
    activateWindow();
    // The strip is hidden for a message without a caption, and then a chosen picture has nowhere
    // to go.
    if (picture != 0 && PanelDIV1->isVisibleTo(this)) {
        const QLabel *chosen = picture == 1 ? II1 : (picture == 2 ? II2 : II3);
        LabelCaptionPicture->setPixmap(chosen->pixmap());
        LabelCaptionPicture->setGeometry(LabelCaption->geometry());
        LabelCaptionPicture->show();
        // The picture has the caption's geometry, so it must lie beneath it or it would cover the
        // text.
        LabelCaptionPicture->stackUnder(LabelCaption);
    } else {
        LabelCaptionPicture->hide();
    }
    QDialog::showEvent(event);
}

// Returns whether the key was used. The keys work whichever buttons are shown: Escape in a message
// with only an OK button still ends it as rejected.
bool TFormMessage_3::handle_key(int key)
{
    switch (key) {
    case Qt::Key_Escape:
    case Qt::Key_Space:
        SB_CancelClick();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        SB_OkClick();
        return true;
    default:
        return false;
    }
}

void TFormMessage_3::keyPressEvent(QKeyEvent *event)
{
    // QDialog's own handler is not called; its Escape would reject the dialog without passing
    // through SB_CancelClick, and the check box state would not be written back.
    if (!handle_key(event->key()))
        event->ignore();
}

void TFormMessage_3::mousePressEvent(QMouseEvent *event)
{
    drag.start(event->globalPosition().toPoint());
}

void TFormMessage_3::mouseMoveEvent(QMouseEvent *event)
{
    drag.follow(this, event->globalPosition().toPoint());
}

void TFormMessage_3::mouseReleaseEvent(QMouseEvent *)
{
    drag.stop();
}

bool TFormMessage_3::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        // The check box can hold the focus and would toggle on Space; here Space cancels the
        // message first. Keys that handle_key does not use go on to the box.
        if (watched == CheckBox1)
            return handle_key(static_cast<QKeyEvent *>(event)->key());
        break;
    case QEvent::MouseButtonPress:
        drag.start(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
        // Returning true consumes the press, so it does not travel up to mousePressEvent and start
        // the drag a second time.
        return watched != CheckBox1; // the check box still toggles
    case QEvent::MouseMove:
        if (drag.follow(this, static_cast<QMouseEvent *>(event)->globalPosition().toPoint()))
            return watched != CheckBox1;
        break;
    case QEvent::MouseButtonRelease:
        drag.stop();
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void TFormMessage_3::SB_OkClick()
{
    // Written before done(), which ends the exec the caller is waiting in. Cancelling stores the
    // state in the same way.
    if (check_state_address)
        *check_state_address = CheckBox1->isChecked() ? 1 : 0;
    done(QDialog::Accepted);
}

void TFormMessage_3::SB_CancelClick()
{
    if (check_state_address)
        *check_state_address = CheckBox1->isChecked() ? 1 : 0;
    done(QDialog::Rejected);
}

// Returns true only for an accepted message; false stands for a rejected one and also for the case
// that no message window is installed, when nothing is shown.
bool run_message_window(int ok_code, int cancel_code, int style, const QString &caption,
                        const QString &ok_text, const QString &cancel_text, const QString &text,
                        const QString &check_text, int *check_state)
{
    close_wait();
    TFormMessage_3 *window = installed_message_window();
    if (!window)
        return false;
    // A message asked for while another one is up (from a timer, say) gets a window of its
    // own, so that the one underneath keeps its texts and state.
    std::unique_ptr<TFormMessage_3> nested;
    if (window->isVisible()) {
        nested = std::make_unique<TFormMessage_3>();
        window = nested.get();
    }
    // Has to precede exec, since showing the window uses the size, the texts and the picture
    // chosen here.
    window->SetupMessage(ok_code, cancel_code, style, caption, ok_text, cancel_text, text, check_text,
                         check_state);
    // Above the window that asks, when that window is kept on top of the others.
    keep_above_on_top_windows(window);
    if (program_settings().message_beep)
        QApplication::beep();
    mouse_to_work_area_centre(true);
    const int result = window->exec();
    // Clears the window after the answer has been taken into result; a nested window is destroyed
    // on return.
    window->FormClose();
    return result == QDialog::Accepted;
}

void bring_message_box_to_front()
{
    TFormMessage_3 *window = installed_message_window();
    // A hidden window is left alone, so this never makes a message appear by itself.
    if (window && window->isVisible()) {
        window->raise();
        window->activateWindow();
    }
}

void set_message_box_picture(int kind)
{
    if (TFormMessage_3 *window = installed_message_window())
        window->set_picture(kind);
}
