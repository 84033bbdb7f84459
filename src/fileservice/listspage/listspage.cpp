/*
 * Shows one list of the archive at a time, or the Album's title row, and writes the user's edits
 * of names, rows and main photos back to the archive. The list and row on show are kept in
 * state.lists_page_list and state.lists_page_row, which nearly every handler reads.
 * show_list_on_lists_page sets them and fills the list widget; Panel_IEV_ListClick then takes the
 * row from the widget's selection and refreshes the fields and buttons through show_current_row.
 * Fields filled by code are set under the quiet flag, so that their change handlers do not take
 * the new text for the user's typing. Handlers mark the archive changed only after a real
 * difference or a completed action.
 */
#include "fileservice/listspage/listspage.h"

#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>

#include "archive/rowdeletion.h"
#include "editing/pickers/rowpickers.h"
#include "fileservice/listspage/mainscreenlistbuttons.h"
#include "fileservice/pagestate/fileservicestate.h"
#include "imageviews/rowmainphoto.h"
#include "imageviews/imageview.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/lbiemv/lbiemvcontrols.h"
#include "imageviews/pictureloading.h"
#include "imageviews/viewfit.h"
#include "model/accessors.h"
#include "model/archivefolders.h"
#include "model/commonutilities.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "model/personrecord.h"
#include "model/programconstants.h"
#include "model/rowdates.h"
#include "model/titlerow.h"
#include "services/editstringinputs.h"
#include "services/editstringwindow.h"
#include "services/popupmenulines.h"
#include "services/textfit.h"
#include "shell/windows/shellwindows.h"
#include "texts/catalogue_texts.h"

namespace {

constexpr int list_button_width = 92;
constexpr int list_button_font_size = 12;
// Taken off the button's whole width and height, not off each edge.
constexpr int portfolio_margin = 8;
const QString startup_picture_name = QStringLiteral("Zelvo.jpg");
// The lists of the list menu, in its order.
constexpr std::array<int, 5> menu_lists
    = {person_list, group_list, school_list, school_years_list, event_list};

} // namespace

ListsPage::ListsPage(FileServiceState &state, FileServiceHost &host, QWidget *parent)
    : QWidget(parent)
    , state(state)
    , host(host)
{
    // The controls have to exist before their signals can be connected.
    build_controls();
    connect_controls();
}

ListsPage::~ListsPage()
{
    // A widget with a parent is deleted by that parent, so only one without a parent is deleted
    // here.
    if (list_widget && !list_widget->parent())
        delete list_widget;
}

// Sets a field's text while its change handler is held off by quiet. The earlier value is put back
// rather than false, so a call made inside another quiet stretch does not end that stretch too
// early.
void ListsPage::set_edit_text_quietly(QLineEdit *edit, const QString &text)
{
    const bool was_quiet = quiet;
    quiet = true;
    edit->setText(text);
    quiet = was_quiet;
}

// ---------------------------------------------------------------- showing a list

void ListsPage::show_list_on_lists_page(int list, int row)
{
    // Both panels stay hidden while they are refilled and are shown again at the end.
    Panel1->hide();
    Panel_BKG_List->hide();

    if (list < first_subject_list) {
        list = person_list;
        row = list_current_row(list);
    }
    // Zero and negative rows both stand for the list's own current row, which is why the list
    // buttons pass -1.
    if (list != 0 && row <= 0)
        row = list_current_row(list);
    state.lists_page_list = list;
    state.lists_page_row = list == title_list ? 0 : row;

    update_row_buttons();
    caption_list_buttons(list);
    press_list_button(list);

    const int n = row_count(list);
    // One entry is added per row, in row order, so an index in the list widget is also the row
    // number. The click, add and delete handlers rely on this.
    list_rows.clear();
    for (int i = 0; i < n; ++i)
        list_rows.add(list, i);
    Label9->setVisible(n > 0);

    if (list == title_list) {
        list_widget->clear();
    } else {
        keep_list_readable();
        list_widget->fill_from_list_box(list_rows, 0);
        if (state.lists_page_row < n)
            list_widget->select_entry(state.lists_page_row);
        if (n > 0) {
            list_widget->configure(-600, 1, 0);
            keep_list_readable();
        }
    }

    enable_row_name();
    // Run by hand to take over the selection just made. It has to come before the next call, which
    // reads the visibility of Label9 that show_current_row sets.
    Panel_IEV_ListClick();
    show_list_part_or_album_settings();
    if (state.lists_page_row >= 0)
        caption_date_buttons();

    set_edit_text_quietly(EditClassName, row_title(title_list, 0));
    Panel1->show();
    Panel_BKG_List->show();
    layout_list_buttons();
}

