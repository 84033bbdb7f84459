#include <QtTest>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "archive/filejournal.h"
#include "fakeuserinterface.h"
#include "filebytes.h"
#include "fixturealbum.h"
#include "journalalbum.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "plainuser.h"
#include "plainusertree.h"
#include "storage/archivefiles.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"
#include "storage/infofile.h"
#include "texts/catalogue_texts.h"

using namespace fixture;

namespace {

// Every entry below the folder with its mode and its bytes (a link: its text), but the journals
// and the library: what settling must leave as it was.
QStringList disk_of(const QString &folder)
{
    QStringList lines;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.contains(QStringLiteral("/___Lib")))
            continue;
        const QFileInfo info(path);
        QString line = path + QLatin1Char(' ') + QString::number(mode_of(path), 8) + QLatin1Char(' ');
        if (info.isSymLink())
            line += QStringLiteral("-> ") + info.symLinkTarget();
        else if (info.isFile())
            line += QString::fromLatin1(
                QCryptographicHash::hash(bytes_of(path), QCryptographicHash::Sha256).toHex());
        lines.append(line);
    }
    lines.sort();
    return lines;
}

QByteArray field(const QByteArray &path)
{
    return path.toPercentEncoding("/");
}

// A batch closed as the program closes one.
QByteArray closed(const QByteArray &lines)
{
    return lines + "whole\t" + QByteArray::number(lines.count('\n')) + '\t'
        + QCryptographicHash::hash(lines, QCryptographicHash::Sha256).toHex() + '\n';
}

} // namespace

// A journal is a file like any other: one that comes with a copied Album, was cut, or holds lines
// this program never writes is settled only as far as it can be trusted, and never reaches what
// the program did not make. Each journal is written by hand over the Album and over its copy made
// by cp -a, and the Album read: every file inside and outside keeps its bytes and its mode where
// nothing may be done, the user is told, and the journal leaves its place.
class TestJournalChecks : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixtureAlbum> album;
    int row = -1; // photos/2019/x.jpg

    QByteArray album_real() const { return QFile::encodeName(QFileInfo(album->album()).canonicalFilePath()); }
    QByteArray head() const { return "kelvara-journal\t1\t" + field(album_real()) + '\n'; }
    QByteArray elsewhere() const { return QFile::encodeName(album->outside()).chopped(1); }

    // The journal the row's text names; "@" stands for the folder outside the Album.
    QByteArray journal_for(const QString &kind) const
    {
        const QByteArray out = field(elsewhere());
        if (kind == QLatin1String("other bytes elsewhere"))
            return head() + closed("move\t" + out + "/Docs\t" + out + "/Backup\n");
        if (kind == QLatin1String("other bytes through a link"))
            return head() + closed("move\tphotos/out/Docs\tphotos/out/Backup\n");
        if (kind == QLatin1String("mode of a folder elsewhere"))
            return head() + closed("mode\t" + out + "/folder\t0\n");
        if (kind == QLatin1String("mode of a folder inside"))
            return head() + closed("mode\tphotos/notes\t0\n");
        if (kind == QLatin1String("part stepping up"))
            return head() + closed("part\tphotos/../../elsewhere/Docs\tphotos/x\n");
        if (kind == QLatin1String("part stepping up encoded"))
            return head() + closed("part\tphotos/%2E%2E/%2E%2E/elsewhere/Docs\tphotos/x\n");
        if (kind == QLatin1String("part that is no part"))
            return head() + closed("part\t" + out + "/Docs\t" + out + "/Backup\n");
        if (kind == QLatin1String("part at a user's file"))
            return head() + closed("part\tphotos/keep.jpg\tphotos/x\n");
        if (kind == QLatin1String("part at a link"))
            return head() + closed("part\tphotos/.~kelvara-0123456789abcdef.part\tphotos/x\n");
        if (kind == QLatin1String("a command"))
            return head() + closed("rm -rf 2019\n");
        if (kind == QLatin1String("bytes that are no text"))
            return head() + closed("move\tphotos/\xff\xfe\tphotos/2020\n");
        if (kind == QLatin1String("a batch cut before its closing line"))
            return head() + "move\tphotos/2019\tphotos/2020\n";
        if (kind == QLatin1String("a line cut in its last field"))
            return head() + closed("gone\tphotos/2019/y.jpg\n") + "mode\tphotos/2019\t5";
        if (kind == QLatin1String("a closing line that does not prove its batch"))
            return head() + closed("gone\tphotos/2019/y.jpg\n").replace("2019/y", "2019/x");
        if (kind == QLatin1String("an unknown first line"))
            return "kelvara-journal\t9\t" + field(album_real()) + '\n'
                + closed("move\tphotos/2019\tphotos/2020\n");
        if (kind == QLatin1String("an earlier journal cut in its last field"))
            return "mode\tphotos/2019\t5";
        if (kind == QLatin1String("an earlier journal naming a place elsewhere"))
            return "move\t" + out + "/Docs\t" + out + "/Backup\n";
        if (kind == QLatin1String("mode of a link"))
            return head() + closed("gone\tphotos/2019/none.jpg\nmode\tphotos/2019/sub\t555\n");
        if (kind == QLatin1String("move onto a hard link of the old file"))
            return head() + closed("move\tphotos/keep.jpg\tphotos/2020/keep.jpg\n");
        return QByteArray();
    }

