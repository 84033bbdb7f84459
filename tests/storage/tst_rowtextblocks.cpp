#include <QtTest>

#include <functional>
#include <memory>
#include <vector>

#include "infofilefixture.h"
#include "model/archiverecords.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "storage/cp1251.h"
#include "storage/infofile.h"
#include "storage/rowtextblocks.h"

using namespace infofile_fixture;

// The rows' texts a read makes share blocks: each still reads, changes, copies and goes as a
// text of its own.

namespace {
// Windows-1251 bytes of the given length: Cyrillic letters, digits and Latin letters by turns.
QByteArray cp1251_bytes(int length, int seed)
{
    QByteArray bytes(length, Qt::Uninitialized);
    for (int i = 0; i < length; ++i) {
        const int k = (i + seed) % 3;
        bytes[i] = char(k == 0       ? 0xC0 + (i + seed) % 64
                            : k == 1 ? '0' + (i + seed) % 10
                                     : 'a' + (i + seed) % 26);
    }
    return bytes;
}

using TextChange = std::function<void(QString &)>;

const QMap<QString, TextChange> &text_changes()
{
    static const QMap<QString, TextChange> changes = {
        {QStringLiteral("append"), [](QString &t) { t += QStringLiteral("ещё"); }},
        {QStringLiteral("a letter set"), [](QString &t) { t[1] = QLatin1Char('Z'); }},
        {QStringLiteral("the first letter set"), [](QString &t) { t.front() = QLatin1Char('Z'); }},
        {QStringLiteral("longer"), [](QString &t) { t.resize(t.size() + 40, QLatin1Char('x')); }},
        {QStringLiteral("chopped"), [](QString &t) { t.chop(2); }},
        {QStringLiteral("squeezed"), [](QString &t) { t.squeeze(); }},
        {QStringLiteral("reserved"), [](QString &t) { t.reserve(500); }},
        {QStringLiteral("cleared"), [](QString &t) { t.clear(); }},
        {QStringLiteral("replaced"), [](QString &t) { t.replace(QLatin1Char('a'), QStringLiteral("АА")); }},
        {QStringLiteral("prepended"), [](QString &t) { t.prepend(QStringLiteral("пре")); }},
        {QStringLiteral("letters written"), [](QString &t) { t.data()[0] = QLatin1Char('W'); }},
    };
    return changes;
}
} // namespace

class TestRowTextBlocks : public QObject
{
    Q_OBJECT
private slots:
    void init() { record_messages(); }