// Widens the text part of the list when it has less than a fifth of the widget: at a width of
// 1000, anything under 200 becomes 300. The result is above the limit, so calling this again
// changes nothing. A widget not yet created or narrower than 100 is left as it is.
void ListsPage::keep_list_readable()
{
    if (!list_widget->is_created() || list_widget->width() < 100
        || list_widget->list_width >= list_widget->width() / 5)
        return;
    list_widget->list_width = list_widget->width() * 3 / 10;
    if (list_widget->view_mode == 1)
        list_widget->set_list_width(1, 3);
}

void ListsPage::caption_list_buttons(int list)
{
    // state.lists_page_list already names the new list here, so an unguarded EditListNameChange
    // would store this empty text as that list's name.
    set_edit_text_quietly(EditListName, QString());
    // Button i stands for list person_list + i - 1, so SBL[3] is person_list + 2. The names are
    // cut to the button width here; the chosen list's button then gets its whole name back below.
    for (int i = 1; i <= 6; ++i) {
        QFont font = SBL[i]->font();
        SBL[i]->setText(fit_text_by_font_copy(list_name(person_list + i - 1), list_button_width, font,
                                              list_button_font_size));
        SBL[i]->setFont(font);
    }
    set_edit_text_quietly(EditListName, list_name(list));
    if (list >= person_list && list <= event_list)
        SBL[list - person_list + 1]->setText(list_name(list));
    Label9->setText(t_uzhe_imeyuschiesya_stroki_v_spiske + list_name(list) + blank_close_bracket_text);
    if (list > event_list)
        SB_tmp_list->setChecked(true);
}

void ListsPage::press_list_button(int list)
{
    // setChecked emits no clicked signal, so the button only shows the choice. Lists without a
    // button of their own are shown by SBL_0, the button of the list menu.
    if (list >= person_list && list <= event_list) {
        SBL[list - person_list + 1]->setChecked(true);
    } else if (list == title_list) {
        SBL_PORTFOLIO->setChecked(true);
        host.reapply_album_kind();
    } else {
        SBL_0->setChecked(true);
    }
}

void ListsPage::show_list_part_or_album_settings()
{
    Panel13->hide();
    Panel_IEV_List->hide();
    Panel14->hide();
    if (state.lists_page_list == title_list) {
        Panel14->show();
        EditLineName->setEnabled(false);
        const bool was_quiet = quiet;
        // The three fields are filled quietly and their handlers called afterwards, because
        // setText emits nothing when the text is unchanged and the title has to be renewed in that
        // case too.
        quiet = true;
        ELN_1->setText(portfolio_person.surname);
        ELN_2->setText(portfolio_person.first_name);
        ELN_3->setText(portfolio_person.patronymic);
        quiet = was_quiet;
        // Their change handlers run on this: the Album's title is taken from the title row.
        ELN_1Change();
        ELN_2Change();
        ELN_3Change();
        show_startup_photo_view();
    } else {
        Panel13->show();
        Panel_IEV_List->show();
        // isHidden tells whether Label9 itself was hidden. isVisible would be false here in any
        // case where a parent panel is still hidden.
        EditLineName->setEnabled(!Label9->isHidden());
    }
}

// ---------------------------------------------------------------- the row

