/*
 * Builds the frameless modal window for entering an inexact date and runs it for one date at a
 * time. The constructor creates the controls, mostly without captions; edit_date then copies the
 * caller's date, converts the copy to the working form, lets prepare_show fill the window and
 * blocks in exec. The signals connected here lead to slots that change the working form, and the
 * caller's date is reached through target, which is set just for the time of exec. The window can
 * be opened again and again: first_show runs once, and the working date left by one opening can
 * start the next.
 */
#include "listedit/dateeditor/setdateform.h"

#include <QButtonGroup>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QStyle>
#include <QToolButton>

#include "listedit/dateeditor/datechoice.h"
#include "listedit/dateeditor/dateconversion.h"
#include "model/albumkind.h"
#include "services/fonts.h"
#include "services/formplacement.h"
#include "services/formscaling.h"
#include "services/globalkeys.h"
#include "services/namedwidgets.h"
#include "services/programstyle.h"
#include "services/toolbuttons.h"
#include "texts/catalogue_texts.h"

namespace {

// The window and its columns.
constexpr int window_width = 938;
constexpr int window_height = 665;
constexpr int year_panel_width = 126;
constexpr int month_panel_width = 275;
// Room for the weekday names and six columns of cells: 40 + 6 * 38 = 268. A 31-day month that
// begins on a Sunday needs 6 + 31 = 37 cells and so reaches the sixth column.
constexpr int day_panel_width = 295;
constexpr int time_panel_width = 200;
constexpr int margin = 10;
constexpr int year_x = margin;
// Each column starts where the previous one ends: months at 10 + 126 + 10 = 146, days at 431, time
// at 736. The last ends at 936 of the window's 938, so widening a column needs a wider window too.
constexpr int month_x = year_x + year_panel_width + margin;
constexpr int day_x = month_x + month_panel_width + margin;
constexpr int time_x = day_x + day_panel_width + margin;
constexpr int top_height = 40;
constexpr int mode_row_y = 50;
constexpr int mode_row_height = 46;
constexpr int choice_y = 104; // the month buttons and the day grid
constexpr int month_button_height = 30;
constexpr int day_cell = 38;
constexpr int weekday_column_width = 40;
constexpr int weekend_gap = 8; // between Friday and Saturday
// This row and those below are plain numbers, not derived from the rows above. The twelve month
// buttons end at 104 + 12 * 31 = 476, so taller buttons would run into this row.
constexpr int qualifier_y = 482;
constexpr int qualifier_height = 44;
constexpr int name_y = 532;
constexpr int result_y = 564;
constexpr int buttons_y = 602;
constexpr int buttons_height = 56;

// NoFocus leaves the keyboard in the text field when a button is pressed; checkable is what lets a
// button group hold the choice.
const ToolButtonLook mode_look{.checkable = true, .text_only = true, .focus = Qt::NoFocus};
const ToolButtonLook command_look{.text_only = true, .focus = Qt::NoFocus};
const ToolButtonLook arrow_look{.focus = Qt::NoFocus};

void set_font(QWidget *widget, int size, bool bold)
{
    QFont font = widget->font();
    set_font_point_size(font, size);
    font.setBold(bold);
    widget->setFont(font);
}

// The owner deletes the group, while the buttons belong to their own parent widgets. No ids are
// passed, so these groups cannot be read by a meaningful checkedId as the month group is.
QButtonGroup *exclusive_group(QObject *owner, std::initializer_list<QToolButton *> buttons)
{
    auto *group = new QButtonGroup(owner);
    group->setExclusive(true);
    for (QToolButton *button : buttons)
        group->addButton(button);
    return group;
}

// A stepper of two small buttons beside a value.
void attach_stepper(STEP_BUTTONS &steps, QWidget *parent, const QString &name, QToolButton *&up,
                    QToolButton *&down)
{
    // The new buttons go back through up and down, because connecting their clicks is left to the
    // caller.
    QWidget *panel = make_holder(parent, name);
    up = make_tool_button(panel, name + QStringLiteral("_up"), QString(), arrow_look);
    down = make_tool_button(panel, name + QStringLiteral("_down"), QString(), arrow_look);
    up->setArrowType(Qt::UpArrow);
    down->setArrowType(Qt::DownArrow);
    steps.attach(panel, nullptr, nullptr, up, down);
}

} // namespace

