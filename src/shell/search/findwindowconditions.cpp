/*
 * Keeps the controls of the search conditions page and the stored conditions in search.record in
 * step, in both directions. A click on a condition goes to read_conditions_from_controls, which
 * fills the record and then calls apply_conditions_to_controls to show it again, with dependent
 * controls shown or hidden. While update_guard is set, changes the code makes to controls are not
 * read back as if the user had made them. Hours, the date, the reference count and the text have
 * handlers that write their own values directly. update_ok_button counts the usable conditions and
 * offers the search button from one condition on.
 */
#include "shell/search/findwindow.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSlider>
#include <QStackedWidget>
#include <QToolButton>

#include <algorithm>

#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/messagebox.h"
#include "model/programsettings.h"
#include "model/rowrecords.h"
#include "model/textutils.h"
#include "services/bevel.h"
#include "shell/search/engine/searchsummary.h"
#include "shell/search/engine/statuschoices.h"
#include "shell/windows/listeditwindows.h"
#include "texts/catalogue_texts.h"

namespace {

// The largest number of references a search asks for.
constexpr int largest_reference_count = 100;

// The update guard for a stretch of code: set, and put back as it was.
class GuardScope
{
public:
    // The old value is kept instead of being reset to 0, so scopes can nest: when an inner scope
    // ends inside an outer one, the guard returns to 1 and stays set until the outer scope ends.
    explicit GuardScope(int &guard)
        : guard(guard)
        , saved(guard)
    {
        guard = 1;
    }
    ~GuardScope() { guard = saved; }
    // A copy would put the guard back a second time, at the end of its own life, so copying is
    // ruled out.
    GuardScope(const GuardScope &) = delete;
    GuardScope &operator=(const GuardScope &) = delete;

private:
    int &guard;
    int saved;
};

// A side holds secret rows that its filter does not show all of.
bool secret_rows_filtered()
{
    // Files and subjects are judged separately: secret files together with a filter on subjects
    // alone do not count.
    const VIC2_BASE &archive = current_archive();
    const ProgramSettings &settings = program_settings();
    return (archive.secret_file_rows != 0 && settings.secret_filter_files != 0)
        || (archive.secret_subject_rows != 0 && settings.secret_filter_subjects != 0);
}

void show_if(QWidget *control, bool shown)
{
    control->setVisible(shown);
}

} // namespace

// ---- The face

void TFormFind_3::SB_Finf_conditionsClick()
{
    hide_result_view();
    open_conditions_page();
}

void TFormFind_3::SB_DOP_OkClick()
{
    show_conditions_page(0);
    // repaint draws at once instead of waiting for the event loop, so the main face is on screen
    // before the search starts.
    repaint();
    bring_to_front();
    start_search(search_combined);
}

void TFormFind_3::SB_DOP_cuncelClick()
{
    show_conditions_page(0);
    repaint();
}

void TFormFind_3::open_conditions_page()
{
    // The order matters: the steppers take their values from the record, the weekday list gets its
    // rows, and only then can apply_conditions_to_controls select a weekday row in it.
    setup_steppers();
    {
        // Clearing the list leaves it without a current row, and the guard keeps
        // read_conditions_from_controls from acting on that passing state.
        const GuardScope quiet(update_guard);
        ListBoxDOP_week->clear();
        for (int day = 1; day <= 7; ++day)
            ListBoxDOP_week->addItem(QStringLiteral("   ") + weekday_name(day));
        Edit_DOP_text->setText(search.text);
    }
    apply_conditions_to_controls();
    show_conditions_page(1);
    // check_secret_status_choice looks at the controls, not the record, so it comes after the
    // record has been applied to them.
    if (secret_rows_filtered())
        check_secret_status_choice();
    set_panel_widths();
    // The list runs down to 25 pixels above the lower edge of the date panel.
    ListBoxDOP_week->resize(ListBoxDOP_week->width(), PanelSetDate->height() - ListBoxDOP_week->y() - 25);
}

void TFormFind_3::show_conditions_page(int on)
{
    faces->setCurrentWidget(on ? PanelNewFindConditions : PanelBKGFind3);
}

// ---- The two directions of the binding