void ListsPage::update_row_buttons()
{
    const int list = state.lists_page_list;
    // This reads the delete button's own hidden flag, so Panel_IEV_ListClick sets that button
    // first and calls this method after it.
    SB_set_line_ref->setVisible(list != title_list && !SB_del_from_list->isHidden());
    SB_sort_lst->setVisible(list != title_list && list >= first_subject_list && row_count(list) > 1);
    // The Album's own list has its title row only: no rows are added to it from text.
    SpeedButton14->setVisible(list != title_list);
}

void ListsPage::enable_row_name()
{
    const int row = state.lists_page_row;
    // The row can be -1 when nothing is selected, or lie past the end of an empty list; both
    // disable the name field and hide the picture.
    EditLineName->setEnabled(row >= 0 && row < row_count(state.lists_page_list));
    if (!EditLineName->isEnabled())
        IEV_LE->set_shown(false);
}

void ListsPage::caption_date_buttons()
{
    const int list = state.lists_page_list;
    const int row = state.lists_page_row;
    QString line = row_exists(list, row) ? row_first_date_line(list, row) : QString();
    // A missing row or one without a date line gets a general caption chosen by the list, so the
    // button is not left blank.
    if (line.isEmpty()) {
        if (list == person_list)
            line = t_data_rozhdeniya;
        else if (list == document_list || list == spare_list_14)
            line = t_data_nachala;
        else
            line = t_data;
    }
    SBL_set_date->setText(line);
    SBL_set_ALL_dates->setText(t_vse_daty);
}

// Fills the name field, picture and date captions from the current row and enables the buttons
// that fit it. The photo count decides the photo buttons: choosing a main photo needs at least
// two, while removing it or going to a photo needs one. An invalid row clears the fields and
// counts as having no photos.
void ListsPage::show_current_row()
{
    const int list = state.lists_page_list;
    const int row = state.lists_page_row;
    const bool b = current_archive().is_valid_row(list, row);
    set_edit_text_quietly(EditLineName, QString());
    Label9->setVisible(b);
    photo_reference_count = 0;
    if (b) {
        show_row_main_photo(list, row, IEV_LE);
        set_edit_text_quietly(EditLineName, row_title(list, row));
        caption_date_buttons();
        photo_reference_count = row_reference_count(list, row, photo_list);
    } else {
        IEV_LE->clear();
        IEV_LE->set_shown(false);
    }
    EditLineName->setEnabled(b && list != title_list);
    SBL_set_date->setEnabled(b);
    SBL_set_ALL_dates->setEnabled(b);

    if (list == title_list) {
        // This copies the picture out of IEV_LE, so it has to follow the loading or clearing
        // above.
        renew_portfolio_picture();
        if (photo_reference_count < 2) {
            // The Album counts the photos that stand for it: neither document copies nor only
            // illustrations.
            VIC2_BASE &archive = current_archive();
            // Counting stops at 2 because the buttons below only tell apart none, one and more.
            // The result replaces the reference count, so one reference and no suitable photo
            // gives 0.
            int counted = 0;
            for (int photo = 0; photo < row_count(photo_list) && counted < 2; ++photo)
                if (!archive.is_document_copy(photo_list, photo)
                    && !archive.is_illustration_only(photo_list, photo))
                    ++counted;
            photo_reference_count = counted;
        }
    }
    SBL_set_main_photo->setEnabled(b && photo_reference_count > 1);
    SBL_cut_main_photo->setEnabled(b && photo_reference_count >= 1);
    SB_goto_photo->setEnabled(b && photo_reference_count >= 1);
}