TFormSetDate_3::TFormSetDate_3(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("TFormSetDate_3"));
    setModal(true);
    // Closing this window must not count as closing the last window and end the application.
    setAttribute(Qt::WA_QuitOnClose, false);
    fill_background(this, common_background_color);
    // Reset once here and not at each opening, which is what lets edit_date start an undefined
    // date from the previous one.
    working.reset();
    // The controls must exist before apply_fonts and lay_out, which use the pointers without
    // checking them.
    make_controls();
    apply_fonts();
    resize(window_width, window_height);
    lay_out();
}

void TFormSetDate_3::make_controls()
{
    Panel_TOP = make_holder(this, QStringLiteral("Panel_TOP"));
    LabelTitle = make_label(Panel_TOP, QStringLiteral("LabelTitle"));
    SB_exit = make_tool_button(Panel_TOP, QStringLiteral("SB_exit"), QString(), command_look);
    SB_exit->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    SB_exit->setAutoRaise(true);

    LabelYearTitle = make_label(this, QStringLiteral("LabelYearTitle"));
    Panel_YEAR_N = make_holder(this, QStringLiteral("Panel_YEAR_N"));
    EditYear = new QLineEdit(Panel_YEAR_N);
    EditYear->setObjectName(QStringLiteral("EditYear"));
    EditYear->setMaxLength(5);
    EditYear->setAlignment(Qt::AlignCenter);
    attach_stepper(year_steps, Panel_YEAR_N, QStringLiteral("year_steps"), SpeedButton5, SpeedButton6);
    SBn_Year_NS = make_tool_button(this, QStringLiteral("SBn_Year_NS"), QString(), mode_look);
    SBn_Year = make_tool_button(this, QStringLiteral("SBn_Year"), QString(), mode_look);
    SBn_Decade = make_tool_button(this, QStringLiteral("SBn_Decade"), QString(), mode_look);
    SBn_Century = make_tool_button(this, QStringLiteral("SBn_Century"), QString(), mode_look);
    year_modes = exclusive_group(this, {SBn_Year_NS, SBn_Year, SBn_Decade, SBn_Century});

    Panel_SB_month = make_holder(this, QStringLiteral("Panel_SB_month"));
    SBn_month = make_tool_button(Panel_SB_month, QStringLiteral("SBn_month"), QString(), mode_look);
    SBn_seasen = make_tool_button(Panel_SB_month, QStringLiteral("SBn_seasen"), QString(), mode_look);
    SBn_month_NS = make_tool_button(Panel_SB_month, QStringLiteral("SBn_month_NS"), QString(), mode_look);
    month_modes = exclusive_group(this, {SBn_month, SBn_seasen, SBn_month_NS});
    make_month_buttons();

    Panel_SB_day = make_holder(this, QStringLiteral("Panel_SB_day"));
    SBn_day = make_tool_button(Panel_SB_day, QStringLiteral("SBn_day"), QString(), mode_look);
    SBn_day_NS = make_tool_button(Panel_SB_day, QStringLiteral("SBn_day_NS"), QString(), mode_look);
    day_modes = exclusive_group(this, {SBn_day, SBn_day_NS});
    make_day_grid();

    PanelQualifier = make_holder(this, QStringLiteral("PanelQualifier"));
    RB_0 = make_tool_button(PanelQualifier, QStringLiteral("RB_0"), QString(), mode_look);
    SBn_about = make_tool_button(PanelQualifier, QStringLiteral("SBn_about"), QString(), mode_look);
    PanelAbout = make_holder(PanelQualifier, QStringLiteral("PanelAbout"));
    // SBn_about is left out of the group, because it stays checked together with one of the seven
    // qualifier buttons, which an exclusive group would not allow.
    qualifiers = exclusive_group(this, {RB_0});
    for (int i = 0; i < int(qualifier_buttons.size()); ++i) {
        qualifier_buttons[size_t(i)]
            = make_tool_button(PanelAbout, QStringLiteral("RB_%1").arg(i + 1), QString(), mode_look);
        qualifiers->addButton(qualifier_buttons[size_t(i)]);
    }

    make_time_entry();

    LabelDateName = make_label(this, QStringLiteral("LabelDateName"));
    EditDateName = new QLineEdit(this);
    EditDateName->setObjectName(QStringLiteral("EditDateName"));
    Label4 = make_label(this, QStringLiteral("Label4"));
    LabelRezult = make_label(this, QStringLiteral("LabelRezult"));
    LabelResTime = make_label(this, QStringLiteral("LabelResTime"));
    SB_Ok = make_tool_button(this, QStringLiteral("SB_Ok"), QString(), command_look);
    SB_delete_date = make_tool_button(this, QStringLiteral("SB_delete_date"), QString(), command_look);
    SB_Cancel = make_tool_button(this, QStringLiteral("SB_Cancel"), QString(), command_look);

    // Each mode button is paired with its year step, 0 meaning no year. The step is copied by an
    // init capture, since a lambda cannot capture a structured binding by its plain name before
    // C++20.
    const std::array<std::pair<QToolButton *, int>, 4> steps{
        {{SBn_Year_NS, 0}, {SBn_Year, 1}, {SBn_Decade, 10}, {SBn_Century, 100}}};
    for (const auto &[button, step] : steps)
        connect(button, &QToolButton::clicked, this, [this, step = step] { year_mode_clicked(step); });
    connect(SpeedButton5, &QToolButton::clicked, this, [this] { year_step_clicked(1); });
    connect(SpeedButton6, &QToolButton::clicked, this, [this] { year_step_clicked(-1); });
    // Unlike clicked, textChanged also fires when code sets the text, so the slot has to test
    // writing_fields.
    connect(EditYear, &QLineEdit::textChanged, this, &TFormSetDate_3::EditYearChange);
    // The numbers are month modes: 2 for months, 3 for periods, as in the kinds of the working
    // date, and 0 for neither.
    connect(SBn_month, &QToolButton::clicked, this, [this] { month_mode_clicked(2); });
    connect(SBn_seasen, &QToolButton::clicked, this, [this] { month_mode_clicked(3); });
    connect(SBn_month_NS, &QToolButton::clicked, this, [this] { month_mode_clicked(0); });
    connect(SBn_day, &QToolButton::clicked, this, &TFormSetDate_3::SBn_dayClick);
    connect(SBn_day_NS, &QToolButton::clicked, this, &TFormSetDate_3::SBn_day_NSClick);
    connect(RB_0, &QToolButton::clicked, this, [this] { apply_date_choice(DateChoice{.qualifier = 0}); });
    connect(SBn_about, &QToolButton::clicked, this, &TFormSetDate_3::SBn_aboutClick);
    for (int i = 0; i < int(qualifier_buttons.size()); ++i)
        connect(qualifier_buttons[size_t(i)], &QToolButton::clicked, this,
                [this, i] { apply_date_choice(DateChoice{.qualifier = i + 1}); });
    // No number needs to be passed: a click checks the button before clicked is emitted, so
    // apply_date_choice already finds the new choice in the group. The day buttons below work the
    // same way.
    for (QToolButton *button : month_buttons)
        connect(button, &QToolButton::clicked, this, [this] { apply_date_choice(DateChoice{}); });
    for (QToolButton *button : day_buttons)
        connect(button, &QToolButton::clicked, this, [this] { apply_date_choice(DateChoice{}); });
    connect(EditDateName, &QLineEdit::textChanged, this, &TFormSetDate_3::EditDateNameChange);
    connect(SB_Ok, &QToolButton::clicked, this, &TFormSetDate_3::SB_OkClick);
    connect(SB_delete_date, &QToolButton::clicked, this, &TFormSetDate_3::SB_delete_dateClick);
    // Rejecting leaves the caller's date as it was, since nothing is written through target on
    // this path.
    connect(SB_Cancel, &QToolButton::clicked, this, &QDialog::reject);
    connect(SB_exit, &QToolButton::clicked, this, &QDialog::reject);

    // The window is dragged by its background, its title panel and its title.
    for (QWidget *widget : {static_cast<QWidget *>(this), Panel_TOP, static_cast<QWidget *>(LabelTitle)})
        widget->installEventFilter(this);
}

