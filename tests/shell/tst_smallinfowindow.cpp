/*
 * Opens the small information window of a started program and checks what it shows, which
 * addresses open it and how it closes. Each case gets a new album with one photo and one person in
 * list 7, because cases change that row. The window is modal, so a ModalDriver takes its callback
 * before the call that opens the window. The callback reads the widgets or sends clicks while the
 * window is up, and the comparisons follow once control is back in the test. The program itself is
 * started once for the whole run.
 */
#include <QtTest>

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>

#include "builtprogram.h"
#include "app/program.h"
#include "imagealbum.h"
#include "imageviews/imageview.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "model/currentarchive.h"
#include "model/inexactdate.h"
#include "services/modaldriver.h"
#include "shell/heartbeat.h"
#include "shell/mainwindow.h"
#include "shell/quickviewer.h"
#include "shell/shellmodule.h"
#include "shell/smallinfowindow.h"
#include "shell/splashwindow.h"
#include "testpictures.h"

namespace {

// The fixture photo goes through JPEG, which is lossy, so channels are compared with a tolerance.
// Qt::darkGreen has green 128, so a green from 105 to 151 passes with red and blue below 24.
bool near(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) < 24 && qAbs(a.green() - b.green()) < 24 && qAbs(a.blue() - b.blue()) < 24;
}

VIC2_DATE exact_date(int day, int month, int year)
{
    VIC2_DATE date;
    set_exact_date(date, day, month, year);
    return date;
}

// What the window showed while it was up.
struct InfoSnapshot
{
    // False until the callback runs. The other defaults mean nothing on their own, so a case
    // checks this first; -1 and true further down also differ from the expected closed comment
    // area (height 3, memo hidden).
    bool shown = false;
    QString title;
    QString dates;
    bool picture_empty = true;
    QColor picture_colour;
    int comment_height = -1;
    bool memo_visible = true;
    QString exit_caption;
    QString picture_hint;
};

} // namespace

class TestSmallInfoWindow : public QObject
{
    Q_OBJECT

    BuiltProgram program;
    // Borrowed from the shell, which keeps ownership; set once in initTestCase, so it is the same
    // window object in each case and its result() can be read after it closes.
    TFormSmallInfo4 *FormSmallInfo4 = nullptr;
    std::unique_ptr<fixture::FixtureAlbum> album;
    // Row numbers in the current archive, given anew by init for each case.
    int photo = -1;
    int person = -1;

    // Opens the window on the row and runs act while it is up; what it showed comes back.
    InfoSnapshot open_info(int list, int row, const std::function<void(TFormSmallInfo4 *)> &act = {})
    {
        // Filled by reference from the callback, which must have run by the time show_small_info
        // returns. If no window opens, the callback is not called and shown stays false, which is
        // what noRow checks.
        InfoSnapshot seen;
        ModalDriver<TFormSmallInfo4> driver;
        driver.when_shown([&](TFormSmallInfo4 *w) {
            seen.shown = true;
            seen.title = w->LabelName->text();
            seen.dates = w->LabeDate->text();
            seen.picture_empty = w->IEV_SV->is_empty();
            // An empty view has no pixel to read, so picture_colour then stays an invalid colour.
            if (!seen.picture_empty)
                seen.picture_colour = w->IEV_SV->image().pixelColor(5, 5);
            seen.comment_height = w->PP_bkg_info->height();
            seen.memo_visible = w->MemoInfo->isVisible();
            seen.exit_caption = w->SB_Select->text();
            seen.picture_hint = w->IEV_SV->toolTip();
            // Runs last, so an act that closes the window or opens its comment area cannot change
            // what was recorded.
            if (act)
                act(w);
        });
        show_small_info(list, row);
        return seen;
    }

private slots:
    void initTestCase()
    {
        program.start();
        FormSmallInfo4 = program->shell->small_info.get();
        QVERIFY(FormSmallInfo4);
    }

    void cleanupTestCase()
    {
        program.end();
    }

    void init()
    {
        album = std::make_unique<fixture::FixtureAlbum>(fixture::image_album());
        QVERIFY(album->is_valid());
        photo = album->add_photo("class.jpg", solid_picture(80, 60, Qt::darkGreen));
        person = album->add_person("Иванова Мария", photo);
        // The dates are written straight into the archive row; 1 September 1980 and 25 May 1990
        // are the ones rowAtAGlance expects back as text.
        VIC2_ELEMENT &row = current_archive().lists[7].rows[person];
        row.first_date = exact_date(1, 9, 1980);
        row.second_date = exact_date(25, 5, 1990);
    }

    // Drops the album before the next init. Left to the assignment there, the new album would be
    // built while the old one still existed.
    void cleanup() { album.reset(); }

    // Both list widgets of the main window ask for the window, as the program connects them.
    void listWidgetsAskForIt()
    {
        for (LBIEMV *widget : {program->main->list_widget, program->main->reference_widget}) {
            // Declared inside the loop, so a second widget that opens nothing cannot pass on the
            // title left by the first.
            QString title;
            ModalDriver<TFormSmallInfo4> driver;
            driver.when_shown([&](TFormSmallInfo4 *w) {
                title = w->LabelName->text();
                w->reject();
            });
            // The title is compared right after the emit, so the connected code has to open the
            // window and see it closed within this call.
            emit widget->small_info_requested(7, person);
            QCOMPARE(title, QStringLiteral("Иванова Мария"));
        }
    }

