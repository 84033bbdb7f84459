#include <QtTest>

#include <QDir>
#include <QFile>

#include <memory>

#include "archive/foldertreedeletion.h"
#include "fakeuserinterface.h"
#include "fixturealbum.h"
#include "model/programsettings.h"
#include "storage/attachedfileindex.h"
#include "texts/catalogue_texts.h"

using namespace fixture;

// «Удалить папку»'s second warning names the files below the folder that are no Album files
// («Помимо файлов, подключаемых к Альбому … имеются файлы»): a file of a kind never listed, a link
// to such a file, never a link to a folder, which goes with the tree but is no file of it.
class TestUnlistedFilesWarning : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixtureAlbum> album;

private slots:
    void init()
    {
        AlbumOptions options;
        options.archive = true;
        album = std::make_unique<FixtureAlbum>(options);
        QVERIFY(album->is_valid());
    }

    void cleanup()
    {
        album.reset();
        drop_attached_file_index();
    }

    void theWarningNamesFilesOnly_data()
    {
        QTest::addColumn<QStringList>("files"); // below the folder, made as files
        QTest::addColumn<QStringList>("folder_links"); // below the folder, links to a folder elsewhere
        QTest::addColumn<QStringList>("file_links"); // below the folder, links to a file elsewhere
        QTest::addColumn<QStringList>("named"); // what the warning names, in its order
        QTest::newRow("a link to a folder beside a photo")
            << QStringList{"a.jpg"} << QStringList{"2019"} << QStringList{} << QStringList{};
        QTest::newRow("links to folders, one with an extension of the list")
            << QStringList{"a.jpg"} << QStringList{"old", "sub/copy.bak"} << QStringList{} << QStringList{};
        QTest::newRow("a link to a folder beside files of no Album kind")
            << QStringList{"a.jpg", "notes.ini", "sub/setup.exe"} << QStringList{"2019"} << QStringList{}
            << QStringList{"notes.ini", "setup.exe"};
        QTest::newRow("a link to a file of no Album kind is a file")
            << QStringList{"a.jpg"} << QStringList{"2019"} << QStringList{"readme"} << QStringList{"readme"};
    }
    void theWarningNamesFilesOnly()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, folder_links);
        QFETCH(QStringList, file_links);
        QFETCH(QStringList, named);
        const QString folder = album->album() + QStringLiteral("trip/");
        for (const QString &file : files)
            FixtureAlbum::make_file(folder + file);
        const QString elsewhere = album->outside(QStringLiteral("folder"));
        FixtureAlbum::make_file(elsewhere + QStringLiteral("/inside.jpg"));
        const QString outside_file = FixtureAlbum::make_file(album->outside(QStringLiteral("readme.txt")));
        for (const QString &link : folder_links) {
            QVERIFY(QDir().mkpath(QFileInfo(folder + link).absolutePath()));
            QVERIFY(QFile::link(elsewhere, folder + link));
        }
        for (const QString &link : file_links)
            QVERIFY(QFile::link(outside_file, folder + link));
        FakeUserInterface ui;
        ui.message_answer = false; // the warning's «Отмена»

        FolderTreeDeletion deletion;
        QVERIFY(deletion.FolderSummary(0, folder));
        int warning = 1;
        QCOMPARE(deletion.confirm_unlisted_files(&warning), named.isEmpty());
        if (named.isEmpty()) {
            QVERIFY(ui.messages.isEmpty());
            return;
        }
        QCOMPARE(ui.messages.size(), 1);
        const QString text = ui.messages.first().text;
        QVERIFY2(text.startsWith(t_pomimo_fajlov_podklyuchaemyh_k_albomu_v_papke), qPrintable(text));
        const QString list = text.mid(text.indexOf(t_imeyutsya_fajly_2) + t_imeyutsya_fajly_2.size());
        QCOMPARE(list.split(QLatin1Char('\n')), named);
    }
};

QTEST_GUILESS_MAIN(TestUnlistedFilesWarning)
#include "tst_unlistedfileswarning.moc"
