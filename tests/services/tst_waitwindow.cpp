/*
 * Drives the one shared wait window through the free functions that show, update and close it,
 * then reads back its label, size, place, progress panel and the updates' return values.
 * initTestCase fixes the screen geometry and installs the window. The suppression flag is cleared
 * before each case and the window closed after it, so a case starts hidden and unsuppressed. Other
 * globals, such as the album kind and the installed user interface, are put back by the cases that
 * change them.
 */
#include <QDialog>
#include <QLabel>
#include <QtTest>

#include "model/albumkind.h"
#include "model/waitcursor.h"
#include "model/waitwindow.h"
#include "services/cursors.h"
#include "services/screenarea.h"
#include "services/screenuserinterface.h"
#include "services/sharedservicewindows.h"
#include "services/textwidth.h"
#include "services/waitpleasewindow.h"

class TestWaitWindow : public QObject
{
    Q_OBJECT
    // The shared windows these tests drive, theirs for the run.
    SharedServiceWindows shared_windows;
    // Borrowed from the installed shared windows; nothing here deletes it.
    TFormWaitPlease *w = nullptr;

private slots:

    void initTestCase()
    {
        // The work area's left and top are not zero, so a position that wrongly added them would
        // differ from the centred one checked below.
        override_screen_geometry(QRect(0, 0, 1920, 1080), QRect(100, 50, 1280, 1000));
        detect_small_screen();
        shared_windows.make_wait_window();
        shared_windows.install();
        install_user_interface(&screen_user_interface());
        w = installed_wait_window();
        // A failure here makes Qt Test skip the cases, so they can use w without a null check.
        QVERIFY(w);
    }
    void init() { wait_window_suppressed = 0; }
    void cleanup()
    {
        close_wait();
        QVERIFY(!w->isVisible());
    }

    // With no user interface installed, showing does nothing, an update answers 0 and CursorWait
    // sets no override cursor. The interface is installed again at the end because the later cases
    // need it.
    void nothingWithoutTheWindow()
    {
        install_user_interface(nullptr);
        show_wait(QStringLiteral("Без окна"));
        QVERIFY(!w->isVisible());
        QCOMPARE(update_wait(QStringLiteral("1"), 0, 50), 0);
        close_wait();
        {
            CursorWait cursor;
            QVERIFY(!QGuiApplication::overrideCursor());
        }
        install_user_interface(&screen_user_interface());
    }

    void showsTextCentred()
    {
        // Set before the window is shown, and put back to 0 below because the variable outlives
        // this case.
        current_album_kind = 4;
        show_wait(QStringLiteral("Чтение"));
        QVERIFY(w->isVisible());
        QCOMPARE(w->shown, 1);
        QCOMPARE(w->LabelWait->text(), QStringLiteral("Чтение"));
        // With these sizes the expected place is (400, 442): 1280 - 479 is 801, and integer
        // division drops the half.
        QCOMPARE(w->width(), 479);
        QCOMPARE(w->height(), 116);
        // Centred on the work area's size, its own left and top not added.
        QCOMPARE(w->pos(), QPoint((1280 - 479) / 2, (1000 - 116) / 2));
        QCOMPARE(w->windowTitle(), QStringLiteral("Мой класс"));
        QCOMPARE(w->LabelWait->palette().color(QPalette::WindowText), QColor(0, 35, 70));
        QCOMPARE(w->Panel1->palette().color(QPalette::Window), QColor(234, 234, 234));
        QVERIFY(!w->PanelProgress->isVisible());
        current_album_kind = 0;
    }

    void longTextWidens()
    {
        const QString text = QString(60, QChar(u'Ж'));
        show_wait(text);
        // Measured from the label rather than written as a number, so the expected width follows
        // the font in use. A text 500 pixels wide would give a window of 649.
        const int width = control_text_width(w->LabelWait);
        QVERIFY(width > 464);
        QCOMPARE(w->width(), width + 135 + 14);
    }

