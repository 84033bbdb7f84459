/*
 * Builds an information file for each of a range of format versions, reads it with
 * read_archive_file and checks that the records come out in today's form. The write_version
 * functions append to one shared output stream, and build_stream calls them through the callbacks
 * that versioned_stream puts into a HandBuiltFile. Items are read back purely by position, so the
 * order and number of the writes are the format itself. The version conditions in the writers have
 * their counterparts in the checks of olderVersions, and a change to one side needs the same
 * change on the other.
 */
#include <QtTest>

#include "infofilefixture.h"
#include "model/albumkind.h"
#include "storage/infofile.h"
#include "texts/catalogue_texts.h"

using namespace infofile_fixture;

// Files of every older version the reader converts, written item by item as each version laid
// them out, and the current records they must give.

namespace {
const QString early_warning = QStringLiteral("Загружается\nслишком ранняя\nверсия Архива.\nВозможны ошибки!");

void write_version_date(int day, int month, int year)
{
    write_plain_date(day, month, year);
}

// An undefined date takes two numbers here, both zero. One number more or less would shift
// whatever is read after it.
void write_undefined_date()
{
    write_number(0);
    write_number(0);
}

// One row as version v stored it. illustration and status are the values as stored.
void write_version_row(int v, const QString &title, int illustration, int status, bool with_extras,
                       const std::vector<std::pair<int, int>> &references)
{
    // With extras the row points to photo 0 as its main photo; -1 stands for having none.
    write_number(with_extras ? 0 : -1); // main photo
    write_number(0); // path kind
    write_text(title);
    write_text(with_extras ? QStringLiteral("Фото/a.jpg") : QString());
    write_text(with_extras ? QStringLiteral("3.SPH") : QString());
    write_text(QString());
    write_number(with_extras ? 11 : 10); // one group reference
    write_number(0);
    write_number(illustration);
    // Below 230 a row has none of these four items, so the checks expect coded, secret,
    // external_player and the number of map points to be 0 there.
    if (v >= 230) {
        write_number(with_extras ? 1 : 0); // coded
        write_number(status);
        write_number(with_extras ? 3 : 0); // external player, read as 1
        write_number(with_extras ? 1 : 0); // map points
        // The 1, 17 and 0 come before the point's values; the check finds just the last five
        // numbers, 1 to 5, in map_points[0].values.
        if (with_extras) {
            write_number(1);
            for (int value : {17, 0, 1, 2, 3, 4, 5})
                write_number(value);
        }
    }
    write_version_date(8, 9, 1983);
    write_undefined_date();
    write_number(0);
    // The page list exists from 290 on. The photo row stores 2 and 0 and gets both back; an older
    // row ends up with an empty list.
    if (v >= 290)
        write_int_list(std::vector<int>{with_extras ? 2 : 0, 0});
    write_text_list(QStringList{title + QStringLiteral(": комментарий")});
    // An address of two lines.
    if (v >= 301) {
        write_number(2);
        write_text_list(QStringList{QStringLiteral("Минск"), QStringLiteral("ул. Мира")});
    } else {
        write_number(1);
        for (int i = 0; i < 14; ++i)
            write_text(i == 0 ? QStringLiteral("Минск") : QString());
        write_text_list(QStringList{QStringLiteral("ул. Мира")});
    }
    // A row stores 21 reference lists, one for each list of the archive, and empty ones are
    // written too because the reader expects the full number. For the photo, the pairs {7, 0} and
    // {7, 1} become the ids 0 and 1 in list 7.
    for (int k = 0; k < 21; ++k) {
        std::vector<int> ids;
        for (const auto &[list, row] : references)
            if (list == k)
                ids.push_back(row);
        write_int_list(ids);
    }
}

// Slots 1 and 7 hold rows that refer to each other: the photo names both people, and each person
// names photo 0. The other slots are empty; slot 9 has a name from 300 on, to show that an empty
// list keeps a stored name, while older files must yield the default one.
void write_version_list(int v, int slot)
{
    if (slot != 1 && slot != 7) {
        write_number(0);
        if (v >= 300)
            write_text(slot == 9 ? QStringLiteral("Пустой список") : QString());
        return;
    }
    write_number(1);
    write_text(slot == 1 ? QStringLiteral("Фотографии") : QStringLiteral("Люди"));
    // This 4 must come back as reserved_values[0]. The 9 written after the rows from 280 on
    // becomes reserved_values[1], which stays 0 for older files.
    write_number(4);
    write_number(0);
    // Two dates belonged to each filled list before 300. The current record is not checked for
    // them, but the reader has to step over them to reach the rows.
    if (v < 300) {
        write_version_date(1, 1, 1990);
        write_version_date(2, 2, 1991);
    }
    if (slot == 1) {
        write_number(1);
        // From 322 on, 101 must give both illustration_only and document_copy. The older value 2
        // gives document_copy alone.
        const int illustration = v >= 322 ? 101 : 2; // illustration and document copy
        // 201 must set secret and the optional status, whereas the older 6 sets secret and leaves
        // the status ordinary. Below 230 the value is not written at all, so secret is 0.
        const int status = v >= 322 ? 201 : 6; // special and secret
        write_version_row(v, QStringLiteral("Фото"), illustration, status, true, {{7, 0}, {7, 1}});
    } else {
        write_number(2);
        write_version_row(v, QStringLiteral("Иванов"), 0, 0, false, {{1, 0}});
        write_version_row(v, QStringLiteral("Петрова"), 0, 0, false, {{1, 0}});
    }
    if (v >= 280)
        write_number(9);
}

void write_version_albums(int v)
{
    if (v >= 315) {
        write_number(1);
        // The leading 5 comes back as the album type. In the group of four numbers after the
        // texts, the 16 comes back as the font size.
        for (int value : {5, 1, 0, 0, 0, 0, 0, 0})
            write_number(value);
        write_text(QStringLiteral("Выпускной"));
        write_text(QString());
        for (int value : {0, 16, 2, 0})
            write_number(value);
        write_number(1); // one page
        write_text(QStringLiteral("Первая"));
        write_number(0);
        write_number(0);
        write_number(1);
        for (int value : {album_first_slot, 0, 0, 0, 1, 0, 0, 0})
            write_number(value);
        write_number(0);
        return;
    }
    // Older albums are plain sequences of single pages, which conversion packs in twos onto pages
    // with a first and a second slot. Here the photo and the text share page 0 and the last photo
    // starts page 1, so three old pages make two new ones.
    write_number(2);
    // Three pages: a photo, a text, a photo.
    write_number(3);
    write_number(1);
    write_number(0);
    write_text_list(QStringList());
    write_number(0);
    write_number(0);
    write_text_list(QStringList{QStringLiteral("Подпись")});
    write_number(1);
    write_number(0);
    write_text_list(QStringList());
    write_number(0); // main photo
    write_text(QStringLiteral("Выпускной"));
    write_number(0);
    // An album without pages.
    write_number(0);
}

void write_version_relations(int v)
{
    write_number(2);
    // From 322 on each person has a list of pairs, other person and relation: {1, 5} for person 0
    // and {0, 7} for person 1. Earlier files hold the full 2 by 2 table row by row, 0 5 7 0. Both
    // forms must give cell (0, 1) = 5 and cell (1, 0) = 7.
    if (v >= 322) {
        write_int_list(std::vector<int>{1, 5});
        write_int_list(std::vector<int>{0, 7});
        return;
    }
    for (int value : {0, 5, 7, 0})
        write_number(value);
}

QByteArray versioned_stream(int v)
{
    HandBuiltFile f;
    f.version = v;
    f.header_numbers = {1, 2};
    // Each callback captures its own copy of v, because build_stream runs them later, when it
    // reaches their block.
    f.list = [v](int slot) { write_version_list(v, slot); };
    f.albums = [v] { write_version_albums(v); };
    f.relations = [v] { write_version_relations(v); };
    return build_stream(f);
}
} // namespace

