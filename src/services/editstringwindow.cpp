/*
 * Runs the one-line input dialog: one shared window is set up anew for each call, shown modally,
 * and its text handed back on OK. edit_string_modal calls setup before exec, and setup settles the
 * mode, list choice, title, text, OK state and size in that order. While the user types,
 * EditStringTextChange has update_for_text judge the text, then refits the window if the title's
 * height changed. Enter and Escape go through handle_key to the same handlers as the two buttons.
 * The chosen list travels back in the global edit_string_chosen_list, which closing without OK
 * sets to 0.
 */
#include "services/editstringwindow.h"

#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "model/accessors.h"
#include "model/listnumbers.h"
#include "model/textutils.h"
#include "services/captionbar.h"
#include "services/filenamecheck.h"
#include "services/fonts.h"
#include "services/formplacement.h"
#include "services/formscaling.h"
#include "services/ondemandforms.h"
#include "services/programstyle.h"
#include "services/textfit.h"
#include "storage/cp1251.h"
#include "texts/catalogue_texts.h"

int edit_string_chosen_list = 0;
// The window only reads this and does not reset it, so a value set for one call still holds for
// the next.
int edit_string_allow_empty = 0;

namespace {

// The design sizes behind the window's base height.
constexpr int top_bevel_height = 6;
constexpr int gap_under_title = 8;
constexpr int gap_above_edit = 12;
constexpr int edit_height = 35;
constexpr int button_panel_height = 50;
constexpr int bottom_bevel_height = 6;
constexpr int base_height_extra = 71;
constexpr int title_top = top_bevel_height + 14;
constexpr int combo_height = 30;
constexpr int side_margin = 12;
constexpr int title_font_size = 16;

const QColor button_text_color(0, 53, 106);
const QColor warning_color(255, 0, 0);

const QString window_caption = QStringLiteral("Ввод строки");

bool is_list_mode(int mode)
{
    const int m = mode < 0 ? -mode : mode;
    return m >= 7 && m <= 17;
}

// Labels draw their text with WindowText and buttons with ButtonText; setting both roles lets one
// helper serve either kind.
void write_with(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::ButtonText, color);
    widget->setPalette(palette);
}

} // namespace

// ---------------------------------------------------------------- operations

bool edit_string_modal(int position, int mode, QString &text, const QString &title, const QString &ok_caption,
                       const QString &cancel_caption)
{
    // Has to come before the lookup below, which can still give null.
    create_form_on_demand(13);
    TFormEditString *window = installed_edit_string_window();
    // One instance serves all calls, so a call made while it is open gives up instead of
    // overwriting the input in progress.
    if (!window || window->isVisible())
        return false;
    window->setup(position, mode, text, title, ok_caption, cancel_caption);
    // The caller's text changes only on OK. The title bar's close button rejects without passing
    // through SB_CancelClick, so the chosen list is zeroed here as well.
    const bool ok = window->exec() == QDialog::Accepted;
    if (ok)
        text = window->EditStringText->text();
    else
        edit_string_chosen_list = 0;
    // A typed access code stays nowhere but with the caller.
    if (mode == edit_string_code_mode) {
        const QSignalBlocker blocker(window->EditStringText);
        window->EditStringText->clear();
    }
    return ok;
}

// ---------------------------------------------------------------- the window

