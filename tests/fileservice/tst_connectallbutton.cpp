#include <QtTest>

#include <QDir>
#include <QToolButton>

#include "app/program.h"
#include "editing/connecting/fileregistration.h"
#include "fileservice/connect/connectpage.h"
#include "fileservice/fileservicewindow.h"
#include "fileservice/filestrippanel.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "model/accessors.h"
#include "model/listbox.h"
#include "model/listnumbers.h"
#include "servicewindowstart.h"
#include "startfixture.h"
#include "storage/attachedfileindex.h"
#include "testpictures.h"

// «Подключить к Альбому ВСЕ неподключенные» on the file service's connect page follows what a
// listing shows as soon as it is shown, before any line is clicked: enabled while the strip
// lists a file not connected, disabled while every file listed is connected.
class TestConnectAllButton : public QObject
{
    Q_OBJECT

    std::unique_ptr<ServiceWindowStart> start;

    TForm_SE_files *service() const { return start->service(); }
    QToolButton *connect_all() const { return service()->connect_page->SB_ADD_all; }
    QString folder() const { return start->root + QStringLiteral("Новые/"); }
    QString in_folder() const { return folder() + QStringLiteral("a.jpg"); }
    QString in_sub_folder() const { return folder() + QStringLiteral("Поход/c.jpg"); }

    static bool connect_beforehand(const QString &path)
    {
        return connect_file(path, photo_list, small_photo_none, LIST_BOX()) >= 0;
    }

private slots:
    void init()
    {
        start = std::make_unique<ServiceWindowStart>();
        QVERIFY(start->started());
        int i = 0;
        for (const QString &path : {in_folder(), in_sub_folder()}) {
            QVERIFY(QDir().mkpath(QFileInfo(path).path()));
            QVERIFY(write_qt_jpeg(solid_picture(64, 48, QColor::fromHsv(40 * i++, 200, 200)), path));
        }
        service()->open_file_service(19, 0, file_service_connect, 0, 0);
    }
    void cleanup() { start.reset(); }

    // The folder's own files, then with its sub-folders, then each again: after each listing
    // the button says whether the strip now lists a file not connected.
    void followsTheListing_data()
    {
        QTest::addColumn<bool>("folder_file_connected");
        QTest::addColumn<bool>("sub_folder_file_connected");
        QTest::newRow("none connected") << false << false;
        QTest::newRow("the folder's file connected") << true << false;
        QTest::newRow("the sub-folder's file connected") << false << true;
        QTest::newRow("both connected") << true << true;
    }
    void followsTheListing()
    {
        QFETCH(bool, folder_file_connected);
        QFETCH(bool, sub_folder_file_connected);
        if (folder_file_connected)
            QVERIFY(connect_beforehand(in_folder()));
        if (sub_folder_file_connected)
            QVERIFY(connect_beforehand(in_sub_folder()));
        TForm_SE_files *window = service();
        FileStripPanel *strip = window->Panel_FILES_IN_PATH;
        const bool folder_offers = !folder_file_connected;
        const bool tree_offers = !folder_file_connected || !sub_folder_file_connected;

        QCOMPARE(window->go_to_folder(folder()), 1);
        QCOMPARE(window->file_strip->count(), 1);
        QCOMPARE(connect_all()->isEnabled(), folder_offers);
        for (int round = 0; round < 2; ++round) {
            QTest::mouseClick(strip->SB_files_in_sub_path, Qt::LeftButton);
            QCOMPARE(window->file_strip->count(), 2);
            QCOMPARE(connect_all()->isEnabled(), tree_offers);
            QTest::mouseClick(strip->SB_files_in_path, Qt::LeftButton);
            QCOMPARE(window->file_strip->count(), 1);
            QCOMPARE(connect_all()->isEnabled(), folder_offers);
        }
        if (tree_offers) {
            // The button does what it offers.
            QTest::mouseClick(strip->SB_files_in_sub_path, Qt::LeftButton);
            QTest::mouseClick(connect_all(), Qt::LeftButton);
            for (const QString &path : {in_folder(), in_sub_folder()}) {
                int list = 0;
                int row = -1;
                QVERIFY(find_attached_file(path, photo_list, list, row, false) != 0);
            }
        }
    }

    // Rows found by the search are connected files: nothing to connect.
    void searchResultsOfferNothing()
    {
        LIST_BOX found;
        for (const QString &path : {in_folder(), in_sub_folder()}) {
            QVERIFY(connect_beforehand(path));
            found.add(photo_list, row_count(photo_list) - 1);
        }
        TForm_SE_files *window = service();
        QCOMPARE(window->go_to_folder(folder()), 1);
        QTest::mouseClick(window->Panel_FILES_IN_PATH->SB_files_in_sub_path, Qt::LeftButton);
        window->take_search_result(2, 0, 0, found);
        QCOMPARE(window->file_strip->count(), 2);
        QVERIFY(!connect_all()->isEnabled());
    }
};

int main(int argc, char *argv[])
{
    TestConnectAllButton test;
    return run_tests_on_screen(test, 1280, 1024, argc, argv);
}

#include "tst_connectallbutton.moc"
