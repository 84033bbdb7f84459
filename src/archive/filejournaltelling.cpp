/*
 * Turns places, journal lines and kept old entries into the texts the user reads about file work.
 * The functions return strings or lists and leave showing them to the caller; the disk is only
 * looked at, to tell a folder from a file. Places are first reduced to folders the user can
 * recognise, with the program's own part names replaced by the folder that holds them, and repeats
 * dropped. The text builders then join such lists, one entry to a line, with catalogue phrases.
 */
#include "archive/filejournaltelling.h"

#include <QFile>

#include <algorithm>
#include <map>
#include <sys/stat.h>
#include <utility>

#include "archive/filejournalplaces.h"
#include "storage/systemerrors.h"
#include "texts/catalogue_texts.h"

namespace {

// Lines of kept entries told at most; the others are counted.
constexpr qsizetype kept_lines_told = 12;

QByteArray folder_holding_place(const QByteArray &place)
{
    // The minimum of 1 keeps the root: "/a/b" gives "/a", while "/b" gives "/" and not an empty
    // path.
    return place.left(qMax<qsizetype>(place.lastIndexOf('/'), 1));
}

void add_once(QStringList &list, const QString &text)
{
    // The list is searched rather than sorted, so folders stay in the order they were first met.
    if (!text.isEmpty() && !list.contains(text))
        list.append(text);
}

} // namespace

QString folder_the_user_knows(const QByteArray &place)
{
    // Tested before the disk is asked, since a part may itself be a folder and would otherwise be
    // told under its hidden name.
    if (is_program_part_name(place.mid(place.lastIndexOf('/') + 1)))
        return QFile::decodeName(folder_holding_place(place));
    struct stat info;
    // stat follows links, so a link to a folder is told as it stands; a file, or a place that is
    // not there, is told by its folder.
    if (::stat(place.constData(), &info) == 0 && S_ISDIR(info.st_mode))
        return QFile::decodeName(place);
    return QFile::decodeName(folder_holding_place(place));
}

// Goes by the name alone, unlike folder_the_user_knows: a folder that is absent now must still be
// told itself, not as its parent.
QStringList places_the_user_knows(const QStringList &places)
{
    QStringList known;
    for (const QString &place : places) {
        const QByteArray native = QFile::encodeName(place);
        add_once(known, is_program_part_name(native.mid(native.lastIndexOf('/') + 1))
                            ? QFile::decodeName(folder_holding_place(native))
                            : place);
    }
    return known;
}

QStringList journal_work_folders(const JournalText &text, const JournalAlbum &album)
{
    QStringList folders;
    const auto note = [&](const JournalLine &line) {
        switch (line.kind) {
        case JournalLineKind::move:
            add_once(folders, folder_the_user_knows(album.place_of(line.first)));
            add_once(folders, folder_the_user_knows(album.place_of(line.second)));
            break;
        case JournalLineKind::gone:
        case JournalLineKind::part:
            add_once(folders, folder_the_user_knows(album.place_of(line.first)));
            break;
        // Volume, system and mode lines add no folder.
        default:
            break;
        }
    };
    for (const JournalBatchText &batch : text.batches)
        for (const JournalLine &line : batch.lines)
            note(line);
    // Lines kept apart from the batches count too, so their folders are listed after those of the
    // batches.
    for (const JournalLine &line : text.undone)
        note(line);
    return folders;
}

QString journal_failed_text(const QStringList &folders)
{
    QString text = t_zhurnal_raboty_s_fajlami_ne_proshel_proverku;
    // An untrusted journal comes with no folders, and then the text ends without a list.
    if (!folders.isEmpty())
        text += t_proverte_papki_raboty + folders.join(QLatin1Char('\n'));
    return text;
}

