/*
 * Stands in for the window and the connector that the service pages call. Most window calls only
 * add a line of text to one list, so a test can check both what was asked and in which order.
 * Cropping and attaching go further and add real photo rows to the current archive, so code that
 * runs afterwards finds rows, files and references to work with.
 */
#include "servicepagesfakes.h"

#include <QDir>
#include <QFileInfo>

#include "editing/connecting/batchattach.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "storage/archivepaths.h"

void FakeServicePagesHost::set_file_service_mode(int mode)
{
    calls << QStringLiteral("mode %1").arg(mode);
}
void FakeServicePagesHost::show_service_page(ServicePage page)
{
    calls << QStringLiteral("page %1").arg(int(page));
}
void FakeServicePagesHost::show_list_and_row(int list, int row)
{
    calls << QStringLiteral("list %1 %2").arg(list).arg(row);
}
void FakeServicePagesHost::show_current_row()
{
    calls << QStringLiteral("current row");
}
void FakeServicePagesHost::show_picture_panel(int flag)
{
    calls << QStringLiteral("picture panel %1").arg(flag);
}
void FakeServicePagesHost::show_startup_photo_view()
{
    calls << QStringLiteral("startup view");
}
void FakeServicePagesHost::set_title_main_photo()
{
    calls << QStringLiteral("title main photo");
}
void FakeServicePagesHost::show_row_file(int list, int row)
{
    calls << QStringLiteral("row file %1 %2").arg(list).arg(row);
}
void FakeServicePagesHost::find_missing_small_photos()
{
    calls << QStringLiteral("missing small photos");
}
void FakeServicePagesHost::find_missing_files()
{
    calls << QStringLiteral("missing files");
}
bool FakeServicePagesHost::edit_date(VIC2_DATE &date, bool with_time, int name_mode)
{
    calls << QStringLiteral("edit date %1 %2").arg(int(with_time)).arg(name_mode);
    // An accepted edit sets the time to 3600 seconds, which lets a test see that the caller took
    // the changed date; a refused one leaves the date alone.
    if (date_answer)
        date.time_seconds = 3600;
    return date_answer;
}
bool FakeServicePagesHost::edit_all_dates(int list, int row)
{
    calls << QStringLiteral("all dates %1 %2").arg(list).arg(row);
    return date_answer;
}
bool FakeServicePagesHost::crop_main_photo(int list, int row, ImageView *view, bool from_clipboard)
{
    calls << QStringLiteral("crop %1 %2 %3").arg(list).arg(row).arg(int(from_clipboard));
    // A refused crop is still recorded, but the archive and the disk stay untouched.
    if (!crop_answer)
        return false;
    // The crop dialog writes the cut as a new photo row that becomes the row's main photo.
    VIC2_BASE &archive = current_archive();
    // Taken before add_row, the count is the index the new row will get: with rows 0 to 2 present,
    // photo is 3.
    const int photo = row_count(photo_list);
    // The counter gives each cut of this host its own file, cut1.jpg first. root_dir is joined
    // without a separator, so it must end with a slash.
    const QString path = archive.root_dir + QStringLiteral("photos/cut%1.jpg").arg(++cut_photo_rows);
    QDir().mkpath(QFileInfo(path).path());
    // Without a view, or with an empty one, the cut is 60 × 40; from_clipboard is recorded but
    // does not change the source.
    const QImage picture = view && !view->is_empty() ? view->image() : QImage(60, 40, QImage::Format_RGB888);
    picture.save(path, "JPG");
    archive.add_row(photo_list, QStringLiteral("cut"), photo_list, 0);
    set_file_path(archive, photo_list, photo, path);
    // The new photo is its own main photo; the row is then linked to it before taking it as main
    // photo.
    archive.lists[photo_list].rows[photo].main_photo = photo;
    archive.set_mutual_reference(list, row, photo_list, photo, true);
    set_row_main_photo(list, row, photo);
    return true;
}
void FakeServicePagesHost::edit_list_items(LBIEMV &)
{
    calls << QStringLiteral("graphic editor");
}

bool FakeBatchConnector::attach_source_file_for(const QString &path, const QString &, int &list, int &row)
{
    // A refused path leaves list and row as the caller set them and is not added to attached.
    if (refused.contains(path))
        return false;
    attached << path;
    // Equal to attached.size() only if the batch mark was set at every attach.
    if (batch_attach_running())
        ++attached_while_marked;
    VIC2_BASE &archive = current_archive();
    list = photo_list;
    row = row_count(photo_list);
    // The title is the upper-case name without its last extension, so in/i0.jpg gives I0.
    archive.add_row(photo_list, QFileInfo(path).completeBaseName().toUpper(), photo_list, 0);
    set_file_path(archive, list, row, path);
    return true;
}

bool FakeBatchConnector::choose_rows(const QString &, LIST_BOX &chosen)
{
    if (choose_answer)
        chosen = rows_to_choose;
    return choose_answer;
}

