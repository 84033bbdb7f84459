#include "imageviews/smallphotos/smallphotofiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "imageviews/coded/accesskey.h"
#include "imageviews/coded/codedpicture.h"
#include "imageviews/imageview.h"
#include "imageviews/picturefiles/jpegreader.h"
#include "imageviews/picturefiles/wholefile.h"
#include "imageviews/smallphotos/smallphotoimage.h"
#include "model/accessors.h"
#include "model/messagebox.h"
#include "model/programsettings.h"
#include "storage/filedeletion.h"
#include "storage/foldercreation.h"
#include "storage/infofile.h"
#include "storage/pathtexts.h"
#include "texts/catalogue_texts.h"

namespace {

void offer_to_stop_write_messages()
{
    if (ask_yes_no(t_prekratit_soobscheniya_o_nevozmozhnosti_zapisi))
        program_settings().file_messages_on = false;
}

void tell_write_failed(const QString &path)
{
    if (!program_settings().file_messages_on)
        return;
    show_message(t_ne_mogu_zapisat_fajl_malogo_foto_v_katalog + folder_part_of(path) + QLatin1Char('\n')
                 + t_pozhalujsta_snimite_zaschitu_ot_zapisi);
    offer_to_stop_write_messages();
}

// The small-photo folder, made when it is not there: a new Album has none until its first small
// photo, nor perhaps its library folder, and a folder removed while the program runs comes back
// the same way. A folder that cannot be made is told as such (while file messages are on), not
// as a write-protected one.
bool small_photo_folder_ready(const QString &folder)
{
    if (!small_photo_folder_check && QFileInfo(folder).isDir())
        return true;
    const QString library = QFileInfo(QDir::cleanPath(folder)).path();
    if (!QFileInfo(library).isDir())
        QDir().mkpath(library); // quietly: the small-photo folder's own failure says what went wrong
    bool made = false;
    if (program_settings().file_messages_on) {
        made = create_small_photo_folder(folder);
        if (!made)
            offer_to_stop_write_messages();
    } else {
        made = QDir().mkdir(folder) || QFileInfo(folder).isDir();
    }
    if (made)
        small_photo_folder_check = 0;
    return made;
}

// A small photo is the program's own cache: it is written over, never sent to the trash.
bool write_small_photo_content(const QString &path, const QByteArray &content)
{
    const bool written = bool(write_whole_file(path, content));
    if (written) {
        written_small_photos.append(path);
        count_archive_change(1);
    } else {
        tell_write_failed(path);
    }
    return written;
}

} // namespace

bool load_small_photo_into_view(const QString &path, ImageView *view, bool coded)
{
    if (!view)
        return false;
    view->set_shown(false);
    if (path.isEmpty() || !QFile::exists(path)) {
        view->set_load_error(PictureError::missing);
        return false;
    }
    const PictureRead read
        = coded ? read_coded_picture_file(path, access_code_key()) : read_jpeg_file(path, 0);
    if (!read.ok()) {
        view->clear();
        view->set_load_error(read.error == PictureError::none ? PictureError::unreadable : read.error);
        return false;
    }
    view->set_image(read.image);
    view->set_load_error(PictureError::none);
    view->set_shown(true);
    return view->is_shown();
}

bool write_small_photo_picture(const QImage &small_photo, const QString &path, bool coded)
{
    if (path.isEmpty() || small_photo.isNull())
        return false;
    if (coded && !access_code_is_set())
        return false; // nothing may be written coded without the code; no disk is at fault
    if (!small_photo_folder_ready(folder_part_of(path)))
        return false;
    return write_small_photo_content(path, small_photo_file_content(small_photo, coded, access_code_key()));
}

bool write_plain_small_photo_content(const QByteArray &content, const QString &path)
{
    if (path.isEmpty())
        return false;
    if (!small_photo_folder_ready(folder_part_of(path)))
        return false;
    return write_small_photo_content(path, content);
}

bool write_small_photo_file(const ImageView *view, const QString &path, bool coded)
{
    if (!view || path.isEmpty())
        return false;
    return write_small_photo_picture(view->image(), path, coded);
}

bool write_plain_small_photo_file(const ImageView *view, const QString &path)
{
    return write_small_photo_file(view, path, false);
}