class TestInfoFileVersions : public QObject
{
    Q_OBJECT
private slots:
    // The reader changes these two globals. Without the reset, version 301 would leave
    // address_line_count at 2 and the next row, version 300, which expects 14, would fail.
    void init()
    {
        record_messages();
        address_line_count = 14;
        current_album_kind = 1;
    }

    // The versions stand on both sides of each change of layout or warning, for example 230 and
    // 229 for the coded fields or 322 and 321 for the relations. A new condition in the writers
    // needs its own pair here.
    void olderVersions_data()
    {
        QTest::addColumn<int>("version");
        for (int v :
             {351, 350, 349, 323, 322, 321, 315, 314, 313, 301, 300, 299, 290, 289, 280, 279, 230, 229})
            QTest::newRow(qPrintable(QStringLiteral("version %1").arg(v))) << v;
    }

    void olderVersions()
    {
        QFETCH(int, version);
        const int v = version;
        FixtureAlbum album;
        QVERIFY(put_file(album.info_file(), stored_form(versioned_stream(v))));
        VIC2_BASE archive;
        QCOMPARE(read_archive_file(archive, album.info_file()), 1);

        // Warnings: too early below 323, too late above 350.
        QStringList warnings;
        if (v < 323)
            warnings << early_warning;
        if (v > 350)
            warnings << t_versiya_chitaemogo_informacionnogo_fajla_bolshe_versii_programmy_vozmozhny;
        QCOMPARE(message_texts(), warnings);

        // Header
        QCOMPARE(archive.version, v);
        QCOMPARE(archive.stored_list_count, 21);
        QCOMPARE(archive.name, QStringLiteral("Тест"));
        QCOMPARE(archive.info_file_path, album.info_file());
        QCOMPARE(archive.album_kind, v >= 350 ? 2 : 1);
        QCOMPARE(current_album_kind, archive.album_kind);
        // The old comment text must be absent from 350 on and present in every earlier version
        // tested.
        QCOMPARE(archive.comments[0].lines,
                 v >= 350 ? QList<QString>() : QList<QString>{QStringLiteral("старый комментарий")});

        // Lists
        const VIC2_OBJECT &photos = archive.lists[1];
        QCOMPARE(photos.name, QStringLiteral("Фотографии"));
        QCOMPARE(photos.reserved_values[0], 4);
        QCOMPARE(photos.reserved_values[1], v >= 280 ? 9 : 0);
        QCOMPARE(archive.lists[9].name, v >= 300 ? QStringLiteral("Пустой список") : default_list_names[9]);
        QCOMPARE(archive.lists[7].rows.size(), 2);
        QCOMPARE(photos.rows.size(), 1);

        // The photo row
        const VIC2_ELEMENT &photo = photos.rows[0];
        QCOMPARE(photo.title, QStringLiteral("Фото"));
        QCOMPARE(photo.file_path, QStringLiteral("Фото/a.jpg"));
        QCOMPARE(photo.small_photo_name, QStringLiteral("3.SPH"));
        QCOMPARE(photo.group_refs.size(), 1);
        QCOMPARE(photo.document_copy, 1);
        QCOMPARE(photo.illustration_only, v >= 322 ? 1 : 0);
        QCOMPARE(photo.secret, v >= 230 ? 1 : 0);
        QCOMPARE(photo.status, v >= 322 ? row_status_optional : row_status_ordinary);
        QCOMPARE(photo.coded, v >= 230 ? 1 : 0);
        QCOMPARE(photo.external_player, v >= 230 ? 1 : 0);
        QCOMPARE(photo.map_points.size(), v >= 230 ? 1 : 0);
        if (v >= 230)
            QCOMPARE(photo.map_points[0].values, (std::array<int, 5>{1, 2, 3, 4, 5}));
        QCOMPARE(photo.pages, (v >= 290 ? std::vector<int>{2, 0} : std::vector<int>{}));
        QCOMPARE(photo.first_date.from.day, 8);
        QCOMPARE(photo.first_date.from.month, 9);
        QCOMPARE(photo.first_date.from.year, 1983);
        QCOMPARE(photo.comment.lines, QList<QString>{QStringLiteral("Фото: комментарий")});
        QCOMPARE(photo.references[7].ids, (std::vector<int>{0, 1}));

        // A person's address
        const VIC2_ELEMENT &person = archive.lists[7].rows[1];
        QCOMPARE(person.title, QStringLiteral("Петрова"));
        QCOMPARE(person.references[1].ids, std::vector<int>{0});
        if (v >= 301) {
            QCOMPARE(person.address.lines,
                     (QList<QString>{QStringLiteral("Минск"), QStringLiteral("ул. Мира")}));
            // The line count stored with the address, 2, replaces the value set in init; older
            // files leave that at 14.
            QCOMPARE(address_line_count, 2);
        } else {
            QCOMPARE(person.address.lines.size(), 15);
            QCOMPARE(person.address.lines[0], QStringLiteral("Минск"));
            QCOMPARE(person.address.lines[14], QStringLiteral("ул. Мира"));
            QCOMPARE(address_line_count, 14);
        }

        // Kinship, albums, reserved texts
        QCOMPARE(archive.relations.count, 2);
        QCOMPARE(relation_cell(archive.relations, 0, 1), 5);
        QCOMPARE(relation_cell(archive.relations, 1, 0), 7);
        QCOMPARE(relation_cell(archive.relations, 0, 0), 0);
        if (v >= 315) {
            QCOMPARE(archive.albums.size(), 1);
            QCOMPARE(archive.albums[0].album_type, 5);
            QCOMPARE(archive.albums[0].font_size, 16);
            QCOMPARE(archive.albums[0].pages.size(), 1);
            QCOMPARE(archive.albums[0].pages[0].name, QStringLiteral("Первая"));
            QCOMPARE(archive.albums[0].pages[0].sources[0].left, album_first_slot);
        } else {
            QCOMPARE(archive.albums.size(), 2);
            const ALBUM_3 &converted = archive.albums[0];
            QCOMPARE(converted.album_type, 1);
            QCOMPARE(converted.title, QStringLiteral("Выпускной"));
            QCOMPARE(converted.pages.size(), 2);
            QCOMPARE(converted.pages[0].sources.size(), 1);
            QCOMPARE(converted.pages[0].text_blocks.size(), 1);
            QCOMPARE(converted.pages[0].text_blocks[0].left, album_second_slot);
            QCOMPARE(converted.pages[0].text_blocks[0].lines, QList<QString>{QStringLiteral("Подпись")});
            QCOMPARE(converted.pages[1].sources[0].left, album_first_slot);
            // The second old album consists of a single 0 and carries no title, so the reader
            // supplies this text.
            QCOMPARE(archive.albums[1].title, t_chtenie_pustogo_alboma);
            QCOMPARE(archive.albums[1].pages.size(), 0);
        }
        // Slot 6 was written as an empty list, so these rows are made by the reader, one for each
        // album and titled after it.
        QCOMPARE(archive.lists[6].rows.size(), archive.albums.size());
        QCOMPARE(archive.lists[6].rows[0].title, QStringLiteral("Выпускной"));
        // The writers above do not supply these texts; they come from build_stream. They serve as
        // a check that the reader is still in step with the stream.
        QCOMPARE(archive.reserved_texts.groups_of_nine[2][8], QStringLiteral("t2.8"));
        QCOMPARE(archive.reserved_texts.group_of_seven[6], QStringLiteral("s6"));
        QCOMPARE(archive.scratch_date.from.year, 2000);
        QCOMPARE(archive.placeholder_names[1], QStringLiteral("000_PIC.sph"));
    }
};

QTEST_GUILESS_MAIN(TestInfoFileVersions)
#include "tst_infofile_versions.moc"
