/*
 * Drives the service tab: it switches and resets the pages, prepares the two result lists for a
 * test and reacts to a selection in them. A page change closes the wait window and goes through
 * ResetServicePages, so results of one page do not stay for the next. service_test tells the click
 * handlers which test filled the lists, and they store the selected entry in service_list and
 * service_row. The pictures, the double click and the action buttons follow from these three
 * values. PrepareServiceLists sets captions and buttons but leaves service_test to its caller.
 */
#include "connect/servicetab/servicetab.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>

#include "connect/pagestate/connectioneditorhost.h"
#include "connect/pagestate/connectioneditorstate.h"
#include "imageviews/imageview.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "model/accessors.h"
#include "model/listnumbers.h"
#include "model/waitcursor.h"
#include "model/waitwindow.h"
#include "services/textfit.h"
#include "shell/windows/shellwindows.h"
#include "storage/archivepaths.h"
#include "texts/catalogue_texts.h"

namespace {
constexpr int file_name_font_size = 14;
}

// make_pages puts the two pages passed in here into the tab widget, so both must be set before it
// runs. ResetServicePages uses the controls without null checks and therefore has to come after
// it.
ServiceTab::ServiceTab(const ServiceTabLinks &links, QWidget *settings_page, QWidget *other_code_page,
                       QWidget *parent)
    : QWidget(parent)
    , links(links)
    , TS_setup(settings_page)
    , TS_next_code(other_code_page)
{
    setObjectName(QStringLiteral("TabSheet11"));
    make_pages();
    ResetServicePages();
}

ServiceTab::~ServiceTab() = default;

void ServiceTab::on_shown()
{
    // Without the other-code page the settings page becomes current, so the index below can be 0
    // only while that page is offered and the statistics were left open.
    if (!other_code_offered())
        PageControlService->setCurrentWidget(tab_of(TS_setup));
    // The tab opens on its statistics.
    if (PageControlService->currentIndex() == 0)
        ShowStatistics();
}

void ServiceTab::show_settings_page()
{
    PageControlService->setCurrentWidget(tab_of(TS_setup));
}

void ServiceTab::add_page(QWidget *page, const QString &title)
{
    PageControlService->addTab(page, title);
}

void ServiceTab::connect_list_requests(ShellWindows &windows)
{
    // The window reference is also captured by the lambda below, so windows must outlive these
    // connections.
    connect_list_widget_requests(upper, windows);
    connect_list_widget_requests(lower, windows);
    // The picture shows the row last selected in either list.
    connect(IEV_TO_SMALL, &ImageView::double_clicked, this, [this, &windows] {
        // The pair is -1, -1 after a reset or when the upper list's current entry is not a row,
        // hence the check before opening.
        if (row_exists(service_list, service_row))
            windows.show_small_view_row(service_list, service_row);
    });
}

void ServiceTab::offer_other_code(bool offered)
{
    // This page was added without a scroll area, so indexOf finds it directly. Hiding the tab
    // keeps its index, and the other pages do not move.
    PageControlService->setTabVisible(PageControlService->indexOf(TS_next_code), offered);
}

bool ServiceTab::other_code_offered() const
{
    return PageControlService->isTabVisible(PageControlService->indexOf(TS_next_code));
}

// ---- Pages

void ServiceTab::PageControlServiceChange()
{
    const CursorWait cursor;
    close_wait();
    // The reset comes first, as it works on the result lists and not on the statistics labels,
    // which are then filled anew.
    ResetServicePages();
    if (PageControlService->currentWidget() == tab_of(TabSheet12))
        ShowStatistics();
}

void ServiceTab::PageControl4Change()
{
    // A page change while small photos are written asks first; the run then ends at its next
    // row when the user stops it.
    if (running && !SmallPhotoStopRequested())
        return;
    // Reached when no run is active or the user agreed to stop it; otherwise the early return
    // leaves the lists and pictures of the run in place.
    close_wait();
    ResetServicePages();
}

// Brings the result lists, pictures, labels and buttons back to the state before any test.
void ServiceTab::ResetServicePages()
{
    PrepareServiceLists(0);
    upper->clear();
    lower->clear();
    SetSmallPhotoRunning(0);
    IEV_TO_SMALL->clear();
    ClearSmallPhotoView();
    SpeedButton12->setEnabled(false);
    SpeedButton7->setEnabled(false);
    SpeedButton5->setEnabled(false);
    for (QLabel *label : {Label24_FN, Label25, Labell_TEST_fn, Label19, Label15, Label14})
        label->clear();
    for (QPushButton *button :
         {SB_del_file_from_arch, SB_change_file_find, SB_del_ALL_files_from_arch, SB_TEST_go_to_file}) {
        // Disabled as well as hidden: PrepareServiceLists later shows the buttons its test needs
        // without enabling them, so they stay grey until something else, such as a selected row,
        // enables them.
        button->setEnabled(false);
        button->hide();
    }
    service_test = 0;
    // -1 means no row; 0 would be a valid row, since rows count from 0.
    service_list = -1;
    service_row = -1;
}