void ListsPage::renew_portfolio_picture()
{
    if (IEV_LE->is_shown() && !IEV_LE->is_empty()) {
        SBL_PORTFOLIO->setText(QString());
        SBL_PORTFOLIO->setToolButtonStyle(Qt::ToolButtonIconOnly);
        QSize box(SBL_PORTFOLIO->width() - portfolio_margin, SBL_PORTFOLIO->height() - portfolio_margin);
        // The lower limit of 16 keeps the box usable while the button is still very small or not
        // laid out.
        box = box.expandedTo(QSize(16, 16));
        // A button of 100 by 60 leaves a box of 92 by 52, into which a picture of 400 by 300 goes
        // as 69 by 52.
        const QImage grey = IEV_LE->image()
                                .scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                                .convertToFormat(QImage::Format_Grayscale8);
        SBL_PORTFOLIO->setIcon(QIcon(QPixmap::fromImage(grey)));
        SBL_PORTFOLIO->setIconSize(grey.size());
    } else {
        SBL_PORTFOLIO->setIcon(QIcon());
        SBL_PORTFOLIO->setToolButtonStyle(Qt::ToolButtonTextOnly);
        SBL_PORTFOLIO->setText(t_albom);
    }
}

// Picks the picture in order: the title row's main photo if the archive has photos, else the
// picture file from the library folder, else an empty view. Fitting is left out for an empty view.
void ListsPage::show_startup_photo_view()
{
    if (row_count(photo_list) > 0) {
        show_row_main_photo(title_list, 0, IEVtmp);
    } else if (load_image_into_view(archive_folders().library_folder + startup_picture_name, IEVtmp)) {
        IEVtmp->set_shown(true);
    } else {
        IEVtmp->clear();
    }
    if (!IEVtmp->is_empty())
        fit_view_capped(IEVtmp);
}

void ListsPage::update_startup_photo_hint()
{
    // The hint follows the button's enabled state, so show_current_row has to have set that state
    // for the title row beforehand.
    IEVtmp->setToolTip(SBL_set_main_photo->isEnabled()
                           ? t_dvojnoj_schelchok_dlya_vybora_foto_otobrazhaemogo_pri_zagruzke
                           : t_otsutstvuyut_podklyuchennye_foto);
}

// ---------------------------------------------------------------- handlers

void ListsPage::SBL_1Click(int list_button)
{
    // Button numbers start at 1, so button 1 opens person_list.
    show_list_on_lists_page(person_list + list_button - 1, -1);
}

void ListsPage::SBL_PORTFOLIOClick()
{
    show_list_on_lists_page(title_list, 0);
}

void ListsPage::SBL_0Click()
{
    MENU_POP_UP_2 menu;
    for (const int list : menu_lists)
        menu.add_item(list, list_name(list));
    const int chosen = menu.show(0);
    // The number is checked against the menu's own lists, so any other result leaves the page
    // alone. The mode is checked as well because it may have changed while the menu was open.
    if (std::find(menu_lists.begin(), menu_lists.end(), chosen) != menu_lists.end()
        && state.file_service_mode == lists_mode)
        show_list_on_lists_page(chosen, -1);
}

// Makes the widget's selection the page's current row; other handlers call it after they have
// moved the selection or changed a row. The title list has no entries in the widget, so its row is
// fixed at 0. With nothing selected the row becomes -1, but the list's stored current_row keeps
// its last value, so reopening the list returns there.
void ListsPage::Panel_IEV_ListClick()
{
    const int list = state.lists_page_list;
    if (list == title_list) {
        state.lists_page_row = 0;
        show_current_row();
        return;
    }
    const int index = list_widget->current_index();
    state.lists_page_row = index;
    if (VIC2_OBJECT *object = archive_list(list); object && index >= 0)
        object->current_row = index;
    show_current_row();
    enable_row_name();
    SB_del_from_list->setVisible(index >= 0);
    update_row_buttons();
}

void ListsPage::Panel_IEV_ListDblClick()
{
    if (state.lists_page_list == title_list) {
        shell_windows().show_small_view_row(title_list, 0);
        return;
    }
    list_widget->on_double_click(list_widget->list_box);
    Panel_IEV_ListClick();
}

void ListsPage::Panel_IEV_ListMouseDown(Qt::MouseButton button, bool selection_moved)
{
    if (button != Qt::RightButton)
        return;
    // A right press that moved the selection is first treated as a click, so that the page shows
    // the same row as the information window.
    if (selection_moved)
        Panel_IEV_ListClick();
    int list = 0;
    int row = 0;
    if (list_widget->current_item(list, row) >= 0)
        shell_windows().show_small_info(list, row);
}