// Runs in the constructor and again in first_show after scale_form, so it sets fixed sizes that
// can be applied repeatedly. The mode, month and day buttons are missing here because draw_button
// sets their fonts according to the choice.
void TFormSetDate_3::apply_fonts()
{
    set_font(LabelTitle, 14, true);
    set_font(EditYear, 16, true);
    set_font(LabelYearTitle, 11, false);
    set_font(LabelRezult, 14, true);
    set_font(LabelResTime, 14, true);
    set_font(Label4, 11, false);
    set_font(LabelDateName, 11, false);
    set_font(EditDateName, 12, false);
    set_font(LabelTime, 12, false);
    set_font(SB_Ok, 12, true);
    set_font(SB_delete_date, 11, false);
    set_font(SB_Cancel, 12, false);
}

void TFormSetDate_3::make_month_buttons()
{
    Panel_MONTH_SET = make_holder(this, QStringLiteral("Panel_MONTH_SET"));
    months = new QButtonGroup(this);
    months->setExclusive(true);
    for (int i = 0; i < int(month_buttons.size()); ++i) {
        month_buttons[size_t(i)]
            = make_tool_button(Panel_MONTH_SET, QStringLiteral("month_%1").arg(i + 1), QString(), mode_look);
        // The id is the month number or the part of the year itself, so checkedId can be stored in
        // the working date without conversion.
        months->addButton(month_buttons[size_t(i)], i + 1);
    }
    // Takes the check when no month is chosen, because an exclusive group does not let its checked
    // button simply be unchecked.
    SB_tmp_month = make_tool_button(Panel_MONTH_SET, QStringLiteral("SB_tmp_month"), QString(), mode_look);
    SB_tmp_month->hide();
    months->addButton(SB_tmp_month, 0);
}

