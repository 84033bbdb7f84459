#include <QtTest>

#include <QDir>
#include <QFileInfo>
#include <QToolButton>

#include <memory>

#include "albumlinkways.h"
#include "connectfixture.h"
#include "copypagefixture.h"
#include "editing/connecting/fileregistration.h"
#include "editing/filelists/sef.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listbox.h"
#include "model/listnumbers.h"
#include "model/pathnames.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"
#include "texts/catalogue_texts.h"

// The file service on a folder of the Album reached by each way there is to it (the folder itself,
// a link elsewhere to the Album, a folder that is itself a link inside the Album, a chain of
// links, a relative link): the file strip, the copy page's target and the connect page mark the
// same files connected, ask the same questions, and leave no row at a missing file. A folder move
// keeps each row on its exact name's file.
class TestLinkedStrip : public QObject
{
    Q_OBJECT

    static void no_row_at_a_missing_file()
    {
        for (int l = first_file_list; l <= last_file_list; ++l)
            for (int row = 0; row < row_count(l); ++row)
                QVERIFY2(QFileInfo::exists(row_file_path(l, row)), qPrintable(row_file_path(l, row)));
    }

    // The list and row the listing gives the file of the name; false when it is not listed.
    static bool listed_as(const std::vector<FileServiceEntry> &entries, const QString &name, int &list,
                          int &row)
    {
        for (const FileServiceEntry &entry : entries)
            if (entry.path.endsWith(QLatin1Char('/') + name)) {
                list = entry.list;
                row = entry.row;
                return true;
            }
        return false;
    }

private slots:
    void init() { drop_attached_file_index(); }
    void cleanup() { drop_attached_file_index(); }

    void everyCallerKnowsTheFileWhereItLies_data()
    {
        // "file strip", "copy page target", "delete file", "connect all"
        QTest::addColumn<QString>("caller");
        QTest::addColumn<QString>("way");
        for (const QString &caller : {QStringLiteral("file strip"), QStringLiteral("copy page target"),
                                      QStringLiteral("delete file"), QStringLiteral("connect all")})
            for (const QString &way : fixture::album_link_ways())
                QTest::newRow(qPrintable(caller + QStringLiteral(", ") + way)) << caller << way;
    }
    void everyCallerKnowsTheFileWhereItLies()
    {
        QFETCH(QString, caller);
        QFETCH(QString, way);
        if (caller == QLatin1String("copy page target")) {
            CopyPageFixture c;
            const QString year = c.album.album() + QStringLiteral("2021/");
            const int row = c.connect_photo(CopyPageFixture::make_file(year + QStringLiteral("a.jpg")), "a");
            CopyPageFixture::make_file(year + QStringLiteral("free.jpg"));
            const QString by = fixture::way_to_album_folder(c.album, way, QStringLiteral("2021/"));
            QVERIFY(!by.isEmpty());
            c.page->set_copy_target(by);
            QCOMPARE(c.ui.message_texts(), QStringList()); // a target in the Album
            c.page->read_target_files();
            int list = -1;
            int found = -1;
            QVERIFY(listed_as(c.page->target_files, QStringLiteral("a.jpg"), list, found));
            QCOMPARE(list, photo_list);
            QCOMPARE(found, row);
            QVERIFY(listed_as(c.page->target_files, QStringLiteral("free.jpg"), list, found));
            QCOMPARE(list, 0);
            return;
        }

        ConnectFixture f;
        QVERIFY(f.album.is_valid());
        const QString year = f.album.album() + QStringLiteral("2021/");
        QVERIFY(ConnectFixture::make_photo(year + QStringLiteral("a.jpg")));
        QVERIFY(ConnectFixture::make_photo(year + QStringLiteral("b.jpg")));
        const int row_a
            = connect_file(year + QStringLiteral("a.jpg"), photo_list, small_photo_none, LIST_BOX());
        const int row_b
            = connect_file(year + QStringLiteral("b.jpg"), photo_list, small_photo_none, LIST_BOX());
        QVERIFY(row_a >= 0 && row_b >= 0);
        QVERIFY(ConnectFixture::make_photo(year + QStringLiteral("free.jpg")));
        const QString by = fixture::way_to_album_folder(f.album, way, QStringLiteral("2021/"));
        QVERIFY(!by.isEmpty());
        const int rows_before = row_count(photo_list);

        if (caller == QLatin1String("file strip")) {
            SEF listed;
            QCOMPARE(sef_fill_from_folder(listed, by, true, false, nullptr), 3);
            for (int i = 0; i < listed.count; ++i) {
                const QString name = name_part_of(listed.paths[std::size_t(i)]);
                const int expected = name == QLatin1String("a.jpg") ? row_a
                    : name == QLatin1String("b.jpg")                ? row_b
                                                                    : -1;
                QCOMPARE(listed.lists[std::size_t(i)], expected >= 0 ? photo_list : 0);
                QCOMPARE(listed.rows[std::size_t(i)], std::max(expected, 0));
            }
            return;
        }

        f.page->show();
        f.show(by);
        if (caller == QLatin1String("delete file")) {
            f.click(QStringLiteral("a.jpg"));
            f.page->SB_delete_selcted_filesClick();
            // The row is named first, then the file goes with it.
            QCOMPARE(f.texts().size(), 2);
            QVERIFY2(f.texts()[0].startsWith(QStringLiteral("Отключить от Альбома файл ?")),
                     qPrintable(f.texts()[0]));
            QVERIFY2(f.texts()[1].startsWith(QStringLiteral("Удалить файл ?")), qPrintable(f.texts()[1]));
            QVERIFY(!QFileInfo::exists(year + QStringLiteral("a.jpg")));
            QCOMPARE(row_count(photo_list), rows_before - 1);
        } else {
            // Files already connected: nothing to connect, and nothing to copy into the Album.
            QVERIFY(QFile::remove(year + QStringLiteral("free.jpg")));
            f.show(by);
            f.host.mark_all_files();
            f.page->connect_files(true);
            QCOMPARE(f.texts(), QStringList{t_sredi_otmechennyh_fajlov_net_nepodklyuchennyh_k_albomu});
            QCOMPARE(row_count(photo_list), rows_before);
        }
        no_row_at_a_missing_file();
    }

