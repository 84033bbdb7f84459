#include <QtTest>

#include "fileservice/folderhistory.h"

// The file service's folder histories: first arrival order, no doubles, at most 33 folders.
class TestFolderHistory : public QObject
{
    Q_OBJECT

private slots:
    // The 34th distinct folder drops the first; a folder seen again keeps its place.
    void oldestGoesAtTheLimit()
    {
        FolderHistory history;
        for (int i = 1; i <= 33; ++i)
            history.remember(QStringLiteral("/photos/%1/").arg(i));
        QCOMPARE(history.size(), 33);
        history.remember(QStringLiteral("/photos/5/"));
        QCOMPARE(history.size(), 33);
        QCOMPARE(history.at(4), QStringLiteral("/photos/5/"));
        history.remember(QStringLiteral("/photos/34/"));
        QCOMPARE(history.size(), 33);
        QCOMPARE(history.at(0), QStringLiteral("/photos/2/"));
        QCOMPARE(history.at(32), QStringLiteral("/photos/34/"));
        QCOMPARE(history.find(QStringLiteral("/photos/1/")), -1);
    }

    // A file's folder is remembered; spellings of one folder are one entry, kept as first seen.
    void folderOfAPath_data()
    {
        QTest::addColumn<QStringList>("given");
        QTest::addColumn<QStringList>("kept");
        QTest::newRow("a file's folder")
            << QStringList{"/home/anna/Фото/a.jpg"} << QStringList{"/home/anna/Фото/"};
        QTest::newRow("a folder") << QStringList{"/home/anna/Фото/"} << QStringList{"/home/anna/Фото/"};
        QTest::newRow("another case")
            << QStringList{"/home/anna/Фото/", "/HOME/ANNA/ФОТО/b.jpg"} << QStringList{"/home/anna/Фото/"};
        QTest::newRow("doubled separators")
            << QStringList{"/home//anna/x.jpg", "/home/anna/"} << QStringList{"/home/anna/"};
        QTest::newRow("nothing") << QStringList{""} << QStringList{};
    }
    void folderOfAPath()
    {
        QFETCH(QStringList, given);
        QFETCH(QStringList, kept);
        FolderHistory history;
        for (const QString &path : given)
            history.remember(path);
        QCOMPARE(QStringList(history.entries().begin(), history.entries().end()), kept);
    }
};

QTEST_APPLESS_MAIN(TestFolderHistory)
#include "tst_folderhistory.moc"
