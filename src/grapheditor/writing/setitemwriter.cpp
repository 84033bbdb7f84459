#include "grapheditor/writing/setitemwriter.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include "grapheditor/pagestate/graphiceditorhost.h"
#include "grapheditor/pagestate/graphiceditorstate.h"
#include "grapheditor/writing/exifmarking.h"
#include "grapheditor/writing/savedialogextension.h"
#include "imageviews/coded/accesskey.h"
#include "imageviews/coded/codedpicture.h"
#include "imageviews/exif/exifread.h"
#include "imageviews/exif/imageparams.h"
#include "imageviews/imageview.h"
#include "imageviews/pictureloading.h"
#include "imageviews/picturewriters/imagefiletypes.h"
#include "imageviews/picturewriters/imagesavedialog.h"
#include "imageviews/picturewriters/imagewriter.h"
#include "imageviews/picturewriters/photofilereplacement.h"
#include "imageviews/picturewriters/picturefilewriting.h"
#include "imageviews/smallphotos/smallphotomaker.h"
#include "model/accessors.h"
#include "model/archivefolders.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "model/pathnames.h"
#include "model/programsettings.h"
#include "model/waitcursor.h"
#include "shell/windows/connectwindows.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"
#include "storage/filecopy.h"
#include "storage/filedeletion.h"
#include "storage/holdablepaths.h"
#include "texts/catalogue_texts.h"

namespace {

// Paths name one file as they stand: names that differ only in case are two files.
bool same_path(const QString &a, const QString &b)
{
    return QDir::cleanPath(a) == QDir::cleanPath(b);
}

bool same_written_file(const QString &a, const QString &b)
{
    return same_path(a, b) || same_file(a, b);
}

// A plain picture replaces a read-only file too, as a file is deleted. The small photo of the
// photo row whose file the target is (-1: none) goes only once the new picture is whole on the
// disk and about to take its name (photofilereplacement.h).
bool write_target(const QString &target, const QByteArray &bytes, int photo_row)
{
    if (!bytes.isEmpty() && QFileInfo::exists(target))
        make_file_writable(false, target);
    return bool(write_photo_file_over(target, bytes, photo_row));
}

// The view's picture enciphered under the access code, as a coded photo's own file holds it.
bool write_coded_target(const QString &target, const ImageView &view, int photo_row)
{
    if (target.isEmpty() || view.is_empty() || !access_code_key().is_set())
        return false;
    CursorWait wait;
    const QByteArray coded = encode_coded_picture(view.image(), access_code_key(),
                                                  program_settings().coding_compression_level,
                                                  access_code_key().salt());
    return bool(write_photo_file_over(target, coded, photo_row));
}

// The item's photo row when the target is its own file; -1 for any other target.
int own_photo_row(const SCAN_LIST &item, const QString &target)
{
    return item.list == photo_list && same_path(target, photo_file_path(item.row)) ? item.row : -1;
}

// The photo row whose own file a write is about to replace: the item's row when it names the
// target, else the row the connected files' index finds for it; -1 for a file no photo row names.
int photo_row_of_target(const SCAN_LIST *item, const QString &target)
{
    if (item && own_photo_row(*item, target) >= 0)
        return item->row;
    return photo_row_of_file(target);
}

// A photo row whose own file was written over with picture: its small photo is made anew from the
// picture, and the lists that show the row hear of the file.
void renew_written_row(int row, const QString &target, const QImage &picture)
{
    if (row < 0)
        return;
    renew_written_photo_row(row, target, picture);
    connect_windows().on_file_written_by_editor(photo_list, row, target);
}

void report_unwritten(const QString &target)
{
    show_message(t_problemy_zapisi_fajla + QLatin1Char('\n') + QDir::toNativeSeparators(target));
}

} // namespace

int ge_dialog_file_type(const QString &path)
{
    const QString extension = upper_extension_of(path);
    if (extension == QStringLiteral("TIF"))
        return image_type_tiff;
    if (extension == QStringLiteral("PNG"))
        return image_type_png;
    return image_type_jpeg;
}

SetItemWriter::SetItemWriter(GraphicEditorState &state, GraphicEditorHost &host, ImageView &scan_view)
    : state(state)
    , host(host)
    , view(scan_view)
{
}