void TFormFind_3::apply_conditions_to_controls()
{
    const FIND_CONDITIONS &c = search.record;
    {
        // The controls change one by one. Without the guard, a handler fired halfway would read a
        // mix of new and old states back into the record and overwrite conditions not yet shown.
        const GuardScope quiet(update_guard);
        const bool date = c.date_on != 0;
        ChBox_DOP_DATE->setChecked(date);
        // The two frames behind the date in words come and go with it.
        for (QWidget *control :
             {static_cast<QWidget *>(Label_DOP_date_result), static_cast<QWidget *>(Bevel36),
              static_cast<QWidget *>(Bevel37), static_cast<QWidget *>(ChBox_DOP_set_time),
              static_cast<QWidget *>(PanelSetTime), static_cast<QWidget *>(ChBox_DOP_week),
              static_cast<QWidget *>(ListBoxDOP_week), static_cast<QWidget *>(ChBox_set_concret_date)})
            show_if(control, date);

        const bool text = c.text_on != 0;
        ChBox_DOP_TEXT->setChecked(text);
        ChBox_DOP_TYPE->setChecked(c.type_on != 0);
        const std::array<QCheckBox *, 5> areas{ChBox_DOP_name, ChBox_DOP_comment, ChBox_DOP_address,
                                               ChBox_DOP_fn, ChBox_DOP_date_name};
        for (QWidget *control :
             {static_cast<QWidget *>(Edit_DOP_text), static_cast<QWidget *>(ChBox_DOP_register),
              static_cast<QWidget *>(RB_DOP_all), static_cast<QWidget *>(RB_DOP_select_txt)})
            show_if(control, text);
        for (QCheckBox *area : areas)
            show_if(area, text);

        const bool refs = c.refs_on != 0;
        ChBox_DOP_REF->setChecked(refs);
        for (QWidget *control :
             {static_cast<QWidget *>(SB_DOP_set_ref), static_cast<QWidget *>(Bevel34),
              static_cast<QWidget *>(ChBox_DOP_ref_number), static_cast<QWidget *>(ListBoxRefCond)})
            show_if(control, refs);
        // The count controls need both the reference condition and its count option. With
        // references switched off they are hidden, but ref_count_on keeps its value and comes back
        // with them.
        const bool count = refs && c.ref_count_on != 0;
        for (QWidget *control :
             {static_cast<QWidget *>(RB_DOP_concret), static_cast<QWidget *>(RB_DOP_no_smaller),
              static_cast<QWidget *>(RB_DOP_no_more), static_cast<QWidget *>(EditNumberRef),
              static_cast<QWidget *>(Panel_spin1)})
            show_if(control, count);

        (c.or_mode == 0 ? RB_DOP_and : RB_DOP_or)->setChecked(true);

        ChBox_DOP_set_time->setChecked(c.time_on != 0);
        ChBox_DOP_week->setChecked(c.weekday_on != 0);
        // Weekdays are numbered 1 to 7 and rows 0 to 6, so weekday 3 selects row 2.
        ListBoxDOP_week->setCurrentRow(c.weekday - 1);
        // The time, weekday and date options keep their flags while the date condition is off;
        // only their controls are hidden.
        show_if(PanelSetTime, c.time_on && date);
        show_if(ListBoxDOP_week, c.weekday_on && date);
        ChBox_set_concret_date->setChecked(c.concrete_date_on != 0);
        show_if(SB_DOP_set_date, c.concrete_date_on && date);

        ChBox_DOP_register->setChecked(c.case_sensitive != 0);
        (c.everywhere ? RB_DOP_all : RB_DOP_select_txt)->setChecked(true);
        const std::array<int, 5> flags{c.in_names, c.in_comments, c.in_addresses, c.in_file_names,
                                       c.in_date_names};
        for (size_t i = 0; i < areas.size(); ++i) {
            // Searching everywhere greys the area boxes but leaves their checks as they were, so
            // the selection is there again when the user returns to chosen areas.
            areas[i]->setEnabled(c.everywhere == 0);
            areas[i]->setChecked(flags[i] != 0);
        }

        ChBox_DOP_ref_number->setChecked(c.ref_count_on != 0);
        (c.ref_count_mode == 1       ? RB_DOP_no_smaller
             : c.ref_count_mode == 2 ? RB_DOP_no_more
                                     : RB_DOP_concret)
            ->setChecked(true);
        // A step of 0 changes no valid count; it refreshes the stepper and the edit. It must
        // follow the choice of the mode button above, because the lower limit is read from
        // RB_DOP_no_smaller.
        step_reference_count(0);
        ListBoxRefCond->clear();
        for (int i = 0; i < search.references.count(); ++i)
            ListBoxRefCond->addItem(row_title(search.references.list_at(i), search.references.item_at(i)));

        // This may ask the user about an undefined date and then call apply_conditions_to_controls
        // again from within this call.
        update_date_result_label();

        ChBox_DOP_status->setChecked(c.status_on != 0);
        for (QRadioButton *button : {RB_STD, RB_SPEC, RB_bad, RB_secret})
            show_if(button, c.status_on != 0);
        show_if(RB_usial_photo, c.type_on != 0);
        show_if(RB_doc_copy, c.type_on != 0);
        (c.doc_copy ? RB_doc_copy : RB_usial_photo)->setChecked(true);
        switch (c.status_value) {
        case find_status_ordinary:
            RB_STD->setChecked(true);
            break;
        case find_status_special:
            RB_SPEC->setChecked(true);
            break;
        case find_status_secret:
            RB_secret->setChecked(true);
            break;
        // The optional status and any value not listed above both end up on RB_bad.
        default:
            RB_bad->setChecked(true);
            break;
        }
    }
    // The count is taken from the controls, so it is made only after they all show the record.
    update_ok_button();
}

