#include <QtTest>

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
        QTest::addColumn<JournalLineKind>("kind");
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("second");
        QTest::addColumn<uint>("mode");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("a move in the Album") << JournalLineKind::move << QByteArray("photos/2019")
                                             << QByteArray("photos/2020") << 0u
                                             << QByteArray("move\tphotos/2019\tphotos/2020");
        QTest::newRow("a move out of it, names of any bytes")
            << JournalLineKind::move << QByteArray("photos/a b%\t\n\xd1\x84.jpg")
            << QByteArray("/media/stick/Фото/a.jpg") << 0u
            << QByteArray("move\tphotos/a%20b%25%09%0A%D1%84.jpg\t/media/stick/%D0%A4%D0%BE%D1%82%D0%BE/a.jpg");
        QTest::newRow("a file that goes") << JournalLineKind::gone << QByteArray("photos/~a-b_c.jpg")
                                          << QByteArray() << 0u << QByteArray("gone\tphotos/~a-b_c.jpg");
        QTest::newRow("a part") << JournalLineKind::part << QByteArray("/mnt/.~kelvara-0123456789abcdef.part")
                                << QByteArray("/mnt/2019") << 0u
                                << QByteArray("part\t/mnt/.~kelvara-0123456789abcdef.part\t/mnt/2019");
        QTest::newRow("a read-only folder") << JournalLineKind::mode << QByteArray("/home/user/priv")
                                            << QByteArray() << 0555u
                                            << QByteArray("mode\t/home/user/priv\t555");
        QTest::newRow("a folder its owner may only search")
            << JournalLineKind::mode << QByteArray("photos/2019") << QByteArray() << 0155u
            << QByteArray("mode\tphotos/2019\t155");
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
        }

        JournalLine read;
        QVERIFY(journal_line_of(text, read));
        QCOMPARE(read.kind, kind);
        QCOMPARE(read.first, first);
        QCOMPARE(read.second, second);
        QCOMPARE(uint(read.mode), mode);

        // Inside a batch of a journal, as settling reads it.
        const JournalText journal
            = read_journal_text(journal_head_line("/home/user/Album") + journal_batch_text({text}));
        QCOMPARE(journal.form, JournalForm::current);
        QVERIFY(!journal.cut && !journal.untrusted());
        QCOMPARE(journal.batches.size(), std::size_t(1));
        QCOMPARE(journal.batches.front().lines.size(), std::size_t(1));
        QCOMPARE(journal.batches.front().lines.front().first, first);
    }

    void theFirstAndClosingLinesAreWrittenAsBefore()
    {
        QCOMPARE(journal_head_line("/home/user/My Album"),
                 QByteArray("kelvara-journal\t1\t/home/user/My%20Album\n"));
        const QByteArray lines("gone\tphotos/a.jpg\n");
        QCOMPARE(journal_batch_text({"gone\tphotos/a.jpg"}),
                 lines + "whole\t1\t" + QCryptographicHash::hash(lines, QCryptographicHash::Sha256).toHex() + '\n');
    }
};

QTEST_GUILESS_MAIN(TestJournalLines)
#include "tst_journallines.moc"
