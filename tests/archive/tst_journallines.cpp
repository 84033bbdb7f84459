/*
 * Checks the text format of the file journal against literal byte strings, so a change in how a
 * line is spelled fails here even if writer and reader still agree with each other. Most tests
 * take their cases from the table built by the `_data` slot of the same name, which Qt Test runs
 * first, once per row for the test itself. Lines go through the general writer, the builder for
 * their kind and the parser, then whole journals made of a head line and a closed batch are
 * parsed. Nothing here touches the disk: the paths are only bytes.
 */
#include <QtTest>

#include "archive/batchchecksum.h"
#include "archive/filejournalformat.h"

// Each line the journal holds is written and read by one module: the bytes a line is written
// with are those the journals of earlier builds hold, and reading them gives the same line back.

Q_DECLARE_METATYPE(JournalLineKind)

class TestJournalLines : public QObject
{
    Q_OBJECT

private slots:
    void eachLineIsWrittenAsBeforeAndReadBack_data()
    {
        // QFETCH looks columns up by these names and checks their types, so a column and its fetch
        // must change together.
        QTest::addColumn<JournalLineKind>("kind");
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("second");
        QTest::addColumn<uint>("mode");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("a move in the Album") << JournalLineKind::move << QByteArray("photos/2019")
                                             << QByteArray("photos/2020") << 0u
                                             << QByteArray("move\tphotos/2019\tphotos/2020");
        // Tab separates fields and newline ends a line, so both must be encoded inside a path: the
        // raw tab becomes %09 and the newline %0A, while '%' itself becomes %25 so that decoding
        // stays unambiguous.
        QTest::newRow("a move out of it, names of any bytes")
            << JournalLineKind::move << QByteArray("photos/a b%\t\n\xd1\x84.jpg")
            << QByteArray("/media/stick/Фото/a.jpg") << 0u
            << QByteArray("move\tphotos/a%20b%25%09%0A%D1%84.jpg\t/media/stick/%D0%A4%D0%BE%D1%82%D0%BE/a.jpg");
        QTest::newRow("a file that goes") << JournalLineKind::gone << QByteArray("photos/~a-b_c.jpg")
                                          << QByteArray() << 0u << QByteArray("gone\tphotos/~a-b_c.jpg");
        QTest::newRow("a part") << JournalLineKind::part << QByteArray("/mnt/.~kelvara-0123456789abcdef.part")
                                << QByteArray("/mnt/2019") << 0u
                                << QByteArray("part\t/mnt/.~kelvara-0123456789abcdef.part\t/mnt/2019");
        // The mode is written in octal without a leading zero: 0555 gives "555", not its decimal
        // value 365.
        QTest::newRow("a read-only folder") << JournalLineKind::mode << QByteArray("/home/user/priv")
                                            << QByteArray() << 0555u
                                            << QByteArray("mode\t/home/user/priv\t555");
        QTest::newRow("a folder its owner may only search")
            << JournalLineKind::mode << QByteArray("photos/2019") << QByteArray() << 0155u
            << QByteArray("mode\tphotos/2019\t155");
        // A mode of zero is still written as the digit 0; the field is not left empty.
        QTest::newRow("a folder of no rights") << JournalLineKind::mode << QByteArray("photos") << QByteArray()
                                               << 0u << QByteArray("mode\tphotos\t0");
        QTest::newRow("a volume") << JournalLineKind::volume << QByteArray("/media/stick/TRIP")
                                  << QByteArray("/media/stick") << 0u
                                  << QByteArray("volume\t/media/stick/TRIP\t/media/stick");
    }
    void eachLineIsWrittenAsBeforeAndReadBack()
    {
        QFETCH(JournalLineKind, kind);
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, second);
        QFETCH(uint, mode);
        QFETCH(QByteArray, text);
        JournalLine line;
        line.kind = kind;
        line.first = first;
        line.second = second;
        line.mode = mode_t(mode);
        QCOMPARE(journal_line_text(line), text);
        // The builder for each kind must give the same bytes as the general writer. The builders
        // take raw paths here and do the encoding themselves.
        switch (kind) {
        case JournalLineKind::move:
            QCOMPARE(journal_move_line(first, second), text);
            break;
        case JournalLineKind::gone:
            QCOMPARE(journal_gone_line(first), text);
            break;
        case JournalLineKind::part:
            QCOMPARE(journal_part_line(first, second), text);
            break;
        case JournalLineKind::mode:
            QCOMPARE(journal_mode_line(first, mode_t(mode)), text);
            break;
        case JournalLineKind::volume:
            QCOMPARE(journal_volume_line(first, second), text);
            break;
        case JournalLineKind::system:
            break; // theLinesOfTheSecondFormNameFileSystemsAndFolders
        }

        // A fresh object, so that a field the parser failed to set cannot pass by keeping the
        // value that was written.
        JournalLine read;
        QVERIFY(journal_line_of(text, read));
        QCOMPARE(read.kind, kind);
        QCOMPARE(read.first, first);
        // Kinds with a single path, such as gone and mode, must leave this empty, just as kinds
        // without a mode must read back as 0 below.
        QCOMPARE(read.second, second);
        QCOMPARE(uint(read.mode), mode);

