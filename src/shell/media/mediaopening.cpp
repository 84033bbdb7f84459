/*
 * Opens media files with the desktop's associated program. A request for a row is first checked
 * against its player mark and its list, then its path goes to play_media_file, which tests that
 * the file exists before asking the desktop.
 */
#include "shell/media/mediaopening.h"

#include <QFile>
#include <QUrl>

#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "services/shellopen.h"
#include "shell/media/soundplayback.h"
#include "shell/windows/albumwindows.h"
#include "storage/archivepaths.h"
#include "texts/catalogue_texts.h"

int play_media_file(const QString &path, int, int)
{
    // The desktop's opener starts its helper and returns before the file is looked at, so a
    // missing file is told here, plainly, rather than left to fail unseen.
    if (path.isEmpty() || !QFile::exists(path)) {
        if (!album_windows().album_viewer_shown())
            show_message(t_ne_najden_fajl + path);
        return 0;
    }
    // Building the URL from a local path keeps characters such as # part of the file name.
    if (open_url_quietly(QUrl::fromLocalFile(path)))
        return 1;
    if (!album_windows().album_viewer_shown())
        show_message_captioned(t_ne_mogu_zapustit_programmu_po_umolchaniyu + path
                                   + t_standartnym_dlya_vashego_rabochego_stola_sposobom
                                   + t_pozhalujsta_izmenite_nastrojki_vashej_sistemy,
                               t_problemy_pri_zapuske_programmy_po_umolchaniyu);
    return 0;
}

void play_row_media_in_bevel(int, QWidget *, QWidget *, int list, int row)
{
    const VIC2_ELEMENT *element = archive_row(list, row);
    if (!element)
        return;
    // The row's own mark is tested before its list, so a marked photo opens too, and this branch
    // leaves a playing sound alone.
    if (element->external_player != 0) {
        play_media_file(row_file_path(list, row));
        return;
    }
    if (list == video_list || list == sound_list || list == other_file_list) {
        close_media_device();
        play_media_file(row_file_path(list, row));
    }
}