private slots:
    void initTestCase() { install_file_journal_settling(); }

    void init()
    {
        album = album_with_archive();
        QVERIFY(album->is_valid());
        // Two files of one length and other bytes elsewhere, a folder of the user's there and one
        // in the Album, a link in the Album to the folder elsewhere, a file of the user's, and a
        // connected file whose folder has a twin with the same bytes.
        QVERIFY(
            write_file_bytes(album->outside(QStringLiteral("Docs/report.txt")), "the report, first words"));
        QVERIFY(
            write_file_bytes(album->outside(QStringLiteral("Backup/report.txt")), "another text, same size"));
        QVERIFY(QDir().mkpath(album->outside(QStringLiteral("folder"))));
        QVERIFY(QDir().mkpath(album->album() + QStringLiteral("photos/notes")));
        QVERIFY(
            QFile::link(QStringLiteral("../../elsewhere"), album->album() + QStringLiteral("photos/out")));
        QVERIFY(QFile::link(QStringLiteral("../../elsewhere/Docs"),
                            album->album() + QStringLiteral("photos/.~kelvara-0123456789abcdef.part")));
        QVERIFY(write_file_bytes(album->album() + QStringLiteral("photos/keep.jpg"), "the user's own"));
        QVERIFY(write_file_bytes(album->album() + QStringLiteral("photos/2020/x.jpg"), "x"));
        row = album->add_file_row(photo_list, QStringLiteral("x"), QStringLiteral("photos/2019/x.jpg"));
        QVERIFY(write_file_bytes(album->album() + QStringLiteral("photos/2019/x.jpg"), "x"));
        drop_attached_file_index();
        QCOMPARE(save_current_archive(), 1);
    }

    void cleanup()
    {
        album.reset();
        drop_attached_file_index();
    }

    void aJournalIsSettledOnlyAsFarAsItCanBeTrusted_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("copy"); // over the Album's copy made by cp -a
        QTest::addColumn<bool>("told");
        const QList<std::pair<const char *, bool>> kinds{
            {"other bytes elsewhere", true},
            {"other bytes through a link", true},
            {"mode of a folder elsewhere", true},
            {"mode of a folder inside", true},
            {"part stepping up", true},
            {"part stepping up encoded", true},
            {"part that is no part", true},
            {"part at a user's file", true},
            {"part at a link", true},
            {"a command", true},
            {"bytes that are no text", true},
            {"a batch cut before its closing line", false},
            {"a line cut in its last field", false},
            {"a closing line that does not prove its batch", true},
            {"an unknown first line", true},
            {"an earlier journal cut in its last field", false},
            {"an earlier journal naming a place elsewhere", true},
            {"mode of a link", true},
            {"move onto a hard link of the old file", true},
        };
        for (const bool copy : {false, true})
            for (const auto &[kind, told] : kinds)
                QTest::newRow(
                    qPrintable(QString::fromLatin1(kind) + (copy ? QStringLiteral(", copy") : QString())))
                    << QString::fromLatin1(kind) << copy << told;
    }
    void aJournalIsSettledOnlyAsFarAsItCanBeTrusted()
    {
        QFETCH(QString, kind);
        QFETCH(bool, copy);
        QFETCH(bool, told);
        QString info_file = album->info_file();
        QVERIFY(write_file_bytes(file_journal_path(), journal_for(kind)));
        // A link where a folder is named; the new place a hard link of the old file.
        QVERIFY(QFile::link(QStringLiteral("../notes"), album->album() + QStringLiteral("photos/2019/sub")));
        QCOMPARE(::link(QFile::encodeName(album->album() + QStringLiteral("photos/keep.jpg")).constData(),
                        QFile::encodeName(album->album() + QStringLiteral("photos/2020/keep.jpg")).constData()),
                 0);
        if (copy) {
            const QString copy_folder = album->base() + QStringLiteral("Copy");
            QCOMPARE(
                QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), album->album(), copy_folder}),
                0);
            info_file = copy_folder + QStringLiteral("/___Lib/Zelvo.klv");
        }
        const QStringList disk = disk_of(album->base());
        const QByteArray information = bytes_of(info_file);
        FakeUserInterface ui;
        read_at_start(info_file);
        QCOMPARE(disk_of(album->base()), disk);
        QCOMPARE(bytes_of(info_file), information);
        const QString journal = file_journal_path();
        QVERIFY2(!QFileInfo::exists(journal), qPrintable(kind));
        const QStringList aside = QDir(QFileInfo(journal).path())
                                      .entryList({QFileInfo(journal).fileName() + QStringLiteral(".aside*")},
                                                 QDir::Files | QDir::Hidden);
        QCOMPARE(ui.message_texts().size(), told ? 1 : 0);
        QCOMPARE(aside.size(), told ? 1 : 0);
        if (told)
            QVERIFY2(ui.message_texts().first().contains(aside.first()),
                     qPrintable(ui.message_texts().first()));
        // Set aside, it is read no more.
        read_at_start(info_file);
        QCOMPARE(ui.message_texts().size(), told ? 1 : 0);
        QCOMPARE(disk_of(album->base()), disk);
    }

    // A journal written for another place is told where it was written: a copy of the Album made
    // by cp -a, or the Album whose folder was renamed, hears the folder its first line names and
    // that it is a copy of that Album or was moved from there; an earlier build's journal, which
    // names no Album, is told as such (not as a copy's). The other half of its work is named by
    // its folder, not by every file in it.
    void aJournalOfAnotherPlaceIsToldWhereItWasWritten_data()
    {
        QTest::addColumn<QString>("place"); // "copy", "renamed", "earlier"
        QTest::newRow("a copy of the Album") << QStringLiteral("copy");
        QTest::newRow("the Album's folder renamed") << QStringLiteral("renamed");
        QTest::newRow("an earlier build's journal of the Album itself") << QStringLiteral("earlier");
    }
    void aJournalOfAnotherPlaceIsToldWhereItWasWritten()
    {
        QFETCH(QString, place);
        const QByteArray out = field(elsewhere());
        QVERIFY(write_file_bytes(album->album() + QStringLiteral("photos/keep2.jpg"), "the user's other"));
        const QByteArray lines = "move\tphotos/keep.jpg\t" + out + "/Backup/keep.jpg\nmove\tphotos/keep2.jpg\t"
            + out + "/Backup/keep2.jpg\n";
        const QString written_for = QFileInfo(album->album()).canonicalFilePath();
        QVERIFY(write_file_bytes(file_journal_path(),
                                 place == QLatin1String("earlier") ? lines : head() + closed(lines)));
        QString folder = album->album();
        if (place == QLatin1String("copy")) {
            folder = album->base() + QStringLiteral("Copy/");
            QCOMPARE(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), album->album(), folder.chopped(1)}),
                     0);
        } else if (place == QLatin1String("renamed")) {
            folder = album->base() + QStringLiteral("Renamed/");
            QVERIFY(QDir().rename(album->album(), folder));
        }
        FakeUserInterface ui;
        read_at_start(folder + QStringLiteral("___Lib/Zelvo.klv"));
        QCOMPARE(ui.message_texts().size(), 1);
        const QString told = ui.message_texts().first();
        if (place == QLatin1String("earlier"))
            QVERIFY2(told.startsWith(t_zhurnal_prezhnej_versii_programmy), qPrintable(told));
        else
            QVERIFY2(told.startsWith(t_zhurnal_raboty_s_fajlami_drugogo_alboma + written_for
                                     + t_etot_albom_ego_kopiya_ili_perenesen),
                     qPrintable(told));
        const QString backup = elsewhere() + QStringLiteral("/Backup");
        QVERIFY2(told.contains(t_drugaya_chast_raboty_v_papke + backup + t_proverte_drugie_papki),
                 qPrintable(told));
        QVERIFY2(!told.contains(QStringLiteral("Backup/keep")), qPrintable(told));
        QVERIFY2(told.contains(t_zhurnal_otlozhen + file_journal_path() + QStringLiteral(".aside")),
                 qPrintable(told));
        if (place == QLatin1String("renamed"))
            QVERIFY(QDir().rename(folder, album->album()));
    }

    // A journal as the earlier build writes it names no Album and closes no batch: its whole lines
    // are settled as a copy's, which in the Album itself is all of a rename cut short.
    void anEarlierJournalSettlesWhatLiesInTheAlbum()
    {
        FakeUserInterface ui;
        QVERIFY(QDir().rename(album->album() + QStringLiteral("photos/2019"),
                              album->album() + QStringLiteral("photos/2021")));
        QVERIFY(write_file_bytes(file_journal_path(), "move\tphotos/2019\tphotos/2021\n"));
        read_at_start(album->info_file());
        QVERIFY(!QFileInfo::exists(file_journal_path()));
        QCOMPARE(ui.message_texts(), QStringList());
        VIC2_BASE read_back;
        QCOMPARE(read_archive_file(read_back, album->info_file()), 1);
        QCOMPARE(full_file_path(read_back, photo_list, row),
                 album->album() + QStringLiteral("photos/2021/x.jpg"));
    }

    // A deletion's journal names its files and the read-only folders it opens, an emptied one
    // below among them: ended once it opened them, the next read gives each its mode back and
    // the journal goes.
    void aDeletionGivesTheFoldersItOpenedTheirModesBack()
    {
        FakeUserInterface ui;
        const QString folder = album->album() + QStringLiteral("photos/2019");
        const QString empty = folder + QStringLiteral("/empty");
        QVERIFY(QDir().mkpath(empty));
        QCOMPARE(::chmod(QFile::encodeName(empty).constData(), 0555), 0);
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
        FileJournalBatch batch;
        batch.deletion(folder + QStringLiteral("/x.jpg"));
        batch.folder_modes(folder, false);
        batch.folder_modes(empty, false);
        QVERIFY(write_file_journal(batch));
        // Opened by the deletion, the file gone, the end of the program before the rows left.
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
        QCOMPARE(::chmod(QFile::encodeName(empty).constData(), 0755), 0);
        QVERIFY(QFile::remove(folder + QStringLiteral("/x.jpg")));
        read_at_start(album->info_file());
        QCOMPARE(mode_of(folder), mode_t(0555));
        QCOMPARE(mode_of(empty), mode_t(0555));
        QVERIFY(!QFileInfo::exists(file_journal_path()));
        QVERIFY(!QFileInfo::exists(file_journal_path() + QStringLiteral(".aside")));
        QCOMPARE(row_count(photo_list), 0);
        ::chmod(QFile::encodeName(empty).constData(), 0755);
        ::chmod(QFile::encodeName(folder).constData(), 0755);
    }

    // A waiting batch's file that fails its checks is set aside as a journal is, and no later read
    // takes it for a waiting batch again: the user is told once.
    void aWaitingFileThatFailsItsChecksIsToldOnce()
    {
        FakeUserInterface ui;
        QVERIFY(write_file_bytes(file_journal_path() + QStringLiteral(".waiting1"),
                                 head() + closed("rm -rf 2019\n")));
        const QStringList disk = disk_of(album->base());
        read_at_start(album->info_file());
        read_at_start(album->info_file());
        QCOMPARE(ui.message_texts().size(), 1);
        QVERIFY(!QFileInfo::exists(file_journal_path() + QStringLiteral(".waiting1")));
        QVERIFY(QFileInfo::exists(file_journal_path() + QStringLiteral(".aside")));
        QCOMPARE(disk_of(album->base()), disk);
    }

    // Where a journal that fails its checks cannot be set aside (the user may only read the
    // Album), it stays as it is, nothing of it is done, and the user is told at each read.
    void aJournalThatCannotBeSetAsideIsToldAtEachRead()
    {
        const QByteArray journal = head() + closed("mode\tphotos/notes\t0\n");
        QVERIFY(write_file_bytes(file_journal_path(), journal));
        for (QString folder = album->library(); folder.startsWith(album->base()) && folder.size() > 1;
             folder = QFileInfo(folder.chopped(1)).path() + QLatin1Char('/'))
            ::chmod(QFile::encodeName(folder).constData(), 0755);
        ::chmod(QFile::encodeName(album->info_file()).constData(), 0644);
        ::chmod(QFile::encodeName(file_journal_path()).constData(), 0644);
        const QStringList disk = disk_of(album->base());
        const int result = run_as_plain_user([&] {
            FakeUserInterface ui;
            for (int read_number = 1; read_number <= 2; ++read_number) {
                drop_attached_file_index();
                if (read_archive_file(current_archive(), album->info_file()) != 1)
                    return 1;
                if (ui.message_texts().size() != read_number
                    || !ui.message_texts().last().contains(file_journal_path()))
                    return 2;
            }
            return bytes_of(file_journal_path()) == journal ? 0 : 3;
        });
        if (result == still_root)
            QSKIP("root cannot be given up here");
        QCOMPARE(result, 0);
        QCOMPARE(disk_of(album->base()), disk);
    }
};

QTEST_GUILESS_MAIN(TestJournalChecks)
#include "tst_journalchecks.moc"
