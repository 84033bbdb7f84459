/*
 * Turns presses and typing in the date window into changes of the shared working date and redraws
 * the window from it. Year, month, day and qualifier input ends in apply_date_choice, which runs
 * the choice rules and then the display methods in a fixed order: refresh_panels sets the mode
 * buttons that fill_month_buttons reads, and fill_month_buttons settles the month that
 * fill_day_grid measures. Time and name input skips the rules and redraws its own part and the
 * result. The caller's date is written by the OK and delete slots, and writing_fields silences the
 * handlers while code fills a field.
 */
#include "listedit/dateeditor/setdateform.h"

#include <QButtonGroup>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QToolButton>

#include "listedit/dateeditor/dateconversion.h"
#include "listedit/dateeditor/datechoice.h"
#include "model/datecalendar.h"
#include "model/textutils.h"
#include "services/fonts.h"
#include "texts/catalogue_texts.h"

namespace {

const QColor chosen_color(Qt::red);
const QColor pressed_mode_color(Qt::blue);
const QColor plain_color(Qt::black);
const QColor year_in_range_color(Qt::red);
const QColor year_outside_color(Qt::white);
const QColor year_field_color(48, 48, 48);
constexpr int first_coloured_year = 1801;
constexpr int last_coloured_year = 2049;

void draw_button(QAbstractButton *button, bool bold, const QColor &color, int size)
{
    QFont font = button->font();
    font.setBold(bold);
    set_font_point_size(font, size);
    button->setFont(font);
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, color);
    button->setPalette(palette);
}

// The text on two lines when it is wider than width.
QString fit_on_two_lines(const QString &text, const QFont &font, int width)
{
    return QFontMetrics(font).horizontalAdvance(text) <= width ? text : wrapped_text(text);
}

} // namespace

// ---- The one step behind every choice

void TFormSetDate_3::apply_date_choice(const DateChoice &choice)
{
    // The buttons still show the state from before the rules run, so the old kind is needed to
    // tell whether the pressed button means a month or a part of the year.
    const int before = working.kind;
    apply_date_choice_rules(working, choice);
    // The pressed month and day buttons are the user's choice only while they were shown.
    const int kind = working.kind;
    if (kind >= 1 && kind <= 3 && before >= 1 && before <= 3) {
        // Ids outside 1 to 12, such as the hidden button's 0 or the -1 for no checked button,
        // leave the working value alone.
        const int pressed = months->checkedId();
        if (pressed >= 1 && pressed <= 12)
            (before == 3 ? working.part_of_year : working.month) = pressed;
    }
    if (kind == 1 && before == 1) {
        // The day is read from the button's caption, because the cell of a given day shifts with
        // the weekday of the 1st. With the hidden button or none checked the day falls back to 1.
        QAbstractButton *pressed = days->checkedButton();
        const int day = pressed && pressed != SB_tmp_day ? pressed->text().toInt() : 0;
        working.day = day > 0 ? day : 1;
    }
    show_year();
    refresh_panels();
    fill_month_buttons();
    fill_day_grid();
    show_time_entry();
    show_date_result();
}

void TFormSetDate_3::draw_mode_buttons()
{
    for (QButtonGroup *group : {year_modes, month_modes, day_modes, qualifiers, time_modes})
        for (QAbstractButton *button : group->buttons())
            draw_button(button, false, button->isChecked() ? pressed_mode_color : plain_color, 11);
    // SBn_about belongs to none of these groups, so it is coloured on its own.
    draw_button(SBn_about, false, SBn_about->isChecked() ? pressed_mode_color : plain_color, 11);
}

void TFormSetDate_3::show_year()
{
    if (working.year_scale == 0)
        return;
    writing_fields = true;
    // An empty field also reads as 0, so it is tested apart. Text that already gives the right
    // number is not rewritten, which leaves the cursor where the user is typing.
    if (EditYear->text().toInt() != working.year || EditYear->text().isEmpty())
        EditYear->setText(QString::number(working.year));
    writing_fields = false;
    year_steps.set_position(working.year);
    const bool coloured = working.year >= first_coloured_year && working.year <= last_coloured_year;
    QPalette palette = EditYear->palette();
    palette.setColor(QPalette::Base, year_field_color); // white text must stay readable
    palette.setColor(QPalette::Text, coloured ? year_in_range_color : year_outside_color);
    EditYear->setPalette(palette);
}