void TFormSetDate_3::make_day_grid()
{
    Panel_DATE_SET = make_holder(this, QStringLiteral("Panel_DATE_SET"));
    PanelWeekDay = make_holder(Panel_DATE_SET, QStringLiteral("PanelWeekDay"));
    for (int row = 0; row < 7; ++row) {
        QLabel *label = make_label(PanelWeekDay, QStringLiteral("weekday_%1").arg(row + 1));
        label->setText(weekday_short_names[size_t(row)]);
        // The same row formula places the day buttons below; both must change together or the
        // names no longer line up with the days.
        label->setGeometry(0, row * day_cell + (row >= 5 ? weekend_gap : 0), weekday_column_width, day_cell);
    }
    auto *separator = new QFrame(Panel_DATE_SET);
    separator->setFrameShape(QFrame::HLine);
    // The line lies inside the weekend gap: Friday's row ends at 190 and Saturday's starts at 198.
    separator->setGeometry(0, 5 * day_cell + 1, day_panel_width, weekend_gap - 2);
    days = new QButtonGroup(this);
    days->setExclusive(true);
    for (int i = 0; i < int(day_buttons.size()); ++i) {
        QToolButton *button
            = make_tool_button(Panel_DATE_SET, QStringLiteral("day_cell_%1").arg(i + 1), QString(), mode_look);
        // Weeks run down in columns, Monday first. Cell 12 is column 1, row 5, a Saturday at x =
        // 40 + 38 = 78 and y = 190 + 8 = 198. fill_day_grid relies on this order when it shifts
        // the 1st to its weekday.
        const int column = i / 7;
        const int row = i % 7;
        button->setGeometry(weekday_column_width + column * day_cell, row * day_cell + (row >= 5 ? weekend_gap : 0),
                            day_cell, day_cell);
        day_buttons[size_t(i)] = button;
        days->addButton(button);
    }
    SB_tmp_day = make_tool_button(Panel_DATE_SET, QStringLiteral("SB_tmp_day"), QString(), mode_look);
    SB_tmp_day->hide();
    // Added without an id, like the cells: the chosen day is read from the caption, and this
    // button is recognised by its pointer.
    days->addButton(SB_tmp_day);
}

