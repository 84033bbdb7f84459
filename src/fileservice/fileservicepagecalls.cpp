// Where the window calls its pages: the copy page on folder changes, the reference panel on the
// references page, the service pages when the service mode or its shown page changes, and the
// Album's title panel.

#include <QFileInfo>
#include <QTabWidget>
#include <QToolButton>

#include "fileservice/connect/fileservicemenus.h"
#include "fileservice/copypage/copypage.h"
#include "fileservice/fileservicereferencespage.h"
#include "fileservice/fileservicesearchpage.h"
#include "fileservice/fileserviceservicepage.h"
#include "fileservice/fileservicewindow.h"
#include "editing/referencepanel/referencetab.h"
#include "fileservice/servicepages/accesscodepage.h"
#include "fileservice/servicepages/albumsettingspage.h"
#include "fileservice/servicepages/mainphotopage.h"
#include "fileservice/servicepages/rowspage.h"
#include "imageviews/picturecontrol.h"
#include "model/albumkind.h"
#include "services/drivefolderboxes.h"
#include "services/programstyle.h"

namespace {

constexpr int copy_to_album_button_height = 44;

} // namespace

// The pop-up menus of the window's buttons (special folders, histories, drives, the strip's
// filter, the automatic-reference rows of the connect page).
int TForm_SE_files::file_service_menu(int kind)
{
    return ::file_service_menu(kind, state, *page_host, *connect_page);
}

// ---- The copy page

void TForm_SE_files::update_copy_to_album_button()
{
    QToolButton *button = search_page->SB_copy_to_AF;
    ::update_copy_to_album_button(button, current_folder, content_kind == strip_search_results,
                                  search_page->SB_FOLDER_Desctop->isChecked()
                                      || search_page->SB_user->isChecked());
    // Its four lines stay readable.
    button->setFixedHeight(std::max(copy_to_album_button_height, button->sizeHint().height()));
}

void TForm_SE_files::withdraw_copy_target_offer()
{
    copy_page->withdraw_copied_folder_offer();
}

void TForm_SE_files::files_tab_folder_changed()
{
    // The folder's files changed on disk (files were moved or rows re-pointed): it is read again.
    // That is no change of folder, so the offer to go to the last copy's folder stays.
    const bool offer = copy_page->last_copy_done;
    if (!current_folder.isEmpty() && QFileInfo(current_folder).isDir())
        DLB_find_path->set_directory(current_folder);
    else
        go_to_folder(current_folder);
    copy_page->last_copy_done = offer;
}

void TForm_SE_files::take_copy_target_search_result(int result_kind, int list, int row)
{
    copy_page->take_target_search_result(result_kind, list, row);
}

// ---- The references page

void TForm_SE_files::set_up_references_page()
{
    reference_tab->bind_reference_panel();
    reference_tab->prepare_reference_buttons();
    reference_tab->SB_poss_refClick();
}

// ---- The service pages

void TForm_SE_files::refresh_service_pages()
{
    QWidget *shown = service_page->PageControlService->currentWidget();
    settings_page->update_statistics(code_page);
    rows_page->TS_sortShow();
    if (shown == service_page->TS_main_photo_video)
        main_photo_page->show_main_photo_page();
    else if (shown == service_page->TS_dop)
        settings_page->TS_dopShow();
    else if (shown == service_page->TS_old_service1
             && service_page->PageControlServiceFiles->currentWidget() == service_page->TS_Code)
        code_page->TS_CodeShow();
}

void TForm_SE_files::show_service_page(ServicePage page)
{
    QWidget *sheet = nullptr;
    switch (page) {
    case ServicePage::main_photos:
        sheet = service_page->TS_main_photo_video;
        break;
    case ServicePage::copy:
        sheet = service_page->TS_serv_copy;
        break;
    case ServicePage::files:
        sheet = service_page->TS_old_service1;
        break;
    case ServicePage::rows:
        sheet = service_page->TabSheet6;
        break;
    case ServicePage::more:
        sheet = service_page->TS_dop;
        break;
    }
    service_page->PageControlService->setCurrentWidget(sheet);
}

// ---- The Album's title panel

void TForm_SE_files::reapply_album_kind()
{
    if (Panel61->isHidden())
        return;
    II_title->set_picture(settings_page->header_picture(current_album_kind));
    II_title->setFixedSize(II_title->picture().size());
    settings_page->set_album_kind(current_album_kind);
    setWindowTitle(program_title());
}
