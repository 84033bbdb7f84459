#include <QtTest>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <memory>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include "archive/filejournal.h"
#include "archive/filejournalmoves.h"
#include "fakeuserinterface.h"
#include "fixturealbum.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "otherfilesystem.h"
#include "plainusertree.h"
#include "storage/archivefiles.h"
#include "storage/attachedfileindex.h"
#include "storage/infofile.h"

using namespace fixture;

namespace {

// Larger than the pieces a comparison reads, so that some files take several.
constexpr int large = 3 * (1 << 18) + 17;

QByteArray pattern(int size, char first = 'a')
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char(first + i % 23);
    return bytes;
}

bool write_file(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The opens of files in a folder, counted by name while the watch lives.
class OpenWatch
{
public:
    explicit OpenWatch(const QString &folder)
        : fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (fd >= 0)
            // Closes too: two opens in a row with nothing read between would be told as one.
            watch = ::inotify_add_watch(fd, QFile::encodeName(folder).constData(), IN_OPEN | IN_CLOSE);
    }
    ~OpenWatch()
    {
        if (fd >= 0)
            ::close(fd);
    }
    OpenWatch(const OpenWatch &) = delete;
    OpenWatch &operator=(const OpenWatch &) = delete;

    bool is_valid() const { return fd >= 0 && watch >= 0; }

    // How many times the file of that name was opened since the last call.
    int opens_of(const QByteArray &name)
    {
        alignas(inotify_event) char buffer[8192];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n <= 0)
                break;
            for (ssize_t at = 0; at < n;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                if (event->len > 0 && (event->mask & IN_OPEN) != 0)
                    seen.append(QByteArray(event->name));
                at += ssize_t(sizeof(inotify_event)) + event->len;
            }
        }
        const int count = int(seen.count(name));
        seen.removeAll(name);
        return count;
    }

private:
    int fd = -1;
    int watch = -1;
    QList<QByteArray> seen;
};

} // namespace

// What a settling takes a move's new place to hold against its old one: the same bytes (or a
// link's same text) let the old file go, anything else keeps it; each pair is read at most once,
// and files of other sizes not at all.
class TestMovedFilesCheck : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    QString old_place() const { return dir.path() + QStringLiteral("/old/f"); }
    QString new_place() const { return dir.path() + QStringLiteral("/new/f"); }

