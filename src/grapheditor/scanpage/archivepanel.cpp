/*
 * Offers archive pictures in a list and puts the chosen one into the working set. A date search or
 * the request for all photos yields photo rows, show_archive_rows turns them into list entries,
 * and SB_add_from_archiveClick takes the current entry from there. The list is made by
 * make_archive_list and not by the constructor, so some methods check for it while find_path and
 * show_archive_rows need it to exist already. The add button's enabled state doubles as the record
 * of whether there is an entry to add, so whatever empties or resets the choice disables it too.
 */
#include "grapheditor/scanpage/archivepanel.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include "grapheditor/pagestate/graphiceditorhost.h"
#include "grapheditor/pagestate/graphiceditorstate.h"
#include "grapheditor/workingset/archivesearch.h"
#include "grapheditor/workingset/setreading.h"
#include "imageviews/imageview.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "model/accessors.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "model/waitcursor.h"
#include "services/controlnames.h"
#include "services/namedwidgets.h"
#include "services/toolbuttons.h"
#include "shell/windows/listeditwindows.h"
#include "shell/windows/shellwindows.h"
#include "storage/archivepaths.h"
#include "texts/catalogue_texts.h"

ArchivePanel::ArchivePanel(GraphicEditorState &state, GraphicEditorHost &host, ImageView &scan_view,
                           QWidget *parent)
    : QWidget(parent)
    , state(state)
    , host(host)
    , view(scan_view)
{
    setObjectName(QStringLiteral("PanelArchive"));
    reset_date(condition_date);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    PanelArchiveFiles = make_holder(this, "PanelArchiveFiles");
    auto *buttons = new QHBoxLayout(PanelArchiveFiles);
    buttons->setContentsMargins(0, 0, 0, 0);
    SB_by_date = make_tool_button(PanelArchiveFiles, "SB_by_date", {}, flat_text_button_look);
    SB_all_photos = make_tool_button(PanelArchiveFiles, "SB_all_photos", {}, flat_text_button_look);
    SB_by_find = make_tool_button(PanelArchiveFiles, "SB_by_find", {}, flat_text_button_look);
    SB_by_find->hide(); // the search is not offered here
    SB_add_from_archive
        = make_tool_button(PanelArchiveFiles, "SB_add_from_archive", {}, flat_text_button_look);
    for (QToolButton *button : {SB_by_date, SB_all_photos, SB_by_find})
        buttons->addWidget(button);
    buttons->addStretch(1);
    buttons->addWidget(SB_add_from_archive);
    column->addWidget(PanelArchiveFiles);
    PanelIEMV_Find = make_holder(this, "PanelIEMV_Find");
    column->addWidget(PanelIEMV_Find, 1);

    connect(SB_by_date, &QToolButton::clicked, this, [this] { SB_by_dateClick(); });
    connect(SB_all_photos, &QToolButton::clicked, this, [this] { SB_all_photosClick(); });
    connect(SB_add_from_archive, &QToolButton::clicked, this, [this] { SB_add_from_archiveClick(); });
}

ArchivePanel::~ArchivePanel()
{
    // The list is created without a parent, so the panel deletes it itself; before the first
    // showing the pointer is null and the delete does nothing.
    delete archive_list;
}

void ArchivePanel::apply_texts()
{
    SB_add_from_archive->setText(t_dobavit_v_nabor_dlya_redaktirovaniya_pechati);
    set_control_hint(SB_add_from_archive, t_dobavit_vybrannoe_izobrazhenie_v_nabor_dlya_redaktirovaniya_pechati);
    set_control_hint(SB_by_date, t_ustanovka_daty_dlya_poiska_fajlov);
    SB_all_photos->setText(t_vse_foto_alboma);
    set_control_hint(SB_all_photos, t_vse_foto_alboma);
    show_by_date_caption();
}

void ArchivePanel::show_by_date_caption()
{
    // The button carries the condition itself: with a date set its caption shows that date,
    // otherwise the plain search text.
    SB_by_date->setText(date_is_undefined(condition_date) ? t_poisk_po_date
                                                          : t_data_22 + date_display_text(condition_date));
}

