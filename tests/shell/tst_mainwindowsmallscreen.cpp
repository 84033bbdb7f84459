#include <QtTest>

#include <QFrame>
#include <QToolButton>

#include "imageviews/lbiemv/lbiemv.h"
#include "mainwindowfixture.h"
#include "services/screenarea.h"
#include "shell/mainwindow.h"

// The main window on an offscreen screen of 800 by 600 pixels: it takes the whole screen, its
// spacers shrink and the buttons of both columns get the smaller font, so that every list button
// stays on the screen.
class TestMainWindowSmallScreen : public QObject
{
    Q_OBJECT
private slots:
    void small_screen_layout()
    {
        SampleAlbumStart start;
        QVERIFY(start.started());
        TFormMain_v3 *FormMain = start.main_window();
        QCOMPARE(available_work_area(), QRect(0, 0, 800, 600));
        QCOMPARE(small_screen, 1);
        QCoreApplication::processEvents();
        QVERIFY(FormMain->height() <= 600);
        QVERIFY(FormMain->width() <= 800);
        QCOMPARE(FormMain->list_button_font_size, 12);
        QCOMPARE(FormMain->list_button_height, 64);
        QCOMPARE(FormMain->Bevel6->height(), 7);
        QCOMPARE(FormMain->Bevel7->height(), 7);
        for (QToolButton *button : {FormMain->SB_list_A, FormMain->SB_list_B, FormMain->SB_Year,
                                    FormMain->SB_person_list, FormMain->SB_teachers, FormMain->SB_album,
                                    FormMain->SB_all_lists, FormMain->SB_all_photo, FormMain->SB_EDIT}) {
            QCOMPARE(button->height(), 64);
            QVERIFY2(button->font().pixelSize() <= 16 || button->font().pointSize() <= 12,
                     qPrintable(button->objectName()));
            const QPoint bottom = button->mapTo(FormMain, QPoint(0, button->height()));
            QVERIFY2(bottom.y() <= FormMain->height(), qPrintable(button->objectName()));
        }
        // The side columns take a tenth of the width.
        QCOMPARE(FormMain->PP_left_column->width(), qMax(40, FormMain->width() / 10));
        // A list still opens with its rows.
        FormMain->ShowList(0);
        QVERIFY(FormMain->PP_current_object->isVisible());
        QVERIFY(FormMain->list_widget->count() > 0);
    }
};

int main(int argc, char *argv[])
{
    TestMainWindowSmallScreen test;
    return run_tests_on_screen(test, 800, 600, argc, argv);
}

#include "tst_mainwindowsmallscreen.moc"
