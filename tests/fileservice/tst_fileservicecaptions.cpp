#include <QtTest>

#include <memory>

#include "cutcaptions.h"
#include "fileservice/fileservicewindow.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "servicewindowstart.h"
#include "shell/mainwindow.h"
#include "testpictures.h"
#include "windowqueue.h"
#include "windowshots.h"

// The file service window at the size it opens in, on the program as build_program makes it
// over a copy of the sample Album: no caption of its connect page or of its reference tab is
// wider or taller than its control, or cut by the panel that holds it.
class TestFileServiceCaptions : public QObject
{
    Q_OBJECT

    std::unique_ptr<ServiceWindowStart> start;
    std::unique_ptr<WindowQueue> windows;

private slots:
    void initTestCase() { windows = std::make_unique<WindowQueue>(); }

    void init()
    {
        start = std::make_unique<ServiceWindowStart>();
        QVERIFY(start->started());
        windows->actions.clear();
        windows->shown = 0;
    }

    void cleanup() { start.reset(); }

    void noCutCaptions_data()
    {
        QTest::addColumn<int>("variant"); // of the top bar: 3 the connect mode, 4 the references
        QTest::addColumn<QString>("folder"); // of the Album, listed; empty: the first opening's
        QTest::addColumn<int>("line"); // clicked in the strip; -1 none, -2 the new photo
        QTest::newRow("connect, first opening") << 3 << QString() << -1;
        QTest::newRow("connect, a new photo") << 3 << QStringLiteral("Новые") << -2;
        QTest::newRow("connect, a connected photo") << 3 << QStringLiteral("Фото") << 0;
        QTest::newRow("references, a new photo") << 4 << QStringLiteral("Новые") << -2;
        QTest::newRow("references, nothing marked") << 4 << QStringLiteral("Пусто") << -1;
        QTest::newRow("references, a connected photo") << 4 << QStringLiteral("Фото") << 0;
    }
    void noCutCaptions()
    {
        QFETCH(int, variant);
        QFETCH(QString, folder);
        QFETCH(int, line);
        TForm_SE_files *window = start->service();
        if (folder.isEmpty()) {
            // An Album that connected nothing yet, opened from the editors menu: its own folder.
            for (const int list : {photo_list, video_list})
                current_archive().lists[size_t(list)].rows.clear();
            windows->actions << choose(4);
            start->main_window()->SB_EDITClick();
            QCOMPARE(windows->shown, 1);
            QCOMPARE(window->current_folder, start->root);
        } else {
            const QString path = start->root + folder + QLatin1Char('/');
            QVERIFY(QDir().mkpath(path));
            if (folder == QStringLiteral("Новые"))
                QVERIFY(write_qt_jpeg(pattern_picture(320, 240), path + QStringLiteral("IMG_20210911_101512.jpg")));
            window->open_file_service(19, 0, variant - 1, variant, 0);
            QVERIFY(window->go_to_folder(path) > 0);
        }
        QVERIFY(window->isVisible());
        if (line != -1)
            start->click_strip_line(line == -2 ? 0 : line);
        save_shot(window, QStringLiteral("file-service-captions-") + QString::fromLatin1(QTest::currentDataTag()));
        QCOMPARE(cut_captions(window).join(QLatin1Char('\n')), QString());
    }
};

// A screen of 1280 by 1024 pixels, as the main window's tests use.
int main(int argc, char *argv[])
{
    TestFileServiceCaptions test;
    return run_tests_on_screen(test, 1280, 1024, argc, argv);
}

#include "tst_fileservicecaptions.moc"