    // Every text reads as its bytes decoded and ends in a zero, however many share a block; an
    // empty one is null, a long one is made on its own.
    void textsAreTheirBytes_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("length");
        QTest::newRow("one short") << 1 << 10;
        QTest::newRow("empty") << 5 << 0;
        QTest::newRow("one letter") << 700 << 1;
        QTest::newRow("the first block filled") << 300 << 20;
        QTest::newRow("the longest shared") << 40 << int(RowTextBlocks::longest_shared_text);
        QTest::newRow("longer than shared") << 10 << int(RowTextBlocks::longest_shared_text) + 1;
        QTest::newRow("many blocks") << 5000 << 37;
    }
    void textsAreTheirBytes()
    {
        QFETCH(int, count);
        QFETCH(int, length);
        std::vector<QString> texts;
        std::vector<QByteArray> bytes;
        {
            RowTextBlocks blocks;
            for (int i = 0; i < count; ++i) {
                bytes.push_back(cp1251_bytes(length + i % 3 * (length > 0 ? 1 : 0), i));
                texts.push_back(blocks.text(bytes.back()));
            }
        }
        for (int i = 0; i < count; ++i) {
            QCOMPARE(texts[i], cp1251_to_text(bytes[i]));
            QCOMPARE(texts[i].isNull(), bytes[i].isEmpty());
            if (!texts[i].isNull())
                QCOMPARE(texts[i].utf16()[texts[i].size()], ushort(0));
        }
    }

    // Changing one text of a block leaves its neighbours as they were, and the changed one is
    // what the same change makes of a text of its own, while the neighbours live and after.
    void changingOneLeavesTheOthers_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("alone");
        for (const QString &change : text_changes().keys()) {
            QTest::newRow(qPrintable(change)) << change << false;
            QTest::newRow(qPrintable(change + QStringLiteral(", the neighbours gone"))) << change << true;
        }
    }
    void changingOneLeavesTheOthers()
    {
        QFETCH(QString, change);
        QFETCH(bool, alone);
        const TextChange &apply = text_changes()[change];
        const QStringList words
            = {QStringLiteral("первый abc"), QStringLiteral("второй abc"), QStringLiteral("третий abc")};
        auto texts = std::make_unique<std::vector<QString>>();
        {
            RowTextBlocks blocks;
            for (const QString &word : words)
                texts->push_back(blocks.text(text_to_cp1251_lossy(word)));
        }
        QString middle = (*texts)[1];
        if (alone)
            texts.reset();
        else
            (*texts)[1].clear();

        QString expected = words[1];
        apply(expected);
        apply(middle);
        QCOMPARE(middle, expected);
        if (!alone) {
            QCOMPARE((*texts)[0], words[0]);
            QCOMPARE((*texts)[2], words[2]);
            // And the other way round: the neighbours changed, the changed one stays.
            apply((*texts)[0]);
            (*texts)[2] += QStringLiteral("!");
            QCOMPARE(middle, expected);
        }
        middle += QStringLiteral("конец");
        QCOMPARE(middle, expected + QStringLiteral("конец"));
    }

    // A read's rows share their texts' blocks: the pass over the rows as they are read only
    // looks at them. Rows one after another with the same title share that one text. A title
    // changed after the read leaves the other rows' texts, and the archive is written back as it
    // was read, byte for byte.
    void readRowsShareTheirTexts()
    {
        FixtureAlbum album;
        {
            VIC2_BASE written;
            written.clear(0);
            written.root_dir = album.album();
            for (int r = 0; r < 50; ++r) {
                // Rows 20 to 29 have one title, as the photos of one event often have.
                const QString title
                    = r >= 20 && r < 30 ? QStringLiteral("Поход 1985") : QStringLiteral("Фото %1").arg(r);
                written.add_row(photo_list, title, photo_list, 1);
                VIC2_ELEMENT &row = written.lists[photo_list].rows.last();
                row.file_path = QStringLiteral("Папка/IMG_%1.JPG").arg(r);
                row.small_photo_name = QStringLiteral("%1.SPH").arg(r + 1);
            }
            QVERIFY(write_archive_file(written, album.info_file()));
        }
        const QByteArray before = file_bytes(album.info_file());

        VIC2_BASE read;
        QCOMPARE(read_archive_file(read, album.info_file()), 1);
        QList<VIC2_ELEMENT> &rows = read.lists[photo_list].rows;
        QCOMPARE(rows.size(), 50);
        for (const VIC2_ELEMENT &row : rows) {
            QVERIFY(!row.title.isDetached());
            QVERIFY(!row.file_path.isDetached());
            QVERIFY(!row.small_photo_name.isDetached());
        }
        QCOMPARE(rows[7].file_path, QStringLiteral("Папка/IMG_7.JPG"));

        QVERIFY(write_archive_file(read, album.info_file()));
        QCOMPARE(file_bytes(album.info_file()), before);

        rows[7].title += QStringLiteral(" (правка)");
        rows[8].file_path.chop(4);
        QCOMPARE(rows[7].title, QStringLiteral("Фото 7 (правка)"));
        QCOMPARE(rows[7].file_path, QStringLiteral("Папка/IMG_7.JPG"));
        QCOMPARE(rows[8].title, QStringLiteral("Фото 8"));
        QCOMPARE(rows[8].file_path, QStringLiteral("Папка/IMG_8"));
        QCOMPARE(rows[6].small_photo_name, QStringLiteral("7.SPH"));
        for (int r = 21; r < 30; ++r)
            QCOMPARE(rows[r].title.constData(), rows[20].title.constData());
        QVERIFY(rows[19].title.constData() != rows[20].title.constData());
        rows[21].title += QStringLiteral(", второй день");
        QCOMPARE(rows[20].title, QStringLiteral("Поход 1985"));
        QCOMPARE(rows[21].title, QStringLiteral("Поход 1985, второй день"));
        QCOMPARE(rows[22].title, QStringLiteral("Поход 1985"));
        const VIC2_ELEMENT copy = rows[9];
        rows.clear();
        QCOMPARE(copy.title, QStringLiteral("Фото 9"));
        QCOMPARE(copy.file_path, QStringLiteral("Папка/IMG_9.JPG"));
    }

    // The sample Album is written back as it was read, byte for byte but for the file's own
    // path, which it stores; written again after another read, the bytes are the same.
    void theSampleAlbumIsWrittenBackAsRead()
    {
        const std::unique_ptr<FixtureAlbum> album = fixture::load_sample_album();
        QVERIFY(album);
        const QString path = album->album() + QStringLiteral("Zelvo.klv");
        const QByteArray before = plain_form(path);
        QVERIFY(write_archive_file(current_archive(), path));
        const QByteArray written = plain_form(path);
        const QByteArray own_name = "Zelvo.klv";
        const qsizetype old_path_end = before.indexOf(own_name) + own_name.size();
        const qsizetype new_path_end = written.indexOf(own_name) + own_name.size();
        QVERIFY(old_path_end > own_name.size() && new_path_end > own_name.size());
        QCOMPARE(written.mid(new_path_end), before.mid(old_path_end));

        const QByteArray stored = file_bytes(path);
        QCOMPARE(read_archive_file(current_archive(), path), 1);
        QVERIFY(write_archive_file(current_archive(), path));
        QCOMPARE(file_bytes(path), stored);
    }
};

QTEST_MAIN(TestRowTextBlocks)
#include "tst_rowtextblocks.moc"
