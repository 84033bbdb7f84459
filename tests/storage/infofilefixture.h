#pragma once

// Shared by the tests of the information file, the backups and the start folder: an archive
// with every kind of content, a field-by-field comparison that names what differs, a message
// window that records and answers, and the fixture Album. Header-only, so that it joins only
// the tests that include it.

#include <QDir>
#include <QFile>
#include <QStringList>

#include <functional>
#include <optional>

#include "fakeuserinterface.h"
#include "fixturealbum.h"
#include "model/albumkind.h"
#include "model/archiverecords.h"
#include "model/currentarchive.h"
#include "model/kinship.h"
#include "storage/archivestream.h"

namespace infofile_fixture {

// ---------------------------------------------------------------- messages

using ShownMessage = FakeUserInterface::Message;

// The message window of these tests: it records every message and answers the questions in turn
// from queued_answers(); true (the first button) once they run out. Installed by record_messages.
inline std::optional<FakeUserInterface> &recording_interface()
{
    static std::optional<FakeUserInterface> ui;
    return ui;
}

inline void record_messages()
{
    recording_interface().reset();
    recording_interface().emplace();
}

inline QList<ShownMessage> &shown_messages()
{
    return recording_interface()->messages;
}

inline QList<bool> &queued_answers()
{
    return recording_interface()->message_answers;
}

inline QStringList message_texts()
{
    return recording_interface()->message_texts();
}

// ---------------------------------------------------------------- files

inline QByteArray file_bytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool put_file(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    return f.write(bytes) == bytes.size() && f.flush(); // flushed here: a full disk shows at once
}

// A stream as the codec stores it: the content, the trailer, the byte substitution.
inline QByteArray stored_form(const QByteArray &content, bool with_trailer = true)
{
    QByteArray bytes = content;
    if (with_trailer)
        bytes += stream_trailer;
    substitute_bytes(bytes, 0, 0, 0);
    return bytes;
}

// The content of a stored file: substitution undone, trailer kept.
inline QByteArray plain_form(const QString &path)
{
    QByteArray bytes = file_bytes(path);
    substitute_bytes(bytes, 0, 0, 1);
    return bytes;
}

// The temporary Album (folders only: no archive is touched).
using fixture::FixtureAlbum;

// ---------------------------------------------------------------- streams built by hand

// A whole information file of a given version written item by item, as the layout describes
// it; the parts a test is about are given as functions that write them. The content is plain
// (no trailer, no substitution): stored_form makes a file of it.
struct HandBuiltFile
{
    int version = 350;
    int stored_lists = 21;
    std::vector<int> header_numbers{1, 1};
    QStringList header_texts{QString(), QString(), QString()};
    QString name = QStringLiteral("Тест");
    std::function<void(int slot)> list; // default: an empty list
    std::function<void()> albums; // default: no album
    std::function<void()> relations; // default: an empty matrix
    std::vector<int> settings{0, 0, 0, 0, 0, 0, 0};
    QByteArray tail; // bytes between the settings and the trailer
};

inline void write_empty_list(int version)
{
    write_number(0);
    if (version >= 300)
        write_text(QString());
}

// A person row as a version-321 or later file holds it (every item present from 301 on is "0"
// here, so the same bytes serve both layouts); the address in the form the version reads; the
// reference list of linked_slot holds the linked rows, the others are empty.
inline void write_person_row(int r, int version, int stored, const QStringList &address = {},
                             int linked_slot = -1, const std::vector<int> &linked = {})
{
    write_number(-1);
    write_number(0);
    write_text(QStringLiteral("Человек %1").arg(r));
    for (int t = 0; t < 3; ++t)
        write_text(QString());
    write_number(10);
    write_number(0);
    write_number(0);
    write_number(0);
    write_number(0);
    write_number(0);
    write_number(0);
    write_number(0); // first date
    write_number(0);
    write_number(0); // second date
    write_number(0);
    write_number(0); // further dates
    write_int_list(std::vector<int>());
    write_text_list(QStringList());
    if (address.isEmpty()) {
        write_number(0);
    } else if (version >= 301) {
        write_number(int(address.size()));
        write_text_list(address);
    } else {
        // The old form: a count, 14 fill lines, then the further lines.
        write_number(1);
        for (int i = 0; i < 14; ++i)
            write_text(address.value(i));
        write_text_list(address.mid(14));
    }
    for (int k = 0; k < stored; ++k)
        write_int_list(k == linked_slot ? linked : std::vector<int>());
}

// A list of n person rows titled "Люди", each row written by write_row.
inline void write_person_list(int n, const std::function<void(int row)> &write_row)
{
    write_number(1);
    write_text(QStringLiteral("Люди"));
    write_number(0);
    write_number(0);
    write_number(n);
    for (int r = 0; r < n; ++r)
        write_row(r);
    write_number(0);
}

inline void write_plain_date(int day, int month, int year)
{
    write_number(year);
    write_number(0); // precision
    write_number(day);
    write_number(month);
    write_number(0); // old style
    write_number(0); // qualifier
    write_number(0); // to point: no year,
    write_number(0); //   precision
    write_number(0); // range
    write_number(-1); // no time
    write_number(0);
    write_text(QString());
}

inline QByteArray build_stream(const HandBuiltFile &f)
{
    clear_output_stream();
    write_number(f.stored_lists);
    write_number(0);
    write_number(f.version);
    write_number(0);
    write_number(0);
    if (f.version >= 350) {
        write_int_list(f.header_numbers);
        write_text_list(f.header_texts);
        for (int i = 0; i < 3; ++i)
            write_text_list(QStringList());
    } else {
        for (int i = 0; i < f.stored_lists; ++i)
            write_number(0);
        write_text_list(QStringList{QStringLiteral("старый комментарий")});
    }
    write_number(0);
    write_text(f.name);
    write_text(QStringLiteral("C:/старый/путь.klv"));
    write_number(0);
    write_number(1);
    for (int slot = 0; slot < f.stored_lists; ++slot) {
        if (f.list)
            f.list(slot);
        else
            write_empty_list(f.version);
        write_text(QStringLiteral("placeholder.sph"));
    }
    if (f.albums)
        f.albums();
    else
        write_number(0);
    if (f.relations)
        f.relations();
    else
        write_number(0);
    const int group = f.version >= 314 ? 9 : 10;
    for (int g = 0; g < 3; ++g)
        for (int i = 0; i < group; ++i)
            write_text(QStringLiteral("t%1.%2").arg(g).arg(i));
    for (int i = 0; i < 7; ++i)
        write_text(QStringLiteral("s%1").arg(i));
    write_plain_date(5, 3, 2000);
    write_number(-1); // option a
    write_number(1); // option b
    write_number(0); // option c
    for (int slot = 0; slot < 21; ++slot)
        write_number(0);
    write_int_list(f.settings);
    QByteArray content = output_stream + f.tail;
    clear_output_stream();
    return content;
}

// ---------------------------------------------------------------- comparison

#define KELVARA_DIFF(field)                                                                                  \
    if (!(a.field == b.field))                                                                               \
        out << (where + QStringLiteral(#field));

inline void diff_date(const QString &where, const VIC2_DATE &a, const VIC2_DATE &b, QStringList &out)
{
    if (a == b)
        return;
    KELVARA_DIFF(from)
    KELVARA_DIFF(to)
    KELVARA_DIFF(is_range)
    KELVARA_DIFF(reserved)
    KELVARA_DIFF(time_seconds)
    KELVARA_DIFF(name)
}

inline void diff_row(const QString &where, const VIC2_ELEMENT &a, const VIC2_ELEMENT &b, QStringList &out)
{
    if (a == b)
        return;
    KELVARA_DIFF(references)
    KELVARA_DIFF(group_refs)
    KELVARA_DIFF(spare_group_refs)
    KELVARA_DIFF(file_path)
    KELVARA_DIFF(small_photo_name)
    KELVARA_DIFF(reserved_text)
    KELVARA_DIFF(main_photo)
    KELVARA_DIFF(path_kind)
    KELVARA_DIFF(coded)
    diff_date(where + QStringLiteral("first_date."), a.first_date, b.first_date, out);
    diff_date(where + QStringLiteral("second_date."), a.second_date, b.second_date, out);
    KELVARA_DIFF(dates)
    KELVARA_DIFF(pages)
    KELVARA_DIFF(title)
    KELVARA_DIFF(group_ref_marker)
    KELVARA_DIFF(row_kind)
    KELVARA_DIFF(illustration_only)
    KELVARA_DIFF(document_copy)
    KELVARA_DIFF(status)
    KELVARA_DIFF(secret)
    KELVARA_DIFF(status_passes)
    KELVARA_DIFF(shown)
    KELVARA_DIFF(secret_passes)
    KELVARA_DIFF(not_illustration)
    KELVARA_DIFF(has_map_points)
    KELVARA_DIFF(external_player)
    KELVARA_DIFF(map_points)
    KELVARA_DIFF(comment)
    KELVARA_DIFF(address)
}

inline void diff_list(const QString &where, const VIC2_OBJECT &a, const VIC2_OBJECT &b, QStringList &out)
{
    if (a == b)
        return;
    KELVARA_DIFF(has_rows)
    KELVARA_DIFF(name)
    KELVARA_DIFF(first_date_name)
    KELVARA_DIFF(second_date_name)
    KELVARA_DIFF(reserved_values)
    KELVARA_DIFF(is_empty)
    KELVARA_DIFF(current_row)
    KELVARA_DIFF(visible_rows)
    KELVARA_DIFF(cached_row_count)
    if (a.rows.size() != b.rows.size()) {
        out << where + QStringLiteral("rows.size");
        return;
    }
    for (qsizetype r = 0; r < a.rows.size(); ++r)
        diff_row(where + QStringLiteral("row%1.").arg(r), a.rows[r], b.rows[r], out);
}

// The names of the fields in which two archives differ; empty when they are equal.
inline QStringList archive_differences(const VIC2_BASE &a, const VIC2_BASE &b)
{
    QStringList out;
    const QString where;
    KELVARA_DIFF(name)
    KELVARA_DIFF(info_file_path)
    KELVARA_DIFF(small_photo_dir)
    KELVARA_DIFF(standard_dir)
    KELVARA_DIFF(reserved_text)
    KELVARA_DIFF(document_copy_label)
    KELVARA_DIFF(documents_label)
    KELVARA_DIFF(album_kind)
    KELVARA_DIFF(root_dir)
    KELVARA_DIFF(root_parent_dir)
    KELVARA_DIFF(root_drive)
    KELVARA_DIFF(root_length)
    KELVARA_DIFF(version)
    KELVARA_DIFF(archive_program_kind)
    KELVARA_DIFF(access_check_a)
    KELVARA_DIFF(access_check_b)
    KELVARA_DIFF(access_salt)
    KELVARA_DIFF(reserved_numbers)
    KELVARA_DIFF(start_list)
    KELVARA_DIFF(reserved_flag)
    KELVARA_DIFF(secret_row_groups)
    KELVARA_DIFF(secret_file_rows)
    KELVARA_DIFF(secret_subject_rows)
    KELVARA_DIFF(optional_file_rows)
    KELVARA_DIFF(optional_subject_rows)
    KELVARA_DIFF(special_file_rows)
    KELVARA_DIFF(special_subject_rows)
    KELVARA_DIFF(stored_list_count)
    KELVARA_DIFF(media_row_count)
    KELVARA_DIFF(extra_setting)
    KELVARA_DIFF(last_small_photo_number)
    KELVARA_DIFF(comments)
    KELVARA_DIFF(option_a)
    KELVARA_DIFF(option_b)
    KELVARA_DIFF(option_c)
    KELVARA_DIFF(option_d)
    KELVARA_DIFF(secret_option)
    KELVARA_DIFF(current_list)
    KELVARA_DIFF(change_count)
    KELVARA_DIFF(small_photo_change_count)
    KELVARA_DIFF(settings)
    KELVARA_DIFF(reserved_texts)
    KELVARA_DIFF(placeholder_names)
    KELVARA_DIFF(albums)
    KELVARA_DIFF(relations)
    KELVARA_DIFF(folders)
    diff_date(QStringLiteral("scratch_date."), a.scratch_date, b.scratch_date, out);
    if (a.lists.size() != b.lists.size()) {
        out << QStringLiteral("lists.size");
        return out;
    }
    for (qsizetype l = 0; l < a.lists.size(); ++l)
        diff_list(QStringLiteral("list%1.").arg(l), a.lists[l], b.lists[l], out);
    return out;
}

#undef KELVARA_DIFF

// ---------------------------------------------------------------- an archive with everything

inline VIC2_DATE make_date(int day, int month, int year, int precision, int qualifier)
{
    VIC2_DATE date;
    date.from.day = day;
    date.from.month = month;
    date.from.year = year;
    date.from.precision = precision;
    date.from.qualifier = qualifier;
    return date;
}

inline VIC2_ELEMENT &add_plain_row(VIC2_BASE &archive, int list, const QString &title)
{
    archive.add_row(list, title, list == 7 ? 0 : list, 1);
    return archive.lists[list].rows.last();
}

// Every list slot holds rows (slot 0 too, which is never stored); references run both ways;
// dates of every precision, qualifier and period, ranges, times, names and dates without a
// year; comments, addresses, map points, group references, a multi-page photo, folders,
// albums with pages, texts and sources, the kinship matrix, header texts and settings.
inline void build_full_archive(VIC2_BASE &archive, const QString &root)
{
    archive.clear(0);
    archive.root_dir = root;
    archive.name = QStringLiteral("Выпуск 1987 года");
    archive.reserved_text = QStringLiteral("резерв");
    archive.document_copy_label = QStringLiteral("Копия");
    archive.documents_label = QStringLiteral("Документы и работы");
    archive.access_check_a = 12345;
    archive.access_check_b = -678;
    archive.access_salt = QByteArray::fromHex("00112233445566778899aabbccddeeff");
    archive.start_list = 8;
    archive.current_list = 8;
    archive.option_a = 4;
    archive.option_d = 1;
    archive.secret_option = 0;
    archive.extra_setting = 17;
    archive.reserved_numbers = {55, -66};
    archive.last_small_photo_number = 41;
    archive.comments[0].add_line(QStringLiteral("Комментарий к Альбому"));
    archive.comments[0].add_line(QString());
    archive.comments[1].add_line(QStringLiteral("второй"));
    archive.comments[2].add_line(QStringLiteral("третий; \"кавычки\" и ё"));
    for (int g = 0; g < 3; ++g)
        for (int i = 0; i < 9; ++i)
            archive.reserved_texts.groups_of_nine[g][i] = QStringLiteral("r%1.%2").arg(g).arg(i);
    for (int i = 0; i < 7; ++i)
        archive.reserved_texts.group_of_seven[i] = QStringLiteral("s%1").arg(i);
    archive.scratch_date = make_date(14, 7, 1999, date_precision_day, date_qualifier_none);

    // Rows in every slot.
    for (int list = 1; list < list_count; ++list) {
        if (list == 6)
            continue; // album rows come from the albums
        for (int r = 0; r < (list == 1 ? 4 : 2); ++r)
            add_plain_row(archive, list, QStringLiteral("Строка %1.%2").arg(list).arg(r));
    }
    // Slot 0 holds a row too; it never reaches the file.
    VIC2_ELEMENT reserved_row;
    reserved_row.title = QStringLiteral("никогда не записывается");
    archive.lists[0].rows.append(reserved_row);
    archive.lists[0].row_count();
    archive.lists[0].name = QStringLiteral("_резерв");
    archive.lists[0].has_rows = 1;
    archive.lists[0].is_empty = 0;
    archive.lists[9].reserved_values = {3, 4};

    // Files of the source lists.
    for (int list = 1; list <= 5; ++list)
        for (int r = 0; r < archive.lists[list].rows.size(); ++r) {
            VIC2_ELEMENT &row = archive.lists[list].rows[r];
            row.file_path = QStringLiteral("Фото/%1/файл %2.jpg").arg(list).arg(r);
            row.path_kind = r % 2 == 0 ? path_kind_in_album : path_kind_absolute;
            if (row.path_kind == path_kind_absolute)
                row.file_path = QStringLiteral("/media/диск/%1_%2.jpg").arg(list).arg(r);
        }
    VIC2_ELEMENT &photo0 = archive.lists[1].rows[0];
    photo0.small_photo_name = QStringLiteral("7.SPH");
    photo0.coded = 1;
    photo0.secret = 1;
    photo0.reserved_text = QStringLiteral("row reserve");
    archive.lists[1].rows[1].small_photo_name = QStringLiteral("12.SPH");
    archive.lists[1].rows[1].document_copy = 1;
    archive.lists[1].rows[2].illustration_only = 1;
    archive.lists[1].rows[2].status = row_status_optional;
    archive.lists[2].rows[0].external_player = 1;
    archive.lists[3].rows[1].status = row_status_special; // comes back as optional
    archive.lists[8].rows[0].status = row_status_special;
    archive.lists[8].rows[1].secret = 1;
    archive.lists[7].rows[0].row_kind = 1;
    archive.lists[7].rows[1].row_kind = 2;

    // Mutual references between photos and subjects, and a multi-page photo.
    for (int list = 2; list < list_count; ++list) {
        if (list == 6)
            continue;
        for (int r = 0; r < archive.lists[list].rows.size(); ++r) {
            archive.set_mutual_reference(1, r % 4, list, r, true);
            archive.set_mutual_reference(1, (r + 1) % 4, list, r, true);
        }
    }
    archive.set_mutual_reference(7, 0, 7, 1, true);
    archive.set_mutual_reference(8, 0, 10, 1, true);
    archive.set_mutual_reference(1, 3, 1, 1, true);
    archive.set_mutual_reference(1, 3, 1, 2, true);
    archive.lists[1].rows[3].pages = {2, 0};

    // Dates of every kind.
    int n = 0;
    for (int list = 1; list < list_count; ++list) {
        if (list == 6)
            continue;
        for (VIC2_ELEMENT &row : archive.lists[list].rows) {
            const int precision = n % 6;
            const int qualifier = n % 8;
            const int month = 1 + n % date_last_period_code;
            row.first_date = make_date(1 + n % 28, month, 1900 + n, precision, qualifier);
            row.first_date.time_seconds = n % 3 == 0 ? -1 : 3600 * (n % 24) + 61;
            row.first_date.reserved = n % 5;
            row.first_date.name = n % 2 == 0 ? QString() : QStringLiteral("дата %1").arg(n);
            row.first_date.from.old_style = n % 7 == 0 ? 1 : 0;
            if (n % 4 == 1) {
                row.second_date = make_date(2, 3, 2000 + n, date_precision_month, 0);
                row.second_date.is_range = 1;
                row.second_date.to = make_date(5, 6, 2001 + n, date_precision_day, 0).from;
            }
            if (n % 5 == 2) {
                VIC2_DATE extra = make_date(9, 5, 1945, date_precision_day, 0);
                extra.name = QStringLiteral("День Победы");
                row.dates.append(extra);
                row.dates.append(make_date(1, 13, 1980, date_precision_month, date_qualifier_after));
            }
            ++n;
        }
    }
    // Dates without a year: one keeps 2000 in memory, one 0 (read back as 2000).
    VIC2_DATE birthday = make_date(23, 2, 2000, date_precision_day, 0);
    birthday.from.no_year = 1;
    archive.lists[7].rows[0].first_date = birthday;
    VIC2_DATE anniversary = make_date(1, 9, 0, date_precision_day, 0);
    anniversary.from.no_year = 1;
    archive.lists[7].rows[1].dates.append(anniversary);

    // Comments, addresses, map points, group references.
    archive.lists[7].rows[0].comment.add_line(QStringLiteral("Отличник"));
    archive.lists[7].rows[0].comment.add_line(QStringLiteral("строка 2"));
    archive.lists[10].rows[0].address.lines
        = {QStringLiteral("Москва"), QString(), QStringLiteral("ул. Ленина, 1")};
    MAP_POINT point;
    point.list = 10;
    point.row = 1;
    point.values = {100, 200, 3, -4, 5};
    archive.lists[17].rows[0].map_points.append(point);
    point.list = 7;
    point.row = 0;
    point.values = {1, 2, 3, 4, 5};
    archive.lists[17].rows[0].map_points.append(point);
    GROUP_REF group;
    group.name = QStringLiteral("группа");
    group.number = 3;
    group.members.add(7, 1);
    archive.lists[12].rows[1].group_refs = {group, GROUP_REF()};

    // Folders.
    FOLDER_V3 folder;
    folder.name = QStringLiteral("Первая страница");
    folder.items = {0, 1, 3};
    archive.folders[1].folders.append(folder);
    folder.name = QStringLiteral("Пустая");
    folder.items = {};
    archive.folders[1].folders.append(folder);
    archive.folders[1].count = 2;
    folder.name = QStringLiteral("Люди");
    folder.items = {1};
    archive.folders[7].folders.append(folder);
    archive.folders[7].count = 1;

    // Albums with pages, sources and text blocks.
    for (int a = 0; a < 2; ++a) {
        ALBUM_3 album;
        album.album_type = 2 + a;
        album.background = a;
        album.reserved_text = QStringLiteral("фон %1").arg(a);
        album.reserved_numbers = {1, 2, 3, 4, 5 + a};
        album.reserved_a = 8;
        album.font_size = 18;
        album.text_color = 3;
        album.reserved_b = -9;
        album.title = QStringLiteral("Альбом %1").arg(a);
        ALBUM_PAGE_3 page;
        page.name = QStringLiteral("Страница");
        page.caption_place = 1;
        page.spare_number = 6;
        ALBUM_PAGE_SRC_3 source;
        source.left = album_first_slot;
        source.list = 1;
        source.row = 2;
        source.layer_value = 4;
        source.spare_number = 5;
        page.sources.append(source);
        source.left = 10;
        source.top = 20;
        source.width = 300;
        source.height = 200;
        source.list = 2;
        source.row = 1;
        page.sources.append(source);
        ALBUM_PAGE_TEXT_3 block;
        block.left = album_second_slot;
        block.top = 7;
        block.reserved_numbers = {1, 0, -1};
        block.lines = {QStringLiteral("Текст на странице"), QStringLiteral("вторая строка")};
        page.text_blocks.append(block);
        album.pages.append(page);
        ALBUM_PAGE_3 second;
        second.sources.append(source);
        album.pages.append(second);
        album.choose_main_photo(-1);
        archive.albums.append(album);
    }
    archive.rebuild_album_rows();

    // The kinship matrix over the persons.
    resize_relation_matrix(archive.relations, int(archive.lists[7].rows.size()));
    set_relation_pair(archive.relations, 0, 1, 1, relation_encode(5, 0));
    set_relation_cell(archive.relations, 1, 1, 12345678);

    for (VIC2_OBJECT &list : archive.lists) {
        list.row_count();
        list.update_flags();
    }
    archive.lists[0].has_rows = 1;
    archive.lists[0].is_empty = 0;
    for (QString &name : archive.placeholder_names)
        name = QStringLiteral("own.sph");
}

} // namespace infofile_fixture
