/*
 * Counts the rows and connected files of the current archive and turns the counts into text lines
 * for display. archive_statistics_lines() gets the file counts first, in one walk by
 * count_connected_files(), then goes through the lists in number order and puts the file block in
 * when it reaches the persons' list. An empty string in the result is a blank line between groups.
 */
#include "listedit/listeditor/archivestatistics.h"

#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "texts/catalogue_texts.h"

namespace {

constexpr int last_statistics_list = 20;
constexpr int second_group_list = 13;
constexpr int removable_path_kind = 2;

const QString statistics_indent = QStringLiteral("  ");
const QString statistics_dash = QStringLiteral(" - ");
const QString statistics_gap = QStringLiteral("   ");

// The counts overlap and do not add up to total: three files of location kinds 0, 1 and 2 give
// total 3, outside 2 and removable 1.
struct ConnectedFileCounts
{
    int total = 0;
    int outside = 0;
    int illustration = 0;
    int removable = 0;
};

ConnectedFileCounts count_connected_files()
{
    ConnectedFileCounts counts;
    VIC2_BASE &archive = current_archive();
    for (int list = first_file_list; list <= last_file_list; ++list) {
        const int rows = row_count(list);
        counts.total += rows;
        for (int row = 0; row < rows; ++row) {
            const int kind = row_file_location(list, row);
            if (kind != 0)
                ++counts.outside;
            if (kind == removable_path_kind)
                ++counts.removable;
            if (archive.is_illustration_only(list, row))
                ++counts.illustration;
        }
    }
    return counts;
}

void add_count_line(QStringList &lines, const QString &text, int count)
{
    // A count of zero gives no line at all.
    if (count > 0)
        lines << statistics_indent + text + statistics_dash + QString::number(count);
}

} // namespace

QStringList archive_statistics_lines()
{
    QStringList lines;
    const ConnectedFileCounts files = count_connected_files();
    for (int list = first_file_list; list <= last_statistics_list; ++list) {
        if (list == album_list)
            continue;
        // Handled before the row check below, so the file counts appear even when the persons'
        // list is empty.
        if (list == person_list) {
            add_count_line(lines, t_obschee_kolichestvo_podklyuchennyh_istochnikov, files.total);
            lines << QString();
            add_count_line(lines, t_fajly_za_predelami_papki_alboma, files.outside);
            add_count_line(lines, t_fajly_tolko_dlya_illyustracii, files.illustration);
            add_count_line(lines, t_v_tom_chisle_na_vneshnih_nositelyah, files.removable);
            if (files.total > 0)
                lines << QString();
        }
        const int rows = row_count(list);
        if (rows <= 0)
            continue;
        // Reached only when list 13 has rows; the blank line then starts its group.
        if (list == second_group_list)
            lines << QString();
        lines << statistics_indent + list_name(list) + statistics_gap + QString::number(rows);
    }
    const int albums = current_archive().album_count();
    if (albums > 0) {
        lines << QString();
        lines << statistics_indent + list_name(album_list) + statistics_gap + QString::number(albums);
    }
    return lines;
}
