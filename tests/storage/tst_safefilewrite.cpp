#include <QtTest>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cerrno>
#include <csignal>
#include <unistd.h>

#include "childprocess.h"
#include "filesizelimit.h"
#include "killedatrename.h"
#include "storage/foldertransfer.h"
#include "storage/safefilewrite.h"

// The one safe write of files the user must not lose: whole or not at all, the old file kept.

namespace {

QByteArray file_bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool put(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

// Exactly the hidden names of parts: ".~kelvara-", sixteen hex digits, ".part".
bool is_part_name(const QString &name)
{
    static const QRegularExpression part(QStringLiteral("^\\.~kelvara-[0-9a-f]{16}\\.part$"));
    return part.match(name).hasMatch();
}

QByteArray counted_bytes(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char('a' + i % 26);
    return bytes;
}

} // namespace

class TestSafeFileWrite : public QObject
{
    Q_OBJECT

private slots:
    void writesWholeFiles_data()
    {
        QTest::addColumn<bool>("old_file");
        QTest::addColumn<ExistingFile>("existing");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("written");
        QTest::addColumn<int>("system_error");
        QTest::newRow("new file") << false << ExistingFile::replaced << 5000 << true << 0;
        QTest::newRow("over an old file") << true << ExistingFile::replaced << 5000 << true << 0;
        QTest::newRow("an empty file") << true << ExistingFile::replaced << 0 << true << 0;
        QTest::newRow("new file, never replacing") << false << ExistingFile::kept << 5000 << true << 0;
        QTest::newRow("an old file is kept") << true << ExistingFile::kept << 5000 << false << EEXIST;
    }

    void writesWholeFiles()
    {
        QFETCH(bool, old_file);
        QFETCH(ExistingFile, existing);
        QFETCH(int, size);
        QFETCH(bool, written);
        QFETCH(int, system_error);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Zelvo.klv"));
        const QByteArray old("old content");
        if (old_file)
            QVERIFY(put(path, old));
        const QByteArray bytes = counted_bytes(size);

        const FileWriteResult result = write_file_safely(path, bytes, existing);

        QCOMPARE(result.written, written);
        QCOMPARE(result.system_error, system_error);
        QCOMPARE(file_bytes(path), written ? bytes : old);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Zelvo.klv")});
    }