void TFormSetDate_3::make_time_entry()
{
    SBn_time = make_tool_button(this, QStringLiteral("SBn_time"), QString(), mode_look);
    SBn_time_NS = make_tool_button(this, QStringLiteral("SBn_time_NS"), QString(), mode_look);
    time_modes = exclusive_group(this, {SBn_time, SBn_time_NS});
    connect(SBn_time, &QToolButton::clicked, this, &TFormSetDate_3::time_mode_clicked);
    connect(SBn_time_NS, &QToolButton::clicked, this, &TFormSetDate_3::time_mode_clicked);

    PanelTimeEntry = make_holder(this, QStringLiteral("PanelTimeEntry"));
    L_H = make_label(PanelTimeEntry, QStringLiteral("L_H"));
    L_M = make_label(PanelTimeEntry, QStringLiteral("L_M"));
    L_S = make_label(PanelTimeEntry, QStringLiteral("L_S"));
    const std::array<QLabel *, 3> values{L_H, L_M, L_S};
    for (int part = 0; part < 3; ++part) {
        QToolButton *up = nullptr;
        QToolButton *down = nullptr;
        attach_stepper(time_steps[size_t(part)], PanelTimeEntry, QStringLiteral("SB_spin_%1").arg(part + 1), up,
                       down);
        up->setObjectName(QStringLiteral("SB1_spin_%1").arg(part + 1));
        down->setObjectName(QStringLiteral("SB2_spin_%1").arg(part + 1));
        // Up and down are stored in pairs: part 1, the minutes, has its buttons at 2 and 3.
        time_spins[size_t(2 * part)] = up;
        time_spins[size_t(2 * part + 1)] = down;
        // part is captured by value, as the loop variable is gone by the time of the click. It
        // runs 0 hours, 1 minutes, 2 seconds, the order time_spin_clicked expects.
        connect(up, &QToolButton::clicked, this, [this, part] { time_spin_clicked(part, 1); });
        connect(down, &QToolButton::clicked, this, [this, part] { time_spin_clicked(part, -1); });
        set_font(values[size_t(part)], 16, true);
    }
    TB_Time = new QSlider(Qt::Horizontal, PanelTimeEntry);
    TB_Time->setObjectName(QStringLiteral("TB_Time"));
    // The slider covers the minutes of one day, 0 to 1439, and a page step is one hour. Seconds
    // have no place on it and are changed by their stepper alone.
    TB_Time->setRange(0, 24 * 60 - 1);
    TB_Time->setPageStep(60);
    connect(TB_Time, &QSlider::valueChanged, this, &TFormSetDate_3::TB_TimeChange);
    LabelTime = make_label(PanelTimeEntry, QStringLiteral("LabelTime"));
    LabelTime->setAlignment(Qt::AlignCenter);
}

