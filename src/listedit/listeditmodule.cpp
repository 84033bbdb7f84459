/*
 * Answers the program's requests for the list editing windows by getting hold of the window
 * concerned and handing the arguments on to it. The date editor, row picker, crop dialog and list
 * editor stand behind holders registered under window numbers, while the further-dates, reference
 * and date, sort and comment windows are built here when first asked for and kept until the module
 * goes. Several requests first pass the access code check, then a check that the window is not
 * already on screen. A refused request returns false, 0 or -1 without opening the wanted window.
 */
#include "listedit/listeditmodule.h"

#include "listedit/alldates/setalldatesform.h"
#include "listedit/commentref/commentrefform.h"
#include "listedit/cropdialog/cropmainphotoform.h"
#include "listedit/listeditor/listeditorform.h"
#include "listedit/listeditor/mainphotopage.h"
#include "listedit/refanddate/setrefanddateform.h"
#include "listedit/rowpicker/selectfromlb.h"
#include "listedit/sortdialog/sortform.h"
#include "model/listbox.h"
#include "model/secretview.h"
#include "services/globalkeys.h"
#include "shell/mainwindow.h"
#include "shell/windows/connectwindows.h"
#include "texts/catalogue_texts.h"

// list_editor_form is bound to the object list_editor points to, so list_editor has to be
// constructed first. The order of the members in the class decides this, not the order written
// here: keep list_editor declared above list_editor_form.
ListEditModule::ListEditModule(TFormMain_v3 &main_window)
    : list_editor(std::make_unique<TFormListEditor_v3>())
    , list_editor_form(*list_editor)
{
    register_ensure_routine(date_editor_window_number, &date_forms);
    register_ensure_routine(TFormSelectFromLB::window_number, &select_form);
    register_ensure_routine(TFormCropMainPhoto::window_number, &crop_forms);
    register_ensure_routine(list_editor_window_number, &list_editor_form);
    QObject::connect(list_editor.get(), &TFormListEditor_v3::main_window_shown, &main_window,
                     &TFormMain_v3::show_main_window);
    // "Перейти к файлу" goes on in the connection editor, another part: through its windows.
    QObject::connect(list_editor.get(), &TFormListEditor_v3::connection_editor_wanted, &main_window,
                     [](int list, int row) {
                         connect_windows().open_connection_editor_at(list, row, t_perejti_k_fajlu_2);
                     });
    // Signal joined to signal: the module emits its own signal of the same name, so listeners can
    // connect to the module without knowing the list editor.
    connect(list_editor.get(), &TFormListEditor_v3::auto_reference_rows_outdated, this,
            &ListEditModule::auto_reference_rows_outdated);
    // F11 in any window switches the editor's hints too.
    QObject::connect(&global_keys(), &GlobalKeys::apply_hint_setting_to_all_lbiemv, list_editor.get(),
                     &TFormListEditor_v3::apply_editor_hints);
}

ListEditModule::~ListEditModule()
{
    // The destructor body runs before the members are destroyed, so the registered addresses are
    // withdrawn while the holders behind them still exist.
    unregister_ensure_routine(list_editor_window_number, &list_editor_form);
    unregister_ensure_routine(TFormCropMainPhoto::window_number, &crop_forms);
    unregister_ensure_routine(TFormSelectFromLB::window_number, &select_form);
    unregister_ensure_routine(date_editor_window_number, &date_forms);
}

bool ListEditModule::edit_date(VIC2_DATE &date, bool with_time, int name_mode, const QString &)
{
    // No after_ok is given, so a caller coming this way learns the outcome from the returned value
    // alone.
    return date_forms.edit_date(date, with_time, name_mode);
}

bool ListEditModule::edit_date_only(VIC2_DATE &date, const QString &)
{
    return date_forms.edit_date_only(date);
}

bool ListEditModule::pick_rows(const QString &title, const LIST_BOX &rows, bool several, int view_kind,
                               bool keep_shown, int start, LIST_BOX &picked)
{
    // Emptied before the first check, so a refused request leaves no rows of an earlier choice
    // behind. For the same reason rows and picked must be two different objects.
    picked.clear();
    if (!create_form_on_demand(TFormSelectFromLB::window_number))
        return false;
    TFormSelectFromLB *picker = select_form.form();
    // There is one picker for the whole module. A request arriving while it is on screen is turned
    // down, because a second run would overwrite the state of the first.
    if (!picker || picker->isVisible())
        return false;
    const bool chosen = picker->pick_rows(title, rows, several, view_kind, keep_shown, start);
    // Copied whether or not the choice was confirmed, so callers have to go by the returned value
    // and not by whether picked holds rows.
    picked = picker->picked;
    return chosen;
}