    // The row's title, its dates and its main photo; the comment area stays closed.
    void rowAtAGlance_data()
    {
        QTest::addColumn<bool>("second_date");
        QTest::addColumn<bool>("main_photo");
        QTest::newRow("two dates, main photo") << true << true;
        QTest::newRow("one date") << false << true;
        QTest::newRow("no main photo: empty picture") << true << false;
    }
    void rowAtAGlance()
    {
        QFETCH(bool, second_date);
        QFETCH(bool, main_photo);
        if (!second_date)
            reset_date(current_archive().lists[7].rows[person].second_date);
        int shown_row = person;
        if (!main_photo) {
            // Taken by value, so the dates stay readable whatever add_person does to the storage
            // of the list's rows. The new person has no photo but the same dates, so only the
            // picture may differ.
            const VIC2_ELEMENT dated = current_archive().lists[7].rows[person];
            shown_row = album->add_person("Петров");
            current_archive().lists[7].rows[shown_row].first_date = dated.first_date;
            current_archive().lists[7].rows[shown_row].second_date = dated.second_date;
        }
        const InfoSnapshot seen = open_info(7, shown_row);
        QVERIFY(seen.shown);
        QCOMPARE(seen.title, main_photo ? QStringLiteral("Иванова Мария") : QStringLiteral("Петров"));
        QString dates = date_display_text(exact_date(1, 9, 1980));
        if (second_date)
            dates += QStringLiteral("\n") + date_display_text(exact_date(25, 5, 1990));
        QCOMPARE(seen.dates, dates);
        // Checks the layout apart from the date texts: two dates are split by one line break, and
        // a single date leaves no trailing one.
        QCOMPARE(seen.dates.count(QLatin1Char('\n')), second_date ? 1 : 0);
        QCOMPARE(seen.picture_empty, !main_photo);
        if (main_photo)
            QVERIFY(near(seen.picture_colour, Qt::darkGreen));
        QCOMPARE(seen.comment_height, 3);
        QVERIFY(!seen.memo_visible);
        QCOMPARE(seen.exit_caption, QStringLiteral("Выход"));
        QCOMPARE(seen.picture_hint, QStringLiteral("Двойной щелчок для просмотра во весь экран"));
    }

    // Addresses that name no row open nothing.
    void noRow_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("row");
        QTest::newRow("row index = row count") << 7 << 2;
        QTest::newRow("negative row") << 7 << -1;
        QTest::newRow("list 0") << 0 << 0;
        QTest::newRow("list past the archive") << 400 << 0;
    }
    void noRow()
    {
        QFETCH(int, list);
        QFETCH(int, row);
        // With the person from init this makes two rows, so 0 and 1 are valid and index 2 is the
        // first one past the end.
        album->add_person("Второй");
        QCOMPARE(current_archive().lists[7].row_count(), 2);
        QVERIFY(!open_info(list, row).shown);
    }

    // Closing: the exit button and a double click on the comment accept, Escape cancels.
    void closing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("result");
        QTest::newRow("exit button") << "button" << int(QDialog::Accepted);
        QTest::newRow("double click on the comment") << "memo" << int(QDialog::Accepted);
        QTest::newRow("Escape") << "escape" << int(QDialog::Rejected);
    }
    void closing()
    {
        QFETCH(QString, how);
        QFETCH(int, result);
        bool closed = false;
        open_info(7, person, [&](TFormSmallInfo4 *w) {
            if (how == "button") {
                QTest::mouseClick(w->SB_Select, Qt::LeftButton);
            } else if (how == "memo") {
                w->MemoInfo->show(); // the comment area opens only for callers that fill it
                // In a scrolling text widget the mouse events arrive at the viewport, so the click
                // is sent there and not to MemoInfo itself.
                QTest::mouseDClick(w->MemoInfo->viewport(), Qt::LeftButton);
            } else {
                QTest::keyClick(w, Qt::Key_Escape);
            }
            // Read straight after the event, while the callback still runs: the window has to hide
            // at once. It also stays false if the window never opened.
            closed = !w->isVisible();
        });
        QVERIFY(closed);
        QCOMPARE(FormSmallInfo4->result(), result);
    }

    // A double click on the picture shows it over the whole screen without buttons, and the
    // information window closes after it.
    void pictureToTheQuickViewer()
    {
        // Two modal windows are nested here, so the results live outside both callbacks. The
        // viewer's callback has to be set before the double click, because the click returns only
        // after the viewer has been closed.
        ModalDriver<TFormSmallView> viewer_driver;
        bool buttons_hidden = false;
        QColor shown;
        bool info_closed = false;
        open_info(7, person, [&](TFormSmallInfo4 *w) {
            viewer_driver.when_shown([&](TFormSmallView *v) {
                buttons_hidden = v->PanelButtons->isHidden();
                const QImage &image = v->ImageEnViewSmallView->image();
                // With a null image the colour stays invalid and reads as black, whose green is
                // 128 away from dark green, so the near check below fails.
                if (!image.isNull())
                    shown = image.pixelColor(image.width() / 2, image.height() / 2);
                QTest::keyClick(v, Qt::Key_Escape);
            });
            QTest::mouseDClick(w->IEV_SV, Qt::LeftButton, {}, w->IEV_SV->rect().center());
            // Read after the viewer was left with Escape; by then the information window must have
            // closed itself, and as accepted.
            info_closed = !w->isVisible();
        });
        QVERIFY(viewer_driver.did_run());
        QVERIFY(buttons_hidden);
        QVERIFY(near(shown, Qt::darkGreen));
        QVERIFY(info_closed);
        QCOMPARE(FormSmallInfo4->result(), int(QDialog::Accepted));
    }
};

QTEST_MAIN(TestSmallInfoWindow)
#include "tst_smallinfowindow.moc"