// Positions of controls inside a panel are relative to that panel, so moving a panel takes its
// contents along. The day cells and weekday names are not placed here; make_day_grid gives them
// their positions once.
void TFormSetDate_3::lay_out()
{
    Panel_TOP->setGeometry(0, 0, window_width, top_height);
    LabelTitle->setGeometry(margin, 0, window_width - 3 * margin - top_height, top_height);
    SB_exit->setGeometry(window_width - top_height, 4, top_height - 8, top_height - 8);

    LabelYearTitle->setGeometry(year_x, mode_row_y, year_panel_width, 20);
    Panel_YEAR_N->setGeometry(year_x, mode_row_y + 22, year_panel_width, 40);
    EditYear->setGeometry(0, 0, year_panel_width - 24, 40);
    year_steps.layout(year_panel_width - 22, 0, 20, 40);
    // The four year modes start at 120, 168, 216 and 264: 44 high with a gap of 4.
    int y = mode_row_y + 70;
    for (QToolButton *button : {SBn_Year_NS, SBn_Year, SBn_Decade, SBn_Century}) {
        button->setGeometry(year_x, y, year_panel_width, 44);
        y += 48;
    }

    Panel_SB_month->setGeometry(month_x, mode_row_y, month_panel_width, mode_row_height);
    // The third caption is the longest: it takes what the other two leave.
    const int short_width = 72;
    SBn_month->setGeometry(0, 0, short_width, mode_row_height);
    SBn_seasen->setGeometry(short_width + 2, 0, short_width, mode_row_height);
    // This leaves 275 - 2 * 72 - 4 = 127 for the third button.
    SBn_month_NS->setGeometry(2 * short_width + 4, 0, month_panel_width - 2 * short_width - 4, mode_row_height);
    Panel_MONTH_SET->setGeometry(month_x, choice_y, month_panel_width, 12 * (month_button_height + 1));
    for (int i = 0; i < int(month_buttons.size()); ++i)
        month_buttons[size_t(i)]->setGeometry(0, i * (month_button_height + 1), month_panel_width,
                                              month_button_height);

    Panel_SB_day->setGeometry(day_x, mode_row_y, day_panel_width, mode_row_height);
    const int half = (day_panel_width - 2) / 2;
    SBn_day->setGeometry(0, 0, half, mode_row_height);
    SBn_day_NS->setGeometry(half + 2, 0, half, mode_row_height);
    Panel_DATE_SET->setGeometry(day_x, choice_y, day_panel_width, 7 * day_cell + weekend_gap);
    PanelWeekDay->setGeometry(0, 0, weekday_column_width, 7 * day_cell + weekend_gap);

    SBn_time->setGeometry(time_x, mode_row_y, time_panel_width, 22);
    SBn_time_NS->setGeometry(time_x, mode_row_y + 24, time_panel_width, 22);
    PanelTimeEntry->setGeometry(time_x, choice_y, time_panel_width, 120);
    const std::array<QLabel *, 3> values{L_H, L_M, L_S};
    for (int part = 0; part < 3; ++part) {
        // Each part takes 66: 42 for the number, 20 for the stepper and a gap of 4. Three parts
        // fill 198 of the 200.
        const int x = part * 66;
        values[size_t(part)]->setGeometry(x, 0, 42, 44);
        time_steps[size_t(part)].layout(x + 42, 0, 20, 44);
    }
    TB_Time->setGeometry(0, 54, time_panel_width, 26);
    LabelTime->setGeometry(0, 86, time_panel_width, 26);

    PanelQualifier->setGeometry(margin, qualifier_y, window_width - 2 * margin, qualifier_height);
    RB_0->setGeometry(0, 0, 110, qualifier_height);
    SBn_about->setGeometry(114, 0, 130, qualifier_height);
    // Reads the width of PanelQualifier, so it must follow that panel's setGeometry above.
    PanelAbout->setGeometry(252, 0, PanelQualifier->width() - 252, qualifier_height);
    // Seven buttons share the width with six gaps of 3: (666 - 18) / 7 gives 92, rounded down, so
    // the row uses 662 and the last button stays inside the panel.
    const int about_width = (PanelAbout->width() - 6 * 3) / 7;
    for (int i = 0; i < int(qualifier_buttons.size()); ++i)
        qualifier_buttons[size_t(i)]->setGeometry(i * (about_width + 3), 0, about_width, qualifier_height);

    LabelDateName->setGeometry(margin, name_y, 140, 28);
    EditDateName->setGeometry(margin + 140, name_y, 420, 28);
    Label4->setGeometry(margin, result_y, 60, 34);
    LabelRezult->setGeometry(margin + 60, result_y, 640, 34);
    LabelResTime->setGeometry(margin + 700, result_y, 208, 34);
    SB_Ok->setGeometry(margin, buttons_y, 520, buttons_height);
    SB_delete_date->setGeometry(margin + 530, buttons_y, 230, buttons_height);
    // Takes the rest of the row, 938 - 20 - 770 = 148, and so ends exactly at the right margin.
    SB_Cancel->setGeometry(margin + 770, buttons_y, window_width - 2 * margin - 770, buttons_height);
}

