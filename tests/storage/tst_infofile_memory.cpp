#include <QtTest>

#include "infofilefixture.h"
#include "model/archivememory.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "storage/archivefiles.h"
#include "storage/infofile.h"
#include "storage/infofileblocks.h"
#include "texts/catalogue_texts.h"

using namespace infofile_fixture;

// What any information file may cost: memory that grows with what the file holds, never with
// what its counts claim, and a read that ends in a refusal, never in a crash, when memory runs
// out. And what one read leaves for the next: nothing.

namespace {
const QString damaged_start = QStringLiteral("Информационный файл Альбома повреждён");
constexpr std::size_t well_under_100_mb = std::size_t(20) << 20;

// A file of the given version whose list 7 holds n persons.
HandBuiltFile persons_file(int version, int n, const QStringList &address = {})
{
    HandBuiltFile f;
    f.version = version;
    f.list = [version, n, address](int slot) {
        if (slot != 7) {
            write_empty_list(version);
            return;
        }
        write_person_list(n,
                          [&](int r) { write_person_row(r, version, 21, r == 0 ? address : QStringList()); });
    };
    f.relations = [version, n] {
        write_number(n);
        // From version 322 each row's relations as a list; before, every cell.
        for (int i = 0; i < n; ++i) {
            if (version >= 322)
                write_int_list(std::vector<int>());
            else
                for (int j = 0; j < n; ++j)
                    write_number(0);
        }
    };
    return f;
}

QString write_hand_built(const FixtureAlbum &album, const HandBuiltFile &f)
{
    const QString path = album.info_file();
    put_file(path, stored_form(build_stream(f)));
    return path;
}

// An archive of n persons in list 7, made directly (adding them one by one would grow the
// kinship matrix n times).
void add_persons(VIC2_BASE &archive, int n)
{
    VIC2_OBJECT &persons = archive.lists[7];
    persons.rows.reserve(n);
    for (int r = 0; r < n; ++r) {
        VIC2_ELEMENT row;
        row.title = QStringLiteral("Ученик %1").arg(r);
        row.row_kind = 1 + r % 2;
        persons.rows.append(row);
    }
    persons.row_count();
    persons.update_flags();
    resize_relation_matrix(archive.relations, n);
}
} // namespace