void ListsPage::set_archive_title(const QString &title)
{
    VIC2_BASE &archive = current_archive();
    // Several change handlers end here, so the comparison keeps an unchanged title from marking
    // the archive changed.
    if (archive.name == title)
        return;
    archive.name = title;
    mark_archive_changed();
}

void ListsPage::EditLineNameChange()
{
    const int list = state.lists_page_list;
    if (quiet || list == 0)
        return;
    VIC2_ELEMENT *element = archive_row(list, state.lists_page_row);
    if (!element)
        return;
    const QString text = EditLineName->text();
    if (element->title != text) {
        // Counted, so that leaving the program asks before the typed name is lost.
        element->title = text;
        mark_archive_changed();
    }
    const int index = list_widget->current_index();
    if (index >= 0)
        list_widget->set_line_text(index, text);
    // The Album's name is held by the title row, the archive and two fields. This handler and
    // EditClassNameChange each pass the text to the other's field quietly, so they do not call
    // each other in turn.
    if (list == title_list) {
        set_archive_title(text);
        set_edit_text_quietly(EditClassName, text);
    }
}

void ListsPage::EditLineNameDblClick()
{
    const int list = state.lists_page_list;
    const int row = state.lists_page_row;
    if (!row_exists(list, row))
        return;
    // The window edits a copy, so cancelling leaves the row untouched.
    QString text = row_title(list, row);
    if (!edit_string_modal(-1, edit_string_text_mode, text, t_izmenit_nazvanie_stroki_spiska, t_primenit,
                           t_otmena))
        return;
    VIC2_ELEMENT *element = archive_row(list, row);
    if (element->title != text) {
        element->title = text;
        mark_archive_changed();
    }
    // The click handler reloads the name field quietly, which holds off its change handler. That
    // handler is therefore called by hand, to bring the new name to the list line and, for the
    // title row, to the archive's name.
    Panel_IEV_ListClick();
    EditLineNameChange();
}

void ListsPage::EditListNameChange()
{
    const int list = state.lists_page_list;
    if (quiet || list == 0)
        return;
    VIC2_OBJECT *object = archive_list(list);
    if (!object || object->name == EditListName->text())
        return;
    object->name = EditListName->text();
    mark_archive_changed();
}

void ListsPage::EditClassNameChange()
{
    if (quiet)
        return;
    const QString text = EditClassName->text();
    // The title row may be missing; the archive still gets the name below.
    if (VIC2_ELEMENT *title_row = archive_row(title_list, 0); title_row && title_row->title != text) {
        title_row->title = text;
        mark_archive_changed();
    }
    set_archive_title(text);
    set_edit_text_quietly(EditLineName, text);
}

void ListsPage::SB_add_to_listClick()
{
    const int list = state.lists_page_list;
    if (list == title_list || !input_new_list_row(1, list))
        return;
    const int new_row = last_row_index(list);
    // list_rows and the widget both get the new row, to keep their indexes equal to the row
    // numbers.
    list_rows.add(list, new_row);
    list_widget->add_item(list, new_row);
    if (VIC2_OBJECT *object = archive_list(list))
        object->current_row = new_row;
    list_widget->select_entry(list_widget->count() - 1);
    Panel_IEV_ListClick();
    if (list > album_list)
        add_possible_reference(list, new_row);
}