    // While suppressed, show_wait still writes the label but leaves the window hidden, and an
    // update answers 0 without touching that text.
    void suppressedAtStart()
    {
        wait_window_suppressed = 1;
        show_wait(QStringLiteral("Запуск"));
        QVERIFY(!w->isVisible());
        QCOMPARE(w->LabelWait->text(), QStringLiteral("Запуск"));
        QCOMPARE(update_wait(QStringLiteral("1"), 0, 10), 0);
        QCOMPARE(w->LabelWait->text(), QStringLiteral("Запуск"));
    }

    // Work that holds the start up (the read finishing killed work on many files) shows the
    // window and its progress while the start keeps other waits away, and leaves them away.
    void workThatHoldsTheStartUpIsShown()
    {
        wait_window_suppressed = 1;
        show_wait_at_start_too(QStringLiteral("Завершение"));
        QVERIFY(w->isVisible());
        QCOMPARE(wait_window_suppressed, 1);
        // Under the same flag value an update left the label alone in suppressedAtStart; here it
        // goes through, because this wait was shown in spite of the flag.
        QCOMPARE(update_wait(QStringLiteral("10 / 40"), 0, 25), 0);
        QCOMPARE(w->LabelWait->text(), QStringLiteral("Завершение  [10 / 40]"));
        QVERIFY(w->PanelProgress->isVisible());
        QCOMPARE(w->LabelVal2->text(), QStringLiteral("25%"));
        close_wait();
        QVERIFY(!w->isVisible());
        show_wait(QStringLiteral("Запуск"));
        QVERIFY(!w->isVisible());
    }

    // The detail is put in brackets after two spaces, even when empty. The progress panel depends
    // on the percent alone: 0 keeps it hidden, and 150 is shown as it is.
    void updates_data()
    {
        QTest::addColumn<QString>("detail");
        QTest::addColumn<int>("percent");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("progress");
        QTest::newRow("empty detail") << QString() << 0 << QStringLiteral("Копирование  []") << false;
        QTest::newRow("detail and half")
            << QStringLiteral("фото.jpg") << 50 << QStringLiteral("Копирование  [фото.jpg]") << true;
        QTest::newRow("above 100 not capped")
            << QStringLiteral("x") << 150 << QStringLiteral("Копирование  [x]") << true;
    }
    void updates()
    {
        QFETCH(QString, detail);
        QFETCH(int, percent);
        QFETCH(QString, label);
        QFETCH(bool, progress);
        show_wait(QStringLiteral("Копирование"));
        QCOMPARE(update_wait(detail, 0, percent), 0);
        QCOMPARE(w->LabelWait->text(), label);
        QCOMPARE(w->PanelProgress->isVisible(), progress);
        if (progress) {
            QCOMPARE(w->LabelVal2->text(), QString::number(percent) + QLatin1Char('%'));
            // Multiplying before dividing matters in integers: 50 / 100 first would give 0. A
            // panel 300 wide gives 150 at 50 percent and 450 at 150.
            QCOMPARE(w->PanelProgressVal->width(), w->PanelProgress->width() * percent / 100);
        }
        // A percent of 0 also takes down a panel that is already showing.
        update_wait(detail, 0, 0);
        QVERIFY(!w->PanelProgress->isVisible());
    }

    // A second argument of 1 fits the window to the new label and centres it again, with the
    // height still 116. The label is measured after the update, so the bracketed detail counts:
    // 200 pixels of text give a width of 445 and a left of 417.
    void resizingUpdate()
    {
        show_wait(QStringLiteral("Поиск"));
        update_wait(QStringLiteral("папка"), 1, 0);
        QCOMPARE(w->width(), control_text_width(w->LabelWait) + 245);
        QCOMPARE(w->pos(), QPoint((1280 - w->width()) / 2, (1000 - 116) / 2));
    }

    void escInTheWaitWindow()
    {
        show_wait(QStringLiteral("Работа"));
        QCOMPARE(update_wait_text(QStringLiteral("1")), 0);
        QTest::keyClick(w, Qt::Key_Escape);
        QCOMPARE(update_wait_text(QStringLiteral("2")), 2);
        // The answer 2 is not used up by reading it: each later update repeats it until show_wait
        // starts a new wait.
        QCOMPARE(update_wait_text(QStringLiteral("3")), 2);
        show_wait(QStringLiteral("Работа"));
        QCOMPARE(update_wait_text(QStringLiteral("1")), 0);
    }