void ServiceTab::ClearSmallPhotoView()
{
    IEV_small_photo->clear();
}

// Tests 1 to 4 get captions here and tests 1 to 3 their buttons; other values, 0 included, leave
// two empty lists without captions and with the action buttons hidden.
void ServiceTab::PrepareServiceLists(int test)
{
    PanelTestResultSmallPhoto->hide();
    SB_create_small_photo_absent->setEnabled(false);
    SB_create_small_photo->setEnabled(false);
    SB_create_ALL_of_small_photo->setEnabled(row_count(photo_list) > 0);
    Labell_TEST_fn->clear();

    QString upper_caption;
    QString lower_caption;
    for (QPushButton *button :
         {SB_del_file_from_arch, SB_change_file_find, SB_del_ALL_files_from_arch, SB_TEST_go_to_file})
        button->hide();
    switch (test) {
    case 1:
        upper_caption = t_propavshie_fajly_alboma;
        lower_caption = t_fajly_na_vneshnih_nositelyah;
        upper->set_info_on_selection(0);
        lower->set_info_on_selection(0);
        SB_del_file_from_arch->setText(t_udalit_fajl_iz_alboma);
        SB_del_ALL_files_from_arch->setText(t_udalit_vse_propavshie_fajly_iz_alboma);
        SB_del_file_from_arch->show();
        SB_change_file_find->show();
        SB_del_ALL_files_from_arch->show();
        break;
    case 2:
    case 3:
        upper_caption = test == 2 ? t_fajly_v_parallelnyh_papkah_2 : t_fajly_za_predelami_alboma_2;
        upper->set_info_on_selection(0);
        SB_TEST_go_to_file->show();
        break;
    case 4:
        upper_caption = t_najdeny_malye_foto;
        upper->set_info_on_selection(0);
        break;
    default:
        break;
    }
    Label15->setText(upper_caption);
    Label14->setText(lower_caption);
    upper->clear();
    lower->clear();
    SetSmallPhotoRunning(0);
}

// ---- The result lists

void ServiceTab::select_first_result()
{
    // With nothing found, the labels and the stored pair stay as the caller left them.
    if (upper->count() == 0)
        return;
    upper->select_first();
    // The click handler is called directly, so that labels, buttons and the stored pair match the
    // new selection.
    PanelLBIEMV_SERVICE_topClick();
}

void ServiceTab::PanelLBIEMV_SERVICE_topClick()
{
    Labell_TEST_fn->clear();
    Label19->clear();
    int list = 0;
    int row = -1;
    // current_item fills list and row and returns 1 for an entry that stands for a row; for other
    // results the pair is set to -1, -1.
    const bool is_row = upper->current_item(list, row) == 1;
    service_list = is_row ? list : -1;
    service_row = is_row ? row : -1;
    SpeedButton12->setEnabled(is_row);
    Label24_FN->clear();
    Label25->clear();
    // This button acts on the whole list, so it depends on the number of entries and not on the
    // selected one.
    if (service_test == 6)
        SpeedButton7->setEnabled(upper->count() > 0);
    if ((service_test == 6 || service_test == 7) && is_row) {
        Label25->setText(row_title(list, row));
        Label24_FN->setText(row_file_path(list, row));
    }
    if (!is_row) {
        // In the small-photo tests an entry without a row still updates the pictures.
        if (service_test == 4 || service_test == 5)
            ShowServicePhoto();
        return;
    }
    Labell_TEST_fn->setText(row_file_path(list, row));
    Label19->setText(t_fajl);
    // The path must be set before it is fitted. The width is the label's less 4, but at least 40:
    // 300 gives 296, while 30 gives 40.
    shrink_font_to_width(Labell_TEST_fn, std::max(Labell_TEST_fn->width() - 4, 40), file_name_font_size);
    switch (service_test) {
    case 1:
        SB_del_file_from_arch->setEnabled(true);
        SB_change_file_find->setEnabled(true);
        // Both lists share one stored pair, which now names an upper row, so the lower list gives
        // up its mark.
        lower->select_none();
        break;
    case 2:
    case 3:
        SB_TEST_go_to_file->setEnabled(true);
        break;
    case 4:
    case 5:
        ShowServicePhoto();
        break;
    default:
        break;
    }
}

void ServiceTab::PanelLBIEMV_SERVICE_bottomClick()
{
    Labell_TEST_fn->clear();
    Label19->clear();
    int list = 0;
    int row = -1;
    // For tests 2 and 3, or when the entry is not a row, the file labels are cleared but the
    // stored pair and the buttons stay unchanged.
    if (service_test == 2 || service_test == 3 || lower->current_item(list, row) != 1)
        return;
    service_list = list;
    service_row = row;
    if (service_test == 1) {
        // Files on absent removable volumes are not removed from here.
        SB_del_file_from_arch->setEnabled(false);
        SB_change_file_find->setEnabled(false);
        Labell_TEST_fn->setText(row_file_path(list, row));
    } else if (service_test == 4 || service_test == 5) {
        ShowServicePhoto();
    }
}