QString journal_of_other_place_text(const JournalText &text, const QStringList &outside)
{
    // The album path is told only in the second case; a journal of the earlier form names no
    // album.
    QString told = text.form == JournalForm::earlier
        ? t_zhurnal_prezhnej_versii_programmy
        : t_zhurnal_raboty_s_fajlami_drugogo_alboma + QFile::decodeName(text.album)
            + t_etot_albom_ego_kopiya_ili_perenesen;
    if (!outside.isEmpty())
        told += t_drugaya_chast_raboty_v_papke + outside.join(QLatin1Char('\n')) + t_proverte_drugie_papki;
    return told;
}

QString journal_put_away_text(const QString &told, const QString &aside, const QString &path)
{
    // An empty aside means the journal could not be renamed, so the text gives the path where it
    // still lies.
    return aside.isEmpty() ? told + t_zhurnal_ostalsya_na_meste + path : told + t_zhurnal_otlozhen + aside;
}

QString waiting_refusal_text(const QStringList &places, bool there_now)
{
    const QString list = places_the_user_knows(places).join(QLatin1Char('\n'));
    return there_now ? t_rabota_ne_nachata_papka_na_meste + list + t_prochitajte_albom_snova
                     : t_rabota_ne_nachata_papka_zhdet + list + t_kogda_papka_poyavitsya_rabota_budet_zavershena;
}

QString old_entries_kept_text(const std::vector<OldEntryKept> &kept, bool settled)
{
    // The files by their folder and the reason; a folder only where nothing kept lies in it (a
    // folder that holds a kept file stays for that alone).
    std::map<std::pair<QByteArray, int>, std::vector<QByteArray>> files;
    std::vector<std::pair<QByteArray, int>> folders;
    for (const OldEntryKept &entry : kept) {
        if (entry.folder) {
            // The slash keeps "/a/bc" from counting as lying in "/a/b".
            const QByteArray below = entry.path + '/';
            if (std::none_of(kept.begin(), kept.end(),
                             [&](const OldEntryKept &other) { return other.path.startsWith(below); }))
                folders.emplace_back(entry.path, entry.error);
        } else {
            // The error is part of the key, so files of one folder that failed for two reasons
            // make two lines.
            files[{folder_holding_place(entry.path), entry.error}].push_back(entry.path);
        }
    }
    std::vector<std::pair<QByteArray, QString>> lines; // by path
    for (const auto &[folder, paths] : files) {
        const QString reason = removal_error_reason(folder.second);
        // A lone file is named itself; three files of one folder with the same error become one
        // line with the folder and the number 3.
        if (paths.size() == 1)
            lines.emplace_back(paths.front(),
                               QFile::decodeName(paths.front()) + t_tire_mezhdu_mestom_i_prichinoj + reason);
        else
            lines.emplace_back(folder.first,
                               QFile::decodeName(folder.first) + t_fajlov_v_papke
                                   + QString::number(paths.size()) + t_tire_mezhdu_mestom_i_prichinoj
                                   + reason);
    }
    for (const auto &[folder, error] : folders)
        lines.emplace_back(folder,
                           QFile::decodeName(folder) + t_papka_v_skobkah + t_tire_mezhdu_mestom_i_prichinoj
                               + removal_error_reason(error));
    // Sorting by path puts folder lines among the file lines, which were added in separate passes.
    std::sort(lines.begin(), lines.end());
    QStringList told;
    for (const auto &line : lines) {
        // With 15 lines, 12 are told and a thirteenth entry counts the other 3; with exactly 12
        // the loop ends before this holds.
        if (told.size() == kept_lines_told) {
            told.append(t_i_esche + QString::number(qsizetype(lines.size()) - kept_lines_told));
            break;
        }
        told.append(line.second);
    }
    return (settled ? t_prervannoe_peremeschenie_zaversheno_starye_ne_udaleny
                    : t_papka_peremeschena_starye_ne_udaleny)
        + told.join(QLatin1Char('\n')) + t_udalite_ih_na_starom_meste_sami;
}