class TestInfoFileMemory : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        record_messages();
        current_album_kind = 1;
        read_allocation_failure_after_rows = -1;
    }
    void cleanup() { read_allocation_failure_after_rows = -1; }

    // The kinship matrix grows with the relations it holds: 20,000 persons with a handful of
    // relations cost a few bytes a person, however the file stores the matrix.
    void manyPersonsFewRelations()
    {
        FixtureAlbum album;
        VIC2_BASE written;
        written.clear(0);
        written.root_dir = album.album();
        add_persons(written, 20000);
        set_relation_pair(written.relations, 0, 1, 1, relation_encode(5, 0));
        set_relation_pair(written.relations, 19999, 7, 2, relation_encode(4, 0));
        set_relation_cell(written.relations, 12345, 12345, 12345678);
        QVERIFY(write_archive_file(written, album.info_file()));

        VIC2_BASE read;
        QCOMPARE(read_archive_file(read, album.info_file()), 1);
        QCOMPARE(read.relations.count, 20000);
        QCOMPARE(read.relations.rows.size(), 20000);
        QCOMPARE(relation_cell(read.relations, 0, 1), 5);
        QCOMPARE(relation_cell(read.relations, 1, 0), 5);
        QCOMPARE(relation_cell(read.relations, 19999, 7), 4);
        QCOMPARE(relation_cell(read.relations, 7, 19999), 2);
        QCOMPARE(relation_cell(read.relations, 12345, 12345), 12345678);
        QCOMPARE(relation_cell(read.relations, 500, 600), 0);
        const std::size_t bytes = relation_matrix_bytes(read.relations);
        QVERIFY2(bytes < std::size_t(2) << 20, qPrintable(QString::number(bytes)));
        QVERIFY(read.relations == written.relations);
    }

    // A file older than version 322 stores the whole matrix, zeros included: it still reads,
    // and only the relations it holds are kept.
    void fullMatrixOfVersion321()
    {
        FixtureAlbum album;
        const int n = 300;
        HandBuiltFile f = persons_file(321, n);
        f.relations = [n] {
            write_number(n);
            for (int i = 0; i < n; ++i)
                for (int j = 0; j < n; ++j)
                    write_number(i == 3 && j == 250 ? 1 : i == 250 && j == 3 ? 3 : i == j && i == 9 ? 58 : 0);
        };
        VIC2_BASE read;
        QCOMPARE(read_archive_file(read, write_hand_built(album, f)), 1);
        QCOMPARE(read.relations.count, n);
        QCOMPARE(relation_cell(read.relations, 3, 250), 1);
        QCOMPARE(relation_cell(read.relations, 250, 3), 3);
        QCOMPARE(relation_cell(read.relations, 9, 9), 58);
        QCOMPARE(relation_cell(read.relations, 4, 4), 0);
        std::size_t kept = 0;
        for (const VIC2_RELATION &row : read.relations.rows)
            kept += row.cells.kept().size();
        QCOMPARE(kept, std::size_t(3));
    }

    // Group references take no room in the file and hold nothing: 20,000 rows with marker 1010
    // (1,000 each) cost a count a row, and the file written back is the one read, byte for byte.
    void groupReferenceMarkers()
    {
        FixtureAlbum album;
        {
            VIC2_BASE written;
            written.clear(0);
            written.root_dir = album.album();
            add_persons(written, 20000);
            for (VIC2_ELEMENT &row : written.lists[7].rows)
                row.group_refs.edit().append_empty(1000);
            QVERIFY(write_archive_file(written, album.info_file()));
        }
        const QByteArray before = file_bytes(album.info_file());

        VIC2_BASE read;
        QCOMPARE(read_archive_file(read, album.info_file()), 1);
        for (const VIC2_ELEMENT &row : read.lists[7].rows) {
            QCOMPARE(row.group_refs.size(), 1000);
            QVERIFY(row.group_refs.get().records().isEmpty());
        }
        QCOMPARE(read.lists[7].rows[5].group_refs[999], GROUP_REF());
        const std::size_t bytes = archive_memory_bytes(read);
        QVERIFY2(bytes < well_under_100_mb, qPrintable(QString::number(bytes)));

        QVERIFY(write_archive_file(read, album.info_file()));
        QCOMPARE(file_bytes(album.info_file()), before);
        QCOMPARE(read.lists[7].rows[0].group_ref_marker, 1010);
    }

    // Counts that the rest of the file could never hold, or that would need gigabytes, refuse
    // the file with the damaged-file message before anything is made for them.
    void countsBeyondTheFileAreRefused_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("marker");
        QTest::newRow("50 million rows") << 50000000 << 10;
        QTest::newRow("group marker of a million") << 3 << 1000010;
        QTest::newRow("group marker just beyond") << 3 << 1011;
    }
    void countsBeyondTheFileAreRefused()
    {
        QFETCH(int, rows);
        QFETCH(int, marker);
        FixtureAlbum album;
        HandBuiltFile f;
        f.list = [rows, marker](int slot) {
            if (slot != 12) {
                write_empty_list(350);
                return;
            }
            write_number(1);
            write_text(QStringLiteral("События"));
            write_number(0);
            write_number(0);
            write_number(rows);
            for (int r = 0; r < 3; ++r) {
                write_number(-1);
                write_number(0);
                write_text(QStringLiteral("Событие"));
                for (int t = 0; t < 3; ++t)
                    write_text(QString());
                write_number(marker);
                for (int i = 0; i < 11; ++i) // kind, flags, two undefined dates, no further dates
                    write_number(0);
                write_int_list(std::vector<int>());
                write_text_list(QStringList());
                write_number(0);
                for (int k = 0; k < 21; ++k)
                    write_int_list(std::vector<int>());
            }
            write_number(0);
        };
        VIC2_BASE archive;
        build_full_archive(archive, album.album());
        const VIC2_BASE before = archive;
        QCOMPARE(read_archive_file(archive, write_hand_built(album, f)), 0);
        QCOMPARE(info_read_failure, int(info_read_damaged));
        QCOMPARE(message_texts().size(), 1);
        QVERIFY2(message_texts().first().startsWith(damaged_start), qPrintable(message_texts().first()));
        QVERIFY(archive == before);
    }

    // The address form's line count named by one file is that file's: the old address form of
    // the next file read is not padded to it, and a file that names none gives the form its
    // 14 lines again.
    void addressLineCountDoesNotCarryOver()
    {
        FixtureAlbum album;
        QStringList thirty;
        for (int i = 0; i < 30; ++i)
            thirty << QStringLiteral("строка %1").arg(i);
        VIC2_BASE first;
        QCOMPARE(read_archive_file(first, write_hand_built(album, persons_file(350, 2, thirty))), 1);
        QCOMPARE(first.lists[7].rows[0].address.lines.size(), 30);
        QCOMPARE(address_line_count, 30);

        QStringList old_form;
        for (int i = 0; i < 16; ++i)
            old_form << (i == 0 ? QStringLiteral("Минск") : i == 15 ? QStringLiteral("ул. Мира") : QString());
        VIC2_BASE second;
        QCOMPARE(read_archive_file(second, write_hand_built(album, persons_file(300, 2, old_form))), 1);
        const QList<QString> &lines = second.lists[7].rows[0].address.lines;
        QCOMPARE(lines.size(), 16);
        QCOMPARE(lines.first(), QStringLiteral("Минск"));
        QCOMPARE(lines.last(), QStringLiteral("ул. Мира"));
        QCOMPARE(address_line_count, address_form_lines_at_start);
        QVERIFY(second.lists[7].rows[1].address.lines.isEmpty());
    }

    // Memory that runs out while reading (here the test's hook) refuses the file as a damaged
    // one is refused: the message, the archive in memory as it was, the file untouched and
    // nothing written beside it.
    void allocationFailureKeepsTheArchive_data()
    {
        QTest::addColumn<int>("after_rows");
        QTest::newRow("at the first row") << 0;
        QTest::newRow("midway") << 10;
    }
    void allocationFailureKeepsTheArchive()
    {
        QFETCH(int, after_rows);
        FixtureAlbum album;
        {
            VIC2_BASE written;
            build_full_archive(written, album.album());
            QVERIFY(write_archive_file(written, album.info_file()));
        }
        const QByteArray file_before = file_bytes(album.info_file());
        const QStringList folder_before
            = QDir(album.album()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

        VIC2_BASE archive;
        build_full_archive(archive, album.album());
        archive.name = QStringLiteral("Альбом в памяти");
        const VIC2_BASE before = archive;
        read_allocation_failure_after_rows = after_rows;
        QCOMPARE(read_archive_file(archive, album.info_file()), 0);
        read_allocation_failure_after_rows = -1;

        QCOMPARE(info_read_failure, int(info_read_out_of_memory));
        QCOMPARE(message_texts().size(), 1);
        QVERIFY(message_texts().first().startsWith(damaged_start));
        QVERIFY(message_texts().first().contains(album.info_file()));
        QVERIFY(message_texts().first().contains(QStringLiteral("памяти")));
        QVERIFY(archive == before);
        QCOMPARE(file_bytes(album.info_file()), file_before);
        QCOMPARE(QDir(album.album()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), folder_before);

        // The next read, with memory enough, reads the file.
        QCOMPARE(read_archive_file(archive, album.info_file()), 1);
        QCOMPARE(info_read_failure, int(info_read_ok));
        QCOMPARE(archive.name, QStringLiteral("Выпуск 1987 года"));
    }

    // A large list gives the pages of the file's bytes it has read back to the system while it
    // reads on: the rows read are the rows written, whether each row's texts differ from the row
    // before or stay the same over many rows (the texts shared from rows whose bytes were given
    // back), and the file written back is the one read, byte for byte.
    void largeListsReadWhileTheirBytesGoBack_data()
    {
        QTest::addColumn<int>("same_title_rows");
        QTest::newRow("every title its own") << 1;
        QTest::newRow("long runs of one title") << 25000;
    }
    void largeListsReadWhileTheirBytesGoBack()
    {
        QFETCH(int, same_title_rows);
        constexpr int rows = 60000;
        const auto title = [same_title_rows](int r) {
            return QStringLiteral("Выпускной вечер в актовом зале школы, снимок %1").arg(r / same_title_rows);
        };
        const auto path = [](int r) {
            return QStringLiteral("Фото/Выпуск/%1/IMG_%2.JPG").arg(r / 1000).arg(r, 6, 10, QLatin1Char('0'));
        };
        FixtureAlbum album;
        {
            VIC2_BASE written;
            written.clear(0);
            written.root_dir = album.album();
            VIC2_OBJECT &photos = written.lists[photo_list];
            photos.rows.reserve(rows);
            for (int r = 0; r < rows; ++r) {
                VIC2_ELEMENT row;
                row.title = title(r);
                row.file_path = path(r);
                row.small_photo_name = QString::number(r + 1) + QStringLiteral(".SPH");
                row.row_kind = photo_list;
                photos.rows.append(row);
            }
            photos.row_count();
            photos.update_flags();
            QVERIFY(write_archive_file(written, album.info_file()));
        }
        const QByteArray before = file_bytes(album.info_file());
        QVERIFY(before.size() > (qsizetype(6) << 20));

        VIC2_BASE read;
        QCOMPARE(read_archive_file(read, album.info_file()), 1);
        const QList<VIC2_ELEMENT> &photos = read.lists[photo_list].rows;
        QCOMPARE(photos.size(), rows);
        for (int r = 0; r < rows; ++r) {
            QCOMPARE(photos[r].title, title(r));
            QCOMPARE(photos[r].file_path, path(r));
            QCOMPARE(photos[r].small_photo_name, QString::number(r + 1) + QStringLiteral(".SPH"));
        }
        QVERIFY(write_archive_file(read, album.info_file()));
        QCOMPARE(file_bytes(album.info_file()), before);
    }
};

QTEST_MAIN(TestInfoFileMemory)
#include "tst_infofile_memory.moc"