    // The key is sent straight to the dialog, which QDialog would close on Esc, so it has to be
    // caught before the dialog handles it.
    void escInAnotherWindow()
    {
        QDialog other;
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        show_wait(QStringLiteral("Работа"));
        QTest::keyClick(&other, Qt::Key_Escape);
        QCOMPARE(update_wait_text(QStringLiteral("1")), 2);
        QVERIFY(other.isVisible()); // the Esc went to the work, not to the dialog

        close_wait();
        QTest::keyClick(&other, Qt::Key_Escape);
        QVERIFY(!other.isVisible()); // with no wait window, Esc is the dialog's again
    }

    // The index counts from 0, so 49 is the fiftieth item and updates the label, while 48 and 50
    // leave it alone. At 99 the given text takes the place of the number.
    void everyFiftieth()
    {
        show_wait(QStringLiteral("Список"));
        wait_tick_every_50(48, QString());
        QCOMPARE(w->LabelWait->text(), QStringLiteral("Список"));
        wait_tick_every_50(49, QString());
        QCOMPARE(w->LabelWait->text(), QStringLiteral("Список  [50]"));
        wait_tick_every_50(50, QString());
        QCOMPARE(w->LabelWait->text(), QStringLiteral("Список  [50]"));
        wait_tick_every_50(99, QStringLiteral("строка"));
        QCOMPARE(w->LabelWait->text(), QStringLiteral("Список  [строка]"));
    }

    // A list of 100 rows shows no window; 101 is the first count that does.
    void listBuilding()
    {
        show_list_building_wait(100);
        QVERIFY(!w->isVisible());
        show_list_building_wait(101);
        QVERIFY(w->isVisible());
        QCOMPARE(w->LabelWait->text(), QStringLiteral("Создание списка ...  [101]  строк"));
    }

    void pleaseWait()
    {
        show_please_wait();
        QCOMPARE(w->LabelWait->text(), QStringLiteral("Пожалуйста, подождите..."));
    }

    // Sixteen ticks make the whole: the first gives 100 / 16, cut to 6%, the sixteenth 100%, and
    // further ticks stay there.
    void ticks()
    {
        show_wait(QStringLiteral("Шаги"));
        wait_tick();
        QCOMPARE(w->LabelWait->text(), QStringLiteral("Шаги  [6%]"));
        // Starts at 2 because one tick is already done.
        for (int i = 2; i <= 16; ++i)
            wait_tick();
        QCOMPARE(w->LabelWait->text(), QStringLiteral("Шаги  [100%]"));
        wait_tick();
        QCOMPARE(w->LabelWait->text(), QStringLiteral("Шаги  [100%]"));
        // A new wait window counts from the start again instead of showing 100% at once.
        show_wait(QStringLiteral("Ещё шаги"));
        wait_tick();
        QCOMPARE(w->LabelWait->text(), QStringLiteral("Ещё шаги  [6%]"));
    }

    void closing()
    {
        show_wait(QStringLiteral("Работа"));
        close_wait();
        QVERIFY(!w->isVisible());
        QCOMPARE(w->shown, 0);
        QCOMPARE(update_wait_text(QStringLiteral("1")), 0);
        close_wait(); // harmless when nothing shows
    }

    // Wait cursors nest: the end of the inner one leaves the wait cursor up, and only the end of
    // the outer one clears it.
    void waitCursor()
    {
        QVERIFY(!QGuiApplication::overrideCursor());
        {
            CursorWait outer;
            QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
            {
                CursorWait inner;
                QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
            }
            QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        QVERIFY(!QGuiApplication::overrideCursor());

        QWidget control;
        control.setCursor(Qt::PointingHandCursor);
        // Two override cursors are stacked because Qt removes one per restore; reset_cursors has
        // to clear them all, and the control's own cursor too.
        QGuiApplication::setOverrideCursor(Qt::BusyCursor);
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        reset_cursors(&control);
        QVERIFY(!QGuiApplication::overrideCursor());
        QCOMPARE(control.cursor().shape(), Qt::ArrowCursor);
    }
};

// The application object is made before the test object, whose members include windows' holders.
// The moc file is included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestWaitWindow)
#include "tst_waitwindow.moc"
