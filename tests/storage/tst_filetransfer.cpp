#include <QtTest>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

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