void TFormFind_3::read_conditions_from_controls()
{
    // Under the guard the controls are being filled from the record, which is then the side that
    // holds the truth.
    if (update_guard)
        return;
    if (secret_rows_filtered())
        check_secret_status_choice();
    FIND_CONDITIONS &c = search.record;
    c.date_on = ChBox_DOP_DATE->isChecked();
    c.concrete_date_on = ChBox_set_concret_date->isChecked();
    c.time_on = ChBox_DOP_set_time->isChecked();
    c.weekday_on = ChBox_DOP_week->isChecked();
    // With no current row the weekday chosen before stays, so the record does not receive a
    // weekday of 0.
    if (ListBoxDOP_week->currentRow() >= 0)
        c.weekday = ListBoxDOP_week->currentRow() + 1;
    c.text_on = ChBox_DOP_TEXT->isChecked();
    c.case_sensitive = ChBox_DOP_register->isChecked();
    c.everywhere = RB_DOP_all->isChecked();
    c.in_names = ChBox_DOP_name->isChecked();
    c.in_comments = ChBox_DOP_comment->isChecked();
    c.in_addresses = ChBox_DOP_address->isChecked();
    c.in_file_names = ChBox_DOP_fn->isChecked();
    c.in_date_names = ChBox_DOP_date_name->isChecked();
    c.refs_on = ChBox_DOP_REF->isChecked();
    c.ref_count_on = ChBox_DOP_ref_number->isChecked();
    // Mode 1 means at least, 2 at most, and 0 exactly; 0 is also the result when neither of the
    // first two buttons is checked.
    c.ref_count_mode = RB_DOP_no_smaller->isChecked() ? 1 : RB_DOP_no_more->isChecked() ? 2 : 0;
    // Typed numbers are cut to the range from 0 to 100, so 250 is stored as 100.
    c.ref_count = std::clamp(text_to_long(EditNumberRef->text()), 0, largest_reference_count);
    c.status_on = ChBox_DOP_status->isChecked();
    // Ordinary is the starting value, which stays if none of the other three buttons is checked.
    c.status_value = find_status_ordinary;
    if (RB_SPEC->isChecked())
        c.status_value = find_status_special;
    if (RB_bad->isChecked())
        c.status_value = find_status_optional;
    if (RB_secret->isChecked())
        c.status_value = find_status_secret;
    c.type_on = ChBox_DOP_TYPE->isChecked();
    c.doc_copy = RB_doc_copy->isChecked();
    c.or_mode = RB_DOP_and->isChecked() ? 0 : 1;
    // Applying the record again shows or hides whatever depends on the boxes just read, and puts
    // the corrected count into its edit.
    apply_conditions_to_controls();
    update_ok_button();
}

