/*
 * Lets the user give rows of the lists from video_list to text_list a main photo, by picking an
 * existing photo or cutting one from a picture. show_main_photo_page fills page_set and the list
 * widget in the same order, and Panel_LBIEMV_main_photoClick turns the current index into
 * page_list_number and page_row, which the other handlers work on. The handlers therefore check
 * has_entry first and bring the buttons up to date after a change. The cutting itself is done by
 * the host, and new photo rows are recognised by comparing the row count before and after.
 * SBL_cut_main_photoClick does the same cutting for the row of the lists page.
 */
#include "fileservice/servicepages/mainphotopage.h"

#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QFile>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>

#include "fileservice/servicepages/servicepagesstate.h"
#include "fileservice/servicepages/startupphoto.h"
#include "imageviews/imageview.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/rowpictures.h"
#include "imageviews/smallphotos/smallphotomaker.h"
#include "imageviews/viewfit.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "shell/windows/listeditwindows.h"
#include "shell/windows/shellwindows.h"
#include "texts/catalogue_texts.h"

// Returns 1 only when a small photo was written now. A 0 covers three cases: the row has no main
// photo, the file was already there and only_when_missing was set, or the writing failed.
int ensure_main_photo_small_photo(int list, int row, bool only_when_missing)
{
    const int photo = row_main_photo(list, row);
    if (photo < 0)
        return 0;
    if (only_when_missing && QFile::exists(row_small_photo_path(photo_list, photo)))
        return 0;
    return write_small_photo_from_view(photo_list, photo, nullptr) ? 1 : 0;
}

// The list widget is not created here but at the first show_main_photo_page, so page_list is still
// null when update_main_photo_buttons runs at the end; has_entry allows for that and the buttons
// start disabled.
MainPhotoPage::MainPhotoPage(ServicePagesState &state_, ServicePagesHost &host_, QWidget *parent)
    : QWidget(parent)
    , state(state_)
    , host(host_)
{
    setObjectName(QStringLiteral("TS_main_photo_video"));
    Panel4 = new QWidget(this);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    auto *outer = new QGridLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(Panel4);
    auto *grid = new QGridLayout(Panel4);
    heading = new QLabel(t_ustanovka_osnovnogo_foto_dlya_videofajlov, Panel4);
    Panel_LBIEMV_main_photo = new QWidget(Panel4);
    Panel_LBIEMV_main_photo->setObjectName(QStringLiteral("Panel_LBIEMV_main_photo"));
    Panel_LBIEMV_main_photo->setMinimumSize(320, 240);
    IEV_mph = new ImageView(Panel4);
    IEV_mph->setObjectName(QStringLiteral("IEV_mph"));
    IEV_mph->setMinimumSize(240, 180);
    CheckBox1 = new QCheckBox(t_tolko_dlya_illyustracii, Panel4);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    SpeedButton4 = new QPushButton(t_vybrat_osnovnoe_foto, Panel4);
    SpeedButton4->setObjectName(QStringLiteral("SpeedButton4"));
    SB_crop_mph = new QPushButton(t_vyrezat_osnovnoe_foto_knopka, Panel4);
    SB_crop_mph->setObjectName(QStringLiteral("SB_crop_mph"));
    SB_crop_from_buffer = new QPushButton(t_osnovnoe_foto_iz_bufera_obmena, Panel4);
    SB_crop_from_buffer->setObjectName(QStringLiteral("SB_crop_from_buffer"));
    SB_from_video = new QPushButton(t_osnovnoe_foto_iz_kadrov_video, Panel4);
    SB_from_video->setObjectName(QStringLiteral("SB_from_video"));
    SB_edit_main_photo = new QPushButton(t_redaktirovat_osnovnoe_foto, Panel4);
    SB_edit_main_photo->setObjectName(QStringLiteral("SB_edit_main_photo"));
    grid->addWidget(heading, 0, 0, 1, 2);
    // The list spans seven rows, 1 to 7, beside the picture in row 1, the check box in row 2 and
    // the five buttons in rows 3 to 7.
    grid->addWidget(Panel_LBIEMV_main_photo, 1, 0, 7, 1);
    grid->addWidget(IEV_mph, 1, 1);
    grid->addWidget(CheckBox1, 2, 1);
    grid->addWidget(SpeedButton4, 3, 1);
    grid->addWidget(SB_crop_mph, 4, 1);
    grid->addWidget(SB_crop_from_buffer, 5, 1);
    grid->addWidget(SB_from_video, 6, 1);
    grid->addWidget(SB_edit_main_photo, 7, 1);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    grid->setRowStretch(1, 1);

    connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    connect(SpeedButton4, &QPushButton::clicked, this, [this] { SpeedButton4Click(); });
    connect(SB_crop_mph, &QPushButton::clicked, this, [this] { SB_crop_mphClick(); });
    connect(SB_crop_from_buffer, &QPushButton::clicked, this, [this] { SB_crop_from_bufferClick(); });
    connect(SB_edit_main_photo, &QPushButton::clicked, this, [this] { SB_edit_main_photoClick(); });
    connect(IEV_mph, &ImageView::double_clicked, this, [this] { IEV_mphDblClick(); });
    CheckBox1->setEnabled(false);
    update_main_photo_buttons();
}