void TFormSetDate_3::refresh_panels()
{
    const int step = working.year_scale;
    const int kind = working.kind;
    Panel_YEAR_N->setVisible(step != 0);
    // setChecked does not emit clicked, so setting the mode buttons here starts no new choice.
    switch (step) {
    case 1:
        SBn_Year->setChecked(true);
        break;
    case 10:
        SBn_Decade->setChecked(true);
        break;
    case 100:
        SBn_Century->setChecked(true);
        break;
    default:
        SBn_Year_NS->setChecked(true);
        break;
    }

    // A month can stand without a year (step 0), but not with a decade or a century.
    const bool month_row = step == 0 || step == 1;
    Panel_SB_month->setVisible(month_row);
    Panel_MONTH_SET->setVisible(month_row && kind >= 1 && kind <= 3);
    if (kind == 1 || kind == 2)
        SBn_month->setChecked(true);
    else if (kind == 3)
        SBn_seasen->setChecked(true);
    else
        SBn_month_NS->setChecked(true);

    Panel_SB_day->setVisible((kind == 1 || kind == 2) && month_row && SBn_month->isChecked());
    (kind == 1 ? SBn_day : SBn_day_NS)->setChecked(true);
    Panel_DATE_SET->setVisible(kind == 1);

    // An exact day never carries a qualifier.
    PanelQualifier->setVisible(kind != 1 && kind != 0);
    // Qualifiers 1 to 7 map to buttons 0 to 6; a value outside that range is shown as exact, with
    // RB_0 checked.
    const bool qualified = working.qualifier >= 1 && working.qualifier <= 7;
    PanelAbout->setVisible(qualified);
    SBn_about->setChecked(qualified);
    (qualified ? qualifier_buttons[size_t(working.qualifier - 1)] : RB_0)->setChecked(true);
    draw_mode_buttons();
}

void TFormSetDate_3::fill_month_buttons()
{
    const int kind = working.kind;
    if (kind < 1 || kind > 3)
        return;
    const bool month_names_shown = SBn_month->isChecked();
    // The first eleven buttons serve months and periods alike. The twelfth has a month name alone
    // and is hidden for periods.
    for (int i = 0; i < 11; ++i)
        month_buttons[size_t(i)]->setText(month_names_shown ? month_names[size_t(i)] : period_button_captions[size_t(i)]);
    month_buttons[11]->setText(month_names[11]);
    month_buttons[11]->setVisible(kind == 1 || kind == 2);

    // After a switch between months and periods the value now needed may never have been set, so
    // it is derived from the other one. A part already within 1 to 11, or a month other than 0, is
    // kept.
    if (kind == 3 && (working.part_of_year < 1 || working.part_of_year > 11))
        working.part_of_year = part_of_year_of_month(working.month);
    if ((kind == 1 || kind == 2) && working.month == 0)
        working.month = month_of_part_of_year(working.part_of_year);
    const int chosen = kind == 3 ? working.part_of_year : working.month;
    if (chosen >= 1 && chosen <= 12)
        month_buttons[size_t(chosen - 1)]->setChecked(true);
    else
        SB_tmp_month->setChecked(true);
    for (int i = 0; i < 12; ++i) {
        const bool pressed = i + 1 == chosen;
        draw_button(month_buttons[size_t(i)], pressed, pressed ? chosen_color : plain_color, pressed ? 12 : 11);
    }
}

void TFormSetDate_3::fill_day_grid()
{
    if (working.kind != 1)
        return;
    const int length = days_in_month(working.month, working.year, working.year_scale);
    // A day past the end of the month goes to 1, not to the last day: 31 becomes 1 when the new
    // month has 30 days.
    if (working.day > length || working.day < 1)
        working.day = 1;
    const bool weekdays = working.year_scale == 1;
    PanelWeekDay->setVisible(weekdays);
    // A month that begins on a Wednesday gives 3 - 1 = 2, so cell 2 shows day 1 and cells 0 and 1
    // stay hidden. Without a single known year there is no weekday to align to, and day 1 takes
    // cell 0.
    const int first_cell = weekdays ? qMax(0, iso_weekday(working.year, working.month, 1) - 1) : 0;
    // The hidden button takes the check first, so that a cell checked for another month cannot
    // stay checked after it is hidden or gets another number.
    SB_tmp_day->setChecked(true);
    for (int cell = 0; cell < int(day_buttons.size()); ++cell) {
        QToolButton *button = day_buttons[size_t(cell)];
        const int day = cell - first_cell + 1;
        const bool shown = day >= 1 && day <= length;
        button->setVisible(shown);
        button->setText(shown ? QString::number(day) : QString());
        const bool chosen = shown && day == working.day;
        if (chosen)
            button->setChecked(true);
        draw_button(button, chosen, chosen ? chosen_color : plain_color, chosen ? 18 : 11);
    }
}

bool TFormSetDate_3::time_entry_on() const
{
    return with_time && SBn_time->isChecked();
}

void TFormSetDate_3::show_time_entry()
{
    PanelTimeEntry->setVisible(time_entry_on());
    if (!time_entry_on())
        return;
    // The steppers can leave a part at -1 or 60, so the time is wrapped before it is shown.
    wrap_time_of_day(working.time);
    const QString blank = QStringLiteral(" ");
    L_H->setText(blank + date_calendar::padded_two(working.time.hour));
    L_M->setText(blank + date_calendar::padded_two(working.time.minute));
    L_S->setText(blank + date_calendar::padded_two(working.time.second));
    writing_fields = true;
    // The slider counts minutes of the day, so 13:45 sets 825. setValue emits valueChanged, which
    // would come back through TB_TimeChange without the flag.
    TB_Time->setValue(working.time.hour * 60 + working.time.minute);
    writing_fields = false;
    LabelTime->setText(time_of_day_text(working.time));
}