TFormEditString::TFormEditString(QWidget *parent)
    : QDialog(parent,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                  | Qt::WindowStaysOnTopHint)
{
    setModal(true);
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(window_caption);
    keep_caption_bar(this, CaptionBar::close_only);

    Panel1 = new QFrame(this);
    LabelTitle = new QLabel(Panel1);
    LabelTitle->setAlignment(Qt::AlignCenter);
    ComboBox3 = new QComboBox(Panel1);
    ComboBox3->hide();
    PanelEdit = new QFrame(Panel1);
    EditStringText = new QLineEdit(PanelEdit);
    PanelButtons = new QFrame(Panel1);
    SB_Ok = new QPushButton(PanelButtons);
    SB_Cancel = new QPushButton(PanelButtons);
    // Focus stays in the edit field, and Enter is left to handle_key: an auto-default button in a
    // dialog would react to it by itself.
    for (QPushButton *button : {SB_Ok, SB_Cancel}) {
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::NoFocus);
        write_with(button, button_text_color);
    }
    apply_fonts();

    connect(EditStringText, &QLineEdit::textChanged, this, &TFormEditString::EditStringTextChange);
    // activated comes only from a choice by the user, not from setCurrentIndex, so setup can
    // preselect a list without running ComboBox3Click.
    connect(ComboBox3, &QComboBox::activated, this, &TFormEditString::ComboBox3Click);
    connect(SB_Ok, &QPushButton::clicked, this, &TFormEditString::SB_OkClick);
    connect(SB_Cancel, &QPushButton::clicked, this, &TFormEditString::SB_CancelClick);

    EditStringText->installEventFilter(this);
    // These surfaces are watched for the mouse, so that eventFilter can pass their events to drag;
    // the edit field above is watched for its keys.
    for (QWidget *widget : {static_cast<QWidget *>(Panel1), static_cast<QWidget *>(LabelTitle),
                            static_cast<QWidget *>(PanelEdit)})
        widget->installEventFilter(this);

    resize(text_mode_width + frame_allowance, 188);
}

// Runs in the constructor and again after the scaling in setup, so that these sizes win over what
// the scaling left. The title's size 16 becomes height -21, which is 21 pixels like the other
// fonts here.
void TFormEditString::apply_fonts()
{
    QFont edit_font(program_font_family);
    edit_font.setPixelSize(21);
    EditStringText->setFont(edit_font);
    ComboBox3->setFont(edit_font);
    QFont button_font(QStringLiteral("Liberation Serif"));
    button_font.setPixelSize(21);
    SB_Ok->setFont(button_font);
    SB_Cancel->setFont(button_font);
    QFont title_font(program_font_family);
    set_font_height(title_font, font_height_for_size(title_font_size));
    LabelTitle->setFont(title_font);
}

QString TFormEditString::default_row_name(int list)
{
    return list_name(list) + t_text + QString::number(row_count(list) + 1);
}

// Turns the position in the choice into a list number through list_numbers, which must stay
// parallel to the entries. With nothing selected the index is -1 and the answer 0.
int TFormEditString::chosen_entry_list() const
{
    const int index = ComboBox3->currentIndex();
    if (index < 0 || index >= int(list_numbers.size()))
        return 0;
    return list_numbers[size_t(index)];
}

void TFormEditString::setup(int position, int mode_given, const QString &text, const QString &title,
                            const QString &ok_caption, const QString &cancel_caption)
{
    // 1. Once per run: the base height, then the scaling.
    if (base_height == 0) {
        // Adds up to 50 + 12 + 35 + 8 + 6 + 6 + 71 = 188. Being non-zero afterwards, it also keeps
        // later setups from scaling the form again.
        base_height = button_panel_height + gap_above_edit + edit_height + gap_under_title + top_bevel_height
            + bottom_bevel_height + base_height_extra;
        scale_form(this, 0, 0, true);
        apply_fonts();
    }
    // 2. Width.
    const int width
        = (mode_given == edit_string_text_mode ? text_mode_width : other_mode_width) + frame_allowance;

    // 3. The list.
    edit_string_chosen_list = 0;
    // The sign carries the fixed flag and the rest uses the absolute value: -9 gives list 9 with
    // the choice disabled.
    list_fixed = mode_given < 0;
    mode = mode_given < 0 ? -mode_given : mode_given;

    // 4, 5. The list choice.
    if (is_list_mode(mode)) {
        ComboBox3->clear();
        list_numbers.clear();
        ComboBox3->show();
        if (mode < 18)
            edit_string_chosen_list = mode;
        // List 17 is offered only when it is the one asked for; for lists 7 to 16 the choice ends
        // at 16.
        const int last = edit_string_chosen_list == 17 ? 17 : 16;
        int selected = -1;
        for (int list = first_subject_list; list <= last; ++list) {
            ComboBox3->addItem(list_name(list));
            list_numbers.push_back(list);
            if (list == edit_string_chosen_list)
                selected = int(list_numbers.size()) - 1;
        }
        // This does not fire ComboBox3Click, so the default row name is put in separately below.
        // In list modes that name takes the place of the caller's text.
        ComboBox3->setCurrentIndex(selected);
        ComboBox3->setEnabled(!list_fixed);
        if (selected >= 0)
            EditStringText->setText(default_row_name(list_numbers[size_t(selected)]));
    } else {
        ComboBox3->hide();
    }

    // 6. Title and captions.
    setup_title = title;
    resize(width, base_height);
    lay_out();
    show_title(title, false);
    SB_Ok->setText(ok_caption);
    SB_Cancel->setText(cancel_caption);

    // 7, 8. The text and OK.
    show_characters_of_text(mode != edit_string_code_mode);
    if (!is_list_mode(mode)) {
        // With signals blocked update_for_text does not run for the given text; the lines below
        // decide the first state of OK instead.
        const QSignalBlocker blocker(EditStringText);
        EditStringText->setText(text);
    }
    SB_Ok->setEnabled(!EditStringText->text().isEmpty());
    if (mode == edit_string_code_mode) {
        SB_Ok->setEnabled(EditStringText->text().size() >= shortest_access_code);
    } else if (!is_cp1251_text(EditStringText->text())) {
        // A text that cannot be stored is refused before any typing too.
        SB_Ok->setEnabled(false);
        show_title(t_nedopustimye_simvoly_takih_bukv_net_v_kodirovke_windows_1251, true);
    }

    // 9, 10. Height, then the place.
    fit_height_to_title(width);
    // Centring uses the window's current size, so the height has to be final before this.
    if (position == -1)
        place_form(this, 2);
    lay_out();
    EditStringText->setFocus();
}

