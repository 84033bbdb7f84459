#include <QtTest>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "archivefoldersfixture.h"
#include "childprocess.h"
#include "plainuser.h"
#include "model/pathnames.h"
#include "storage/filecopy.h"
#include "storage/filetransfer.h"
#include "storage/foldertransfer.h"
#include "storage/transfertofolder.h"

// Copying and moving files and folder trees without ever replacing a file, keeping the times,
// and leaving nothing behind when a copy is broken off.
class TestFileTransfer : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    QString root;

    QString write(const QString &relative, const QByteArray &bytes)
    {
        const QString path = root + relative;
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return QString();
        file.close();
        return path;
    }
    static QByteArray read(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static QByteArray random_bytes(qint64 size)
    {
        QByteArray bytes(size, '\0');
        QRandomGenerator generator(7);
        for (char &c : bytes)
            c = char(generator.bounded(256));
        return bytes;
    }
    static QByteArray with_byte_changed(QByteArray bytes, qsizetype at)
    {
        bytes[at] = char(bytes[at] ^ 1);
        return bytes;
    }
    // Every entry of a folder, hidden ones too.
    static QStringList entries(const QString &folder)
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                      QDir::Name);
    }

    // Stops after the given number of pieces of a file.
    class StopAfter : public TransferProgress
    {
    public:
        explicit StopAfter(int pieces)
            : pieces(pieces)
        {
        }
        bool next_file(const QString &, qint64) override { return true; }
        bool keep_going(qint64) override { return --pieces > 0; }
        int pieces;
    };

    // Acts on the source after the first piece of a file, as another program might.
    class SourceTouched : public TransferProgress
    {
    public:
        SourceTouched(const QString &source, bool removed)
            : source(source)
            , removed(removed)
        {
        }
        bool next_file(const QString &, qint64) override { return true; }
        bool keep_going(qint64) override
        {
            if (done)
                return true;
            done = true;
            if (removed)
                return QFile::remove(source);
            QFile file(source);
            return file.open(QIODevice::ReadWrite) && file.write("changed") == 7;
        }
        QString source;
        bool removed;
        bool done = false;
    };

    // Answers "stop" before the given file of a tree (1 the first); with end_program the program
    // ends there at once, as a killed one would.
    class StopBeforeFile : public TransferProgress
    {
    public:
        StopBeforeFile(int file, bool end_program)
            : file(file)
            , end_program(end_program)
        {
        }
        bool next_file(const QString &, qint64) override
        {
            if (--file > 0)
                return true;
            if (end_program)
                ::kill(::getpid(), SIGKILL);
            return false;
        }
        bool keep_going(qint64) override { return true; }
        int file;
        bool end_program;
    };

    // Copies or moves a tree in a child process that is killed just before the second file, as a
    // program ended half way would be; what ended the child.
    static int transfer_tree_killed_at_second_file(bool move, const QString &source, const QString &target)
    {
        return run_in_child(
            [&] {
                StopBeforeFile kill_at_second(2, true);
                transfer_folder_tree(move, source, target, &kill_at_second);
                return 0;
            },
            60);
    }

    // A folder on a file system other than the tests' temporary folder: /dev/shm is a tmpfs of its
    // own where there is one.
    static bool other_file_system(QTemporaryDir &other)
    {
        struct stat here;
        struct stat there;
        return other.isValid() && ::stat(QFile::encodeName(QDir::tempPath()).constData(), &here) == 0
            && ::stat(QFile::encodeName(other.path()).constData(), &there) == 0 && here.st_dev != there.st_dev;
    }

    // Makes a file under a name given as bytes (which need not be valid text).
    static bool write_native(const QByteArray &path, const QByteArray &bytes)
    {
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd < 0)
            return false;
        const bool written = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
        return ::close(fd) == 0 && written;
    }
    static QByteArray read_native(const QByteArray &path)
    {
        QFile file;
        const int fd = ::open(path.constData(), O_RDONLY);
        if (fd < 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
            return QByteArray();
        return file.readAll();
    }

    // The names a folder holds, as the file system spells them.
    static QByteArrayList native_entries(const QByteArray &folder)
    {
        QByteArrayList names;
        if (DIR *listing = ::opendir(folder.constData())) {
            while (const dirent *entry = ::readdir(listing))
                if (qstrcmp(entry->d_name, ".") != 0 && qstrcmp(entry->d_name, "..") != 0)
                    names.append(QByteArray(entry->d_name));
            ::closedir(listing);
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    // Removes a tree by its real names: the temporary folder's own removal cannot see names that
    // are no text.
    static void remove_native_tree(const QByteArray &folder)
    {
        for (const QByteArray &name : native_entries(folder)) {
            const QByteArray path = folder + '/' + name;
            struct stat info;
            if (::lstat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode))
                remove_native_tree(path);
            else
                ::unlink(path.constData());
        }
        ::rmdir(folder.constData());
    }

    // Records the files of a tree as they come; before the file numbered remove_at (1 the first)
    // it removes the given sources, as another program might, and it answers "stop" before the
    // file numbered stop_at.
    class TreeWatch : public TransferProgress
    {
    public:
        bool next_file(const QString &path, qint64) override
        {
            seen.append(path);
            if (seen.size() == remove_at)
                for (const QString &gone : to_remove)
                    QFile::remove(gone);
            return seen.size() != stop_at;
        }
        bool keep_going(qint64) override
        {
            ++pieces;
            return true;
        }
        QStringList seen;
        int pieces = 0;
        int remove_at = -1;
        QStringList to_remove;
        int stop_at = -1;
    };

    // A folder the plain user may reach (a temporary folder is its owner's alone) and, with
    // writable, write into.
    static bool open_to_plain_user(const QString &folder, bool writable)
    {
        const QByteArray name = QFile::encodeName(folder);
        if (::chmod(name.constData(), 0755) != 0)
            return false;
        return !writable || ::geteuid() != 0 || ::chown(name.constData(), plain_user, plain_user) == 0;
    }

    // Takes every file a move brings, as a record that was written.
    class RecordEveryMove : public TreeMoveRecord
    {
    public:
        bool files_arrived(const QStringList &, const QStringList &) override { return true; }
    };

    // Keeps each file's old and new place as the move tells them; answers as told.
    class RecordPlaces : public TreeMoveRecord
    {
    public:
        explicit RecordPlaces(bool written)
            : written(written)
        {
        }
        bool files_arrived(const QStringList &old_paths, const QStringList &new_paths) override
        {
            for (qsizetype i = 0; i < old_paths.size(); ++i)
                places.append(old_paths[i] + QStringLiteral(" -> ") + new_paths[i]);
            return written;
        }
        bool written;
        QStringList places;
    };

    // A tree of many files in three folders, of sizes that vary from file to file (some empty);
    // the files' paths.
    QStringList write_many_files(const QString &folder, int count)
    {
        QStringList paths;
        QRandomGenerator sizes(11);
        for (int i = 0; i < count; ++i) {
            const QString sub = i % 3 == 0 ? QString() : QStringLiteral("day%1/").arg(i % 3);
            const qint64 size = i % 7 == 0 ? 0 : sizes.bounded(200000);
            const QString path = folder + sub + QStringLiteral("img_%1.jpg").arg(i, 3, 10, QLatin1Char('0'));
            QDir().mkpath(QFileInfo(path).path());
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(random_bytes(size)) != size)
                return {};
            paths.append(path);
        }
        return paths;
    }

private slots:
    void init()
    {
        QVERIFY(dir.isValid());
        root = dir.path() + QStringLiteral("/case%1/").arg(QRandomGenerator::global()->generate());
        QVERIFY(QDir().mkpath(root));
    }

    void copyKeepsContentsAndModificationTime()
    {
        const QString source = write(QStringLiteral("a/photo.jpg"), random_bytes(100000));
        const QDateTime stamp = QDateTime::fromSecsSinceEpoch(1'500'000'000);
        {
            QFile file(source);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(stamp, QFileDevice::FileModificationTime));
        }
        QVERIFY(QDir().mkpath(root + QStringLiteral("b")));
        QCOMPARE(copy_file_into_place(source, root + QStringLiteral("b/PHOTO.JPG"), nullptr),
                 TransferResult::done);
        QCOMPARE(read(root + QStringLiteral("b/PHOTO.JPG")), read(source));
        QCOMPARE(QFileInfo(root + QStringLiteral("b/PHOTO.JPG")).lastModified(), stamp);
        QCOMPARE(entries(root + QStringLiteral("b")), QStringList{QStringLiteral("PHOTO.JPG")});
    }

    void neitherCopyNorMoveReplacesAFile_data()
    {
        QTest::addColumn<bool>("move");
        QTest::newRow("copy") << false;
        QTest::newRow("move") << true;
    }
    void neitherCopyNorMoveReplacesAFile()
    {
        QFETCH(bool, move);
        const QString source = write(QStringLiteral("a/photo.jpg"), "new");
        const QString there = write(QStringLiteral("b/PHOTO.JPG"), "old");
        const TransferResult result = move ? move_file_into_place(source, there, nullptr)
                                           : copy_file_into_place(source, there, nullptr);
        QCOMPARE(result, TransferResult::exists);
        QCOMPARE(read(there), QByteArray("old"));
        QCOMPARE(read(source), QByteArray("new"));
        QCOMPARE(entries(root + QStringLiteral("b")), QStringList{QStringLiteral("PHOTO.JPG")});
    }

    void moveWithinOneFileSystemRenames()
    {
        const QString source = write(QStringLiteral("a/clip.avi"), "video");
        QVERIFY(QDir().mkpath(root + QStringLiteral("b")));
        QCOMPARE(move_file_into_place(source, root + QStringLiteral("b/CLIP.AVI"), nullptr),
                 TransferResult::done);
        QVERIFY(!QFileInfo::exists(source));
        QCOMPARE(read(root + QStringLiteral("b/CLIP.AVI")), QByteArray("video"));
    }

    void aMoveBetweenFileSystemsCopiesChecksAndRemoves()
    {
        // /dev/shm is a file system of its own where there is one.
        QTemporaryDir other(QStringLiteral("/dev/shm/kelvara-XXXXXX"));
        if (!other.isValid())
            QSKIP("no second file system at /dev/shm");
        const QString source = other.path() + QStringLiteral("/clip.avi");
        {
            QFile file(source);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.write(random_bytes(300000)) == 300000);
        }
        const QByteArray bytes = read(source);
        const QDateTime stamp = QFileInfo(source).lastModified();
        QVERIFY(QDir().mkpath(root + QStringLiteral("b")));
        QCOMPARE(move_file_into_place(source, root + QStringLiteral("b/CLIP.AVI"), nullptr),
                 TransferResult::done);
        QVERIFY(!QFileInfo::exists(source));
        QCOMPARE(read(root + QStringLiteral("b/CLIP.AVI")), bytes);
        QCOMPARE(QFileInfo(root + QStringLiteral("b/CLIP.AVI")).lastModified(), stamp);

        // Broken off half way, the source stays and nothing is left at the target.
        const QString big = other.path() + QStringLiteral("/big.mov");
        {
            QFile file(big);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.write(random_bytes(2 * transfer_piece_size)) == 2 * transfer_piece_size);
        }
        StopAfter stop(1);
        QCOMPARE(move_file_into_place(big, root + QStringLiteral("b/BIG.MOV"), &stop),
                 TransferResult::broken_off);
        QCOMPARE(QFileInfo(big).size(), 2 * transfer_piece_size);
        QCOMPARE(entries(root + QStringLiteral("b")), QStringList{QStringLiteral("CLIP.AVI")});
    }

    // A move between file systems whose source another program removes or changes half way: a
    // copy read whole from the still open source is the file now and stays; a copy that differs
    // from a source still there goes.
    void aMoveKeepsTheWholeCopyWhenTheSourceGoesMeanwhile_data()
    {
        QTest::addColumn<bool>("removed");
        QTest::newRow("source removed") << true;
        QTest::newRow("source changed") << false;
    }
    void aMoveKeepsTheWholeCopyWhenTheSourceGoesMeanwhile()
    {
        QFETCH(bool, removed);
        QTemporaryDir other(QStringLiteral("/dev/shm/kelvara-XXXXXX"));
        if (!other_file_system(other))
            QSKIP("no second file system at /dev/shm");
        const QString source = other.path() + QStringLiteral("/clip.avi");
        const QByteArray bytes = random_bytes(transfer_piece_size + 4096);
        {
            QFile file(source);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.write(bytes) == bytes.size());
        }
        QVERIFY(QDir().mkpath(root + QStringLiteral("b")));
        const QString target = root + QStringLiteral("b/CLIP.AVI");
        SourceTouched touch(source, removed);
        const TransferResult result = move_file_into_place(source, target, &touch);
        QVERIFY(touch.done);
        if (removed) {
            QCOMPARE(result, TransferResult::done);
            QCOMPARE(read(target), bytes);
            QVERIFY(!QFileInfo::exists(source));
        } else {
            QCOMPARE(result, TransferResult::failed);
            QVERIFY(!QFileInfo::exists(target));
            QCOMPARE(QFileInfo(source).size(), bytes.size());
        }
        QCOMPARE(entries(root + QStringLiteral("b")), removed ? QStringList{QStringLiteral("CLIP.AVI")} : QStringList());
    }

    void moveByCopyChecksAndRemoves()
    {
        // The path a move takes between file systems, driven directly.
        const QString source = write(QStringLiteral("c.jpg"), "content");
        const QDateTime stamp = QDateTime::fromSecsSinceEpoch(1'286'705'410);
        {
            QFile file(source);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(stamp, QFileDevice::FileModificationTime));
        }
        QCOMPARE(move_by_copy(source, root + QStringLiteral("c2.jpg"), nullptr), TransferResult::done);
        QVERIFY(!QFileInfo::exists(source));
        QCOMPARE(read(root + QStringLiteral("c2.jpg")), QByteArray("content"));
        QCOMPARE(QFileInfo(root + QStringLiteral("c2.jpg")).lastModified(), stamp);

        write(QStringLiteral("c.jpg"), "other");
        QCOMPARE(move_by_copy(source, root + QStringLiteral("c2.jpg"), nullptr), TransferResult::exists);
        QCOMPARE(read(root + QStringLiteral("c2.jpg")), QByteArray("content"));
        QVERIFY(QFileInfo::exists(source));
    }

    // The one copy that replaces: the old file stays whole until the copy is, and a copy that
    // cannot be made leaves it as it was.
    void copyOverReplacesOnlyWithAWholeCopy()
    {
        const QString source = write(QStringLiteral("a/new.jpg"), random_bytes(100000));
        const QString there = write(QStringLiteral("b/OLD.JPG"), "old");
        const QDateTime stamp = QDateTime::fromSecsSinceEpoch(1'400'000'000);
        {
            QFile file(source);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(stamp, QFileDevice::FileModificationTime));
        }
        QCOMPARE(copy_file_over(root + QStringLiteral("a/gone.jpg"), there), TransferResult::failed);
        QCOMPARE(read(there), QByteArray("old"));
        QCOMPARE(entries(root + QStringLiteral("b")), QStringList{QStringLiteral("OLD.JPG")});

        QCOMPARE(copy_file_over(source, there), TransferResult::done);
        QCOMPARE(read(there), read(source));
        QCOMPARE(QFileInfo(there).lastModified(), stamp);
        QCOMPARE(entries(root + QStringLiteral("b")), QStringList{QStringLiteral("OLD.JPG")});

        // Onto itself: nothing to do, and the file stays.
        QCOMPARE(copy_file_over(source, source), TransferResult::done);
        QCOMPARE(read(source), read(there));
    }

    void sameContents_data()
    {
        QTest::addColumn<QByteArray>("a");
        QTest::addColumn<QByteArray>("b");
        QTest::addColumn<bool>("same");
        QTest::newRow("equal") << QByteArray("abc") << QByteArray("abc") << true;
        QTest::newRow("both empty") << QByteArray() << QByteArray() << true;
        QTest::newRow("one byte differs") << QByteArray("abc") << QByteArray("abd") << false;
        QTest::newRow("shorter") << QByteArray("abc") << QByteArray("ab") << false;
        QTest::newRow("differs past the first piece")
            << random_bytes(3 << 20) << with_byte_changed(random_bytes(3 << 20), 2 << 20) << false;
    }
    void sameContents()
    {
        QFETCH(QByteArray, a);
        QFETCH(QByteArray, b);
        QFETCH(bool, same);
        QCOMPARE(same_contents(write(QStringLiteral("a"), a), write(QStringLiteral("b"), b)), same);
        QVERIFY(!same_contents(root + QStringLiteral("a"), root + QStringLiteral("missing")));
    }

    void namesClashByTheirUpperCase_data()
    {
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("expected");
        QTest::newRow("free") << QStringList{} << "img_01.jpg"
                              << "IMG_01.JPG";
        QTest::newRow("same name in upper case") << QStringList{"PHOTO.JPG"} << "photo.jpg"
                                                 << "PHOTO_1.JPG";
        QTest::newRow("same name in lower case") << QStringList{"photo.jpg"} << "photo.jpg"
                                                 << "PHOTO_1.JPG";
        QTest::newRow("first number taken") << QStringList{"PHOTO.JPG", "photo_1.JPG"} << "Photo.Jpg"
                                            << "PHOTO_2.JPG";
        QTest::newRow("a folder of that name") << QStringList{"PHOTO.JPG/"} << "photo.jpg"
                                               << "PHOTO_1.JPG";
        QTest::newRow("no extension") << QStringList{"README"} << "readme"
                                      << "README_1";
        QTest::newRow("cyrillic") << QStringList{} << "ёлка.jpg"
                                  << "ЁЛКА.JPG";
    }
    void namesClashByTheirUpperCase()
    {
        QFETCH(QStringList, present);
        QFETCH(QString, source);
        QFETCH(QString, expected);
        const QString folder = root + QStringLiteral("target/");
        QVERIFY(QDir().mkpath(folder));
        for (const QString &name : present) {
            if (name.endsWith(QLatin1Char('/')))
                QVERIFY(QDir().mkpath(folder + name));
            else
                QVERIFY(!write(QStringLiteral("target/") + name, "there").isEmpty());
        }
        const QString file = write(QStringLiteral("source/") + source, "copied");
        FolderNameKeys names(folder);
        QString target;
        QCOMPARE(transfer_file_to_folder(false, file, folder, names, nullptr, target), TransferResult::done);
        QCOMPARE(target, folder + expected);
        QCOMPARE(read(target), QByteArray("copied"));
        for (const QString &name : present)
            if (!name.endsWith(QLatin1Char('/')))
                QCOMPARE(read(folder + name), QByteArray("there"));
    }

    void copyBrokenOffInsideAFileLeavesNothing()
    {
        const QString source = write(QStringLiteral("a/big.mov"), random_bytes(3 * transfer_piece_size));
        QVERIFY(QDir().mkpath(root + QStringLiteral("b")));
        StopAfter stop(1);
        QCOMPARE(copy_file_into_place(source, root + QStringLiteral("b/BIG.MOV"), &stop),
                 TransferResult::broken_off);
        QVERIFY(entries(root + QStringLiteral("b")).isEmpty());
        QCOMPARE(QFileInfo(source).size(), 3 * transfer_piece_size);
    }

    // A tree copy writes its files straight under their names in the hidden folder it made.
    void aCopyIntoAMadeFolderIsWholeOrNothingAndReplacesNothing_data()
    {
        QTest::addColumn<QString>("case_name");
        QTest::newRow("whole") << QStringLiteral("whole");
        QTest::newRow("name taken") << QStringLiteral("taken");
        QTest::newRow("broken off") << QStringLiteral("broken off");
    }
    void aCopyIntoAMadeFolderIsWholeOrNothingAndReplacesNothing()
    {
        QFETCH(QString, case_name);
        const QByteArray bytes = random_bytes(3 * transfer_piece_size);
        const QString source = write(QStringLiteral("a/big.mov"), bytes);
        const QDateTime stamp = QDateTime::fromSecsSinceEpoch(1'500'000'000);
        {
            QFile file(source);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(stamp, QFileDevice::FileModificationTime));
        }
        QVERIFY(QDir().mkpath(root + QStringLiteral("b")));
        const QString target = root + QStringLiteral("b/big.mov");
        if (case_name == QLatin1String("taken"))
            write(QStringLiteral("b/big.mov"), "old");
        StopAfter stop(1);
        const TransferResult result = copy_native_file_into_made_folder(
            QFile::encodeName(source), QFile::encodeName(target),
            case_name == QLatin1String("broken off") ? &stop : nullptr);

        QCOMPARE(read(source), bytes);
        if (case_name == QLatin1String("whole")) {
            QCOMPARE(result, TransferResult::done);
            QCOMPARE(read(target), bytes);
            QCOMPARE(QFileInfo(target).lastModified(), stamp);
        } else if (case_name == QLatin1String("taken")) {
            QCOMPARE(result, TransferResult::exists);
            QCOMPARE(read(target), QByteArray("old"));
        } else {
            QCOMPARE(result, TransferResult::broken_off);
            QVERIFY(entries(root + QStringLiteral("b")).isEmpty());
        }
    }

    void aMissingSourceFails()
    {
        QVERIFY(QDir().mkpath(root + QStringLiteral("b")));
        QCOMPARE(copy_file_into_place(root + QStringLiteral("gone.jpg"), root + QStringLiteral("b/GONE.JPG"),
                                      nullptr),
                 TransferResult::failed);
        QVERIFY(entries(root + QStringLiteral("b")).isEmpty());
    }

    void treeCopyTakesEverythingButFollowsNoFolderLink()
    {
        write(QStringLiteral("src/PHOTOS/a.jpg"), "a");
        write(QStringLiteral("src/PHOTOS/.hidden"), "h");
        write(QStringLiteral("src/PHOTOS/deep/b.jpg"), "b");
        write(QStringLiteral("elsewhere/c.jpg"), "c");
        QVERIFY(QFile::link(root + QStringLiteral("elsewhere"), root + QStringLiteral("src/PHOTOS/link")));
        QCOMPARE(tree_file_paths(root + QStringLiteral("src/PHOTOS")),
                 (QStringList{root + QStringLiteral("src/PHOTOS/.hidden"),
                              root + QStringLiteral("src/PHOTOS/a.jpg"),
                              root + QStringLiteral("src/PHOTOS/deep/b.jpg")}));

        QVERIFY(QDir().mkpath(root + QStringLiteral("album")));
        const TreeTransfer done = transfer_folder_tree(false, root + QStringLiteral("src/PHOTOS"),
                                                       root + QStringLiteral("album/PHOTOS"), nullptr);
        QCOMPARE(done.result, TransferResult::done);
        QCOMPARE(done.files_done, 3);
        QCOMPARE(read(root + QStringLiteral("album/PHOTOS/deep/b.jpg")), QByteArray("b"));
        QCOMPARE(read(root + QStringLiteral("album/PHOTOS/.hidden")), QByteArray("h"));
        const QFileInfo link(root + QStringLiteral("album/PHOTOS/link"));
        QVERIFY(link.isSymLink());
        QCOMPARE(link.symLinkTarget(), root + QStringLiteral("elsewhere"));
        QCOMPARE(read(root + QStringLiteral("src/PHOTOS/a.jpg")), QByteArray("a"));
    }

    // A folder given as a link is copied or moved as a link, within one file system and to
    // another: what it leads to stays whole where it is, and the new link leads there too (a link
    // that names its folder relative to its own place gets the whole path). It holds no files of a
    // tree.
    void aFolderGivenAsALinkGoesAsALink_data()
    {
        QTest::addColumn<bool>("move");
        QTest::addColumn<bool>("other_system"); // the link and its folder on another file system
        QTest::addColumn<bool>("relative");
        for (const bool relative : {false, true}) {
            const char *how = relative ? ", named relative to it" : "";
            QTest::addRow("copy%s", how) << false << false << relative;
            QTest::addRow("move within one file system%s", how) << true << false << relative;
            QTest::addRow("copy from another file system%s", how) << false << true << relative;
            QTest::addRow("move between file systems%s", how) << true << true << relative;
        }
    }
    void aFolderGivenAsALinkGoesAsALink()
    {
        QFETCH(bool, move);
        QFETCH(bool, other_system);
        QFETCH(bool, relative);
        QTemporaryDir other(QStringLiteral("/dev/shm/kelvara-XXXXXX"));
        if (other_system && !other_file_system(other))
            QSKIP("no second file system at /dev/shm");
        const QString base = other_system ? other.path() + QLatin1Char('/') : root + QStringLiteral("src/");
        const QString real = base + QStringLiteral("real");
        QVERIFY(QDir().mkpath(real + QStringLiteral("/deep")));
        QVERIFY(write_native(QFile::encodeName(real + QStringLiteral("/a.jpg")), "a"));
        QVERIFY(write_native(QFile::encodeName(real + QStringLiteral("/deep/b.jpg")), "b"));
        const QString link = base + QStringLiteral("link");
        QVERIFY(QFile::link(relative ? QStringLiteral("real") : real, link));
        QVERIFY(tree_file_paths(link).isEmpty());
        qint64 bytes = -1;
        QVERIFY(tree_file_paths(link + QLatin1Char('/'), &bytes).isEmpty());
        QCOMPARE(bytes, qint64(0));

        QVERIFY(QDir().mkpath(root + QStringLiteral("album")));
        const QString target = root + QStringLiteral("album/link");
        const TreeTransfer done = transfer_folder_tree(move, link, target, nullptr);
        QCOMPARE(done.result, TransferResult::done);
        QCOMPARE(entries(root + QStringLiteral("album")), QStringList{QStringLiteral("link")});
        const QFileInfo made(target);
        QVERIFY(made.isSymLink());
        QCOMPARE(made.canonicalFilePath(), QFileInfo(real).canonicalFilePath());
        QCOMPARE(QFileInfo(link).isSymLink(), !move);
        QCOMPARE(read(real + QStringLiteral("/a.jpg")), QByteArray("a"));
        QCOMPARE(read(real + QStringLiteral("/deep/b.jpg")), QByteArray("b"));
        QCOMPARE(read(target + QStringLiteral("/deep/b.jpg")), QByteArray("b"));
    }

    // The files of a tree leave out the Album's library folder, known by where it lies: a start
    // that is a link to it, a folder of it reached through a link, the library met below the start.
    // A folder reached through a link elsewhere to the Album is listed by that way.
    void theFilesOfATreeLeaveOutTheLibrary_data()
    {
        QTest::addColumn<QString>("start"); // below the test's folder
        QTest::addColumn<QStringList>("listed"); // below the test's folder
        QTest::newRow("a link to the library") << "Album/shortcut" << QStringList();
        QTest::newRow("the standard pictures through a link to the library")
            << "Album/shortcut/_STD_" << QStringList();
        QTest::newRow("a link to the standard pictures") << "Album/std" << QStringList();
        QTest::newRow("the library through a link elsewhere to the Album")
            << "elsewhere/albumlink/___Lib" << QStringList();
        QTest::newRow("the standard pictures through a link elsewhere to the Album")
            << "elsewhere/albumlink/___Lib/_STD_/" << QStringList();
        QTest::newRow("the library itself") << "Album/___Lib" << QStringList();
        QTest::newRow("the Album folder") << "Album"
                                          << QStringList{QStringLiteral("Album/top.jpg"),
                                                         QStringLiteral("Album/photos/p.jpg")};
        QTest::newRow("a folder through a link elsewhere to the Album")
            << "elsewhere/albumlink/photos" << QStringList{QStringLiteral("elsewhere/albumlink/photos/p.jpg")};
    }
    void theFilesOfATreeLeaveOutTheLibrary()
    {
        QFETCH(QString, start);
        QFETCH(QStringList, listed);
        const QString album = root + QStringLiteral("Album/");
        write(QStringLiteral("Album/top.jpg"), "t");
        write(QStringLiteral("Album/photos/p.jpg"), "p");
        write(QStringLiteral("Album/___Lib/Zelvo.klv"), "info");
        write(QStringLiteral("Album/___Lib/_STD_/000_blank.jpg"), "blank");
        write(QStringLiteral("Album/___Lib/_SPH_/p.SPH"), "small");
        QVERIFY(QFile::link(album + QStringLiteral("___Lib"), album + QStringLiteral("shortcut")));
        QVERIFY(QFile::link(album + QStringLiteral("___Lib/_STD_"), album + QStringLiteral("std")));
        QVERIFY(QDir().mkpath(root + QStringLiteral("elsewhere")));
        QVERIFY(QFile::link(album, root + QStringLiteral("elsewhere/albumlink")));
        use_album_folder(album);
        use_library_folder(album + QStringLiteral("___Lib/"));
        const auto forget_album = qScopeGuard([] {
            use_album_folder(QString());
            use_library_folder(QString());
        });
        QStringList expected;
        for (const QString &file : listed)
            expected.append(root + file);
        qint64 bytes = -1;
        QCOMPARE(tree_file_paths(root + start, &bytes), expected);
        QCOMPARE(bytes, qint64(listed.size()));
    }

    void treeCopyBrokenOffLeavesNoFolder()
    {
        write(QStringLiteral("src/PHOTOS/a.jpg"), "a");
        write(QStringLiteral("src/PHOTOS/b.mov"), random_bytes(2 * transfer_piece_size));
        QVERIFY(QDir().mkpath(root + QStringLiteral("album")));
        StopAfter stop(1);
        const TreeTransfer done = transfer_folder_tree(false, root + QStringLiteral("src/PHOTOS"),
                                                       root + QStringLiteral("album/PHOTOS"), &stop);
        QCOMPARE(done.result, TransferResult::broken_off);
        QVERIFY(entries(root + QStringLiteral("album")).isEmpty());
        QCOMPARE(entries(root + QStringLiteral("src/PHOTOS")).size(), 2);
    }

    // A tree copy goes on several threads: every file arrives whole, with its time, whatever its
    // size, the wait window still sees every file in the walk's order and is asked after each
    // piece of a large file, and nothing else is left beside the copy. From another file system
    // the copy is read and written rather than copied by the kernel.
    void aTreeCopyIsWholeWhateverItsFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("other_system");
        QTest::addColumn<int>("pieces");
        QTest::newRow("many files") << QStringLiteral("many") << false << 0;
        QTest::newRow("an empty file") << QStringLiteral("empty") << false << 0;
        QTest::newRow("a sparse file") << QStringLiteral("sparse") << false << 0;
        QTest::newRow("one whole piece") << QStringLiteral("one piece") << false << 0;
        QTest::newRow("a file larger than a piece") << QStringLiteral("larger") << false << 1;
        QTest::newRow("many files from another file system") << QStringLiteral("many") << true << 0;
        QTest::newRow("a larger file from another file system") << QStringLiteral("larger") << true << 1;
    }
    void aTreeCopyIsWholeWhateverItsFiles()
    {
        QFETCH(QString, kind);
        QFETCH(bool, other_system);
        QFETCH(int, pieces);
        QTemporaryDir other(QStringLiteral("/dev/shm/kelvara-XXXXXX"));
        if (other_system && !other_file_system(other))
            QSKIP("no second file system at /dev/shm");
        const QString source = (other_system ? other.path() + QLatin1Char('/') : root + QStringLiteral("src/"))
            + QStringLiteral("PHOTOS/");
        QVERIFY(QDir().mkpath(source));
        QStringList files = write_many_files(source, kind == QLatin1String("many") ? 60 : 5);
        QVERIFY(!files.isEmpty());
        const QString special = source + QStringLiteral("deep/special.bin");
        QVERIFY(QDir().mkpath(source + QStringLiteral("deep")));
        {
            QFile file(special);
            QVERIFY(file.open(QIODevice::WriteOnly));
            if (kind == QLatin1String("sparse")) {
                // A hole of three megabytes, then a few bytes.
                QVERIFY(file.resize(3 << 20));
                QVERIFY(file.seek(3 << 20));
                QCOMPARE(file.write("end"), 3);
            } else if (kind == QLatin1String("one piece")) {
                QCOMPARE(file.write(random_bytes(transfer_piece_size)), transfer_piece_size);
            } else if (kind == QLatin1String("larger")) {
                QCOMPARE(file.write(random_bytes(transfer_piece_size + 1)), transfer_piece_size + 1);
            }
        }
        files.append(special);
        const QDateTime stamp = QDateTime::fromSecsSinceEpoch(1'300'000'000);
        for (const QString &path : files) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(stamp, QFileDevice::FileModificationTime));
        }

        QVERIFY(QDir().mkpath(root + QStringLiteral("album")));
        const QString target = root + QStringLiteral("album/PHOTOS/");
        TreeWatch watch;
        const TreeTransfer done = transfer_folder_tree(false, source, target, &watch);
        QCOMPARE(done.result, TransferResult::done);
        QCOMPARE(done.files_done, files.size());
        QCOMPARE(watch.seen, tree_file_paths(source));
        QCOMPARE(watch.pieces, pieces);
        for (const QString &path : files) {
            const QString copy = target + path.mid(source.size());
            QCOMPARE(read(copy), read(path));
            QCOMPARE(QFileInfo(copy).lastModified(), stamp);
        }
        QCOMPARE(tree_file_paths(target).size(), files.size());
        QCOMPARE(entries(root + QStringLiteral("album")), QStringList{QStringLiteral("PHOTOS")});
    }

    // A tree copy that fails or is broken off among many files leaves nothing, also when the
    // failing file is being copied beside others; the file told is the first that failed in the
    // walk's order, as when the files are copied one by one.
    void aTreeCopyOfManyFilesThatStopsLeavesNothing_data()
    {
        // The files by number in the walk's order (1 the first): 1-20 in the folder itself, 21-40
        // in day1, 41-60 in day2. A file is removed once its folder was listed.
        QTest::addColumn<int>("remove_at");
        QTest::addColumn<QList<int>>("removed");
        QTest::addColumn<int>("stop_at");
        QTest::addColumn<int>("told");
        QTest::addColumn<int>("result");
        QTest::newRow("a file gone") << 22 << QList<int>{30} << -1 << 30 << int(TransferResult::failed);
        QTest::newRow("two gone: the first is told")
            << 22 << QList<int>{38, 31} << -1 << 31 << int(TransferResult::failed);
        // Copied at the same time on different threads, the later may fail first.
        QTest::newRow("side by side: the first is told")
            << 22 << QList<int>{34, 33, 32, 31} << -1 << 31 << int(TransferResult::failed);
        QTest::newRow("the last file gone") << 42 << QList<int>{60} << -1 << 60 << int(TransferResult::failed);
        QTest::newRow("broken off") << -1 << QList<int>{} << 40 << 40 << int(TransferResult::broken_off);
        QTest::newRow("a file gone before the break")
            << 3 << QList<int>{12} << 16 << 12 << int(TransferResult::failed);
    }
    void aTreeCopyOfManyFilesThatStopsLeavesNothing()
    {
        QFETCH(int, remove_at);
        QFETCH(QList<int>, removed);
        QFETCH(int, stop_at);
        QFETCH(int, told);
        QFETCH(int, result);
        const QString source = root + QStringLiteral("src/PHOTOS/");
        QVERIFY(!write_many_files(source, 60).isEmpty());
        const QStringList order = tree_file_paths(source);
        TreeWatch watch;
        watch.remove_at = remove_at;
        for (const int number : removed)
            watch.to_remove.append(order[number - 1]);
        watch.stop_at = stop_at;

        QVERIFY(QDir().mkpath(root + QStringLiteral("album")));
        const TreeTransfer done = transfer_folder_tree(false, source, root + QStringLiteral("album/PHOTOS"), &watch);
        QCOMPARE(int(done.result), result);
        QCOMPARE(done.failed_source, order[told - 1]);
        QVERIFY(entries(root + QStringLiteral("album")).isEmpty());
        QCOMPARE(tree_file_paths(source).size(), order.size() - removed.size());
    }

    void treeIsNotCopiedOverAnExistingFolderNorIntoItself()
    {
        write(QStringLiteral("src/PHOTOS/a.jpg"), "a");
        write(QStringLiteral("album/PHOTOS/keep.jpg"), "keep");
        QCOMPARE(transfer_folder_tree(false, root + QStringLiteral("src/PHOTOS"),
                                      root + QStringLiteral("album/PHOTOS"), nullptr)
                     .result,
                 TransferResult::exists);
        QCOMPARE(entries(root + QStringLiteral("album/PHOTOS")), QStringList{QStringLiteral("keep.jpg")});
        QCOMPARE(transfer_folder_tree(false, root + QStringLiteral("src/PHOTOS"),
                                      root + QStringLiteral("src/PHOTOS/inner/PHOTOS"), nullptr)
                     .result,
                 TransferResult::failed);
        QVERIFY(!QFileInfo::exists(root + QStringLiteral("src/PHOTOS/inner")));
    }

    // A copy ended with the program (killed in the middle) leaves nothing under the folder's name,
    // so a second try finds the name free and finishes.
    void aTreeCopyEndedWithTheProgramLeavesNoHalfFolder()
    {
        write(QStringLiteral("src/PHOTOS/a.jpg"), "a");
        write(QStringLiteral("src/PHOTOS/b.jpg"), "b");
        QVERIFY(QDir().mkpath(root + QStringLiteral("album")));
        const QString source = root + QStringLiteral("src/PHOTOS");
        const QString target = root + QStringLiteral("album/PHOTOS");
        QCOMPARE(transfer_tree_killed_at_second_file(false, source, target), -SIGKILL);
        QVERIFY(!QFileInfo::exists(target));
        const QStringList left = entries(root + QStringLiteral("album"));
        QCOMPARE(left.size(), 1);
        QVERIFY2(left[0].startsWith(QStringLiteral(".~kelvara-")), qPrintable(left[0]));

        // The second try clears what the first left, and the copy is whole.
        const TreeTransfer again = transfer_folder_tree(false, source, target, nullptr);
        QCOMPARE(again.result, TransferResult::done);
        QCOMPARE(entries(root + QStringLiteral("album")), QStringList{QStringLiteral("PHOTOS")});
        QCOMPARE(read(target + QStringLiteral("/a.jpg")), QByteArray("a"));
        QCOMPARE(read(target + QStringLiteral("/b.jpg")), QByteArray("b"));
    }

    // A move between file systems ended with the program half way (killed before its second file)
    // leaves its files where they were and nothing under the folder's new name: only the hidden part
    // it was building, which the next copy or move into that folder (or the Album's reading)
    // clears. A second try then moves the whole tree, and leaves no part. A read-only tree of the
    // user's goes so too: its folders are opened only to empty them.
    void aTreeMoveEndedWithTheProgramLeavesOnlyAPartToClear_data()
    {
        QTest::addColumn<bool>("read_only"); // folders 0555 and files 0444, moved by a plain user
        QTest::addColumn<bool>("recorded");
        QTest::newRow("a tree") << false << false;
        QTest::newRow("a tree with a record") << false << true;
        QTest::newRow("a read-only tree") << true << false;
        QTest::newRow("a read-only tree with a record") << true << true;
    }
    void aTreeMoveEndedWithTheProgramLeavesOnlyAPartToClear()
    {
        QFETCH(bool, read_only);
        QFETCH(bool, recorded);
        QTemporaryDir other(QStringLiteral("/dev/shm/kelvara-XXXXXX"));
        if (!other_file_system(other))
            QSKIP("no second file system at /dev/shm");
        QTemporaryDir open_dir;
        QVERIFY(open_dir.isValid());
        const QString source = other.path() + QStringLiteral("/PHOTOS");
        const QString album = open_dir.path() + QStringLiteral("/album");
        const QString target = album + QStringLiteral("/PHOTOS");
        QVERIFY(QDir().mkpath(source + QStringLiteral("/deep")));
        QVERIFY(QDir().mkpath(album));
        QVERIFY(write_native(QFile::encodeName(source + QStringLiteral("/a.jpg")), "a"));
        QVERIFY(write_native(QFile::encodeName(source + QStringLiteral("/deep/b.jpg")), "b"));
        const QStringList folders{source + QStringLiteral("/deep"), source};
        const auto writable_again = qScopeGuard([folders] {
            for (const QString &folder : folders)
                ::chmod(QFile::encodeName(folder).constData(), 0755);
        });
        if (read_only) {
            // The user's own, as a copy from a CD made by an earlier version left it.
            QVERIFY(open_to_plain_user(other.path(), true));
            QVERIFY(open_to_plain_user(open_dir.path(), false));
            QVERIFY(open_to_plain_user(album, true));
            for (const QString &file : {source + QStringLiteral("/a.jpg"), source + QStringLiteral("/deep/b.jpg")}) {
                QVERIFY(open_to_plain_user(file, true));
                QCOMPARE(::chmod(QFile::encodeName(file).constData(), 0444), 0);
            }
            for (const QString &folder : folders) {
                QVERIFY(open_to_plain_user(folder, true));
                QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
            }
        }
        // Run by the plain user where the tree is read-only: root writes into any folder.
        const auto as_user = [read_only](auto work) { return read_only ? run_as_plain_user(work) : work(); };
        RecordEveryMove record;
        const int killed = run_in_child(
            [&] {
                if (read_only && ::geteuid() == 0
                    && (::setgroups(0, nullptr) != 0 || ::setgid(plain_user) != 0 || ::setuid(plain_user) != 0))
                    return still_root;
                StopBeforeFile kill_at_second(2, true);
                transfer_folder_tree(true, source, target, &kill_at_second, recorded ? &record : nullptr);
                return 0;
            },
            60);
        QCOMPARE(killed, -SIGKILL);
        const QStringList left = entries(album);
        QCOMPARE(left.size(), 1);
        QVERIFY2(left[0].startsWith(QStringLiteral(".~kelvara-")) && left[0].endsWith(QStringLiteral(".part")),
                 qPrintable(left[0]));
        QCOMPARE(read(source + QStringLiteral("/a.jpg")), QByteArray("a"));
        QCOMPARE(read(source + QStringLiteral("/deep/b.jpg")), QByteArray("b"));
        QCOMPARE(as_user([&] { return remove_stale_parts(album); }), 1);
        QVERIFY(entries(album).isEmpty());

        // Once more, whole: the tree is under its new name, with no part beside it, and gone from
        // where it was.
        const int result = as_user([&] {
            return int(transfer_folder_tree(true, source, target, nullptr, recorded ? &record : nullptr).result);
        });
        QCOMPARE(result, int(TransferResult::done));
        QCOMPARE(entries(album), QStringList{QStringLiteral("PHOTOS")});
        QCOMPARE(read(target + QStringLiteral("/a.jpg")), QByteArray("a"));
        QCOMPARE(read(target + QStringLiteral("/deep/b.jpg")), QByteArray("b"));
        QVERIFY(!QFileInfo::exists(source));
        // The files keep their modes.
        struct stat info;
        QCOMPARE(::stat(QFile::encodeName(target + QStringLiteral("/a.jpg")).constData(), &info), 0);
        QCOMPARE(info.st_mode & 0777, read_only ? mode_t(0444) : mode_t(0644));
    }

    // Only a part that no running copy holds is cleared: one being written by another copy of the
    // program stays, and so does anything not named like a part.
    void aPartInUseIsNotCleared()
    {
        const QString album = root + QStringLiteral("album/");
        QVERIFY(QDir().mkpath(album + QStringLiteral(".~kelvara-0000000000000001.part/in")));
        QVERIFY(QDir().mkpath(album + QStringLiteral(".~kelvara-0000000000000002.part")));
        write(QStringLiteral("album/.~kelvara-0000000000000003.part"), "half a file");
        write(QStringLiteral("album/.~kelvara-notes.txt"), "mine");
        const int held = ::open(QFile::encodeName(album + QStringLiteral(".~kelvara-0000000000000002.part")).constData(),
                                O_RDONLY | O_DIRECTORY);
        QVERIFY(held >= 0);
        // Held as a running copy holds its part (a lock of its own open file, like another
        // program's).
        QCOMPARE(::flock(held, LOCK_EX | LOCK_NB), 0);
        QCOMPARE(remove_stale_parts(album), 2);
        QCOMPARE(entries(album), (QStringList{QStringLiteral(".~kelvara-0000000000000002.part"),
                                              QStringLiteral(".~kelvara-notes.txt")}));
        ::close(held);
        QCOMPARE(remove_stale_parts(album), 1);
        QCOMPARE(entries(album), QStringList{QStringLiteral(".~kelvara-notes.txt")});
    }

    // A file or folder of the user's is never cleared, however close its name comes to a part's:
    // only exactly the names the copies make (".~kelvara-", sixteen small hex digits, ".part"),
    // of the running user, and not through a link.
    void aUsersFileNamedLikeAPartIsNeverCleared_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind"); // file, folder, link (to a file of the user's), foreign (another user's)
        QTest::newRow("other words") << ".~kelvara-notes.part" << "file";
        QTest::newRow("capital hex digits") << ".~kelvara-00000000000000AB.part" << "file";
        QTest::newRow("fifteen digits") << ".~kelvara-000000000000001.part" << "file";
        QTest::newRow("seventeen digits") << ".~kelvara-00000000000000001.part" << "file";
        QTest::newRow("a further extension") << ".~kelvara-0000000000000001.part.jpg" << "file";
        QTest::newRow("not hidden") << "~kelvara-0000000000000001.part" << "file";
        QTest::newRow("a folder of other words") << ".~kelvara-holiday.part" << "folder";
        QTest::newRow("a link to a file") << ".~kelvara-0000000000000001.part" << "link";
        QTest::newRow("another user's") << ".~kelvara-0000000000000001.part" << "foreign";
    }
    void aUsersFileNamedLikeAPartIsNeverCleared()
    {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        const QString album = root + QStringLiteral("album/");
        QVERIFY(QDir().mkpath(album + QStringLiteral("deep")));
        const QString path = album + QStringLiteral("deep/") + name;
        if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(path));
            write(QStringLiteral("album/deep/") + name + QStringLiteral("/photo.jpg"), "a photo");
        } else if (kind == QLatin1String("link")) {
            write(QStringLiteral("album/photo.jpg"), "a photo");
            QVERIFY(QFile::link(album + QStringLiteral("photo.jpg"), path));
        } else {
            write(QStringLiteral("album/deep/") + name, "mine");
        }
        if (kind == QLatin1String("foreign") && ::chown(QFile::encodeName(path).constData(), ::geteuid() + 1, -1) != 0)
            QSKIP("files of another user cannot be made here");
        QCOMPARE(remove_stale_parts(album + QStringLiteral("deep")), 0);
        QCOMPARE(remove_stale_parts_in_tree(album), 0);
        QCOMPARE(entries(album + QStringLiteral("deep")), QStringList{name});
        if (kind == QLatin1String("link"))
            QCOMPARE(read(album + QStringLiteral("photo.jpg")), QByteArray("a photo"));
    }

    // A move between file systems stopped half way leaves no folder at the target, nor anything
    // beside it, and every file where it was.
    void aTreeMoveBetweenFileSystemsBrokenOffLeavesNoFolder_data()
    {
        QTest::addColumn<int>("stop_before");
        QTest::newRow("before the first file") << 1;
        QTest::newRow("before the second file") << 2;
    }
    void aTreeMoveBetweenFileSystemsBrokenOffLeavesNoFolder()
    {
        QFETCH(int, stop_before);
        QTemporaryDir other(QStringLiteral("/dev/shm/kelvara-XXXXXX"));
        if (!other_file_system(other))
            QSKIP("no second file system at /dev/shm");
        const QString source = other.path() + QStringLiteral("/PHOTOS");
        QVERIFY(QDir().mkpath(source + QStringLiteral("/deep")));
        QVERIFY(write_native(QFile::encodeName(source + QStringLiteral("/a.jpg")), "a"));
        QVERIFY(write_native(QFile::encodeName(source + QStringLiteral("/deep/b.jpg")), "b"));
        QVERIFY(QDir().mkpath(root + QStringLiteral("album")));
        StopBeforeFile stop(stop_before, false);
        const TreeTransfer done
            = transfer_folder_tree(true, source, root + QStringLiteral("album/PHOTOS"), &stop);
        QCOMPARE(done.result, TransferResult::broken_off);
        QVERIFY(entries(root + QStringLiteral("album")).isEmpty());
        QCOMPARE(read(source + QStringLiteral("/a.jpg")), QByteArray("a"));
        QCOMPARE(read(source + QStringLiteral("/deep/b.jpg")), QByteArray("b"));
    }

    // Names that are no valid text (a camera's Latin-1 name, a stray byte) go along with their
    // own bytes; as text they show a replacement character.
    void namesThatAreNoTextGoWithTheirBytes_data()
    {
        QTest::addColumn<bool>("move");
        QTest::newRow("copy") << false;
        QTest::newRow("move between file systems") << true;
    }
    void namesThatAreNoTextGoWithTheirBytes()
    {
        QFETCH(bool, move);
        QTemporaryDir other(QStringLiteral("/dev/shm/kelvara-XXXXXX"));
        if (move && !other_file_system(other))
            QSKIP("no second file system at /dev/shm");
        const QString source = (move ? other.path() + QLatin1Char('/') : root + QStringLiteral("src/"))
            + QStringLiteral("PHOTOS");
        const QByteArray from = QFile::encodeName(source);
        const QByteArray to = QFile::encodeName(root + QStringLiteral("album/PHOTOS"));
        const auto remove_odd = qScopeGuard([from, to] {
            remove_native_tree(from);
            remove_native_tree(to);
        });
        QVERIFY(QDir().mkpath(source));
        QVERIFY(write_native(from + "/caf\xe9.jpg", "latin"));
        QVERIFY(write_native(from + "/plain.jpg", "plain"));
        QVERIFY(::mkdir((from + "/d\xff").constData(), 0755) == 0);
        QVERIFY(write_native(from + "/d\xff/x.jpg", "inner"));
        QCOMPARE(tree_file_paths(source),
                 (QStringList{source + QStringLiteral("/caf\uFFFD.jpg"), source + QStringLiteral("/plain.jpg"),
                              source + QStringLiteral("/d\uFFFD/x.jpg")}));

        QVERIFY(QDir().mkpath(root + QStringLiteral("album")));
        const TreeTransfer done
            = transfer_folder_tree(move, source, root + QStringLiteral("album/PHOTOS"), nullptr);
        QCOMPARE(done.result, TransferResult::done);
        QCOMPARE(done.files_done, 3);
        QCOMPARE(read_native(to + "/caf\xe9.jpg"), QByteArray("latin"));
        QCOMPARE(read_native(to + "/d\xff/x.jpg"), QByteArray("inner"));
        QCOMPARE(read_native(to + "/plain.jpg"), QByteArray("plain"));
        QCOMPARE(QFileInfo::exists(source), !move);
    }

    // A new folder named as its source reads, when the source's name is no valid text, keeps the
    // source's own name bytes, however it goes: the bytes of the shown name (a replacement
    // character for each byte that is no text) would make another name.
    void aFolderNamedAfterItsSourceKeepsItsNameBytes_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("copy") << "copy";
        QTest::newRow("move within one file system") << "move";
        QTest::newRow("move between file systems") << "move between file systems";
        QTest::newRow("move with a record") << "move with a record";
    }
    void aFolderNamedAfterItsSourceKeepsItsNameBytes()
    {
        QFETCH(QString, how);
        const bool move = how != QLatin1String("copy");
        QTemporaryDir other(QStringLiteral("/dev/shm/kelvara-XXXXXX"));
        const bool other_system = how == QLatin1String("move between file systems");
        if (other_system && !other_file_system(other))
            QSKIP("no second file system at /dev/shm");
        const QString base = other_system ? other.path() + QLatin1Char('/') : root + QStringLiteral("src/");
        QVERIFY(QDir().mkpath(base));
        const QByteArray from = QFile::encodeName(base) + "\xff\xfe 2022";
        QVERIFY(::mkdir(from.constData(), 0755) == 0);
        QVERIFY(write_native(from + "/in.jpg", "inner"));
        const QString shown_name = QString(2, QChar(0xFFFD)) + QStringLiteral(" 2022");
        QVERIFY(QDir().mkpath(root + QStringLiteral("album")));
        const QByteArray to = QFile::encodeName(root + QStringLiteral("album/")) + "\xff\xfe 2022";
        // The temporary folder's own removal cannot see names that are no text.
        const auto remove_odd = qScopeGuard([from, to] {
            for (const QByteArray &left : {from + "/in.jpg", from, to + "/in.jpg", to})
                ::remove(left.constData());
        });

        RecordEveryMove record;
        const TreeTransfer done
            = transfer_folder_tree(move, base + shown_name, root + QStringLiteral("album/") + shown_name,
                                   nullptr, how == QLatin1String("move with a record") ? &record : nullptr);
        QCOMPARE(done.result, TransferResult::done);
        QCOMPARE(read_native(to + "/in.jpg"), QByteArray("inner"));
        // Nothing under the bytes of the shown name ("\xef\xbf\xbd\xef\xbf\xbd 2022").
        const QByteArray as_shown = QFile::encodeName(root + QStringLiteral("album/") + shown_name);
        struct stat info;
        QVERIFY(::lstat(as_shown.constData(), &info) != 0);
        QCOMPARE(::lstat(from.constData(), &info) == 0, !move);
    }

    // A file whose name is no valid text ("caf\xe9.jpg", shown "caf\uFFFD.jpg") copied or moved
    // under its own name, in upper case as into the Album, or under a free numbered one, keeps its
    // own bytes for the byte that is no text, whichever routine takes it: the bytes of the shown
    // name ("caf\xef\xbf\xbd.jpg") would make another name.
    void aFileNamedAfterItsSourceKeepsItsNameBytes_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QByteArray>("source"); // below the source folder
        QTest::addColumn<QByteArray>("made"); // in the target folder
        const QByteArray file("caf\xe9.jpg");
        QTest::newRow("copy") << "copy" << file << file;
        QTest::newRow("copy of a file in a folder that is no text") << "copy" << QByteArray("d\xff/caf\xe9.jpg")
                                                                    << file;
        QTest::newRow("move within one file system") << "move" << file << file;
        QTest::newRow("move between file systems") << "move between file systems" << file << file;
        QTest::newRow("move of a file in a folder that is no text, between file systems")
            << "move between file systems" << QByteArray("d\xff/caf\xe9.jpg") << file;
        QTest::newRow("move by copy") << "move by copy" << file << file;
        QTest::newRow("copy that may replace") << "copy over" << file << file;
        QTest::newRow("copy into the Album, in upper case") << "copy to folder" << file << QByteArray("CAF\xe9.JPG");
        QTest::newRow("move into a folder, in upper case") << "move to folder" << file << QByteArray("CAF\xe9.JPG");
        QTest::newRow("copy under a free numbered name") << "copy beside its twin" << file
                                                         << QByteArray("caf\xe9_1.jpg");
        QTest::newRow("copy without replacing, in upper case") << "copy without replacing" << file
                                                               << QByteArray("CAF\xe9.JPG");
        QTest::newRow("copy with an upper-case extension, twice")
            << "copy with a unique name" << file << QByteArray("caf\xe9_1.JPG");
        QTest::newRow("two bytes that are no text") << "copy" << QByteArray("\xff\xfe 2022.jpg")
                                                    << QByteArray("\xff\xfe 2022.jpg");
    }
    void aFileNamedAfterItsSourceKeepsItsNameBytes()
    {
        QFETCH(QString, how);
        QFETCH(QByteArray, source);
        QFETCH(QByteArray, made);
        QTemporaryDir other(QStringLiteral("/dev/shm/kelvara-XXXXXX"));
        const bool other_system = how == QLatin1String("move between file systems");
        if (other_system && !other_file_system(other))
            QSKIP("no second file system at /dev/shm");
        const QByteArray from_folder = other_system ? QFile::encodeName(other.path()) + "/src"
                                                    : QFile::encodeName(root) + "src";
        const QByteArray to_folder = QFile::encodeName(root) + "album";
        const auto remove_odd = qScopeGuard([from_folder, to_folder] {
            remove_native_tree(from_folder);
            remove_native_tree(to_folder);
        });
        const QByteArray from = from_folder + '/' + source;
        QVERIFY(QDir().mkpath(QFile::decodeName(from_folder)));
        QVERIFY(QDir().mkpath(QFile::decodeName(to_folder)));
        if (source.contains('/'))
            QCOMPARE(::mkdir(from.left(from.lastIndexOf('/')).constData(), 0755), 0);
        QVERIFY(write_native(from, "the real file"));
        const QString shown = QFile::decodeName(from); // as the listings give it
        QVERIFY(shown.contains(QChar(QChar::ReplacementCharacter)));
        const QString folder = QFile::decodeName(to_folder) + QLatin1Char('/');
        const QString as_named = folder + name_part_of(shown);
        QByteArrayList kept; // what the target folder held before, untouched

        TransferResult result = TransferResult::failed;
        QString target;
        if (how == QLatin1String("copy")) {
            result = copy_file_into_place(shown, as_named, nullptr);
        } else if (how == QLatin1String("move") || other_system) {
            result = move_file_into_place(shown, as_named, nullptr);
        } else if (how == QLatin1String("move by copy")) {
            result = move_by_copy(shown, as_named, nullptr);
        } else if (how == QLatin1String("copy over")) {
            result = copy_file_keeping_time(shown, as_named) ? TransferResult::done : TransferResult::failed;
        } else if (how == QLatin1String("copy to folder") || how == QLatin1String("move to folder")) {
            FolderNameKeys names(folder);
            result = transfer_file_to_folder(how == QLatin1String("move to folder"), shown, folder, names, nullptr,
                                             target);
        } else if (how == QLatin1String("copy beside its twin")) {
            kept.append(source);
            QVERIFY(write_native(to_folder + '/' + source, "already there"));
            FolderNameKeys names(folder);
            result = transfer_file_to_folder(false, shown, folder, name_part_of(shown), names, nullptr, target);
        } else if (how == QLatin1String("copy without replacing")) {
            target = copy_file_without_replacing(shown, folder, copy_target_name(shown));
            result = target.isEmpty() ? TransferResult::failed : TransferResult::done;
        } else if (how == QLatin1String("copy with a unique name")) {
            kept.append("caf\xe9.JPG");
            QVERIFY(copy_file_to_new_folder(shown, folder, true, target));
            QCOMPARE(read_native(to_folder + "/caf\xe9.JPG"), QByteArray("the real file"));
            // The first copy is found by its real name, and the second takes the next one.
            QVERIFY(copy_file_to_new_folder(shown, folder, true, target));
            result = TransferResult::done;
        }
        QCOMPARE(result, TransferResult::done);
        if (!target.isEmpty())
            QCOMPARE(target, folder + QFile::decodeName(made));

        QCOMPARE(read_native(to_folder + '/' + made), QByteArray("the real file"));
        for (const QByteArray &before : kept)
            QVERIFY(native_entries(to_folder).contains(before));
        if (how == QLatin1String("copy beside its twin"))
            QCOMPARE(read_native(to_folder + '/' + source), QByteArray("already there"));
        QByteArrayList expected = kept;
        expected.append(made);
        std::sort(expected.begin(), expected.end());
        // Nothing under the bytes of the shown name.
        QCOMPARE(native_entries(to_folder), expected);
        const bool moved = how.startsWith(QLatin1String("move"));
        struct stat info;
        QCOMPARE(::lstat(from.constData(), &info) == 0, !moved);
    }

    // A tree of read-only folders and files (photos on a CD, a read-only share) is copied by a user
    // who is not root, and moved where the user may empty its folders (through their group, as in
    // a shared folder, or as their owner): each new folder is made as the program makes a folder,
    // so the copy is the user's to change and delete, while the files keep their read-only modes.
    // A move within one file system renames the folder: its folders stay as they were.
    void aReadOnlyTreeIsCopiedByAPlainUser_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("copy") << "copy";
        QTest::newRow("move between file systems") << "move between file systems";
        QTest::newRow("move of the user's own tree between file systems")
            << "move of the user's own tree between file systems";
        QTest::newRow("move with a record") << "move with a record";
        QTest::newRow("move with a record between file systems") << "move with a record between file systems";
    }
    void aReadOnlyTreeIsCopiedByAPlainUser()
    {
        QFETCH(QString, how);
        const bool move = how != QLatin1String("copy");
        const bool other_system = how.endsWith(QLatin1String("between file systems"));
        const bool renamed = move && !other_system;
        const bool own = how.startsWith(QLatin1String("move of the user's own"));
        const bool as_root = ::geteuid() == 0;
        if (move && !own && !as_root)
            QSKIP("a folder its user may write only through its group is made by root");
        QTemporaryDir open_dir;
        QTemporaryDir other(QStringLiteral("/dev/shm/kelvara-XXXXXX"));
        if (other_system && !other_file_system(other))
            QSKIP("no second file system at /dev/shm");
        QVERIFY(open_dir.isValid());
        QVERIFY(open_to_plain_user(open_dir.path(), false));
        if (other_system)
            QVERIFY(open_to_plain_user(other.path(), false));
        const QString base = (other_system ? other.path() : open_dir.path()) + QLatin1Char('/');
        const QString source = base + QStringLiteral("src/PHOTOS");
        const QString album = open_dir.path() + QStringLiteral("/album/");
        const QString target = album + QStringLiteral("PHOTOS");
        QVERIFY(QDir().mkpath(source + QStringLiteral("/deep")));
        QVERIFY(QDir().mkpath(album));
        QVERIFY(open_to_plain_user(base + QStringLiteral("src"), move));
        QVERIFY(open_to_plain_user(album, true));
        const QStringList files{source + QStringLiteral("/a.jpg"), source + QStringLiteral("/deep/b.jpg")};
        QVERIFY(write_native(QFile::encodeName(files[0]), "a"));
        QVERIFY(write_native(QFile::encodeName(files[1]), "b"));
        for (const QString &file : files) {
            if (own)
                QVERIFY(open_to_plain_user(file, true));
            QCOMPARE(::chmod(QFile::encodeName(file).constData(), 0444), 0);
        }
        const QStringList folders{source + QStringLiteral("/deep"), source, target + QStringLiteral("/deep"),
                                  target};
        // The test's own temporary folders are removed by a user who may not write into them.
        const auto writable_again = qScopeGuard([folders] {
            for (const QString &folder : folders)
                ::chmod(QFile::encodeName(folder).constData(), 0755);
        });
        for (const QString &folder : folders.mid(0, 2)) {
            const QByteArray name = QFile::encodeName(folder);
            if (own)
                QVERIFY(open_to_plain_user(folder, true));
            else if (move)
                QCOMPARE(::chown(name.constData(), 0, plain_user), 0);
            QCOMPARE(::chmod(name.constData(), move && !own ? 0575 : 0555), 0);
        }

        RecordEveryMove record;
        const int result = run_as_plain_user([&] {
            return int(
                transfer_folder_tree(move, source, target, nullptr,
                                     how.startsWith(QLatin1String("move with a record")) ? &record : nullptr)
                    .result);
        });
        QCOMPARE(result, int(TransferResult::done));
        QCOMPARE(entries(album), QStringList{QStringLiteral("PHOTOS")});
        QCOMPARE(read(target + QStringLiteral("/a.jpg")), QByteArray("a"));
        QCOMPARE(read(target + QStringLiteral("/deep/b.jpg")), QByteArray("b"));
        for (const QString &folder : folders.mid(2)) {
            struct stat info;
            QCOMPARE(::stat(QFile::encodeName(folder).constData(), &info), 0);
            // A folder as mkdir makes it under the user's file-creation mask (022); a renamed one
            // as it was.
            QCOMPARE(info.st_mode & 0777, renamed ? mode_t(0575) : mode_t(0755));
            if (as_root)
                QCOMPARE(info.st_uid, renamed ? uid_t(0) : plain_user);
        }
        for (const QString &file : {target + QStringLiteral("/a.jpg"), target + QStringLiteral("/deep/b.jpg")}) {
            struct stat info;
            QCOMPARE(::stat(QFile::encodeName(file).constData(), &info), 0);
            QCOMPARE(info.st_mode & 0777, mode_t(0444));
        }
        QCOMPARE(QFileInfo::exists(source), !move);

        // The user deletes the copy as any folder of theirs.
        QCOMPARE(run_as_plain_user([&] {
                     remove_native_tree(QFile::encodeName(target));
                     return QFileInfo::exists(target) ? 1 : 0;
                 }),
                 0);
    }

    // What a copy of a read-only tree ended with the program left, its folders given their
    // sources' modes already, is cleared all the same, by a user who is not root too.
    void aReadOnlyPartIsCleared()
    {
        QTemporaryDir open_dir;
        QVERIFY(open_dir.isValid());
        QVERIFY(open_to_plain_user(open_dir.path(), false));
        const QString album = open_dir.path() + QStringLiteral("/album/");
        QVERIFY(QDir().mkpath(album));
        QVERIFY(open_to_plain_user(album, true));
        const QByteArray part = QFile::encodeName(album + QStringLiteral(".~kelvara-00000000000000ab.part"));
        const auto writable_again = qScopeGuard([part] {
            ::chmod(part.constData(), 0755);
            ::chmod((part + "/deep").constData(), 0755);
        });
        const int cleared = run_as_plain_user([&] {
            // Made by the user, as the user's copy would have left it.
            if (::mkdir(part.constData(), 0755) != 0 || ::mkdir((part + "/deep").constData(), 0755) != 0
                || !write_native(part + "/deep/a.jpg", "a")
                || ::chmod((part + "/deep").constData(), 0555) != 0 || ::chmod(part.constData(), 0555) != 0)
                return 100;
            return remove_stale_parts(album);
        });
        QCOMPARE(cleared, 1);
        QCOMPARE(entries(album), QStringList());
    }

    // A move within one file system renames the folder, whether rows follow it or not, a
    // read-only folder of the user's too (moved by the user, not root): the same folder at its new
    // place, its modes as they were, nothing left beside it. Rows that follow are told each file's
    // old and new place (a link to a file is no file of the tree); a record that cannot be written
    // takes the folder back.
    void aMoveWithinOneFileSystemRenamesTheFolder_data()
    {
        QTest::addColumn<bool>("recorded");
        QTest::addColumn<bool>("read_only"); // the folders 0555, the user's
        QTest::addColumn<bool>("record_written");
        QTest::newRow("no rows follow") << false << false << true;
        QTest::newRow("rows follow") << true << false << true;
        QTest::newRow("a read-only folder of the user's") << false << true << true;
        QTest::newRow("a read-only folder of the user's, rows follow") << true << true << true;
        QTest::newRow("rows that cannot be written") << true << false << false;
        QTest::newRow("a read-only folder of the user's, rows that cannot be written")
            << true << true << false;
    }
    void aMoveWithinOneFileSystemRenamesTheFolder()
    {
        QFETCH(bool, recorded);
        QFETCH(bool, read_only);
        QFETCH(bool, record_written);
        QTemporaryDir open_dir;
        QVERIFY(open_dir.isValid());
        QVERIFY(open_to_plain_user(open_dir.path(), false));
        const QString source = open_dir.path() + QStringLiteral("/src/PHOTOS");
        const QString album = open_dir.path() + QStringLiteral("/album");
        const QString target = album + QStringLiteral("/PHOTOS");
        QVERIFY(QDir().mkpath(source + QStringLiteral("/deep")));
        QVERIFY(QDir().mkpath(album));
        QVERIFY(write_native(QFile::encodeName(source + QStringLiteral("/a.jpg")), "a"));
        QVERIFY(write_native(QFile::encodeName(source + QStringLiteral("/deep/b.jpg")), "b"));
        QVERIFY(QFile::link(QStringLiteral("a.jpg"), source + QStringLiteral("/a-link.jpg")));
        for (const QString &entry :
             {open_dir.path() + QStringLiteral("/src"), album, source + QStringLiteral("/a.jpg"),
              source + QStringLiteral("/deep/b.jpg"), source + QStringLiteral("/deep"), source})
            QVERIFY(open_to_plain_user(entry, true));
        const mode_t folder_mode = read_only ? 0555 : 0755;
        for (const QString &folder : {source + QStringLiteral("/deep"), source})
            QCOMPARE(::chmod(QFile::encodeName(folder).constData(), folder_mode), 0);
        const QStringList folders{source + QStringLiteral("/deep"), source, target + QStringLiteral("/deep"),
                                  target};
        const auto writable_again = qScopeGuard([folders] {
            for (const QString &folder : folders)
                ::chmod(QFile::encodeName(folder).constData(), 0755);
        });
        struct stat before;
        QCOMPARE(::stat(QFile::encodeName(source).constData(), &before), 0);

        // The move's result, and whether the record was told each file's two places (10 + the
        // result when it was told something else).
        const int result = run_as_plain_user([&] {
            RecordPlaces record(record_written);
            const TreeTransfer done
                = transfer_folder_tree(true, source, target, nullptr, recorded ? &record : nullptr);
            const QStringList told{source + QStringLiteral("/a.jpg -> ") + target + QStringLiteral("/a.jpg"),
                                   source + QStringLiteral("/deep/b.jpg -> ") + target
                                       + QStringLiteral("/deep/b.jpg")};
            QStringList places = record.places;
            places.sort();
            return int(done.result) + (recorded && places != told ? 10 : 0);
        });

        const bool moved = record_written;
        QCOMPARE(result, int(moved ? TransferResult::done : TransferResult::failed));
        const QString now = moved ? target : source;
        struct stat after;
        QCOMPARE(::stat(QFile::encodeName(now).constData(), &after), 0);
        QCOMPARE(after.st_ino, before.st_ino); // the folder itself, not a copy
        QCOMPARE(QFileInfo::exists(moved ? source : target), false);
        QCOMPARE(read(now + QStringLiteral("/a.jpg")), QByteArray("a"));
        QCOMPARE(read(now + QStringLiteral("/deep/b.jpg")), QByteArray("b"));
        QCOMPARE(QFileInfo(now + QStringLiteral("/a-link.jpg")).symLinkTarget(),
                 now + QStringLiteral("/a.jpg"));
        for (const QString &folder : {now, now + QStringLiteral("/deep")}) {
            QCOMPARE(::stat(QFile::encodeName(folder).constData(), &after), 0);
            QCOMPARE(after.st_mode & 07777, folder_mode);
        }
        for (const QString &around : {album, open_dir.path() + QStringLiteral("/src")}) {
            QCOMPARE(::stat(QFile::encodeName(around).constData(), &after), 0);
            QCOMPARE(after.st_mode & 07777, mode_t(0755));
        }
        QCOMPARE(entries(album), moved ? QStringList{QStringLiteral("PHOTOS")} : QStringList());
    }

    // A folder copied or moved into a link that leads to itself, or to a folder inside it (also by
    // a chain of links, or through a link above it elsewhere), is refused before anything is made,
    // as one into its own sub-folder by the path's text is: nothing is walked, nothing is left.
    void aFolderIsNotCopiedIntoItselfThroughALink_data()
    {
        QTest::addColumn<bool>("move");
        QTest::addColumn<QString>("target"); // below the base folder
        QTest::addColumn<bool>("refused");
        for (const bool move : {false, true}) {
            const char *how = move ? "move" : "copy";
            QTest::addRow("%s into a link to itself", how) << move << "Фото/ln2019/2019" << true;
            QTest::addRow("%s into a link to its sub-folder", how) << move << "Фото/lnsub/2019" << true;
            QTest::addRow("%s into a chain of links to itself", how) << move << "Фото/chain/2019" << true;
            QTest::addRow("%s through a link elsewhere to the folder above", how)
                << move << "elsewhere/foto/ln2019/2019" << true;
            QTest::addRow("%s into a link to another folder", how) << move << "Фото/ln2020/2019" << false;
        }
    }
    void aFolderIsNotCopiedIntoItselfThroughALink()
    {
        QFETCH(bool, move);
        QFETCH(QString, target);
        QFETCH(bool, refused);
        const QString photos = root + QStringLiteral("Фото/");
        write(QStringLiteral("Фото/2019/a.jpg"), "a");
        write(QStringLiteral("Фото/2019/sub/b.jpg"), "b");
        QVERIFY(QDir().mkpath(photos + QStringLiteral("2020")));
        QVERIFY(QDir().mkpath(root + QStringLiteral("elsewhere")));
        QVERIFY(QFile::link(QStringLiteral("2019"), photos + QStringLiteral("ln2019")));
        QVERIFY(QFile::link(photos + QStringLiteral("2019/sub"), photos + QStringLiteral("lnsub")));
        QVERIFY(QFile::link(QStringLiteral("ln2019"), photos + QStringLiteral("chain")));
        QVERIFY(QFile::link(QStringLiteral("../Фото"), root + QStringLiteral("elsewhere/foto")));
        QVERIFY(QFile::link(QStringLiteral("2020"), photos + QStringLiteral("ln2020")));
        const QString source = photos + QStringLiteral("2019");
        const QString into = folder_part_of(root + target);
        QCOMPARE(folder_would_hold_itself(source, into), refused);
        QCOMPARE(folder_would_hold_itself(source, root + target), refused);

        TreeWatch watch;
        const TreeTransfer done = transfer_folder_tree(move, source, root + target, &watch);

        if (!refused) {
            QCOMPARE(done.result, TransferResult::done);
            QCOMPARE(read(photos + QStringLiteral("2020/2019/sub/b.jpg")), QByteArray("b"));
            return;
        }
        QCOMPARE(done.result, TransferResult::failed);
        QCOMPARE(watch.seen, QStringList());
        QCOMPARE(entries(source), (QStringList{QStringLiteral("a.jpg"), QStringLiteral("sub")}));
        QCOMPARE(entries(source + QStringLiteral("/sub")), QStringList{QStringLiteral("b.jpg")});
    }

    // A folder given as a link goes as a link: copied into what it leads to, it holds nothing of
    // itself. A folder beside the target, or one only named alike, is no part of it.
    void whatAFolderWouldHoldOfItself_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("holds");
        QTest::newRow("itself") << "Фото/2019"
                                << "Фото/2019" << true;
        QTest::newRow("a folder to be made inside it") << "Фото/2019"
                                                       << "Фото/2019/new/deeper" << true;
        QTest::newRow("a link given as the folder") << "Фото/ln2019"
                                                    << "Фото/2019" << false;
        QTest::newRow("its parent") << "Фото/2019"
                                    << "Фото" << false;
        QTest::newRow("a folder only named alike") << "Фото/2019"
                                                   << "Фото/20190" << false;
        QTest::newRow("a missing folder") << "Фото/1999"
                                          << "Фото/1999/x" << false;
    }
    void whatAFolderWouldHoldOfItself()
    {
        QFETCH(QString, folder);
        QFETCH(QString, target);
        QFETCH(bool, holds);
        QVERIFY(QDir().mkpath(root + QStringLiteral("Фото/2019")));
        QVERIFY(QDir().mkpath(root + QStringLiteral("Фото/20190")));
        QVERIFY(QFile::link(QStringLiteral("2019"), root + QStringLiteral("Фото/ln2019")));
        QCOMPARE(folder_would_hold_itself(root + folder, root + target), holds);
    }

    void treeMoveWithinOneFileSystemIsOneRename()
    {
        write(QStringLiteral("src/PHOTOS/a.jpg"), "a");
        QVERIFY(QDir().mkpath(root + QStringLiteral("album")));
        const TreeTransfer done = transfer_folder_tree(true, root + QStringLiteral("src/PHOTOS"),
                                                       root + QStringLiteral("album/PHOTOS"), nullptr);
        QCOMPARE(done.result, TransferResult::done);
        QVERIFY(!QFileInfo::exists(root + QStringLiteral("src/PHOTOS")));
        QCOMPARE(read(root + QStringLiteral("album/PHOTOS/a.jpg")), QByteArray("a"));
    }
};

QTEST_GUILESS_MAIN(TestFileTransfer)
#include "tst_filetransfer.moc"
