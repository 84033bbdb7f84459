#include "grapheditor/writing/setitemwriter.h"

#include <QDir>
#include <QFileInfo>

#include "grapheditor/pagestate/graphiceditorhost.h"
#include "grapheditor/pagestate/graphiceditorstate.h"
#include "imageviews/imageview.h"
#include "imageviews/pictureloading.h"
#include "imageviews/picturewriters/imagefiletypes.h"
#include "imageviews/picturewriters/imagewriter.h"
#include "imageviews/picturewriters/picturefilewriting.h"
#include "imageviews/smallphotos/smallphotomaker.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "model/pathnames.h"
#include "model/programsettings.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"
#include "texts/catalogue_texts.h"

namespace {

bool same_path_key(const QString &a, const QString &b)
{
    return QDir::cleanPath(a).toUpper() == QDir::cleanPath(b).toUpper();
}

// The three formats the editor writes by itself: TIFF and PNG by their extensions, JPEG for
// anything else.
QString written_extension(const QString &path)
{
    const QString extension = upper_extension_of(path);
    if (extension == QStringLiteral("TIF"))
        return QStringLiteral("tif");
    if (extension == QStringLiteral("PNG"))
        return QStringLiteral("png");
    return QStringLiteral("jpg");
}

} // namespace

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
    return rename ? folder.filePath(QFileInfo(item.path).fileName()) : item.path;
}

int SetItemWriter::ge_write_view_to_file(QString &path, int index, bool dialog)
{
    if (!state.set.valid(index) || view.is_empty())
        return 0;
    const SCAN_LIST &item = state.set.items[index];
    QString target = dialog ? path_with_extension(path, written_extension(path)) : path;
    // The writer replaces a file only once the new one is complete, and says so when it fails.
    if (!write_image_file(target, dialog, true, 0, 0, &view, item.list, item.row, item.path))
        return 0;
    path = target;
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
            written = save_protected_png(path, &view, program_settings().coding_compression_level, false) ? 1 : 0;
            if (!written)
                show_message(t_problemy_zapisi_fajla + QLatin1Char('\n') + QDir::toNativeSeparators(path));
        }
    } else {
        path = ge_output_file_name(index, rename);
        before = path;
        written = ge_write_view_to_file(path, index, dialog);
    }
    if (!same_path_key(before, path) || coded)
        ++state.change_count;
    if (!written)
        return 0;

    ++state.files_written;
    item.path = path;
    item.changed = 0;
    state.last_file_written = path;
    state.write_folder = as_folder_text(QFileInfo(path).absolutePath());
    if (item.list == photo_list) {
        mark_archive_changed();
        bool renew_small_photo = true;
        const QString own_file = photo_file_path(item.row);
        if (!same_path_key(own_file, path)) {
            renew_small_photo = ask_custom(2, t_zamenit_fajl, t_otmena,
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
    state.remember_current_key();
    host.show_current_label();
    view.set_background(state.own_background);
    return 1;
}

void SetItemWriter::SB_SaveClick()
{
    ge_save_item(true, true);
}