void TFormEditString::show_characters_of_text(bool show)
{
    if (show == (EditStringText->echoMode() == QLineEdit::Normal))
        return;
    EditStringText->setEchoMode(show ? QLineEdit::Normal : QLineEdit::Password);
    // Each character of a code shows as "*", as in the program's other code fields.
    EditStringText->setStyleSheet(show ? QString() : QStringLiteral("lineedit-password-character: 42;"));
}

// Fits the title to the window's present width and works out title_height, but leaves the window's
// own height alone: a caller that may have changed the number of lines follows with
// fit_height_to_title.
void TFormEditString::show_title(const QString &text, bool warning, const QString &last_line)
{
    warning_shown = warning;
    write_with(LabelTitle, warning ? warning_color : button_text_color);
    LabelTitle->resize(width() - 2 * side_margin, LabelTitle->height());
    QString fitted = set_caption_fitted(LabelTitle, text, title_font_size);
    // Added after the fitting, which would break the line at its punctuation.
    if (!last_line.isEmpty()) {
        fitted += QLatin1Char('\n') + last_line;
        LabelTitle->setText(fitted);
    }
    const int lines = 1 + int(fitted.count(QLatin1Char('\n')));
    // Never less than the one-line height of 24. With a font height of 25, two lines give 50.
    title_height = qMax(title_base_height, QFontMetrics(LabelTitle->font()).height() * lines);
    LabelTitle->resize(LabelTitle->width(), title_height);
}

// The window grows with a title of more lines, and shrinks back with it.
void TFormEditString::fit_height_to_title(int width)
{
    int height = base_height;
    // isVisibleTo tells whether the choice would show along with the window; isVisible would be
    // false here during setup, before the window is shown.
    if (ComboBox3->isVisibleTo(this))
        height += ComboBox3->height();
    if (title_height > title_base_height)
        height += title_height - title_base_height;
    // A resize event comes only when the size really changes, and for a hidden window only once it
    // is shown, so the layout is also done directly.
    setFixedSize(width, height);
    lay_out();
}

// The title, list choice and edit field are stacked from the top, the buttons hang from the
// bottom. At height 188 with a one-line title the field spans 64 to 99 and the buttons start at
// 132; a visible choice moves both down by 30, as fit_height_to_title adds its height.
void TFormEditString::lay_out()
{
    const int w = width();
    const int h = height();
    Panel1->setGeometry(0, 0, w, h);
    LabelTitle->setGeometry(side_margin, title_top, w - 2 * side_margin, title_height);
    int y = title_top + title_height + gap_under_title;
    ComboBox3->setGeometry(side_margin, y, w - 2 * side_margin, combo_height);
    if (ComboBox3->isVisibleTo(this))
        y += combo_height;
    y += gap_above_edit;
    PanelEdit->setGeometry(side_margin, y, w - 2 * side_margin, edit_height);
    EditStringText->setGeometry(0, 0, PanelEdit->width(), edit_height);
    PanelButtons->setGeometry(side_margin, h - bottom_bevel_height - button_panel_height, w - 2 * side_margin,
                              button_panel_height);
    const int button_height = button_panel_height - 8;
    SB_Cancel->setGeometry(PanelButtons->width() - cancel_width, 4, cancel_width, button_height);
    // OK takes what Cancel and a gap of 8 leave: in a 494 wide window the panel has 470, so OK
    // gets 470 - 172 - 8 = 290.
    SB_Ok->setGeometry(0, 4, PanelButtons->width() - cancel_width - 8, button_height);
}