bool MainPhotoPage::has_entry()
{
    // The null test has to come first, as the list may not exist yet. row_exists is asked anew
    // each time because rows can go away after the page was filled.
    return page_list && page_list->current_index() >= 0 && row_exists(page_list_number, page_row);
}

// Rebuilds the page from the archive at each call, while the list widget is created only once. The
// panel is hidden during the refill, so no half-filled state is seen.
void MainPhotoPage::show_main_photo_page()
{
    Panel4->hide();
    if (!page_list) {
        page_list = new LBIEMV;
        page_list->create_simple(Panel_LBIEMV_main_photo, QStringLiteral("D"), 1, 0, 0);
        connect(page_list, &LBIEMV::clicked, this, [this] { Panel_LBIEMV_main_photoClick(); });
        connect_list_widget_requests(page_list, shell_windows());
        // The panel has its size already: the new widget takes it now, not at its next resize.
        QResizeEvent resize(Panel_LBIEMV_main_photo->size(), Panel_LBIEMV_main_photo->size());
        // sendEvent delivers the event before it returns, so an event object on the stack is
        // enough here; postEvent would need one on the heap.
        QCoreApplication::sendEvent(Panel_LBIEMV_main_photo, &resize);
    }
    page_list->clear();
    IEV_mph->clear();
    page_set.clear();
    // page_set receives the rows list by list, each in row order, and the widget is filled from
    // it. An index in the widget is thus an index in page_set, which the click handler relies on.
    for (int list = video_list; list <= text_list; ++list)
        for (int row = 0; row < row_count(list); ++row)
            page_set.add(list, row);
    page_list->fill_from_list_box(page_set, 0);
    page_list->apply_view_command(view_list_and_pictures);
    // Cleared before the selection, so that an archive with no such rows leaves no old entry
    // behind: row -1 stands for none.
    page_list_number = 0;
    page_row = -1;
    if (page_set.count() > 0)
        page_list->select_entry(0);
    // Called directly so that picture, check box and buttons are set even when there is nothing to
    // select.
    Panel_LBIEMV_main_photoClick();
    Panel4->show();
}

void MainPhotoPage::Panel_LBIEMV_main_photoClick()
{
    const int index = page_list ? page_list->current_index() : -1;
    CheckBox1->setEnabled(index >= 0);
    // get_at writes the list and row into the two members, so this condition also moves the page
    // to the new entry.
    if (index >= 0 && page_set.get_at(index, page_list_number, page_row)) {
        show_item_image(page_list_number, page_row, IEV_mph, fit_whole);
        const int photo = row_main_photo(page_list_number, page_row);
        // An entry without a main photo gives no element here; the check box is then disabled and
        // cleared, since the mark belongs to the photo.
        const VIC2_ELEMENT *element = archive_row(photo_list, photo);
        CheckBox1->setEnabled(element != nullptr);
        CheckBox1->setChecked(element && element->illustration_only != 0);
    } else {
        page_list_number = 0;
        page_row = -1;
        CheckBox1->setEnabled(false);
        CheckBox1->setChecked(false);
    }
    update_main_photo_buttons();
}

void MainPhotoPage::update_main_photo_buttons()
{
    const bool entry = has_entry();
    // Cropping and editing need a main photo already set, choosing one needs only some photo in
    // the archive, and the clipboard needs only an entry.
    const bool main_photo = entry && row_main_photo(page_list_number, page_row) >= 0;
    SpeedButton4->setEnabled(entry && row_count(photo_list) > 0);
    SB_crop_mph->setEnabled(main_photo);
    SB_edit_main_photo->setEnabled(main_photo);
    SB_crop_from_buffer->setEnabled(entry);
    SB_from_video->setEnabled(false); // no frames of videos are taken here
}

void MainPhotoPage::CheckBox1Click()
{
    if (!CheckBox1->isEnabled() || !has_entry())
        return;
    // The mark is stored in the photo's own row, not in the entry, so other entries with the same
    // main photo show it too.
    VIC2_ELEMENT *photo = archive_row(photo_list, row_main_photo(page_list_number, page_row));
    if (!photo)
        return;
    const int wanted = CheckBox1->isChecked() ? 1 : 0;
    if (photo->illustration_only != wanted) {
        photo->illustration_only = wanted;
        mark_archive_changed(); // a changed mark is a change: leaving asks about writing
    }
}