private slots:
    void cleanup()
    {
        QDir(dir.path() + QStringLiteral("/old")).removeRecursively();
        QFile::remove(dir.path() + QStringLiteral("/new"));
        QDir(dir.path() + QStringLiteral("/new")).removeRecursively();
    }

    void holdsWhatIsThere_data()
    {
        // What the old place holds ("file:<size>", "link:<text>", "none") and the new one
        // ("file:<size>", "file:<size>:<changed byte>", "link:<text>", "folder link" (its folder a link
        // to the old one's), "folder", "none").
        QTest::addColumn<QString>("old_entry");
        QTest::addColumn<QString>("new_entry");
        QTest::addColumn<int>("holds");
        using Holds = MovedFilesCheck::Holds;
        const QString small = QStringLiteral("file:4096");
        const QString several = QStringLiteral("file:%1").arg(large);
        const QString whole_pieces = QStringLiteral("file:%1").arg(2 << 18);
        const struct
        {
            const char *name;
            QString old_entry;
            QString new_entry;
            Holds holds;
        } cases[] = {
            {"the same bytes, one piece", small, small, Holds::same},
            {"the same bytes, several pieces", several, several, Holds::same},
            {"the same bytes, two whole pieces", whole_pieces, whole_pieces, Holds::same},
            {"two empty files", QStringLiteral("file:0"), QStringLiteral("file:0"), Holds::same},
            {"a byte other in the first piece", small, small + QStringLiteral(":0"), Holds::other},
            {"the last byte other, in a later piece", several, several + QStringLiteral(":%1").arg(large - 1),
             Holds::other},
            {"the first byte of a later piece other", several, several + QStringLiteral(":%1").arg(1 << 18),
             Holds::other},
            {"the last byte of two whole pieces other", whole_pieces,
             whole_pieces + QStringLiteral(":%1").arg((2 << 18) - 1), Holds::other},
            {"another size", small, QStringLiteral("file:4097"), Holds::other},
            {"links of one text", QStringLiteral("link:../x.jpg"), QStringLiteral("link:../x.jpg"),
             Holds::same},
            {"links of other texts", QStringLiteral("link:../x.jpg"), QStringLiteral("link:../y.jpg"),
             Holds::other},
            {"a link and a file", QStringLiteral("link:../x.jpg"), small, Holds::other},
            {"a folder in the new place", small, QStringLiteral("folder"), Holds::other},
            {"nothing in the new place", small, QStringLiteral("none"), Holds::not_both},
            {"nothing in the old place", QStringLiteral("none"), small, Holds::not_both},
            {"a hard link of the old file", small, QStringLiteral("hard link"), Holds::hard_links},
            {"one file named twice, through a link to its folder", small, QStringLiteral("folder link"),
             Holds::not_both},
        };
        for (const auto &row : cases)
            QTest::newRow(row.name) << row.old_entry << row.new_entry << int(row.holds);
    }
    void holdsWhatIsThere()
    {
        QFETCH(QString, old_entry);
        QFETCH(QString, new_entry);
        QFETCH(int, holds);
        QDir().mkpath(dir.path() + QStringLiteral("/old"));
        QDir().mkpath(dir.path() + QStringLiteral("/new"));
        const auto make = [](const QString &entry, const QString &path, const QString &first) {
            const QStringList parts = entry.split(QLatin1Char(':'));
            if (parts[0] == QLatin1String("file")) {
                QByteArray bytes = pattern(parts[1].toInt());
                if (parts.size() > 2)
                    bytes[parts[2].toInt()] = char(bytes[parts[2].toInt()] ^ 0x40);
                return write_file(path, bytes);
            }
            if (parts[0] == QLatin1String("link"))
                return ::symlink(parts[1].toUtf8().constData(), QFile::encodeName(path).constData()) == 0;
            if (parts[0] == QLatin1String("folder link")) {
                const QString folder = QFileInfo(path).path();
                return QDir(folder).removeRecursively()
                    && ::symlink(QFile::encodeName(QFileInfo(first).path()).constData(),
                                 QFile::encodeName(folder).constData())
                    == 0;
            }
            if (parts[0] == QLatin1String("folder"))
                return QDir().mkpath(path);
            if (parts[0] == QLatin1String("hard link"))
                return ::link(QFile::encodeName(first).constData(), QFile::encodeName(path).constData()) == 0;
            return true;
        };
        QVERIFY(make(old_entry, old_place(), QString()));
        QVERIFY(make(new_entry, new_place(), old_place()));

        MovedFilesCheck check;
        QCOMPARE(int(check.compare(QFile::encodeName(old_place()), QFile::encodeName(new_place()))), holds);
        // The same check, its buffers made by then, answers the same again.
        QCOMPARE(int(check.compare(QFile::encodeName(old_place()), QFile::encodeName(new_place()))), holds);
        QCOMPARE(same_content_elsewhere(QFile::encodeName(old_place()), QFile::encodeName(new_place())),
                 holds == int(MovedFilesCheck::Holds::same));
        QCOMPARE(holds_other_content(QFile::encodeName(old_place()), QFile::encodeName(new_place())),
                 holds == int(MovedFilesCheck::Holds::other));
        // An old file that its folder's listing names as a file (opened before it is asked) or as
        // anything: the same answer.
        for (const bool listed_file : {true, false})
            QCOMPARE(int(check.compare_at(AT_FDCWD, QFile::encodeName(old_place()).constData(), AT_FDCWD,
                                          QFile::encodeName(new_place()).constData(), listed_file)),
                     holds);
    }

    // A settling of a killed move whose new place holds other bytes reads each side once: the old
    // file stays, the journal is set aside and the user told, as before.
    void eachPairIsReadOnce_data()
    {
        QTest::addColumn<int>("new_size");
        QTest::addColumn<int>("changed"); // the byte of the copy that differs; -1 none
        QTest::addColumn<int>("opens");
        QTest::addColumn<bool>("old_stays");
        QTest::newRow("other bytes of the same size") << 4096 << 100 << 1 << true;
        QTest::newRow("other bytes, several pieces") << large << large - 1 << 1 << true;
        QTest::newRow("another size, nothing read") << 4000 << -1 << 0 << true;
        QTest::newRow("the same bytes") << 4096 << -1 << 1 << false;
    }
    void eachPairIsReadOnce()
    {
        QFETCH(int, new_size);
        QFETCH(int, changed);
        QFETCH(int, opens);
        QFETCH(bool, old_stays);
        AlbumOptions options;
        options.archive = true;
        FixtureAlbum album(options);
        QVERIFY(album.is_valid());
        FakeUserInterface ui;
        const QString from = album.album() + QStringLiteral("photos/old/f.jpg");
        const QString to = album.album() + QStringLiteral("photos/new/f.jpg");
        const int old_size = changed >= 0 || new_size == large ? new_size : 4096;
        QVERIFY(write_file(from, pattern(old_size)));
        QByteArray copy = pattern(new_size);
        if (changed >= 0)
            copy[changed] = char(copy[changed] ^ 0x40);
        QVERIFY(write_file(to, copy));
        drop_attached_file_index();
        QCOMPARE(save_current_archive(), 1);
        FileJournalBatch batch;
        batch.move(from, to);
        QVERIFY(write_file_journal(batch));

        OpenWatch old_opens(QFileInfo(from).path());
        OpenWatch new_opens(QFileInfo(to).path());
        QVERIFY(old_opens.is_valid() && new_opens.is_valid());
        ui.clear();
        settle_file_journal(true);
        QCOMPARE(old_opens.opens_of("f.jpg"), opens);
        QCOMPARE(new_opens.opens_of("f.jpg"), opens);
        QCOMPARE(QFileInfo::exists(from), old_stays);
        QVERIFY(QFileInfo(to).isFile());
        // A new place holding something else is told, and nothing of the journal is done again.
        QCOMPARE(ui.messages.size(), old_stays ? 1 : 0);
        QVERIFY(!QFileInfo::exists(file_journal_path()));
    }

    // A killed move of a folder tree whose old folders are read-only folders of the user's: the
    // settling opens each such folder for the old files whose copies are whole, and they all go
    // with their folders, a few files as many (which go while the next ones are compared, their
    // folders a few at a time), the tree's own files among its folders.
    void oldFilesInReadOnlyFoldersGo_data()
    {
        QTest::addColumn<int>("files");
        QTest::newRow("a few files") << 5;
        QTest::newRow("many files") << 300;
    }
    void oldFilesInReadOnlyFoldersGo()
    {
        QFETCH(int, files);
        AlbumOptions options;
        options.archive = true;
        FixtureAlbum album(options);
        QVERIFY(album.is_valid());
        QTemporaryDir elsewhere(QStringLiteral("/dev/shm/kelvara-moved-XXXXXX"));
        const QString outside = elsewhere.isValid() && on_other_file_system(elsewhere.path())
            ? elsewhere.path()
            : album.base() + QStringLiteral("elsewhere");
        QVERIFY(QDir().mkpath(outside));
        const QString tree = outside + QStringLiteral("/TRIP");
        const QString copy = album.album() + QStringLiteral("photos/TRIP");
        QStringList old_files;
        QStringList read_only;
        for (int i = 0; i < files; ++i) {
            const QString below = i % 25 == 0 ? QStringLiteral("/P%1.JPG").arg(i)
                                              : QStringLiteral("/D%1/P%2.JPG").arg(i / 10).arg(i);
            const QByteArray bytes = pattern(600 + i % 7, char('a' + i % 20));
            QVERIFY(write_file(tree + below, bytes));
            QVERIFY(write_file(copy + below, bytes));
            old_files.append(tree + below);
            const QString folder = QFileInfo(tree + below).path();
            if (!read_only.contains(folder))
                read_only.append(folder);
        }
        read_only.append(tree);
        QVERIFY(set_mode(outside, 0755));
        QVERIFY(set_mode(album.base(), 0755));
        QVERIFY(give_tree_to_plain_user(album.base()));
        QVERIFY(give_tree_to_plain_user(outside));
        for (const QString &folder : std::as_const(read_only))
            QVERIFY(set_mode(folder, 0555));
        FileJournalBatch move;
        move.move(tree, copy);
        move.folder_modes(tree, true);
        QVERIFY(write_file_journal(move));
        FileJournalBatch part;
        part.part(album.album() + QStringLiteral("photos/.~kelvara-0123456789abcdef.part"), copy);
        QVERIFY(write_file_journal(part));
        QVERIFY(give_tree_to_plain_user(album.library()));

        const int result = run_as_plain_user([&] {
            FakeUserInterface ui;
            if (settle_file_journal(true) != JournalSettling::settled)
                return 10;
            return ui.messages.isEmpty() ? 0 : 11;
        });
        for (const QString &folder : std::as_const(read_only))
            set_mode(folder, 0755); // whatever stayed goes with the temporary folders
        QCOMPARE(result, 0);
        for (const QString &old_file : std::as_const(old_files))
            QVERIFY2(!QFileInfo::exists(old_file), qPrintable(old_file));
        QVERIFY(!QFileInfo::exists(tree));
        QVERIFY(QFileInfo(copy + QStringLiteral("/P0.JPG")).isFile());
        QVERIFY(QFileInfo(copy + QStringLiteral("/D0/P1.JPG")).isFile());
        QVERIFY(!QFileInfo::exists(file_journal_path()));
    }
};

QTEST_GUILESS_MAIN(TestMovedFilesCheck)
#include "tst_movedfilescheck.moc"