void TFormEditString::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    lay_out();
}

void TFormEditString::showEvent(QShowEvent *event)
{
    setWindowTitle(window_caption);
    QDialog::showEvent(event);
    activateWindow();
    EditStringText->setFocus();
}

void TFormEditString::EditStringTextChange()
{
    // Compared so that the window is resized only when a warning comes or goes with a different
    // number of lines, not at each keystroke.
    const int title_before = title_height;
    update_for_text();
    if (title_height != title_before)
        fit_height_to_title(width());
}

// The order of the checks matters: a code returns first because any characters serve in it, and
// the Windows-1251 check comes before the file name and blank checks, so its refusal holds for
// both.
void TFormEditString::update_for_text()
{
    const QString text = EditStringText->text();
    if (mode == edit_string_code_mode) {
        SB_Ok->setEnabled(text.size() >= shortest_access_code);
        return;
    }
    if (!is_cp1251_text(text)) {
        SB_Ok->setEnabled(false);
        show_title(t_nedopustimye_simvoly_takih_bukv_net_v_kodirovke_windows_1251, true);
        return;
    }
    if (mode == edit_string_file_name_mode) {
        SB_Ok->setEnabled(false);
        // A blank name also fails this check, but it only leaves OK off without raising a warning.
        // For "a:b" OK is off and the warning carries «:» on its last line.
        if (!text.isEmpty() && is_valid_file_name(text)) {
            SB_Ok->setEnabled(true);
            if (warning_shown)
                show_title(QString(), false);
        } else if (!is_blank_text(text)) {
            show_title(t_nedopustimye_simvoly_v_nazvanii_fajla_papki, true, quoted_refused_file_name_chars(text, true));
        }
        return;
    }
    if (warning_shown)
        show_title(setup_title, false); // the letters that could not be stored are gone
    // edit_string_allow_empty lifts just the blank check, since the refusals above have already
    // returned.
    SB_Ok->setEnabled(edit_string_allow_empty != 0 || !is_blank_text(text));
}

void TFormEditString::ComboBox3Click()
{
    const int list = chosen_entry_list();
    // Replaces whatever was typed. The change of text fires EditStringTextChange, which brings OK
    // up to date.
    EditStringText->setText(list > 0 ? default_row_name(list) : QString());
}

void TFormEditString::SB_OkClick()
{
    // Stored before accept, which ends the exec that edit_string_modal is waiting in.
    edit_string_chosen_list = chosen_entry_list();
    accept();
}

void TFormEditString::SB_CancelClick()
{
    edit_string_chosen_list = 0;
    reject();
}

// True means the key is used up. Enter counts as used even while OK is disabled, so it neither
// closes the window nor goes any further.
bool TFormEditString::handle_key(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (SB_Ok->isEnabled())
            SB_OkClick();
        return true;
    case Qt::Key_Escape:
        SB_CancelClick();
        return true;
    default:
        return false;
    }
}

void TFormEditString::keyPressEvent(QKeyEvent *event)
{
    // QDialog's own handling is not called, so its Enter and Escape behaviour cannot bypass the
    // handlers here.
    if (!handle_key(event->key()))
        event->ignore();
}

bool TFormEditString::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == EditStringText) {
        // The filter sees a key before the field does: false lets the field type it, true keeps it
        // away.
        if (event->type() == QEvent::KeyPress)
            return handle_key(static_cast<QKeyEvent *>(event)->key());
        return QDialog::eventFilter(watched, event);
    }
    if (drag.handle_mouse(this, event))
        return true;
    return QDialog::eventFilter(watched, event);
}