bool MainPhotoPage::SpeedButton4Click()
{
    // Returns true only when a photo was picked and set; cancelling or having no entry gives false
    // and changes nothing in the archive.
    bool chosen = false;
    if (has_entry()) {
        // The set is built afresh on each click, so photos cut since the last time are offered as
        // well.
        all_photos.clear();
        for (int row = 0; row < row_count(photo_list); ++row)
            all_photos.add(photo_list, row);
        int list = 0;
        int photo = -1;
        if (list_edit_windows().pick_row_from_set_at(t_ustanovit_osnovnoe_foto_2, all_photos, 0, list, photo)
            && list == photo_list && row_exists(photo_list, photo)) {
            VIC2_ELEMENT *element = archive_row(photo_list, photo);
            // The small photo is made before the entry is linked and drawn again, so the list can
            // already find it.
            if (element && !QFile::exists(row_small_photo_path(photo_list, photo)))
                write_small_photo_from_view(photo_list, photo, nullptr);
            // The photo becomes both a reference of the entry and its main photo. Then the list is
            // placed on the entry again, and the click handler reloads the picture and the check
            // box.
            current_archive().add_reference(page_list_number, page_row, photo_list, photo);
            set_row_main_photo(page_list_number, page_row, photo);
            page_list->set_current_item(page_list_number, page_row);
            Panel_LBIEMV_main_photoClick();
            chosen = true;
        }
    }
    update_main_photo_buttons();
    return chosen;
}

// Rows count from 0, so the number of photos before the cut is the index of the first one added:
// with 12 photos before, the new one is row 12. If the count is still 12, nothing is marked.
void MainPhotoPage::mark_cut_photo(int photo_rows_before)
{
    VIC2_ELEMENT *cut = archive_row(photo_list, photo_rows_before);
    if (row_count(photo_list) > photo_rows_before && cut) {
        cut->row_kind = -1;
        cut->illustration_only = 1;
    }
}

bool MainPhotoPage::SB_crop_mphClick()
{
    bool made = false;
    if (has_entry()) {
        // Taken before the crop, since afterwards a new row could not be told from an old one.
        const int before = row_count(photo_list);
        made = host.crop_main_photo(page_list_number, page_row, IEV_mph, false);
        if (made) {
            ensure_main_photo_small_photo(page_list_number, page_row, true);
            page_list->set_current_item(page_list_number, page_row);
            // The crop can succeed without adding a photo row; then there is no row to mark, and
            // the change mark and the reload are skipped.
            if (row_count(photo_list) > before) {
                mark_cut_photo(before);
                mark_archive_changed();
                Panel_LBIEMV_main_photoClick();
            }
        }
    }
    update_main_photo_buttons();
    return made;
}

// Reuses the ordinary crop by putting the clipboard picture into the lists page's view and cutting
// from there. Returns true only when a main photo was made.
bool MainPhotoPage::SB_crop_from_bufferClick()
{
    if (!has_entry())
        return false;
    ImageView *view = host.lists_page_view();
    const QImage picture = QGuiApplication::clipboard()->image();
    // Checked before the view is touched, so an empty clipboard leaves its picture in place.
    if (!view || picture.isNull())
        return false;
    view->set_image(picture);
    const int before = row_count(photo_list);
    if (!host.crop_main_photo(page_list_number, page_row, view, true)) {
        update_main_photo_buttons();
        return false;
    }
    mark_cut_photo(before);
    page_list->set_current_item(page_list_number, page_row);
    Panel_LBIEMV_main_photoClick();
    mark_archive_changed();
    // The lists page's view still holds the clipboard picture, so the current row is shown again
    // to replace it.
    host.show_current_row();
    return true;
}

void MainPhotoPage::SB_edit_main_photoClick()
{
    if (page_list && has_entry())
        host.edit_list_items(*page_list);
}

void MainPhotoPage::IEV_mphDblClick()
{
    // An empty view has nothing to enlarge, so the double click is ignored.
    if (!IEV_mph->is_empty())
        shell_windows().show_small_view_bitmap(IEV_mph);
}

// Works on the row of the lists page held in state.window, not on this page's entry, and so needs
// no MainPhotoPage. Returns false, with nothing marked, when the row does not exist or the crop
// was not made.
bool SBL_cut_main_photoClick(ServicePagesState &state, ServicePagesHost &host)
{
    const int list = state.window.lists_page_list;
    const int row = state.window.lists_page_row;
    if (!row_exists(list, row))
        return false;
    const int before = row_count(photo_list);
    if (!host.crop_main_photo(list, row, host.lists_page_view(), false))
        return false;
    // For a row of the title list the cut also becomes the start-up photo. The changed flag is set
    // before save_startup_photo, which gets the same state, and the new photo is shown after that.
    if (list == title_list) {
        host.show_picture_panel(1);
        state.startup_photo_changed = true;
        save_startup_photo(state);
        host.show_startup_photo_view();
    }
    // The same rule as in mark_cut_photo: the old row count is the index of the new row, which is
    // marked only if the list has grown.
    VIC2_ELEMENT *cut = archive_row(photo_list, before);
    if (row_count(photo_list) > before && cut) {
        cut->row_kind = -1;
        cut->illustration_only = 1;
    }
    mark_archive_changed();
    host.show_current_row();
    host.show_picture_panel(0);
    return true;
}