void ArchivePanel::make_archive_list()
{
    // Called on each showing of the panel, so a list already made is kept with its entries.
    if (archive_list)
        return;
    archive_list = new LBIEMV;
    LbiemvOptions options;
    options.double_click_opens = 1;
    options.prefix_mode = 1;
    options.list_drag = 1; // its lines are dragged onto the working set
    archive_list->create(PanelIEMV_Find, QStringLiteral("A"), options);
    archive_list->set_viewer_flag(1);
    // Keys on the list reach the editor's window as keys on the window.
    archive_list->share_form_key_handler(window());
    connect_list_widget_requests(archive_list, shell_windows());
    connect(archive_list, &LBIEMV::clicked, this,
            [this] { SB_add_from_archive->setEnabled(archive_list->current_index() >= 0); });
    // A new list has no current entry, so there is nothing to add until a click on a line.
    SB_add_from_archive->setEnabled(false);
}

void ArchivePanel::show_search_buttons(bool show)
{
    PanelArchiveFiles->setVisible(show);
}

void ArchivePanel::set_buttons_height(int height)
{
    PanelArchiveFiles->setFixedHeight(height);
}

void ArchivePanel::clear_list()
{
    if (archive_list)
        archive_list->clear();
}

void ArchivePanel::find_path(const QString &path)
{
    // The list must have been made; ScanPage::SB_ARClick shows the panel first, which makes it.
    archive_list->find_path(path, 1);
}

void ArchivePanel::add_offered_entry()
{
    // The button's state stands for the condition here, so a call from elsewhere obeys the same
    // rule as a click.
    if (SB_add_from_archive->isEnabled())
        SB_add_from_archiveClick();
}

void ArchivePanel::drop_choice()
{
    SB_add_from_archive->setEnabled(false);
    if (archive_list)
        archive_list->select_none();
}

void ArchivePanel::show_archive_rows(const std::vector<int> &rows)
{
    archive_list->clear();
    for (int row : rows)
        // The list's own prefix marks each line "[+]".
        archive_list->add_entry(row_title(photo_list, row), photo_list, row, photo_file_path(row), 0);
    // Clearing the list took the earlier choice with it, so the button waits for a new click.
    SB_add_from_archive->setEnabled(false);
}

void ArchivePanel::SB_by_dateClick()
{
    // The dialog edits a copy, so leaving it without accepting keeps the earlier condition and its
    // caption.
    VIC2_DATE date = condition_date;
    if (!list_edit_windows().edit_date(date, true, 0, t_ustanovka_daty_dlya_poiska_fajlov))
        return;
    condition_date = date;
    show_by_date_caption();
    const std::vector<int> rows = photos_of_date(condition_date);
    // The list is refilled even when nothing was found, so it is already empty when the message
    // appears.
    show_archive_rows(rows);
    if (rows.empty())
        show_message(t_takie_fajly_ne_najdeny);
}

void ArchivePanel::SB_all_photosClick()
{
    // Lives to the end of the method, so it covers both the search and the filling of the list.
    const CursorWait wait;
    show_archive_rows(photos_outside_album_list());
}

void ArchivePanel::SB_add_from_archiveClick()
{
    const int entry = archive_list ? archive_list->current_index() : -1;
    if (entry < 0)
        return;
    int list = 0;
    int row = 0;
    QString path;
    archive_list->entry_at(entry, list, row, path);
    // An entry of the photo list may come without a path; its file is then looked up by its row.
    if (path.isEmpty() && list == photo_list)
        path = photo_file_path(row);
    int affected = state.set.find_path(path);
    // A file already in the set is not added a second time: after a yes its item is read again in
    // place.
    if (affected >= 0) {
        if (!ask_yes_no(t_fajl_uzhe_zagruzhen_prochitat_zanovo))
            return;
        // The item stays the same while its picture changes, so ge_show_set_item could take the
        // view as up to date and skip it. Dropping the flag makes it load the picture anew.
        state.view_shows_key = false;
        if (reload_set_item(state.set, &view, affected)) {
            // The thumbnail follows the picture read again.
            host.refresh_thumbnail(affected);
        } else {
            show_message(t_problemy_chteniya_fajla + QLatin1Char('\n') + path);
        }
    } else {
        affected = host.ge_load_file_into_set(path, list, row);
    }
    // A negative index means that the load gave no item, and the selection then stays as it was.
    // After a failed second reading the index is still valid, so the old item is selected.
    if (affected >= 0)
        host.ge_select_item(affected);
    host.ge_arrange_left_panel(ge_page_scan);
    // The choice is used up: adding again needs a new click on the list.
    SB_add_from_archive->setEnabled(false);
    archive_list->select_none();
}