QString SetItemWriter::ge_output_file_name(int index, bool rename)
{
    if (index < 0)
        index = state.set.current;
    if (!state.set.valid(index))
        return {};
    const SCAN_LIST &item = state.set.items[index];
    const QDir folder(state.write_folder);
    if (item.path.isEmpty()) {
        if (state.name_prefix.isEmpty())
            state.name_prefix = QStringLiteral("scan_");
        // Every try uses up a number, so a name is never offered twice in a run.
        QString path;
        do {
            ++state.file_name_counter;
            path = folder.filePath((state.name_prefix + QString::number(state.file_name_counter) + QLatin1Char('.')
                                    + state.name_extension)
                                       .toUpper());
        } while (QFileInfo::exists(path));
        return path;
    }
    if (rename && item.list == photo_list) {
        // An edited photo goes back over the row's own file, in whichever folder it lies: a
        // copy of it in the write folder would be a second file, the row's file left as it was.
        // A row whose folder is gone is written in the write folder.
        const QString own = photo_file_path(item.row);
        if (!own.isEmpty() && QFileInfo(own).absoluteDir().exists())
            return own;
    }
    return rename ? folder.filePath(QFileInfo(item.path).fileName()) : item.path;
}

QByteArray SetItemWriter::item_file_bytes(const QImage &picture, int index, const QString &target) const
{
    const int type = image_file_type_of_path(target);
    if (type != image_type_jpeg)
        return encode_picture(picture, type, upper_extension_of(target));
    const SCAN_LIST &item = state.set.items[index];
    // The EXIF data that counts is the file's being replaced, else the item's own file's.
    const bool replacing = QFileInfo(target).isFile();
    const QString described = replacing ? target : item.path;
    ImageParams params;
    if (!described.isEmpty())
        read_image_params_from_file(params, described);
    JpegMarking marking;
    marking.digit = provenance_digit(item.source_kind, params.EXIF_HasEXIFData);
    marking.dpi = item.dpi;
    marking.keep_exif_of = described;
    marking.thumbnail = state.renew_exif_thumbnail;
    marking.date_time_original = replacing && !params.EXIF_DateTimeOriginal.isEmpty()
                                     ? params.EXIF_DateTimeOriginal
                                     : exif_date_time(QDateTime::currentDateTime());
    return marked_jpeg(picture, state.jpeg_quality, marking);
}

int SetItemWriter::ge_write_view_to_file(QString &path, int index, bool dialog)
{
    if (!state.set.valid(index) || view.is_empty())
        return 0;
    if (!image_write_allowed()) {
        show_message(t_ne_opredelen_kod_dostupa);
        return 0;
    }
    const SCAN_LIST &item = state.set.items[index];
    QString target = path;
    if (dialog) {
        const int type = ge_dialog_file_type(path);
        ImageSaveChoice choice;
        if (!run_image_save_dialog(t_zapis_fajla_izobrazheniya_na_disk, save_dialog_proposal(path, type), type, true,
                                   choice))
            return 0;
        target = choice.path;
        if (image_file_type_of_path(target) == image_type_unsupported)
            target = path_with_extension(target, QStringLiteral("jpg"));
    }
    const QByteArray bytes = item_file_bytes(view.image(), index, target);
    // The dialog may name any photo row's file, not only the item's own.
    const int written_row = photo_row_of_target(&item, target);
    if (!write_target(target, bytes, written_row)) {
        report_unwritten(target);
        view.set_background(state.own_background);
        return 0;
    }
    // The item's own row gets its small photo once its link is settled (ge_save_item).
    if (written_row >= 0 && item.list == photo_list && item.row == written_row)
        keep_written_file_date(written_row, target);
    else
        renew_written_row(written_row, target, view.image());
    path = target;
    image_writer_state().last_written_file = target;
    view.set_background(state.own_background);
    return 1;
}