void ListsPage::SB_del_from_listClick()
{
    const int list = state.lists_page_list;
    const int row = state.lists_page_row;
    if (!delete_row_with_question(true, list, row))
        return;
    // The deletion took the row out of the possible references and moved the later rows down;
    // the row now at this index is another one and stays where it is.
    list_widget->on_item_deleted(list, row, 1);
    list_rows.drop_deleted_item(list, row);
    const int n = row_count(list);
    // With 5 rows, deleting row 2 selects the new row 2, and deleting row 4 selects row 3.
    // Deleting the only row gives -1, which qMax turns into 0 for the stored current row.
    const int next = row < n ? row : n - 1;
    if (VIC2_OBJECT *object = archive_list(list))
        object->current_row = qMax(0, next);
    list_widget->select_entry(next);
    Panel_IEV_ListClick();

    const LIST_BOX &automatic = host.auto_reference_rows();
    // Automatic references are kept by row number, so an entry at or after the deleted row no
    // longer names the same row. One such entry is enough to drop the whole list, after a single
    // message.
    for (int i = 0; i < automatic.count(); ++i)
        if (automatic.list_at(i) == list && automatic.item_at(i) >= row) {
            show_message(t_spisok_avtomaticheskoj_ustanovki_ssylok_stert);
            host.clear_auto_reference_list();
            break;
        }
}

void ListsPage::SBL_set_main_photoClick()
{
    const int list = state.lists_page_list;
    const int row = state.lists_page_row;
    const int photo = pick_main_photo_of_row(list, row, stored_main_photo(list, row));
    if (photo >= 0) {
        set_row_main_photo(list, row, photo);
        if (list == title_list) {
            host.set_page_area_visible(false);
            host.mark_startup_photo_changed();
            host.save_startup_photo();
        } else {
            const int index = list_widget->current_index();
            if (index >= 0) {
                // The entry is set again before its thumbnail is reloaded, and the title list is
                // left out because it has no entry in the widget.
                list_widget->set_entry_item(index, list, row);
                list_widget->reload_thumbnail(index);
            }
        }
        mark_archive_changed();
        show_current_row();
    }
    // This part also runs when no photo was picked. The hint comes last and, after a pick, uses
    // the button state that show_current_row has just renewed.
    if (list == title_list && row == 0) {
        host.mark_startup_photo_changed();
        show_startup_photo_view();
        update_startup_photo_hint();
    }
    // Outside the branches, so that the area hidden for the Album's photo comes back on every
    // path.
    host.set_page_area_visible(true);
}

void ListsPage::SB_goto_photoClick()
{
    const int list = state.lists_page_list;
    const int row = state.lists_page_row;
    // The picker is filled anew at every press: since the last press it may have offered
    // another set (the main photo's, another page's), whose entries are no photos of this row.
    const int photo
        = pick_referenced_row(t_perejti_k_foto, list, row, photo_list, true, false, row_main_photo(list, row));
    if (photo < 0)
        return;
    // Clicks of the strip are held off while the page changes and the photo is shown. The flag is
    // released only after both calls, so neither step can be taken for the user's choice.
    state.strip_clicks_suppressed = true;
    host.set_file_service_mode(3);
    host.show_row_file(photo_list, photo, -1);
    state.strip_clicks_suppressed = false;
}

// Shared by the three name fields. The reference leads straight into portfolio_person, so the
// typed text is stored there before the title is asked for. The title then goes to the archive
// first, and the title row and name field are set from the archive's name, so all three end up
// equal.
void ListsPage::questionnaire_changed(QString &field, const QLineEdit *edit)
{
    field = edit->text();
    set_archive_title(title_row_text());
    if (VIC2_ELEMENT *title_row = archive_row(title_list, 0);
        title_row && title_row->title != archive_name()) {
        title_row->title = archive_name();
        mark_archive_changed();
    }
    set_edit_text_quietly(EditLineName, archive_name());
}

void ListsPage::ELN_1Change()
{
    if (!quiet)
        questionnaire_changed(portfolio_person.surname, ELN_1);
}

void ListsPage::ELN_2Change()
{
    if (!quiet)
        questionnaire_changed(portfolio_person.first_name, ELN_2);
}

void ListsPage::ELN_3Change()
{
    if (!quiet)
        questionnaire_changed(portfolio_person.patronymic, ELN_3);
}

void ListsPage::SpeedButton1Click()
{
    // The questionnaire is loaded by nothing yet: the main window's two hooks are empty.
    empty_hook();
    empty_hook();
}