void TFormFind_3::update_ok_button()
{
    // A main box counts only through what it holds. Date with hours and weekday checked gives 2,
    // and text checked with an empty edit gives 0, so the search button shows and so does the
    // and/or choice. With the date box alone the sum is 0 and both are hidden.
    int n = 0;
    if (ChBox_DOP_DATE->isChecked())
        n += int(ChBox_set_concret_date->isChecked()) + int(ChBox_DOP_set_time->isChecked())
            + int(ChBox_DOP_week->isChecked());
    n += int(ChBox_DOP_TYPE->isChecked()) + int(ChBox_DOP_status->isChecked());
    if (ChBox_DOP_TEXT->isChecked() && !Edit_DOP_text->text().isEmpty())
        ++n;
    // Every listed reference is a condition of its own: three references with the count option
    // checked add 4.
    if (ChBox_DOP_REF->isChecked())
        n += ListBoxRefCond->count() + int(ChBox_DOP_ref_number->isChecked());
    SB_DOP_Ok->setVisible(n > 0);
    // The [И]/[ИЛИ] choice matters from two conditions on.
    Label7->setVisible(n > 1);
    Panel21->setVisible(n > 1);
    BevelOR->setVisible(n > 1);
}

// ---- Dates, hours, weekdays

void TFormFind_3::update_date_result_label()
{
    const GuardScope quiet(update_guard);
    FIND_CONDITIONS &c = search.record;
    QString text = QStringLiteral("  ");
    if (c.concrete_date_on)
        text += date_display_text(search.date);
    if (c.time_on) {
        text += time_interval_text();
        // The first frame takes half of the two; the second keeps its right edge.
        const int right = Bevel37->geometry().right();
        // Widths of 60 and 100 give the first frame 80. The second then starts one pixel past the
        // first one's right edge and ends where it ended before, so repeated calls settle at equal
        // halves.
        Bevel36->resize((Bevel36->width() + Bevel37->width()) / 2, Bevel36->height());
        Bevel37->setGeometry(Bevel36->geometry().right() + 1, Bevel37->y(),
                             right - Bevel36->geometry().right(), Bevel37->height());
    }
    if (c.weekday_on)
        text += QStringLiteral("  ") + bracketed_text(weekday_name(c.weekday), false, false);
    Label_DOP_date_result->setText(text);

    // An undefined date cannot be combined with hours or a weekday, so the user chooses which side
    // to give up: the date, or both hours and weekday.
    if (c.concrete_date_on && date_is_undefined(search.date) && (c.time_on || c.weekday_on)) {
        const bool drop_date
            = ask_custom_captioned(4, t_udalit_datu, c.time_on ? t_udalit_vremya : t_udalit_den_nedeli,
                                   t_dlya_neopredelennoj_daty_nelzya_ustanovit_vremya_i_den, QString());
        if (drop_date) {
            c.concrete_date_on = 0;
        } else {
            c.time_on = 0;
            c.weekday_on = 0;
        }
        Label_DOP_date_result->clear();
        // This call builds the label anew through this same method. One side of the conflict is
        // switched off by now, so the question is not asked a second time.
        apply_conditions_to_controls();
        read_conditions_from_controls();
    }
}

QString TFormFind_3::time_interval_text()
{
    // The leading :: picks the free function; without it the method would call itself. It runs
    // before the hour labels are written, so they show the hours as it leaves them in the record.
    const QString text = ::time_interval_text(search.record);
    const FIND_CONDITIONS &c = search.record;
    L_H->setText(QLatin1Char(' ') + two_digit_text(c.hour_from) + QLatin1Char(' '));
    L_S->setText(QLatin1Char(' ') + two_digit_text(c.hour_to) + QLatin1Char(' '));
    // Blocking the slider's signals keeps this update from being announced as a move by the user.
    const QSignalBlocker quiet(TB_Time);
    TB_Time->setValue(c.hour_from);
    return text;
}