int ListEditModule::pick_titled_entry(const QString &title, const LIST_BOX &pictures, const QStringList &texts,
                                      int start, const QString &)
{
    // Here -1 stands for a refusal, since 0 could be taken for the first entry.
    if (!create_form_on_demand(TFormSelectFromLB::window_number))
        return -1;
    TFormSelectFromLB *picker = select_form.form();
    if (!picker || picker->isVisible())
        return -1;
    return picker->pick_titled_entry(title, pictures, texts, start);
}

TFormCommentRef *ListEditModule::comment_ref_form()
{
    if (!comment_ref)
        comment_ref = std::make_unique<TFormCommentRef>();
    return comment_ref.get();
}

bool ListEditModule::show_comment_ref(int list, int row, GoToReferenceReceiver *go_to, const QString &)
{
    TFormCommentRef *form = comment_ref_form();
    if (form->isVisible())
        return false;
    return form->show_comment_ref(list, row, go_to);
}

void ListEditModule::clear_picker_view()
{
    // Asks the holder for its form without creating one: if the picker has not been made yet there
    // is no view to clear.
    if (TFormSelectFromLB *picker = select_form.form())
        picker->clear_view();
}

TFormSetAllDates *ListEditModule::all_dates_form()
{
    // The window gets the module's date_forms, the same date editor that edit_date uses. all_dates
    // is declared after date_forms and so is destroyed before it.
    if (!all_dates)
        all_dates = std::make_unique<TFormSetAllDates>(date_forms);
    return all_dates.get();
}

bool ListEditModule::edit_all_dates(int list, int row, const QString &title)
{
    if (block_edit_without_access_code())
        return false;
    TFormSetAllDates *form = all_dates_form();
    if (form->isVisible())
        return false;
    return form->edit_all_dates(list, row, title);
}

bool ListEditModule::crop_main_photo_from(int list, int row, ImageView *view, bool from_clipboard,
                                          const QString &)
{
    if (block_edit_without_access_code())
        return false;
    return crop_forms.crop_main_photo_from(list, row, view, from_clipboard);
}

TFormSetRefAndDate *ListEditModule::ref_and_date_form()
{
    // The window is given the module itself, so it must not outlive it; ownership by a member
    // ensures that.
    if (!ref_and_date)
        ref_and_date = std::make_unique<TFormSetRefAndDate>(*this);
    return ref_and_date.get();
}

bool ListEditModule::edit_ref_and_date(int list, int row, bool main_editor_buttons, const QString &)
{
    if (block_edit_without_access_code())
        return false;
    TFormSetRefAndDate *form = ref_and_date_form();
    if (form->isVisible())
        return false;
    return form->edit_ref_and_date(list, row, main_editor_buttons);
}

bool ListEditModule::show_ref_and_date_editor(VIC2_ELEMENT &row, LIST_BOX &set, const QString &title, int mode,
                                              const QString &)
{
    return ref_and_date_form()->show_ref_and_date_editor(row, set, title, 0, 0, false, mode);
}

bool ListEditModule::ensure_list_editor_form()
{
    // The list editor object exists from the constructor on, but its openers go through the window
    // number first. Once this returns true they can use list_editor directly.
    return create_form_on_demand(list_editor_window_number) != 0 && list_editor_form.form();
}

void ListEditModule::open_list_editor(int list, int row, const QString &)
{
    if (ensure_list_editor_form())
        list_editor->open_list_editor(list, row);
}

void ListEditModule::open_list_editor_current(const QString &)
{
    if (ensure_list_editor_form())
        list_editor->open_list_editor_current();
}

TForm_SORT *ListEditModule::sort_form()
{
    if (!sort_dialog)
        sort_dialog = std::make_unique<TForm_SORT>();
    return sort_dialog.get();
}

bool ListEditModule::sort_list_rows(int list, const QString &)
{
    if (block_edit_without_access_code())
        return false;
    TForm_SORT *form = sort_form();
    // Row -1 tells the dialog to sort the list itself: list 3 becomes show_sort_dialog(3, -1),
    // whereas sort_row_references on row 5 becomes show_sort_dialog(3, 5). A caller of the latter
    // therefore has to pass a real row.
    return !form->isVisible() && form->show_sort_dialog(list, -1);
}

bool ListEditModule::sort_row_references(int list, int row, const QString &)
{
    if (block_edit_without_access_code())
        return false;
    TForm_SORT *form = sort_form();
    return !form->isVisible() && form->show_sort_dialog(list, row);
}

int ListEditModule::make_main_photo_from_video(int list, int row, int frame, const QString &)
{
    // The order matters: when the access code check blocks the request, the list editor is not
    // asked for at all. Both refusals return 0, the value for nothing written.
    if (block_edit_without_access_code() || !ensure_list_editor_form())
        return 0;
    return list_editor->main_photo_page->make_main_photo_from_video(list, row, frame);
}