QDate TFormSetDate_3::today() const
{
    // A valid today_override takes the place of the system clock, which gives a fixed starting
    // date.
    return today_override.isValid() ? today_override : QDate::currentDate();
}

// Blocks until the window closes. It returns true for OK and for delete alike, since both accept,
// and date is changed in just these two cases. The reference must stay valid for the whole call,
// because the slots write through it while exec runs. after_ok_given may be empty; otherwise it is
// called after the date is written and before this returns.
bool TFormSetDate_3::edit_date(VIC2_DATE &date, bool with_time_given, int name_mode_given,
                               const std::function<void()> &after_ok_given)
{
    // The starting value is worked out in a copy, so cancelling leaves an undefined date
    // undefined.
    VIC2_DATE copy = date;
    if (date_is_undefined(copy)) {
        // An undefined date starts from the date entered last in this run, else from today.
        working.name.clear();
        // The name was cleared above because it belongs to the earlier date, but that date's time
        // of day comes along with its point.
        if (!working.is_empty())
            v3_date_to_vic2(working, copy);
        // Still undefined when the working date was empty or was of the year kind without a year.
        if (date_is_undefined(copy)) {
            const QDate day = today();
            set_exact_date(copy, day.day(), day.month(), day.year());
        }
    }
    target = &date;
    after_ok = after_ok_given;
    name_mode = name_mode_given;
    with_time = with_time_given;
    // Taken from date and not from copy, which may by now carry the time of the earlier date.
    own_time_seconds = date.time_seconds;
    // Must come after the block above, which still reads the previous working date.
    working = vic2_date_to_v3(copy);
    prepare_show();
    const bool confirmed = exec() == QDialog::Accepted;
    // Both are cleared so that no slot can reach a date or a callback whose call has ended; the OK
    // and delete slots return at once when target is null.
    target = nullptr;
    after_ok = nullptr;
    return confirmed;
}

void TFormSetDate_3::first_show()
{
    // Fonts, size and positions are set again after the scaling, so the values in this file have
    // the last word.
    scale_form(this, 0, 0, true);
    apply_fonts();
    setFixedSize(window_width, window_height);
    lay_out();
    keep_form_in_work_area(this, 2);
    // Needs the working year, so edit_date must have converted the date before the first showing.
    year_steps.set_range(1, date_max_year, working.year);
}

