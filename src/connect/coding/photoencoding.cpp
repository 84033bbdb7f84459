#include "connect/coding/photoencoding.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <cerrno>

#include "connect/coding/accesscodechecks.h"
#include "connect/coding/codedfilenames.h"
#include "connect/coding/writtenfilecheck.h"
#include "imageviews/coded/accesskey.h"
#include "imageviews/coded/codedpicture.h"
#include "imageviews/exif/exifcarry.h"
#include "imageviews/rowpictures.h"
#include "imageviews/picturefiles/wholefile.h"
#include "imageviews/smallphotos/smallphotomaker.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "model/pathnames.h"
#include "model/programsettings.h"
#include "model/secretview.h"
#include "model/waitcursor.h"
#include "storage/archivefiles.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"
#include "storage/filecopy.h"
#include "storage/filedeletion.h"
#include "storage/foldercreation.h"
#include "texts/catalogue_texts.h"

namespace {

constexpr int coded_name_attempts = 100;

// The coded bytes written under a name no file has: a name taken meanwhile by another program
// is never written over, the next one is tried. The name written, or empty.
QString write_coded_file_beside(const QString &source, bool replace_name, const QByteArray &coded)
{
    const QString folder = folder_part_of(clean_path(source));
    for (int attempt = 0; attempt < coded_name_attempts; ++attempt) {
        const QString target = replace_name ? numbered_coded_name_in(folder) : coded_name_beside(source);
        const FileWriteResult written = write_whole_file(target, coded, ExistingFile::kept);
        if (written)
            return target;
        if (written.system_error != EEXIST)
            return {};
    }
    return {};
}

} // namespace

QString write_checked_coded_file(const QImage &picture, const QString &source, bool replace_name,
                                 const AccessKey &key, int compression, const QByteArray &exif)
{
    // A picture too large for the reader would make a coded file the program could never open.
    if (!coded_picture_size_opens(picture.width(), picture.height()))
        return {};
    const QByteArray coded = encode_coded_picture(picture, key, compression, key.salt(), exif);
    if (coded.isEmpty())
        return {};
    const QString target = write_coded_file_beside(source, replace_name, coded);
    // The file read back must hold every byte the encoder gave: a write damaged on its way leaves
    // no coded file. The bytes in memory are compared, not a second decoding of the picture.
    if (target.isEmpty() || !keep_file_if_it_holds(target, coded))
        return {};
    return target;
}

bool confirm_replacing_sources(bool copy_source, bool replace_name, bool &asked)
{
    if (copy_source || asked)
        return true;
    asked = ask_custom(2, t_zamenit_fajly, t_otmena,
                       t_ishodnye_fajly_budut_zameneny_zakodirovannymi + secret_sources_folder()
                           + (replace_name ? t_zakodirovannye_fajly_poluchat_nomera_vmesto_nazvanij : QString()));
    return asked;
}

int write_rows_before_their_old_files_go()
{
    drop_attached_file_index();
    // The save derives the view flags from the display filters again: under the code of this run
    // they are opened first, so that the rows this writing makes secret (the first of the Album,
    // perhaps, whose filter no secret row kept open) stay shown with the others; the secret files
    // the code showed stay shown for the rest of the run.
    if (access_code_entered != 0 && access_code_is_set())
        show_what_the_code_hides();
    const int show_files = program_settings().show_secret_files;
    const int show_references = program_settings().show_secret_references;
    const int written = save_current_archive();
    program_settings().show_secret_files = show_files;
    program_settings().show_secret_references = show_references;
    return written;
}

int coding_compression_level()
{
    return program_settings().coding_compression_level;
}

bool encode_source_row(int row, bool replace_name, bool copy_source, int &report_flag, EncodingRecord &record)
{
    VIC2_ELEMENT *element = archive_row(photo_list, row);
    const AccessKey &key = access_code_key();
    // Only under the Album's own code: a key exists only once the right code was entered.
    if (!element || element->coded != 0 || !key.is_set() || access_code_entered == 0)
        return false;
    const QString source = photo_file_path(row);
    if (source.isEmpty())
        return false;

    CursorWait wait;
    // The picture as the file holds it, upright: what a view on screen shows may be fitted.
    const PictureRead read = read_photo_row_image(row);
    if (!read.ok())
        return false;
    QString sources_folder;
    if (copy_source) {
        sources_folder = secret_sources_folder();
        if (!QFileInfo(sources_folder).isDir()
            && !create_folder_with_message(sources_folder, t_nezakodirovannye_fajly_kopirovatsya_ne_budut,
                                           t_ne_mogu_sozdat_papku_dlya_zapisi_fajlov))
            sources_folder.clear();
    }

    const QString target = write_checked_coded_file(read.image, source, replace_name, key,
                                                    coding_compression_level(), exif_block_of_file(source));
    if (target.isEmpty()) {
        show_message(t_problemy_s_zapisyu_fajla_2 + QStringLiteral("\n\n")
                     + (replace_name ? numbered_coded_name_in(folder_part_of(clean_path(source)))
                                     : coded_name_beside(source)));
        return false;
    }

    count_archive_change(0);
    element->coded = 1;
    if (record.automatic_secret)
        element->secret = 1;
    set_file_path(current_archive(), photo_list, row, target);
    make_small_photo_from_picture(photo_list, row, &read.image, true, false);
    if (!record.coded_rows.contains(row))
        record.coded_rows.append(row);
    // The information file names the coded file before the source goes: an end of the program at
    // any moment leaves the row at a file that exists (a coded file not yet named is only left
    // over beside its source).
    write_rows_before_their_old_files_go();

    bool keep_source = false;
    if (copy_source && !sources_folder.isEmpty()) {
        QString copy;
        if (copy_file_to_new_folder(source, sources_folder, true, copy)) {
            record.copied_sources.append(copy);
        } else {
            show_message(t_ne_mogu_skopirovat_ishodnyj_fajl_v_papku + sources_folder
                         + t_ishodnyj_fajl_bez_kodirovaniya_ne_udalyaetsya);
            keep_source = true;
        }
    }
    if (!keep_source && !delete_file_with_companion(source)) {
        if (report_flag != 0)
            show_message(t_ne_mogu_udalit_ishodnyj_fajl + source);
        report_flag = 0;
    }
    return true;
}
