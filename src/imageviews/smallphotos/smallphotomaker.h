#pragma once

class ImageView;
class QByteArray;
class QImage;

// The small-photo maker: takes a photo row's picture (from a view, or read from its file at a
// reduced scale), resamples it into the 140-pixel box with the connection editor's smoothing and
// writes it as the row's small photo, coded when the row's file is coded.
//
// Only for list 1. With report, failures are told to the user ("Проблемы чтения файла" for an
// unreadable photo, the write error with the row's list and title for a failed write). With
// new_name the row gets a small-photo name that no file has yet. Counts one change on both change
// counters whether or not the write worked (a successful write counts one more); a picture
// without width or height writes and counts nothing. True when written.
// While the Album is open without its access code nothing here writes or counts: its views read
// the pictures themselves.
bool make_small_photo(int list, int row, const ImageView *source, bool report, bool new_name);
bool make_small_photo_from_picture(int list, int row, const QImage *picture, bool report, bool new_name);

// The maker for list 1 without a view, without reports, under a new name.
bool write_small_photo_from_file(int photo_row);
// The maker from a view (or, with none, from the file), with reports, under the row's name.
bool write_small_photo_from_view(int list, int row, const ImageView *view);
// The same; the third argument is not used (callers pass 1).
bool rewrite_small_photo_from_view(int list, int row, int unused, const ImageView *view);
// How the maker ended for a row.
enum class SmallPhotoMade { written, unreadable, not_written };
// The maker over one photo of a run over many files (connecting a folder): from the view, else
// from the file, under the row's name. A failed write is told as write_small_photo_from_view
// tells it; an unreadable photo is left to the run, which tells them all at its end
// (tell_unreadable_photos).
SmallPhotoMade write_small_photo_in_run(int row, const ImageView *view);
// While missing small photos may be made in the background and only for list 1: when the row
// has no small-photo file, its picture is taken (from the view, or read from the file), one
// change is counted on the first counter and the maker writes it without reports.
void ensure_small_photo(int list, int row, const ImageView *view);
// The maker over one photo row from its file, under the row's name (or, with new_name, under a
// newly drawn one): an unreadable photo told when report_unreadable, a failed write always told
// (as write_small_photo_from_view tells it).
SmallPhotoMade write_small_photo_of_row(int row, bool report_unreadable, bool new_name = false);
// The maker's end for a plain photo row whose small photo a worker made from the row's file
// (make_small_photo_work): written under the row's name (or a newly drawn one), counted and a
// failed write told as by write_small_photo_of_row. A null small photo (a picture without width
// or height) writes and counts nothing.
SmallPhotoMade write_made_small_photo(int row, const QImage &small, const QByteArray &content,
                                      bool new_name = false);