void TFormFind_3::TB_TimeChange()
{
    FIND_CONDITIONS &c = search.record;
    c.hour_from = TB_Time->value();
    // The end hour is pushed ahead of the start: moving the start to 9 with an end of 9 makes the
    // end 10, and a start of 23 gives 24.
    if (c.hour_from >= c.hour_to)
        c.hour_to = c.hour_from + 1;
    time_interval_text(); // the hour labels follow while the interval is not in the label
    Label_DOP_date_result->clear();
    update_date_result_label();
    hour_from_steps.set_position(c.hour_from);
    // The end hour's stepper gets a new lower limit with every move of the start, so it cannot
    // step back to the start hour or before it.
    hour_to_steps.set_range(c.hour_from + 1, 24, c.hour_to);
}

void TFormFind_3::SpeedButton1Click()
{
    // The slider holds the value within its own range, so no limit is tested here, and the record
    // is not written here.
    TB_Time->setValue(TB_Time->value() + 1);
}

void TFormFind_3::SpeedButton2Click()
{
    TB_Time->setValue(TB_Time->value() - 1);
}

void TFormFind_3::SpeedButton3Click()
{
    change_hour_to(1);
}

void TFormFind_3::SpeedButton4Click()
{
    change_hour_to(-1);
}

void TFormFind_3::change_hour_to(int delta)
{
    FIND_CONDITIONS &c = search.record;
    c.hour_to += delta;
    // The interval's text keeps the end hour above the first one and at most 24.
    time_interval_text();
    Label_DOP_date_result->clear();
    update_date_result_label();
    // The stepper is set last, after the interval's text has settled the end hour, so that it does
    // not take over a value one step past a limit.
    hour_to_steps.set_range(c.hour_from + 1, 24, c.hour_to);
}

void TFormFind_3::SB_DOP_set_dateClick()
{
    // The label is rebuilt only when the editor reports success. If the new date is undefined
    // while hours or a weekday are set, the rebuild asks which to drop.
    if (list_edit_windows().edit_date_only(search.date, SB_DOP_set_date->text()))
        update_date_result_label();
}

// ---- References and their number

void TFormFind_3::step_reference_count(int delta)
{
    FIND_CONDITIONS &c = search.record;
    if (delta != 0)
        c.ref_count = std::clamp(c.ref_count + delta, 0, largest_reference_count);
    // At least 0 references would fit every row, so that mode starts at 1: choosing it with a
    // count of 0 raises the count to 1. The other modes allow 0.
    const int lower = RB_DOP_no_smaller->isChecked() ? 1 : 0;
    c.ref_count = std::max(c.ref_count, lower);
    count_steps.set_range(lower, largest_reference_count, c.ref_count);
    const QString shown = QString::number(c.ref_count);
    // setText moves the cursor to the end, so an edit that already shows the right number is left
    // alone. The guard makes EditNumberRefChange return at once.
    if (EditNumberRef->text() != shown) {
        const GuardScope quiet(update_guard);
        EditNumberRef->setText(shown);
    }
}

void TFormFind_3::EditNumberRefChange()
{
    if (update_guard)
        return;
    FIND_CONDITIONS &c = search.record;
    // The limited number goes to the record and the stepper, while the text stays as typed so the
    // user can finish it. Empty or partial text is not replaced under the cursor.
    c.ref_count = std::clamp(text_to_long(EditNumberRef->text()), 0, largest_reference_count);
    count_steps.set_position(c.ref_count);
}

void TFormFind_3::SB_DOP_set_refClick()
{
    VIC2_ELEMENT temporary;
    temporary.clear();
    // The editor works on a copy, so cancelling leaves both stored lists as they were.
    LIST_BOX edited = search.edited_references;
    if (!list_edit_windows().show_ref_and_date_editor(temporary, edited, t_nabor_ssylok_dlya_poiska, 2,
                                                  SB_DOP_set_ref->text()))
        return;
    // One list is the starting point for the next edit; the other is the one shown on the page and
    // counted.
    search.edited_references = edited;
    search.references = edited;
    setEnabled(true);
    const FIND_CONDITIONS &c = search.record;
    // Three references cannot go with exactly 2 or at most 2, but they can with at least 2, so
    // mode 1 is left out. The message only warns; the conditions stay as set.
    if (c.ref_count_on && c.ref_count < search.references.count() && c.ref_count_mode != 1)
        show_message(t_nekorrektnye_usloviya_nabor_ssylok_bolshe_chisla_ustanovlennyh_ssylok);
    apply_conditions_to_controls();
    raise();
    activateWindow();
}

