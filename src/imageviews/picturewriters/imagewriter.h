#pragma once

#include <QString>

class ImageView;

// The one writer of pictures shown in image views: the graphic editor, the rotate window, the
// coding window, the list editor's main photos and the viewers' export write through it.

// What the writer keeps for the run.
struct ImageWriterState
{
    int last_chosen_type = -1; // the file type of the last confirmed dialog; -1 none yet
    QString last_export_folder; // the export's folder, ending with '/'; empty until one is used
    QString last_written_file; // the last file written (the graphic editor reads it)
};
ImageWriterState &image_writer_state();

// Pictures may be written in this run: the archive has no access code, or it was entered.
bool image_write_allowed();

// Writes the view's picture to path. Without the write permission: "Не определен код доступа"
// and false. An extension the writer has no format for is told to the user and replaced by
// ".jpg". With show_dialog the save dialog offers the path (and, with overwrite_prompt, asks
// before replacing a file); a cancel gives false. The format and the coding come from the
// final target's extension ("EIM": a coded picture under the run's access code). A read-only
// target is made writable first; the file is replaced only once the new one is complete. A JPEG
// keeps the EXIF data of picture_source, the file the picture came from (for a row, list above
// 0 and row 0 or more, its file when none is named). For a row whose file lies on another
// removable drive, the row's stored file date follows the written file. A failed write shows
// "Проблемы с записью файла" with the path and the reason, and gives false with path unchanged;
// on success path is the file written and the result true. Whatever row the picture came from, a
// file written over a photo row's own file gives that row a small photo made anew from the
// picture (write_picture_file); renewed_row, when given, is that row, else -1. The two integers
// are accepted from the callers and change nothing.
bool write_image_file(QString &path, bool show_dialog, bool overwrite_prompt, int unused_first,
                      int unused_second, ImageView *view, int list, int row,
                      const QString &picture_source = QString(), int *renewed_row = nullptr);