    // With one file marked and the target the folder it lies in, by way of a link on either side,
    // «Копировать файл», «Переместить файл» and the copy page's buttons for the marked files are
    // off, as the buttons for all files are: the file would go where it is.
    void theFileButtonsAreOffWhereTheFileLies_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("target_by_way"); // else the files tab shows the folder by the way
        for (const QString &way : fixture::album_link_ways()) {
            QTest::newRow(qPrintable(QStringLiteral("files tab by ") + way)) << way << false;
            QTest::newRow(qPrintable(QStringLiteral("target by ") + way)) << way << true;
        }
    }
    void theFileButtonsAreOffWhereTheFileLies()
    {
        QFETCH(QString, way);
        QFETCH(bool, target_by_way);
        CopyPageFixture c;
        const QString year = c.album.album() + QStringLiteral("2021/");
        const int row = c.connect_photo(CopyPageFixture::make_file(year + QStringLiteral("a.jpg")), "a");
        CopyPageFixture::make_file(year + QStringLiteral("free.jpg"));
        const QString by = fixture::way_to_album_folder(c.album, way, QStringLiteral("2021/"));
        QVERIFY(!by.isEmpty());
        c.host.show_folder(target_by_way ? year : by);
        c.page->set_copy_target(target_by_way ? by : year);
        QCOMPARE(c.ui.message_texts(), QStringList()); // a target in the Album

        for (const QString &name : {QStringLiteral("a.jpg"), QStringLiteral("free.jpg")}) {
            QVERIFY(c.host.mark(name));
            c.page->update_copy_buttons();
            c.page->update_copy_page();
            for (QToolButton *button :
                 {c.page->SB_copy_file, c.page->SB_move_file, c.page->CDC_3, c.page->SBMOVE_3})
                QVERIFY2(!button->isEnabled(), qPrintable(name + QLatin1Char(' ') + button->objectName()));
            QVERIFY(c.page->SB_copy_file->text().isEmpty());
        }
        QCOMPARE(QDir(year).entryList(QDir::Files), (QStringList{"a.jpg", "free.jpg"}));
        QCOMPARE(row_file_path(photo_list, row), year + QStringLiteral("a.jpg"));

        // Another folder of the Album takes the file.
        const QString other = c.album.album() + QStringLiteral("other/");
        QVERIFY(QDir().mkpath(other));
        c.page->set_copy_target(other);
        QVERIFY(c.page->SB_copy_file->isEnabled());
        QVERIFY(c.page->CDC_3->isEnabled());
    }

    // A folder holding a connected photo and a free one whose name differs only in case, moved on
    // the copy page: the row names the connected photo in its new place.
    void aMovedFolderKeepsEachRowOnItsExactName_data()
    {
        QTest::addColumn<QString>("connected");
        QTest::addColumn<QString>("free");
        QTest::newRow("upper case connected")
            << QStringLiteral("IMG_0001.JPG") << QStringLiteral("img_0001.jpg");
        QTest::newRow("lower case connected")
            << QStringLiteral("img_0001.jpg") << QStringLiteral("IMG_0001.JPG");
    }
    void aMovedFolderKeepsEachRowOnItsExactName()
    {
        QFETCH(QString, connected);
        QFETCH(QString, free);
        CopyPageFixture c;
        const QString year = c.album.album() + QStringLiteral("2021/");
        const int row = c.connect_photo(CopyPageFixture::make_file(year + connected), "a");
        CopyPageFixture::make_file(year + free);
        const QString target = c.album.album() + QStringLiteral("moved/");
        QVERIFY(QDir().mkpath(target));
        c.host.show_folder(year);
        c.page->set_copy_target(target);
        QCOMPARE(c.page->copy_folder_to_folder(true, year, 0, target), 1);
        QCOMPARE(row_file_path(photo_list, row), target + QStringLiteral("2021/") + connected);
        QVERIFY(QFileInfo::exists(target + QStringLiteral("2021/") + free));
        no_row_at_a_missing_file();
    }
};

QTEST_MAIN(TestLinkedStrip)
#include "tst_linkedstrip.moc"
