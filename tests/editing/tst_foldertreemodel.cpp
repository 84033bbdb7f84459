#include <QtTest>

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>

#include "editing/foldertree/foldertreemodel.h"

// The folder trees' model: folders only, hidden ones and links to folders too, in the order the
// file dialogs use, read when looked up and again when they change.
class TestFolderTreeModel : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    static QStringList rows_of(const FolderTreeModel &model, const QModelIndex &parent)
    {
        QStringList names;
        for (int row = 0; row < model.rowCount(parent); ++row)
            names << model.index(row, 0, parent).data().toString();
        return names;
    }

private slots:
    void foldersOnlyInOrder_data()
    {
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("numbers and case") << QStringList{"c10", "c9", "B", "a", "A1", "a01x"}
                                          << QStringList{"file.jpg", "c1.txt"};
        QTest::newRow("hidden folders") << QStringList{".hidden", "shown"} << QStringList{".hidden-file"};
        QTest::newRow("no folders") << QStringList{} << QStringList{"only.jpg"};
        QTest::newRow("other letters") << QStringList{QStringLiteral("Фото"), QStringLiteral("ёлка"), "photo", "_x"}
                                       << QStringList{};
    }

    void foldersOnlyInOrder()
    {
        QFETCH(QStringList, folders);
        QFETCH(QStringList, files);
        const QString base = dir.path() + QStringLiteral("/") + QTest::currentDataTag() + QStringLiteral("/");
        QVERIFY(QDir().mkpath(base));
        for (const QString &name : folders)
            QVERIFY(QDir().mkpath(base + name));
        for (const QString &name : files) {
            QFile file(base + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QCollator collator;
        collator.setNumericMode(true);
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        std::sort(folders.begin(), folders.end(), [&](const QString &a, const QString &b) {
            const int c = collator.compare(a, b);
            return c != 0 ? c < 0 : a < b;
        });

        FolderTreeModel model;
        const QModelIndex at = model.index(base);
        QVERIFY(at.isValid());
        QCOMPARE(model.filePath(at), base.chopped(1));
        if (model.canFetchMore(at))
            model.fetchMore(at);
        QCOMPARE(rows_of(model, at), folders);
        for (int row = 0; row < model.rowCount(at); ++row) {
            const QModelIndex line = model.index(row, 0, at);
            QCOMPARE(model.parent(line), at);
            QCOMPARE(model.index(model.filePath(line)), line);
        }
        QVERIFY(!model.index(base + QStringLiteral("file.jpg")).isValid());
        QVERIFY(!model.index(base + QStringLiteral("missing")).isValid());
    }

    // A link to a folder is shown as a folder; a link to a file is not.
    void linksToFoldersAreShown()
    {
        const QString base = dir.path() + QStringLiteral("/links/");
        QVERIFY(QDir().mkpath(base + QStringLiteral("real")));
        QFile file(base + QStringLiteral("real.jpg"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QVERIFY(QFile::link(base + QStringLiteral("real"), base + QStringLiteral("to-folder")));
        QVERIFY(QFile::link(base + QStringLiteral("real.jpg"), base + QStringLiteral("to-file")));
        FolderTreeModel model;
        const QModelIndex at = model.index(base);
        model.fetchMore(at);
        QCOMPARE(rows_of(model, at), (QStringList{"real", "to-folder"}));
    }

    // Folders made and removed on disk come and go without the tree asking.
    void changesOnDiskAreShown()
    {
        const QString base = dir.path() + QStringLiteral("/changes/");
        QVERIFY(QDir().mkpath(base + QStringLiteral("b")));
        FolderTreeModel model;
        const QModelIndex at = model.index(base);
        model.fetchMore(at);
        QCOMPARE(rows_of(model, at), QStringList{"b"});
        QVERIFY(QDir().mkpath(base + QStringLiteral("a")));
        QVERIFY(QDir().mkpath(base + QStringLiteral("c")));
        QTRY_COMPARE_WITH_TIMEOUT(rows_of(model, at), (QStringList{"a", "b", "c"}), 30000);
        QVERIFY(QDir(base + QStringLiteral("b")).removeRecursively());
        QTRY_COMPARE_WITH_TIMEOUT(rows_of(model, at), (QStringList{"a", "c"}), 30000);
        // A folder made since is found when looked up, before its change is told.
        QVERIFY(QDir().mkpath(base + QStringLiteral("d")));
        QVERIFY(model.index(base + QStringLiteral("d")).isValid());
    }

    // A folder that keeps changing (another program writing there, or the temporary folder while
    // other programs run) holds back no other folder's change: the tree shows it though the busy
    // folder never rests.
    void aBusyFolderHoldsBackNoOtherChange()
    {
        const QString base = dir.path() + QStringLiteral("/busy/");
        QVERIFY(QDir().mkpath(base + QStringLiteral("busy")));
        QVERIFY(QDir().mkpath(base + QStringLiteral("quiet")));
        FolderTreeModel model;
        const QModelIndex busy = model.index(base + QStringLiteral("busy"));
        model.fetchMore(busy);
        const QModelIndex quiet = model.index(base + QStringLiteral("quiet"));
        model.fetchMore(quiet);
        QCOMPARE(rows_of(model, quiet), QStringList());
        // A change in the busy folder every 20 ms, all through the wait below.
        QTimer churn;
        bool made = false;
        connect(&churn, &QTimer::timeout, this, [&] {
            const QString inner = base + QStringLiteral("busy/inner");
            made = made ? !QDir().rmdir(inner) : QDir().mkdir(inner);
        });
        churn.start(20);
        QTest::qWait(200);
        QVERIFY(QDir().mkpath(base + QStringLiteral("quiet/new")));
        QTRY_COMPARE_WITH_TIMEOUT(rows_of(model, quiet), QStringList{"new"}, 30000);
    }

    // The count of a folder's sub-folders: read for a folder not opened yet, none where it holds
    // files only or does not exist, and the folder's own once it changed and the change was told,
    // though the tree has not read it again yet.
    void subfolderCounts()
    {
        const QString base = dir.path() + QStringLiteral("/counts/");
        QVERIFY(QDir().mkpath(base + QStringLiteral("one/inner")));
        QVERIFY(QDir().mkpath(base + QStringLiteral("files")));
        QFile file(base + QStringLiteral("files/a.jpg"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        FolderTreeModel model;
        QCOMPARE(model.subfolder_count(base), 2);
        QCOMPARE(model.subfolder_count(base + QStringLiteral("one")), 1);
        QCOMPARE(model.subfolder_count(base + QStringLiteral("files")), 0);
        QCOMPARE(model.subfolder_count(base + QStringLiteral("none")), 0);
        QVERIFY(QDir().mkpath(base + QStringLiteral("files/new")));
        QTRY_COMPARE_WITH_TIMEOUT(model.subfolder_count(base + QStringLiteral("files")), 1, 30000);
    }
};

QTEST_MAIN(TestFolderTreeModel)
#include "tst_foldertreemodel.moc"