    // A file that is replaced keeps its permissions.
    void permissionsOfTheOldFile()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("shared.jpg"));
        QVERIFY(put(path, "old"));
        const QFile::Permissions shared = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
            | QFile::WriteGroup | QFile::ReadOther;
        QVERIFY(QFile::setPermissions(path, shared));
        QVERIFY(write_file_safely(path, "new"));
        QCOMPARE(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser), shared);
        QCOMPARE(file_bytes(path), QByteArray("new"));
    }

    void failuresSayWhy_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("system_error");
        QTest::newRow("no such folder") << "missing/x.jpg" << ENOENT;
        QTest::newRow("no path") << "" << 0;
    }

    void failuresSayWhy()
    {
        QFETCH(QString, name);
        QFETCH(int, system_error);
        QTemporaryDir folder;
        const FileWriteResult result = write_file_safely(name.isEmpty() ? name : folder.filePath(name), "x");
        QVERIFY(!result);
        QCOMPARE(result.system_error, system_error);
    }

    // Cut short by a kill or a full disk, in Qt's buffer or beyond it, whether it replaces or
    // never does: the old file stays byte for byte, and a new name gets no file.
    void cutShortWrites_data()
    {
        QTest::addColumn<CutShort>("how");
        QTest::addColumn<int>("size");
        QTest::addColumn<ExistingFile>("existing");
        QTest::addColumn<bool>("old_file");
        for (const CutShort how : {CutShort::killed, CutShort::failed}) {
            const QByteArray kind = how == CutShort::killed ? "killed" : "disk full";
            QTest::newRow(kind + ", small, over an old file") << how << 7475 << ExistingFile::replaced << true;
            QTest::newRow(kind + ", large, over an old file") << how << 300000 << ExistingFile::replaced << true;
            QTest::newRow(kind + ", small, new name") << how << 7475 << ExistingFile::kept << false;
            QTest::newRow(kind + ", large, new name") << how << 300000 << ExistingFile::kept << false;
        }
    }

    void cutShortWrites()
    {
        QFETCH(CutShort, how);
        QFETCH(int, size);
        QFETCH(ExistingFile, existing);
        QFETCH(bool, old_file);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("S004.EIM"));
        const QByteArray old = counted_bytes(size).toUpper();
        if (old_file)
            QVERIFY(put(path, old));
        const QByteArray bytes = counted_bytes(size);

        const int ended = run_with_file_size_limit(how, rlim_t(size / 2), [&] {
            const FileWriteResult result = write_file_safely(path, bytes, existing);
            return result ? 1 : result.system_error == EFBIG ? 2 : 3;
        });

        QCOMPARE(ended, how == CutShort::killed ? -SIGXFSZ : 2);
        if (old_file)
            QCOMPARE(file_bytes(path), old);
        else
            QVERIFY(!QFileInfo::exists(path));
        const QStringList whole = old_file ? QStringList{QStringLiteral("S004.EIM")} : QStringList();
        if (how == CutShort::failed)
            QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), whole);
        // Killed, it leaves its part and nothing else: the next clearing of parts takes it.
        for (const QString &name : QDir(folder.path()).entryList(QDir::Files | QDir::Hidden))
            QVERIFY2(whole.contains(name) || is_part_name(name), qPrintable(name));
        remove_stale_parts(folder.path());
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), whole);
    }

    // Killed just as the whole new file would take its name, over an old file or as a new one, a
    // write leaves the old file and its part, which the next clearing of parts takes; nothing
    // under another name.
    void aWriteKilledAsItTakesItsNameLeavesOnlyAPart_data()
    {
        QTest::addColumn<bool>("old_file");
        QTest::newRow("over an old file") << true;
        QTest::newRow("a new file") << false;
    }
    void aWriteKilledAsItTakesItsNameLeavesOnlyAPart()
    {
        QFETCH(bool, old_file);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Zelvo.klv"));
        if (old_file)
            QVERIFY(put(path, "old content"));

        const int ended = run_in_child(
            [&] {
                kill_at_next_rename();
                return write_file_safely(path, counted_bytes(7475)) ? 0 : 1;
            },
            60);

        QCOMPARE(ended, -SIGKILL);
        const QStringList whole = old_file ? QStringList{QStringLiteral("Zelvo.klv")} : QStringList();
        const QStringList left = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
        for (const QString &name : left)
            QVERIFY2(whole.contains(name) || is_part_name(name), qPrintable(name));
        if (old_file)
            QCOMPARE(file_bytes(path), QByteArray("old content"));
        remove_stale_parts(folder.path());
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), whole);
    }

    // A write under way is never taken by a clearing of parts (another copy of the program's, or
    // the Album's reading): its part is held until it has its name.
    void aWriteUnderWayIsNotCleared()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("t0.jpg"));
        QVERIFY(put(path, "old"));
        const QByteArray bytes = counted_bytes(5000);
        SafeFile file(path);
        QVERIFY(file.open());
        QVERIFY(file.write(bytes.constData(), 100));
        const QStringList under_way = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(under_way.size(), 2);
        QCOMPARE(remove_stale_parts(folder.path()), 0);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), under_way);
        QVERIFY(file.write(bytes.constData() + 100, bytes.size() - 100));
        QVERIFY(file.commit());
        QCOMPARE(file_bytes(path), bytes);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("t0.jpg")});
    }

    // A file written through a link is the file the link leads to; the link stays a link.
    void aLinkLeadsToTheWrittenFile()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("real.jpg"));
        const QString link = folder.filePath(QStringLiteral("link.jpg"));
        QVERIFY(put(path, "old"));
        QVERIFY(QFile::link(QStringLiteral("real.jpg"), link));
        QVERIFY(write_file_safely(link, "new"));
        QCOMPARE(file_bytes(path), QByteArray("new"));
        QCOMPARE(QFileInfo(link).symLinkTarget(), path);
    }
};

QTEST_GUILESS_MAIN(TestSafeFileWrite)
#include "tst_safefilewrite.moc"