        // Inside a batch of a journal, as settling reads it.
        const JournalText journal
            = read_journal_text(journal_head_line("/home/user/Album") + journal_batch_text({text}));
        // The head line is written in form 2 by default. A move or part outside the Album is
        // accepted at this stage without a system line beside it, since the batch holds only the
        // one line.
        QCOMPARE(journal.form, JournalForm::current);
        QVERIFY(!journal.cut && !journal.untrusted());
        // QCOMPARE leaves the function on a mismatch, so front() below is not reached with an
        // empty container.
        QCOMPARE(journal.batches.size(), std::size_t(1));
        QCOMPARE(journal.batches.front().lines.size(), std::size_t(1));
        QCOMPARE(journal.batches.front().lines.front().first, first);
    }

    // A path's field keeps a letter, a digit, "-._~" and '/', and gives every other byte as '%' and
    // two upper-case hex digits, as the journals of earlier builds hold it; a line of a folder's
    // field and a name is the line of their path.
    void eachByteOfAPathIsEncodedAsBefore()
    {
        QByteArray every;
        // The counter is an int because an 8-bit one could not reach 256 and the loop would not
        // end.
        for (int byte = 0; byte < 256; ++byte) {
            // The byte stands once between slashes and once at the very end. For a space the field
            // is "photos/%20/a%20". Building the array with a count keeps the zero byte, which a C
            // string would lose.
            const QByteArray path = "photos/" + QByteArray(1, char(byte)) + "/a" + char(byte);
            QCOMPARE(journal_path_field(path), path.toPercentEncoding("/"));
            every += char(byte);
        }
        QCOMPARE(journal_path_field(every), every.toPercentEncoding("/"));
        // The folder ends in '/' because the name is appended directly. Its 0xFF byte is not valid
        // UTF-8, so encoding has to work on bytes and not on decoded text.
        const QByteArray folder("\xd0\x92\xd1\x8b/2019 \xff/");
        // The two-argument form takes a folder already encoded and a raw name. Encoding the folder
        // again would turn its "%D0" into "%25D0" and the lines would differ.
        for (const QByteArray &name : {QByteArray("IMG_1.JPG"), QByteArray("\xd0\xa4 %1\t.jpg"), every})
            QCOMPARE(journal_gone_line(journal_path_field(folder), name), journal_gone_line(folder + name));
    }

    void theFirstAndClosingLinesAreWrittenAsBefore()
    {
        QCOMPARE(journal_head_line("/home/user/My Album"),
                 QByteArray("kelvara-journal\t2\t/home/user/My%20Album\n"));
        QCOMPARE(journal_head_line("/home/user/My Album", 1), QByteArray("kelvara-journal\t1\t/home/user/My%20Album\n"));
        const QByteArray lines("gone\tphotos/a.jpg\n");
        // The closing line holds the number of lines and a digest of them. The digest covers the
        // newline after each line, but not the closing line itself.
        QCOMPARE(journal_batch_text({"gone\tphotos/a.jpg"}),
                 lines + "whole\t1\t" + QCryptographicHash::hash(lines, QCryptographicHash::Sha256).toHex() + '\n');
    }

    // The checksum closing a batch is SHA-256 whatever the length of its bytes (each length of the
    // last block's padding, and many blocks), and a batch of many lines is closed as one of one.
    void theChecksumIsSha256OfAnyLength()
    {
        QByteArray bytes;
        // A fixed seed makes each run use the same bytes. The unsigned 32-bit arithmetic wraps by
        // definition; the first step gives 1015568748, whose top byte is 60.
        quint32 noise = 1;
        // SHA-256 works in blocks of 64 bytes and its padding takes at least 9, so 55 bytes fit in
        // one block and 56 need a second. Lengths from 0 to 300 cross that edge several times.
        for (int size = 0; size <= 300; ++size) {
            QCOMPARE(sha256_hex(bytes), QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
            noise = noise * 1664525u + 1013904223u;
            bytes += char(noise >> 24);
        }
        // The loop leaves 301 bytes, having appended once more after its last comparison, so this
        // makes 1204000.
        bytes = bytes.repeated(4000);
        QCOMPARE(sha256_hex(bytes), QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
        QList<QByteArray> lines;
        QByteArray joined;
        for (int i = 0; i < 5000; ++i) {
            lines.append("gone\t%D0%92%D1%8B/IMG_" + QByteArray::number(i) + ".JPG");
            joined += lines.last() + '\n';
        }
        QCOMPARE(journal_batch_text(lines),
                 joined + "whole\t5000\t"
                     + QCryptographicHash::hash(joined, QCryptographicHash::Sha256).toHex() + '\n');
    }

    // Form 2 names a place outside the Album by its file system, and a mode line's folder by its
    // inode and birth time; read back as written. Form 1 is still read, a form after 2 is not.
    void theLinesOfTheSecondFormNameFileSystemsAndFolders_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("read");
        QTest::newRow("a place on a disk named by udev's UUID")
            << QByteArray("system\t/mnt/disk/2025\tuuid%3A0b1c-77AA\t/mnt/disk\t/2025") << true;
        // The last field is the path within the file system, which need not be the rest of the
        // path after the mount point: here /mnt/b shows /Backup, so TRIP is at /Backup/TRIP.
        QTest::newRow("a place of a bind mount, below the root of its file system")
            << QByteArray("system\t/mnt/b/TRIP\tfsid%3A1a2b.3c4d\t/mnt/b\t/Backup/TRIP") << true;
        QTest::newRow("the root file system itself")
            << QByteArray("system\t/\tmount%3Aoverlay%3Aoverlay\t/\t/") << false; // a line names no root
        QTest::newRow("a mount point itself")
            << QByteArray("system\t/mnt/disk\tmount%3Atmpfs%3Atmpfs\t/mnt/disk\t/") << true;
        QTest::newRow("a network share")
            << QByteArray("system\t/mnt/share/a\tnet%3Anfs4%3Aserver%3A/export\t/mnt/share\t/export/a") << true;
        QTest::newRow("an identity of no known kind")
            << QByteArray("system\t/mnt/disk/2025\tdev%3A8%3A1\t/mnt/disk\t/2025") << false;
        QTest::newRow("a relative place") << QByteArray("system\tphotos/2025\tuuid%3Aab\t/mnt\t/2025") << false;
        QTest::newRow("a field missing") << QByteArray("system\t/mnt/disk/2025\tuuid%3Aab\t/mnt/disk") << false;
        QTest::newRow("a mode line naming its folder")
            << QByteArray("mode\tphotos/2019\t55\t1048577\t1734430000.123456789") << true;
        // A dash stands for a missing birth time, so the field is present either way.
        QTest::newRow("a mode line naming a folder of no birth time")
            << QByteArray("mode\t/home/user/priv\t555\t42\t-") << true;
        QTest::newRow("a mode line naming inode 0") << QByteArray("mode\tphotos/2019\t55\t0\t-") << false;
        QTest::newRow("a mode line with a birth of no nanoseconds")
            << QByteArray("mode\tphotos/2019\t55\t12\t1734430000") << false;
        // The folder's inode and birth time come together or not at all: an inode alone is
        // refused.
        QTest::newRow("a mode line with four fields") << QByteArray("mode\tphotos/2019\t55\t12") << false;
    }
    void theLinesOfTheSecondFormNameFileSystemsAndFolders()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, read);
        JournalLine line;
        QCOMPARE(journal_line_of(text, line), read);
        // Only an accepted line is written back; after a refusal the contents of the object are
        // not relied on.
        if (read)
            QCOMPARE(journal_line_text(line), text);
    }

    void aLineOfTheSecondFormIsBuiltAsRead()
    {
        const FileSystemPlace place{"uuid:0b1c", "/mnt/disk", "/Backup/TRIP"};
        const QByteArray system = journal_system_line("/mnt/disk/Backup/TRIP", place);
        QCOMPARE(system, QByteArray("system\t/mnt/disk/Backup/TRIP\tuuid%3A0b1c\t/mnt/disk\t/Backup/TRIP"));
        JournalLine line;
        QVERIFY(journal_line_of(system, line));
        QCOMPARE(line.kind, JournalLineKind::system);
        QVERIFY(line.system == place);
        FolderIdentity folder;
        folder.inode = 77;
        folder.has_birth = true;
        folder.birth_seconds = 1734430000;
        folder.birth_nanoseconds = 5;
        const QByteArray mode = journal_mode_line("photos/2019", 0355, folder);
        // Nanoseconds are a plain integer without padding: ".5" means 5 nanoseconds, not half a
        // second.
        QCOMPARE(mode, QByteArray("mode\tphotos/2019\t355\t77\t1734430000.5"));
        QVERIFY(journal_line_of(mode, line));
        QVERIFY(line.folder == folder);
        QCOMPARE(uint(line.mode), 0355u);
    }

    void eachFormOfTheFirstLineIsKnown_data()
    {
        QTest::addColumn<QByteArray>("form");
        QTest::addColumn<int>("head_form");
        QTest::newRow("form 1") << QByteArray("1") << 1;
        QTest::newRow("form 2") << QByteArray("2") << 2;
        // A head form the reader does not know is reported as 0.
        QTest::newRow("a form after it") << QByteArray("3") << 0;
    }
    void eachFormOfTheFirstLineIsKnown()
    {
        QFETCH(QByteArray, form);
        QFETCH(int, head_form);
        // The batch is the same and correctly closed in each row, so only the form in the head can
        // change the outcome.
        const JournalText journal = read_journal_text("kelvara-journal\t" + form + "\t/home/user/Album\n"
                                                      + journal_batch_text({"gone\tphotos/a.jpg"}));
        QCOMPARE(journal.head_form, head_form);
        QCOMPARE(journal.untrusted(), head_form == 0);
    }
};

// No window system is needed, as this main creates only a QCoreApplication. The moc include after
// it is required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestJournalLines)
#include "tst_journallines.moc"