// ---- Status and type

void TFormFind_3::check_secret_status_choice()
{
    // This only warns and leaves the choice in place. It needs the status condition on with secret
    // chosen, secret rows in the archive and a filter set to 1.
    if (!ChBox_DOP_status->isChecked() || !RB_secret->isChecked())
        return;
    const VIC2_BASE &archive = current_archive();
    if (archive.secret_file_rows == 0 && archive.secret_subject_rows == 0)
        return;
    const ProgramSettings &settings = program_settings();
    if (settings.secret_filter_files == 1 || settings.secret_filter_subjects == 1)
        show_message(t_prosmotr_sekretnyh_otklyuchen_snachala_ustanovite_razreshit_prosmotr_sekretnyh);
}

void TFormFind_3::enable_status_and_type_choices(int scope_code)
{
    const StatusChoices choices = status_choices_for_scope(scope_code);
    FIND_CONDITIONS &c = search.record;
    // A choice the scope cannot offer takes its condition with it: the search would otherwise
    // test a condition the user can neither see nor change.
    ChBox_DOP_TYPE->setEnabled(choices.type);
    if (!choices.type)
        c.type_on = 0;
    ChBox_DOP_status->setEnabled(choices.status());
    if (!choices.status())
        c.status_on = 0;
    RB_bad->setEnabled(choices.optional);
    RB_secret->setEnabled(choices.secret);
    RB_SPEC->setEnabled(choices.special);
    RB_STD->setEnabled(choices.status());
    // Ordinary is accepted for any scope because it is also the fallback: a secret status chosen
    // earlier becomes ordinary when the new scope does not offer it.
    const bool chosen_offered = (c.status_value == find_status_optional && choices.optional)
        || (c.status_value == find_status_secret && choices.secret)
        || (c.status_value == find_status_special && choices.special)
        || c.status_value == find_status_ordinary;
    if (!chosen_offered)
        c.status_value = find_status_ordinary;
    apply_conditions_to_controls();
}

// ---- The handlers that read the controls back

void TFormFind_3::ChBox_DOP_DATEClick()
{
    read_conditions_from_controls();
}

void TFormFind_3::ChBox_DOP_TEXTClick()
{
    read_conditions_from_controls();
}

void TFormFind_3::ChBox_DOP_REFClick()
{
    read_conditions_from_controls();
}

void TFormFind_3::ChBox_DOP_set_timeClick()
{
    // Under the guard the read below would return at once, and the label would be blanked with
    // nothing to fill it again.
    if (update_guard)
        return;
    Label_DOP_date_result->clear();
    read_conditions_from_controls();
}

void TFormFind_3::ChBox_DOP_nameClick()
{
    // While the record is being applied the area boxes change one after another and may all be
    // clear for a moment, which must not bring up the message.
    if (update_guard)
        return;
    // The check comes before the read, so the record gets the names area that is switched on when
    // the user clears the last box.
    at_least_one_area();
    read_conditions_from_controls();
}

bool TFormFind_3::at_least_one_area()
{
    for (QCheckBox *area :
         {ChBox_DOP_name, ChBox_DOP_comment, ChBox_DOP_address, ChBox_DOP_fn, ChBox_DOP_date_name})
        if (area->isChecked())
            return true;
    show_message(t_dolzhna_byt_ustanovlena_hotya_by_odna_oblast_poiska);
    ChBox_DOP_name->setChecked(true);
    return false;
}

void TFormFind_3::RB_DOP_andClick()
{
    // No other control depends on this choice, so the one field is written without a full read of
    // the page.
    search.record.or_mode = RB_DOP_and->isChecked() ? 0 : 1;
}

void TFormFind_3::Edit_DOP_textChange()
{
    // The text lives beside the record, not in it, so read_conditions_from_controls does not fetch
    // it. The button is updated here because text counts as a condition only when it is not empty.
    search.text = Edit_DOP_text->text();
    update_ok_button();
}