void TFormSetDate_3::prepare_show()
{
    // The flag is raised before first_show runs, so that part is done for the first opening alone;
    // the rest below is repeated each time.
    if (!shown_before) {
        shown_before = true;
        first_show();
    }
    SBn_time->setVisible(with_time);
    SBn_time_NS->setVisible(with_time);
    // Must be settled before apply_date_choice below, because show_time_entry and the result line
    // ask which of the two buttons is checked.
    if (with_time)
        (time_of_day_is_set(working.time) ? SBn_time : SBn_time_NS)->setChecked(true);

    // With the flag up, the text set here does not reach working.name. In modes 1 and 2 the field
    // therefore shows a fixed caption while the date keeps its own name.
    writing_fields = true;
    if (name_mode == 1)
        EditDateName->setText(t_data_rozhdeniya_3);
    else if (name_mode == 2)
        EditDateName->setText(t_data_smerti_3);
    else
        EditDateName->setText(working.name);
    writing_fields = false;
    // Mode -1 hides the name, 0 lets the user edit it, and other modes show it disabled.
    EditDateName->setVisible(name_mode != -1);
    LabelDateName->setVisible(name_mode != -1);
    EditDateName->setEnabled(name_mode == 0);

    set_captions();
    // The title stays blank at opening, whatever the date's year mode; year_mode_clicked fills it
    // once a mode button is pressed.
    LabelYearTitle->setText(QString(8, QLatin1Char(' ')));
    // The buttons show the date first, so that the choice reads the date's own month and day.
    refresh_panels();
    fill_month_buttons();
    fill_day_grid();
    apply_date_choice(DateChoice{});
    if (name_mode != -1)
        EditDateName->setFocus();
}

// Runs at each opening, so the captions are read anew. The month and day buttons are absent
// because their text depends on the date and is set by fill_month_buttons and fill_day_grid.
void TFormSetDate_3::set_captions()
{
    setWindowTitle(program_title());
    LabelTitle->setText(QStringLiteral(" ") + t_ustanovka_daty);
    Label4->setText(t_data_23);
    SBn_about->setText(t_priblizitelnaya_data);
    RB_0->setText(t_tochnaya_data);
    SBn_Year_NS->setText(t_god_ne_ustanovlen);
    SBn_Year->setText(t_god);
    SBn_Decade->setText(t_desyatiletie);
    SBn_Century->setText(t_vek);
    SBn_time_NS->setText(t_vremya_ne_ustanovleno);
    SBn_time->setText(t_vremya);
    SBn_day->setText(t_den);
    SBn_day_NS->setText(t_den_ne_ustanovlen);
    SBn_month->setText(t_mesyac);
    SBn_seasen->setText(t_sezon);
    SBn_month_NS->setText(t_mesyac_sezon_ne_ustanovlen);
    // The order is the meaning: entry i is the caption of qualifier i + 1, the number stored in
    // the date. Reordering the list would change what saved dates say.
    const std::array<const QString *, 7> qualifier_captions{&t_v_nachale_3,     &t_v_pervoj_polovine_2,
                                                            &t_v_seredine_2,    &t_vo_vtoroj_polovine_2,
                                                            &t_v_konce_2,       &t_do_3,
                                                            &t_posle_2};
    for (int i = 0; i < 7; ++i)
        qualifier_buttons[size_t(i)]->setText(*qualifier_captions[size_t(i)]);
    LabelDateName->setText(t_nazvanie_daty);
    SB_delete_date->setText(t_ustanovit_data_ne_opredelena);
    SB_Cancel->setText(t_otmena);
}

void TFormSetDate_3::keyPressEvent(QKeyEvent *event)
{
    // Escape is handled here because the event is not passed on to QDialog, whose own handling of
    // Escape and Enter is thereby bypassed.
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    handle_global_key(event->key());
}

bool TFormSetDate_3::eventFilter(QObject *watched, QEvent *event)
{
    // A mouse event used for dragging is swallowed. Presses on buttons and fields do not start a
    // drag, since the filter is installed on the window, its title panel and the title alone.
    if (drag.handle_mouse(this, event))
        return true;
    return QDialog::eventFilter(watched, event);
}

// accept and reject both end in done, so this clean-up covers OK, delete, Cancel and Escape.
void TFormSetDate_3::done(int result)
{
    // The name field is emptied for the next opening; the working name stays.
    drag.stop();
    // clear emits textChanged, and without the flag EditDateNameChange would empty working.name.
    writing_fields = true;
    EditDateName->clear();
    writing_fields = false;
    QDialog::done(result);
}
