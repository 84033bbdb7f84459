#pragma once

#include <QString>

#include "model/textlines.h"

class QPlainTextEdit;
struct ImageParams;
struct MakerNoteTags;

// A picture's EXIF data as lines of Russian text for the user: the short form that a new row's
// comment gets, and the long form with the camera's notes that the file windows show.

// Kinds of information: 0 the camera block; 1 the date block and the camera block; 3 the date
// block, the camera block, the camera's notes and the full block; 2 and any other kind above 0
// a single empty line.
constexpr int image_info_camera = 0;
constexpr int image_info_dated = 1;
constexpr int image_info_full = 3;

// Builds the lines into lines (emptied first when clear is set) and returns how many lines it
// holds then; 0 when the picture has no EXIF data (lines untouched) or kind is below 0 (after
// the clear). The program's own scans ("Kelvara") get their six scan lines for every kind.
int image_info_text(const ImageParams &params, VIC2_COMMENT &lines, int clear, int kind);
// Appends the lines of the camera's notes (the published layout of the camera settings and
// shot information); nothing when the notes hold no data.
void image_tags_text(const MakerNoteTags &tags, VIC2_COMMENT &lines);
// The lines into a memo: the memo is emptied when clear is set; on a non-zero result every line
// of lines is appended to it. The result of image_info_text.
int image_info_into_memo(const ImageParams &params, VIC2_COMMENT &lines, int clear, int kind,
                         QPlainTextEdit *memo);
// True when flag is 1 and the picture has EXIF data.
bool view_has_exif(const ImageParams &params, int flag);

// Where show_image_info shows its lines: read-only in the comment editor, which the composition
// root installs. Without one the lines are shown nowhere.
class InfoLinesViewer
{
public:
    virtual ~InfoLinesViewer() = default;
    virtual void show_lines_read_only(const VIC2_COMMENT &lines, const QString &caption) = 0;
};
void install_info_lines_viewer(InfoLinesViewer *viewer);
InfoLinesViewer *installed_info_lines_viewer();

// The lines of a kind shown read-only under "EXIF - информация"; without lines the message
// "EXIF - информация отсутствует".
void show_image_info(const ImageParams &params, int kind);
// show_image_info of kind 1.
void show_exif_info(const ImageParams &params);