void TFormSetDate_3::show_date_result()
{
    const bool empty = working.is_empty();
    const QString time_part = empty ? QString()
        : time_entry_on()           ? QStringLiteral(" [") + time_of_day_text(working.time) + QStringLiteral("] ")
                                    : QStringLiteral(" ");
    LabelResTime->setText(time_part);
    const QString text = working.text();
    // The line break depends on the label's current width, so lay_out must have run before this.
    LabelRezult->setText(fit_on_two_lines(text, LabelRezult->font(), LabelRezult->width() - 10));
    QString quoted = QStringLiteral("\"");
    if (!working.name.isEmpty())
        quoted += working.name + QLatin1Char(' ');
    quoted += text + QStringLiteral("\"") + time_part;
    SB_Ok->setText(t_ustanovit_datu + QLatin1Char('\n') + fit_on_two_lines(quoted, SB_Ok->font(), SB_Ok->width() - 10));
    // An empty date cannot be confirmed here; storing no date goes through SB_delete_dateClick.
    SB_Ok->setEnabled(!empty);
}

// ---- The buttons

void TFormSetDate_3::year_mode_clicked(int step)
{
    switch (step) {
    case 1:
        LabelYearTitle->setText(t_god);
        break;
    case 10:
        LabelYearTitle->setText(t_desyatiletie);
        break;
    case 100:
        LabelYearTitle->setText(t_vek);
        break;
    default:
        LabelYearTitle->setText(QString(8, QLatin1Char(' ')));
        break;
    }
    apply_date_choice(DateChoice{.year_step = step});
}

void TFormSetDate_3::year_step_clicked(int direction)
{
    // The step follows the mode: 1990 goes to 2000 in decade mode and to 1991 in year mode.
    working.year += direction * working.year_scale;
    apply_date_choice(DateChoice{});
}

void TFormSetDate_3::EditYearChange()
{
    if (writing_fields)
        return;
    // Typing a year keeps the kind of date; the year check keeps it within the years a date holds.
    working.year = EditYear->text().toInt();
    // An emptied field reads as year 0. While the year panel is in use, show_year writes the
    // resulting number back within this call, so the field does not stay empty.
    apply_date_choice(DateChoice{});
}

void TFormSetDate_3::month_mode_clicked(int mode)
{
    if (mode != 0)
        fill_month_buttons(); // months or periods, as the mode buttons now say
    apply_date_choice(DateChoice{.month_mode = mode});
}

void TFormSetDate_3::SBn_dayClick()
{
    // The kind is set and the grid filled first, so that apply_date_choice finds an exact day both
    // before and after the rules and reads back the day the grid has just checked, not a button
    // left from an earlier filling.
    working.kind = 1;
    fill_day_grid();
    apply_date_choice(DateChoice{.day_mode = 1});
}

void TFormSetDate_3::SBn_day_NSClick()
{
    apply_date_choice(DateChoice{.day_mode = 0});
}

void TFormSetDate_3::SBn_aboutClick()
{
    // Pressing the button starts with qualifier 1 unless one is already set. The click goes
    // through that qualifier button's own slot, and refresh_panels then checks SBn_about again if
    // this press had unchecked it.
    const int qualifier = working.qualifier >= 1 && working.qualifier <= 7 ? working.qualifier : 1;
    qualifier_buttons[size_t(qualifier - 1)]->click();
}

void TFormSetDate_3::time_mode_clicked()
{
    // Switching the time off hides the entry but keeps working.time, so switching it on again
    // before OK brings the same time back.
    show_time_entry();
    show_date_result();
}

void TFormSetDate_3::time_spin_clicked(int part, int direction)
{
    int &value = part == 0 ? working.time.hour : part == 1 ? working.time.minute : working.time.second;
    // No limit is applied here: 59 + 1 gives 60 until show_time_entry wraps it.
    value += direction;
    show_time_entry();
    show_date_result();
}

void TFormSetDate_3::TB_TimeChange(int position)
{
    if (writing_fields)
        return;
    // Position 825 gives 13 hours and 45 minutes; the seconds keep their value.
    working.time.hour = position / 60;
    working.time.minute = position % 60;
    show_time_entry();
    show_date_result();
}

void TFormSetDate_3::EditDateNameChange()
{
    if (writing_fields)
        return;
    working.name = EditDateName->text();
    show_date_result();
}

void TFormSetDate_3::SB_OkClick()
{
    if (!target)
        return;
    if (with_time) {
        if (!SBn_time->isChecked())
            clear_time_of_day(working.time);
    }
    // This call resets the whole target, so the date's own time of day can be put back only after
    // it. The callback then sees the finished date, while the window is still open.
    v3_date_to_vic2(working, *target);
    if (!with_time) {
        // Without the time entry the date keeps its own time of day, whatever the hidden time
        // buttons were left at.
        target->time_seconds = own_time_seconds;
    }
    if (after_ok)
        after_ok();
    accept();
}

void TFormSetDate_3::SB_delete_dateClick()
{
    if (!target)
        return;
    // The name and time of day go through the same reset as the point. The working date is left
    // alone, so it can still serve as the start for the next undefined date.
    reset_date(*target);
    if (after_ok)
        after_ok();
    accept();
}