int SetItemWriter::ge_save_item(bool dialog, bool rename)
{
    if (!state.set.valid(state.set.current))
        return 0;
    const int index = state.set.current;
    state.remember_current_key();
    SCAN_LIST &item = state.set.items[index];
    const bool coded = item.list == photo_list && photo_is_secret(item.row);
    QString path;
    QString before;
    int written = 0;
    if (coded) {
        // A coded photo goes back to its own file only, enciphered: never to a plain file.
        path = item.path;
        if (!QFileInfo::exists(path)
            || ask_yes_no(t_fajl_7 + QFileInfo(path).fileName() + t_suschestvuet + t_zamenit_fajl + QStringLiteral(" ?"))) {
            written = write_coded_target(path, view, own_photo_row(item, path)) ? 1 : 0;
            if (!written)
                report_unwritten(path);
        }
    } else {
        path = ge_output_file_name(index, rename);
        before = path;
        written = ge_write_view_to_file(path, index, dialog);
    }
    if (!same_path(before, path) || coded)
        ++state.change_count;
    if (!written)
        return 0;

    ++state.files_written;
    item.path = path;
    item.changed = 0;
    state.last_file_written = path;
    state.write_folder = as_folder_text(QFileInfo(path).absolutePath());
    const int list = item.list;
    const int row = item.list == photo_list ? item.row : -1;
    if (item.list == photo_list) {
        mark_archive_changed();
        bool renew_small_photo = true;
        const QString own_file = photo_file_path(item.row);
        // Only a row that names the file written gets its small photo from the picture.
        // A row is never pointed at a file whose path the information file cannot hold.
        if (!same_written_file(own_file, path)) {
            renew_small_photo = path_holdable_or_told(path)
                && ask_custom(2, t_zamenit_fajl, t_otmena,
                              t_izobrazhenie + QStringLiteral("\n[") + row_title(photo_list, item.row)
                                  + QStringLiteral("]\n") + QDir::toNativeSeparators(own_file)
                                  + t_zapisano_s_drugim_imenem_zamenit_v_albome_ssylku);
            if (renew_small_photo) {
                set_file_path(current_archive(), photo_list, item.row, path);
                drop_attached_file_index();
                ++state.change_count;
            }
        }
        if (renew_small_photo)
            rewrite_small_photo_from_view(photo_list, item.row, 1, &view);
    }
    connect_windows().on_file_written_by_editor(list, row, path);
    host.show_written_file(path);
    state.remember_current_key();
    // A picture written from the edit page stays there to be edited further.
    if (state.delete_written_items && state.current_page != ge_page_edit) {
        state.view_key.clear();
        state.view_shows_key = false;
        host.remove_written_item();
    } else {
        host.show_current_label();
    }
    view.set_background(state.own_background);
    return 1;
}

void SetItemWriter::SB_SaveClick()
{
    ge_save_item(true, true);
}

void SetItemWriter::SpeedButton11Click()
{
    // The names are taken first: new pictures use up their numbers here already.
    bool asked = false;
    for (int i = 0; i < state.set.count() && !asked; ++i) {
        const QString path = ge_output_file_name(i, false);
        if (path.isEmpty() || !QFileInfo::exists(path))
            continue;
        asked = true;
        if (ask_custom(2, t_prekratit_zapis, t_zamenyat_fajly,
                       t_sredi_zapisyvaemyh_fajlov_imeyutsya_uzhe_suschestvuyuschie + QFileInfo(path).fileName()
                           + t_perezapisyvat_fajly)) {
            host.ge_select_item(i);
            return;
        }
    }
    const bool leaving = state.delete_written_items;
    const int items = state.set.count();
    // Written items leave the set when so chosen; one that failed stays, and the next is written.
    int next = 0;
    for (int j = 0; j < items; ++j) {
        QApplication::processEvents();
        const int index = leaving ? next : j;
        if (!state.set.valid(index))
            break;
        host.ge_select_item(index);
        const int before = state.set.count();
        const int written = ge_save_item(false, false);
        if (!leaving || !written || state.set.count() == before)
            ++next;
    }
    if (leaving)
        host.switch_to_page(0);
    host.ge_update_page_buttons();
    host.ge_update_scan_buttons();
}

int SetItemWriter::save_view_with_dialog(const QString &path, const QImage &picture, int file_type)
{
    if (state.dialog_file_name.isEmpty())
        state.dialog_file_name = QDir::cleanPath(archive_folders().album_folder + QStringLiteral("/pic.jpg"));
    if (file_type > 0)
        state.dialog_file_type = file_type;
    if (!path.isEmpty())
        state.dialog_file_name = path;
    if (picture.isNull())
        return 0;
    if (!image_write_allowed()) {
        show_message(t_ne_opredelen_kod_dostupa);
        return 0;
    }
    ImageSaveChoice choice;
    if (!run_image_save_dialog(t_zapis_fajla_izobrazheniya_na_disk,
                               save_dialog_proposal(state.dialog_file_name, state.dialog_file_type),
                               state.dialog_file_type, true, choice))
        return 0;
    QString target = choice.path;
    if (image_file_type_of_path(target) == image_type_unsupported)
        target = path_with_extension(target, QStringLiteral("jpg"));
    state.dialog_file_type = image_file_type_of_path(target);
    state.dialog_file_name = target;
    QByteArray bytes;
    if (state.dialog_file_type == image_type_jpeg) {
        JpegMarking marking;
        marking.digit = -1;
        marking.date_time_original = exif_date_time(QDateTime::currentDateTime());
        bytes = marked_jpeg(picture, state.jpeg_quality, marking);
    } else {
        bytes = encode_picture(picture, state.dialog_file_type, upper_extension_of(target));
    }
    // A picture written over a photo row's own file is that row's picture from now on.
    const int written_row = photo_row_of_target(nullptr, target);
    if (!write_target(target, bytes, written_row)) {
        report_unwritten(target);
        return 0;
    }
    renew_written_row(written_row, target, picture);
    image_writer_state().last_written_file = target;
    return 1;
}
