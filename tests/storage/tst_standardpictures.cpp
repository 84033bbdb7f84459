#include <QtTest>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <unistd.h>

#include "model/accessors.h"
#include "model/archivefolders.h"
#include "storage/archivefiles.h"
#include "storage/standardpictures.h"

namespace {

bool write_bytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray bytes_of(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The program's standard pictures go into an Album's "___Lib/_STD_": all of them into a new
// Album, the missing ones into an Album that lost some, never over a picture the Album has.
class TestStandardPictures : public QObject
{
    Q_OBJECT

    QTemporaryDir program; // the pictures the program brings
    const QStringList names{QStringLiteral("A.frv"), QStringLiteral("000_PPL_B.sph"), QStringLiteral("000_blank.jpg")};

    QString brought(const QString &name) const { return QDir(program.path()).filePath(name); }

private slots:
    void initTestCase()
    {
        for (const QString &name : names)
            QVERIFY(write_bytes(brought(name), "program's " + name.toUtf8()));
    }

    void puts_back_what_is_missing_data()
    {
        QTest::addColumn<QStringList>("there"); // pictures the Album has, its own
        QTest::addColumn<bool>("library"); // the library folder is there
        QTest::addColumn<int>("copied");
        QTest::newRow("a new Album: no library folder") << QStringList() << false << 3;
        QTest::newRow("a library without the standard folder") << QStringList() << true << 3;
        QTest::newRow("one lost") << QStringList{QStringLiteral("A.frv"), QStringLiteral("000_blank.jpg")} << true
                                  << 1;
        QTest::newRow("none lost") << names << true << 0;
    }
    void puts_back_what_is_missing()
    {
        QFETCH(QStringList, there);
        QFETCH(bool, library);
        QFETCH(int, copied);
        QTemporaryDir album;
        const QString standard = album.path() + QStringLiteral("/___Lib/_STD_/");
        if (library)
            QVERIFY(QDir(album.path()).mkdir(QStringLiteral("___Lib")));
        if (!there.isEmpty())
            QVERIFY(QDir().mkpath(standard));
        for (const QString &name : there)
            QVERIFY(write_bytes(standard + name, "Album's own"));

        QCOMPARE(put_back_standard_pictures(program.path(), standard), copied);
        for (const QString &name : names) {
            const QByteArray expected = there.contains(name) ? QByteArray("Album's own") : bytes_of(brought(name));
            QCOMPARE(bytes_of(standard + name), expected);
        }
        // Nothing half-written is left beside them.
        QCOMPARE(QDir(standard).entryList(QDir::Files | QDir::Hidden).size(), names.size());
        // A second opening finds them all.
        QCOMPARE(put_back_standard_pictures(program.path(), standard), 0);
    }

    // An Album on a disc that cannot be written keeps opening: nothing copied, told by -1.
    void read_only_album()
    {
        if (geteuid() == 0)
            QSKIP("the superuser writes into read-only folders");
        QTemporaryDir album;
        QFile::setPermissions(album.path(), QFile::ReadOwner | QFile::ExeOwner);
        const QString standard = album.path() + QStringLiteral("/___Lib/_STD_/");
        QCOMPARE(put_back_standard_pictures(program.path(), standard), -1);
        QVERIFY(!QFileInfo::exists(standard));
        QFile::setPermissions(album.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // An Album whose library and standard-picture folders are spelt in another case keeps them:
    // the start finds them, the pictures go into them and no second folder is made beside.
    void folders_of_another_case_are_used()
    {
        QTemporaryDir album;
        QVERIFY(QDir().mkpath(album.path() + QStringLiteral("/___lib/_std_")));
        const StartFolders start
            = start_folders_from_arguments({QStringLiteral("kelvara"), album.path()}, QDir::currentPath());
        ArchiveFolders folders;
        folders.album_folder = start.start_folder;
        folders.library_folder = start.library_folder;
        setup_program_paths(folders, start);

        QCOMPARE(put_back_standard_pictures(program.path(), standard_folder()), int(names.size()));
        const auto folders_in = [](const QString &path) {
            return QDir(path).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
        };
        QCOMPARE(folders_in(album.path()), QStringList{QStringLiteral("___lib")});
        QCOMPARE(folders_in(album.path() + QStringLiteral("/___lib")), QStringList{QStringLiteral("_std_")});
        QCOMPARE(QDir(album.path() + QStringLiteral("/___lib/_std_")).entryList(QDir::Files).size(), names.size());
    }

    void nothing_without_folders()
    {
        QCOMPARE(put_back_standard_pictures(QString(), QStringLiteral("/tmp/x/")), -1);
        QCOMPARE(put_back_standard_pictures(program.path(), QString()), -1);
    }
};

QTEST_MAIN(TestStandardPictures)
#include "tst_standardpictures.moc"
