#include <QtTest>

#include <QDir>
#include <QFile>
#include <QToolButton>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

#include "app/program.h"
#include "editing/connecting/fileregistration.h"
#include "fileservice/connect/connectpage.h"
#include "fileservice/fileservicewindow.h"
#include "fileservice/filestrippanel.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listbox.h"
#include "model/listnumbers.h"
#include "servicewindowstart.h"
#include "startfixture.h"
#include "storage/attachedfileindex.h"
#include "storage/holdablepaths.h"
#include "testpictures.h"
#include "texts/catalogue_texts.h"

// «Подключить к Альбому ВСЕ неподключенные» on the file service's connect page follows what a
// listing shows as soon as it is shown, before any line is clicked: enabled while the strip
// lists a file not connected that a row can name, disabled while every file listed is connected
// or refused for its path.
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

    static bool is_connected(const QString &path)
    {
        int list = 0;
        int row = -1;
        return find_attached_file(path, photo_list, list, row, false) != 0;
    }

    QByteArray odd_folder; // made by its bytes, removed after

    // Beside the folder's files, the files no row can name: "Café.jpg" and "Łódź.jpg", and
    // "in.jpg" in the sub-folder "odd" + the byte FF. Their paths as the program lists them.
    QStringList make_refused_files()
    {
        QStringList paths;
        for (const QString &name : {QStringLiteral("Café.jpg"), QStringLiteral("Łódź.jpg")}) {
            if (!write_qt_jpeg(solid_picture(64, 48, Qt::darkRed), folder() + name))
                return {};
            paths << folder() + name;
        }
        odd_folder = QFile::encodeName(folder()) + QByteArray("odd\xff");
        const QString plain = folder() + QStringLiteral("in.jpg");
        if (::mkdir(odd_folder.constData(), 0755) != 0
            || !write_qt_jpeg(solid_picture(64, 48, Qt::darkBlue), plain)
            || std::rename(QFile::encodeName(plain).constData(), (odd_folder + "/in.jpg").constData()) != 0)
            return {};
        paths << QFile::decodeName(odd_folder) + QStringLiteral("/in.jpg");
        return paths;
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
    void cleanup()
    {
        start.reset();
        if (!odd_folder.isEmpty()) {
            std::remove((odd_folder + "/in.jpg").constData());
            ::rmdir(odd_folder.constData());
        }
        odd_folder.clear();
    }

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

    // Files whose paths the information file cannot hold are refused by every run: beside
    // connected files alone they offer nothing, listed or marked; beside a free file the button
    // connects it, tells the refused files once, and then offers nothing.
    void refusedFilesOfferNothing_data()
    {
        QTest::addColumn<bool>("free_file_left"); // the sub-folder's file is not connected
        QTest::addColumn<QString>("marked"); // "" none; "refused": Café and Łódź; "refused and c"
        QTest::newRow("all connected, nothing marked") << false << QString();
        QTest::newRow("all connected, refused marked") << false << QStringLiteral("refused");
        QTest::newRow("all connected, refused and c marked") << false << QStringLiteral("refused and c");
        QTest::newRow("c free, nothing marked") << true << QString();
        QTest::newRow("c free, refused marked") << true << QStringLiteral("refused");
        QTest::newRow("c free, refused and c marked") << true << QStringLiteral("refused and c");
    }
    void refusedFilesOfferNothing()
    {
        QFETCH(bool, free_file_left);
        QFETCH(QString, marked);
        const QStringList refused = make_refused_files();
        QCOMPARE(refused.size(), 3);
        for (const QString &path : refused)
            QVERIFY(!archive_can_hold_path(current_archive(), path));
        QVERIFY(connect_beforehand(in_folder()));
        if (!free_file_left)
            QVERIFY(connect_beforehand(in_sub_folder()));
        TForm_SE_files *window = service();
        QCOMPARE(window->go_to_folder(folder()), 1);
        QTest::mouseClick(window->Panel_FILES_IN_PATH->SB_files_in_sub_path, Qt::LeftButton);
        QCOMPARE(window->file_strip->count(), 5);
        const auto click = [&](const QString &path, Qt::KeyboardModifiers modifiers) {
            const int index = window->file_strip->find_path(path, 0);
            if (index >= 0)
                start->click_strip_line(index, modifiers);
            return index >= 0;
        };
        QStringList told = refused;
        if (marked == QLatin1String("refused")) {
            QVERIFY(click(refused[0], Qt::NoModifier));
            QVERIFY(click(refused[1], Qt::ControlModifier));
        } else if (marked == QLatin1String("refused and c")) {
            QVERIFY(click(refused[0], Qt::NoModifier));
            QVERIFY(click(in_sub_folder(), Qt::ControlModifier));
            told = QStringList{refused[0]};
        }
        const bool offers = free_file_left && marked != QLatin1String("refused");
        QCOMPARE(connect_all()->isEnabled(), offers);
        if (!offers)
            return;

        shown_messages.clear();
        QTest::mouseClick(connect_all(), Qt::LeftButton);
        QVERIFY(is_connected(in_sub_folder()));
        for (const QString &path : refused)
            QVERIFY(!is_connected(path));
        QCOMPARE(shown_messages.filter(t_nedopustimye_simvoly_takih_bukv_net_v_kodirovke_windows_1251),
                 QStringList{unholdable_files_text(told)});
        // Nothing is left to connect: the strip, listed again, offers nothing either.
        QVERIFY(!connect_all()->isEnabled());
        QTest::mouseClick(window->Panel_FILES_IN_PATH->SB_files_in_path, Qt::LeftButton);
        QTest::mouseClick(window->Panel_FILES_IN_PATH->SB_files_in_sub_path, Qt::LeftButton);
        QCOMPARE(window->file_strip->count(), 5);
        QVERIFY(!connect_all()->isEnabled());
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
