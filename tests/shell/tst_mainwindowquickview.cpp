/*
 * Drives the main window with real mouse double clicks and checks which photo the quick viewer
 * comes up with. Each test starts a fresh sample album, works out the expected photo with
 * row_main_photo, and passes its double click to viewer_row_after, which reads the viewer's row
 * while it is open and then sends it Escape. The tests share start and FormMain, which init fills
 * and cleanup clears.
 */
#include <QtTest>

#include <QToolButton>

#include "app/program.h"
#include "imageviews/imageview.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/lbiemv/lbiemvcontrols.h"
#include "mainwindowfixture.h"
#include "model/accessors.h"
#include "services/modaldriver.h"
#include "shell/mainwindow.h"
#include "shell/quickviewer.h"
#include "shell/shellmodule.h"

// The main window's double clicks open the quick viewer: a row of the list panel, the home
// picture.
class TestMainWindowQuickView : public QObject
{
    Q_OBJECT

    std::unique_ptr<SampleAlbumStart> start;
    // Borrowed from start, so it is valid only between init and cleanup.
    TFormMain_v3 *FormMain = nullptr;

    // Runs the double click and reports the photo row the viewer came up with (-1 none).
    int viewer_row_after(const std::function<void()> &double_click)
    {
        // Stays -1 when the viewer never appears or comes up without a picture. The tests first
        // require a photo of at least 0, so -1 cannot pass for a match.
        int row = -1;
        ModalDriver<TFormSmallView> driver;
        // Registered before the double click, because the viewer has to be read and closed while
        // that click is still being handled. The row is read before Escape is sent.
        driver.when_shown([&](TFormSmallView *w) {
            if (!w->ImageEnViewSmallView->is_empty())
                row = w->shown_row;
            QTest::keyClick(w, Qt::Key_Escape);
        });
        double_click();
        return row;
    }

private slots:
    void init()
    {
        start = std::make_unique<SampleAlbumStart>();
        QVERIFY(start->started());
        FormMain = start->main_window();
        FormMain->resize(1024, 768);
    }
    void cleanup()
    {
        start.reset();
        FormMain = nullptr;
    }

    void listRowDoubleClick_data()
    {
        QTest::addColumn<int>("line");
        QTest::newRow("first line") << 0;
        QTest::newRow("third line") << 2;
    }
    void listRowDoubleClick()
    {
        QFETCH(int, line);
        QTest::mouseClick(FormMain->SB_list_A, Qt::LeftButton);
        LBIEMV *widget = FormMain->list_widget;
        // Guards the indexing of lists and rows just below.
        QVERIFY(widget->count() > line);
        // A line number is not an archive row: the widget keeps the list and the row of each line
        // in two parallel arrays.
        const int list = widget->lists[size_t(line)];
        const int row = widget->rows[size_t(line)];
        const int photo = row_main_photo(list, row);
        QVERIFY(photo >= 0);
        const int shown = viewer_row_after([&] {
            const QRect rect = widget->list_box->visualItemRect(widget->list_box->item(line));
            QTest::mouseDClick(widget->list_box->viewport(), Qt::LeftButton, {}, rect.center());
        });
        QCOMPARE(shown, photo);
        QVERIFY(!start->program->shell->small_view->isVisible());
    }

    void homePictureDoubleClick()
    {
        const int photo = row_main_photo(19, 0);
        QVERIFY(photo >= 0);
        const int shown = viewer_row_after([&] {
            QTest::mouseDClick(FormMain->IEV_main, Qt::LeftButton, {}, FormMain->IEV_main->rect().center());
        });
        QCOMPARE(shown, photo);
    }
};

// The screen is larger than the 1024 by 768 that init gives the window.
int main(int argc, char *argv[])
{
    TestMainWindowQuickView test;
    return run_tests_on_screen(test, 1280, 1024, argc, argv);
}

#include "tst_mainwindowquickview.moc"
