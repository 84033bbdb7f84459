/*
 * EXIF fields become text lines, which then go into a caller's list, a memo or the installed
 * viewer. All routes pass through image_info_text, which picks the blocks by kind; the memo and
 * viewer functions only deliver its result and treat a count of 0 as nothing to show. The viewer
 * pointer is shared by the whole file and has to be installed before show_image_info can display
 * lines.
 */
#include "imageviews/exif/imageinfotext.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

#include "imageviews/exif/exifinfolines.h"
#include "imageviews/exif/imageparams.h"
#include "model/inexactdate.h"
#include "model/messagebox.h"
#include "model/textutils.h"
#include "texts/catalogue_texts.h"

namespace {

// Not owned: nothing here deletes it, so the installer must keep the viewer alive or install
// nullptr before destroying it.
InfoLinesViewer *info_viewer = nullptr;

const QString own_software = QStringLiteral("Kelvara");

// The six lines of a picture the program's own scanning editor wrote.
void add_scan_lines(const ImageParams &params, VIC2_COMMENT &lines)
{
    lines.add_line(t_izobrazhenie_iz_redaktora_skanirovaniya);
    // The copyright field's first digit tells how the picture came to the editor.
    QString label;
    // With "1" or "2" in front the date is labelled as the creation date, with any other text as
    // the date the editor received the picture; an empty field leaves the date without a label.
    if (params.EXIF_Copyright.startsWith(QLatin1Char('1'))
        || params.EXIF_Copyright.startsWith(QLatin1Char('2')))
        label = t_data_sozdaniya_izobrazheniya;
    else if (!params.EXIF_Copyright.isEmpty())
        label = t_data_polucheniya_izobrazheniya_redaktorom;
    lines.add_line(label + params.EXIF_DateTimeOriginal);
    lines.add_line(QString());
    lines.add_line(t_w_ravno + QString::number(params.EXIF_ExifImageWidth));
    lines.add_line(t_h_ravno + QString::number(params.EXIF_ExifImageHeight));
    lines.add_line(real_number_text(params.EXIF_XResolution) + t_dpi);
}

void add_date_lines(const ImageParams &params, VIC2_COMMENT &lines)
{
    lines.add_line(QString());
    QString time_text;
    // The parser also hands back the time through time_text, which is not used here; the original
    // text in brackets shows the time instead.
    const VIC2_DATE date = parse_date_text(params.EXIF_DateTimeOriginal, time_text);
    if (date_is_undefined(date))
        lines.add_line(t_oshibochnaya_data_v_exif);
    else
        lines.add_line(t_data_semki + QStringLiteral(": ") + date_display_text(date) + QStringLiteral(" (")
                       + params.EXIF_DateTimeOriginal + QLatin1Char(')'));
}

void add_camera_lines(const ImageParams &params, VIC2_COMMENT &lines)
{
    if (!is_blank_text(params.EXIF_Model))
        lines.add_line(t_model_kamery + QStringLiteral("  ") + params.EXIF_Model);
    if (!is_all_spaces(params.EXIF_UserComment))
        lines.add_line(t_polzovatelskij_kommentarij + params.EXIF_UserComment);
    if (!is_blank_text(params.EXIF_RelatedSoundFile))
        lines.add_line(t_fajl_zvukovogo_soprovozhdeniya + params.EXIF_RelatedSoundFile);
}

} // namespace

int image_info_text(const ImageParams &params, VIC2_COMMENT &lines, int clear, int kind)
{
    // This test stands before the clear, so a picture without EXIF data leaves the caller's
    // earlier lines in place even when clear is set.
    if (!params.EXIF_HasEXIFData)
        return 0;
    if (clear)
        lines.clear();
    if (kind < 0)
        return 0;
    // Own scans return here, before kind is looked at, so they get neither camera lines nor notes.
    if (params.EXIF_Software.trimmed() == own_software) {
        add_scan_lines(params, lines);
        return lines.line_count();
    }
    if (kind == image_info_dated || kind == image_info_full)
        add_date_lines(params, lines);
    // This empty line separates the date block from the camera block in kinds 1 and 3, and is the
    // whole output for kind 2.
    if (kind != image_info_camera)
        lines.add_line(QString());
    if (kind == image_info_camera || kind == image_info_dated || kind == image_info_full)
        add_camera_lines(params, lines);
    if (kind == image_info_full) {
        image_tags_text(params.EXIF_MakerNote, lines);
        add_full_exif_lines(params, lines);
    }
    // Without clear the count includes lines that were there before, so it is not the number added
    // by this call.
    return lines.line_count();
}

int image_info_into_memo(const ImageParams &params, VIC2_COMMENT &lines, int clear, int kind,
                         QPlainTextEdit *memo)
{
    if (memo && clear)
        memo->clear();
    const int count = image_info_text(params, lines, clear, kind);
    // A count of 0 can go with a list that still holds old lines, as when there is no EXIF data,
    // so the count decides and not the list.
    if (memo && count != 0) {
        // Every line goes in, the empty ones too: appending to an empty memo would drop them.
        QTextCursor cursor(memo->document());
        cursor.movePosition(QTextCursor::End);
        // An empty document already has one block. The first line must go into it, or the memo
        // would start with a blank line.
        bool first_block_free = memo->document()->isEmpty();
        for (const QString &line : lines.lines) {
            if (!first_block_free)
                cursor.insertBlock();
            first_block_free = false;
            cursor.insertText(line);
        }
    }
    return count;
}

bool view_has_exif(const ImageParams &params, int flag)
{
    return flag == 1 && params.EXIF_HasEXIFData;
}

void install_info_lines_viewer(InfoLinesViewer *viewer)
{
    info_viewer = viewer;
}

InfoLinesViewer *installed_info_lines_viewer()
{
    return info_viewer;
}

void show_image_info(const ImageParams &params, int kind)
{
    VIC2_COMMENT lines;
    // A list that stays empty, such as kind 0 with all three camera fields blank, ends in the same
    // message as a picture without EXIF data.
    if (image_info_text(params, lines, 1, kind) == 0) {
        show_message(t_exif_informaciya_otsutstvuet);
        return;
    }
    if (info_viewer)
        info_viewer->show_lines_read_only(lines, t_exif_informaciya);
}

void show_exif_info(const ImageParams &params)
{
    show_image_info(params, image_info_dated);
}
