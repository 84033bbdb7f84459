/*
 * Tests the picture viewer window inside a running program: what a request brings up, how keys,
 * buttons, mouse and menu change it, and what state is left once it closes. The program is started
 * once and shared, while the album, the message recorder and some settings are renewed before each
 * test and data row. Showing the viewer blocks until it closes, so a test gives while_shown two
 * callbacks: one opens the viewer, the other acts on it while it is up and copies results into
 * locals that are checked afterwards. The fixture photos have one solid colour each, so the colour
 * at the middle tells which photo is shown.
 */
#include <QClipboard>
#include <QtTest>

#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QSplitter>
#include <QToolButton>

#include <functional>

#include "builtprogram.h"
#include "fakeuserinterface.h"
#include "app/program.h"
#include "grapheditor/grapheditormodule.h"
#include "grapheditor/window/geform.h"
#include "imagealbum.h"
#include "imageviews/imageview.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/lbiemv/lbiemvcontrols.h"
#include "imageviews/thumbnailview.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/mainselection.h"
#include "model/programsettings.h"
#include "model/secretview.h"
#include "services/menulinebutton.h"
#include "services/modaldriver.h"
#include "services/popupmenu.h"
#include "services/shellopen.h"
#include "shell/commandwindows.h"
#include "shell/heartbeat.h"
#include "shell/media/mediaopening.h"
#include "shell/quickviewer.h"
#include "shell/shellmodule.h"
#include "shell/splashwindow.h"
#include "shell/viewer/rightclickmode.h"
#include "shell/viewerfilekind.h"
#include "shell/windows/shellwindows.h"
#include "storage/archivepaths.h"
#include "storage/windowrequests.h"
#include "testpictures.h"
#include "windowstandins.h"

namespace {

// Filled by record_open and emptied in init, so a test sees just the files opened during its own
// run.
QStringList opened; // files handed to the desktop

// Takes the place of the desktop's opener, so no outside program starts during the tests. It keeps
// the local path rather than the URL, which lets tests compare it with the paths they built, and
// returns true to report success.
bool record_open(const QUrl &url)
{
    opened.append(url.toLocalFile());
    return true;
}

// Allows each channel to be off by up to 23, because JPEG does not keep colours exactly. A red
// read back as (254, 0, 0) is near (255, 0, 0), while green against red differs by 255 in two
// channels and fails.
bool near(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) < 24 && qAbs(a.green() - b.green()) < 24 && qAbs(a.blue() - b.blue()) < 24;
}

// The colour at the middle of the picture the viewer holds.
QColor shown_colour(TFormSmallView *w)
{
    // Reads the image the view holds, not the screen, so zoom and scrolling play no part. With no
    // image the result is an invalid QColor, whose channels read as 0; that is near none of the
    // test colours, so the check fails instead of passing by accident.
    const QImage &image = w->ImageEnViewSmallView->image();
    return image.isNull() ? QColor() : image.pixelColor(image.width() / 2, image.height() / 2);
}

// Opens the viewer through open() and runs act while it is up; true when it came up. A window
// that act leaves open is closed after it.
bool while_shown(const std::function<void()> &open, const std::function<void(TFormSmallView *)> &act)
{
    // The callback has to be registered before open() is called, because it runs inside that call.
    // It holds act by reference, which is fine since act outlives the driver.
    ModalDriver<TFormSmallView> driver;
    driver.when_shown([&](TFormSmallView *w) {
        // Runs the event loop for a moment, so that pending layout and paint events are handled
        // before act reads geometry or sends clicks.
        QTest::qWait(5);
        act(w);
    });
    // Control comes back here once the viewer has closed, or at once if no window came up. Only
    // then does did_run() tell the two cases apart.
    open();
    return driver.did_run();
}

// Chooses the line with the id on the next pop-up menu; records the menu's ids.
struct MenuChoice
{
    // Must stay alive and in place until the pop-up has been handled, because the registered
    // callback keeps a pointer to this object.
    ModalDriver<TFormMenu2> driver;
    // Ids of the visible lines from top to bottom in the order of line_buttons, for the last menu
    // that came up. An id may occur more than once, as 1000 does in the full menu.
    QList<int> ids;

    // Arms the driver for the next menu and returns without opening anything, so it has to be
    // called before the right click. If no visible line has the id, nothing is clicked, but the
    // ids are still recorded.
    void choose(int id)
    {
        driver.when_shown([this, id](TFormMenu2 *menu) {
            ids.clear();
            for (MenuLineButton *button : menu->line_buttons)
                if (button && button->isVisible())
                    ids.append(button->id);
            // A second pass, so that the list of ids is complete before the click makes the menu
            // act. The return keeps the loop from touching the buttons again after the menu has
            // handled its choice.
            for (MenuLineButton *button : menu->line_buttons)
                if (button && button->isVisible() && button->id == id) {
                    QTest::mouseClick(button, Qt::LeftButton);
                    return;
                }
        });
    }
};

// After those four values come three more taken from the work row set: its count, then the list
// and row of its first entry. Tests compare all seven at once. It is not emptied in init, so a
// test that uses it clears it first.
QList<int> editor_call; // window mode, list, row, type

void record_editor(int window_mode, int list, int row, int type)
{
    // The work row set is read during the call itself, so the record shows what the editor would
    // have found there when it was asked to open.
    editor_call = {
        window_mode, list, row, type, work_row_set.count(), work_row_set.list_at(0), work_row_set.item_at(0)};
}

// Stands for the graphic editor.
class RecordingEditor : public StandInWindows
{
public:
    // Records the request and opens no window; the last argument is ignored.
    void ge_open(int window_mode, int list, int row, int type, const QString &) override
    {
        record_editor(window_mode, list, row, type);
    }
};

// The order matters: photo i of the fixture is filled with colours[i]. Any two of these differ by
// 255 in at least one channel, far beyond the tolerance of near.
const QList<QColor> colours{Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan};

} // namespace

// QtTest runs the private slots as tests and calls init and cleanup around each one, and around
// each row of a data-driven one. The viewer object survives from test to test, so several tests
// also check that closing it has reset its fields.
class TestQuickViewer : public QObject
{
    Q_OBJECT

    std::unique_ptr<fixture::FixtureAlbum> album;
    std::unique_ptr<fixture::MessageRecorder> messages;
    // Holds row numbers in list 1 of the current archive, not pictures. They are valid for the
    // album of the running test and are collected anew in init.
    QList<int> photos; // five photo rows, one colour each, 64 x 48

    BuiltProgram program;

    // The viewer exists while it is closed too, which is why tests can read its fields after a
    // show has ended.
    TFormSmallView *viewer() { return program->shell->small_view.get(); }

    // Photo row 0 as a document of three pages: the rows for pages 1 and 2 are photos[1], [2].
    void make_pages(int side)
    {
        // Works on the archive as init has just filled it, so it has to be called before the
        // viewer is opened on this row.
        VIC2_ELEMENT &item = current_archive().lists[1].rows[photos[0]];
        item.add_reference(1, photos[1]);
        item.add_reference(1, photos[2]);
        // The 2 counts the pages added to the photo itself: 1 + 2 gives the three images that
        // pagesOfAPhoto finds in the strip.
        item.pages = {2, side};
    }

private slots:
    void initTestCase()
    {
        program.start();
        install_url_opener(record_open);
        // A failure here makes QtTest skip the test functions, so they can use viewer() without
        // checking it for null.
        QVERIFY(viewer());
    }

    void cleanupTestCase()
    {
        program.end();
    }

    // Runs before every test function and every data row, so rows that change the album or the
    // settings cannot affect the next one.
    void init()
    {
        album = std::make_unique<fixture::FixtureAlbum>(fixture::image_album());
        QVERIFY(album->is_valid());
        messages = std::make_unique<fixture::MessageRecorder>(fixture::Unanswered::no);
        // Set again each time because missingOrHiddenPhoto turns it off for its secret row.
        program_settings().show_secret_files = 1;
        // rightClickMenu leaves the mode at "next", under which a right click no longer opens the
        // menu. Without this reset the later menu tests would depend on the order of the tests.
        set_right_click_mode(right_click_not_chosen);
        opened.clear();
        photos.clear();
        // Adds the photos in the order of colours, so photos[i] is the row of p<i>.jpg filled with
        // colours[i]. Most expectations below rest on this pairing.
        for (int i = 0; i < colours.size(); ++i)
            photos.append(
                album->add_photo(QStringLiteral("p%1.jpg").arg(i), solid_picture(64, 48, colours[i])));
    }

    void cleanup()
    {
        // The viewer goes first, while the album its rows belong to still exists and messages are
        // still recorded. This also covers a test that stopped early with the window open.
        close_small_view();
        messages.reset();
        album.reset();
    }

    // A photo row fills the screen on top, borderless, captioned with its file, and its small
    // photo is written on the way; Escape closes it and resets what the show set.
    void photoRowFillsTheScreen()
    {
        // These start at the opposite of what is expected. If the callback does not run, or leaves
        // early at a failed check, the comparisons below fail rather than pass on untouched
        // values.
        bool maximised = false, frameless = false, on_top = false, strip_shown = true;
        QString label;
        QColor colour;
        int fit_pressed = 0;
        const bool up = while_shown([&] { show_small_view_row(1, photos[1]); },
                                    [&](TFormSmallView *w) {
                                        maximised = w->windowState().testFlag(Qt::WindowMaximized);
                                        frameless = w->windowFlags().testFlag(Qt::FramelessWindowHint);
                                        on_top = w->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
                                        strip_shown = w->IEMV_multipage_PANEL->isVisible();
                                        label = w->LabelFileName->text();
                                        colour = shown_colour(w);
                                        // Either button is accepted, because the test does not fix
                                        // which of the two zoom modes a show begins with; it asks
                                        // only that the buttons reflect one.
                                        fit_pressed = w->SB_Feet->isChecked() || w->SB_100p->isChecked();
                                        // A failed check inside the lambda leaves just the lambda.
                                        // The failure is recorded, but the test function goes on
                                        // after while_shown, which is why most results are copied
                                        // out and checked there.
                                        QCOMPARE(w->shown, 1);
                                        QCOMPARE(w->shown_row, photos[1]);
                                        QVERIFY(w->PanelButtons->isVisible());
                                        // The key is handled before keyClick returns, so the next
                                        // line can already expect the window to be hidden.
                                        QTest::keyClick(w, Qt::Key_Escape);
                                        QVERIFY(!w->isVisible());
                                    });
        QVERIFY(up);
        QVERIFY(maximised);
        QVERIFY(frameless);
        QVERIFY(on_top);
        QVERIFY(!strip_shown);
        QCOMPARE(label, QStringLiteral("Файл  p1.jpg"));
        QVERIFY(near(colour, colours[1]));
        QVERIFY(fit_pressed);
        QVERIFY(QFile::exists(row_small_photo_path(1, photos[1])));
        // Read from the closed viewer: the field was 1 during the show and must be back at 0.
        QCOMPARE(viewer()->shown, 0);
        QVERIFY(messages->texts().isEmpty());
    }

    // The zoom buttons: up by 20, down by 20 from the rounded zoom, never to 0 or below.
    void zoomButtons_data()
    {
        QTest::addColumn<double>("from");
        QTest::addColumn<bool>("up");
        QTest::addColumn<double>("expected");
        // 21 - 20 = 1 is above 0 and stands. In the next row 10 - 20 = -10 is not, and the zoom
        // becomes 5 instead.
        QTest::newRow("out from 21 %") << 21.0 << false << 1.0;
        QTest::newRow("out from 10 %") << 10.0 << false << 5.0;
        QTest::newRow("out from 20 %: never 0") << 20.0 << false << 5.0;
        // 20.4 counts as 20, and 20 - 20 = 0 leads to 5. Plain subtraction would give 0.4, which
        // is above 0.
        QTest::newRow("out from 20.4 %: rounded first") << 20.4 << false << 5.0;
        QTest::newRow("out from 150 %") << 150.0 << false << 130.0;
        // The fraction is dropped on the way up too: 33.3 gives 53, not 53.3.
        QTest::newRow("in from 33.3 %") << 33.3 << true << 53.0;
        QTest::newRow("in from 5 %") << 5.0 << true << 25.0;
    }
    void zoomButtons()
    {
        QFETCH(double, from);
        QFETCH(bool, up);
        QFETCH(double, expected);
        double zoom = -1;
        QVERIFY(while_shown([&] { show_small_view_row(1, photos[0]); },
                            [&](TFormSmallView *w) {
                                // Sets the start directly, since the zoom the viewer opens with
                                // depends on the screen and the picture.
                                w->ImageEnViewSmallView->set_zoom(from);
                                QTest::mouseClick(up ? w->SB_Img_PLUS : w->SB_Img_MINUS, Qt::LeftButton);
                                zoom = w->ImageEnViewSmallView->zoom();
                            }));
        QCOMPARE(zoom, expected);
    }

    // Plus and minus of the numeric pad zoom by a tenth; the main keyboard's do not zoom.
    void keypadZoom()
    {
        QList<double> zooms;
        bool still_up = false;
        QVERIFY(while_shown([&] { show_small_view_row(1, photos[0]); },
                            [&](TFormSmallView *w) {
                                // A round start makes the two steps easy to follow: 100 to 110
                                // with plus, then down from 110 with minus.
                                w->ImageEnViewSmallView->set_zoom(100);
                                QTest::keyClick(w, Qt::Key_Plus, Qt::KeypadModifier);
                                zooms << w->ImageEnViewSmallView->zoom();
                                QTest::keyClick(w, Qt::Key_Minus, Qt::KeypadModifier);
                                zooms << w->ImageEnViewSmallView->zoom();
                                still_up = w->isVisible();
                            }));
        QCOMPARE(zooms.size(), 2);
        // Compared with a tolerance, because a tenth has no exact binary form and the product may
        // be off in the last digits.
        QVERIFY(qAbs(zooms[0] - 110.0) < 1e-9);
        // Minus takes a tenth off the current zoom, 110 x 0.9 = 99, so plus followed by minus does
        // not lead back to 100.
        QVERIFY(qAbs(zooms[1] - 99.0) < 1e-9);
        // Without a set other keys close the viewer, so this shows that the two zoom keys are
        // handled before that rule applies.
        QVERIFY(still_up);
    }

    // The 100 % and fit buttons and the smoothing pair.
    void zoomAndSmoothingButtons()
    {
        double after_100 = 0, after_fit = 0;
        // Each starts as the other filter, so a button that changes nothing is caught.
        ZoomFilter smooth = ZoomFilter::none, plain = ZoomFilter::smooth;
        QVERIFY(while_shown([&] { show_small_view_row(1, photos[0]); },
                            [&](TFormSmallView *w) {
                                QTest::mouseClick(w->SB_100p, Qt::LeftButton);
                                after_100 = w->ImageEnViewSmallView->zoom();
                                QTest::mouseClick(w->SB_Feet, Qt::LeftButton);
                                after_fit = w->ImageEnViewSmallView->zoom();
                                // SpeedButton2 turns smoothing on and SpeedButton1 turns it off.
                                // They are pressed in this order so that both clicks change the
                                // filter.
                                QTest::mouseClick(w->SpeedButton2, Qt::LeftButton);
                                smooth = w->ImageEnViewSmallView->zoom_filter();
                                QTest::mouseClick(w->SpeedButton1, Qt::LeftButton);
                                plain = w->ImageEnViewSmallView->zoom_filter();
                                // The pair is exclusive: pressing one button has to release the
                                // other.
                                QVERIFY(w->SpeedButton1->isChecked());
                                QVERIFY(!w->SpeedButton2->isChecked());
                            }));
        QCOMPARE(after_100, 100.0);
        // The bound holds as long as the view is larger than 128 x 96, twice the picture, which a
        // maximised window easily is.
        QVERIFY(after_fit > 200.0); // a 64 x 48 picture fitted to the whole screen
        QCOMPARE(smooth, ZoomFilter::smooth);
        QCOMPARE(plain, ZoomFilter::none);
    }

    // A photo that cannot be shown opens no window and says why.
    void missingOrHiddenPhoto_data()
    {
        QTest::addColumn<bool>("secret");
        QTest::addColumn<int>("show_secret");
        QTest::addColumn<QString>("middle");
        // The middle text is empty here because this message gives its reason after the path,
        // while the secret row puts its reason before it.
        QTest::newRow("missing file") << false << 1 << QString();
        QTest::newRow("secret, viewing off")
            << true << 0 << QStringLiteral("[секретный файл, просмотр отключен]\n\n");
    }
    void missingOrHiddenPhoto()
    {
        QFETCH(bool, secret);
        QFETCH(int, show_secret);
        QFETCH(QString, middle);
        const int row
            = secret ? album->add_photo("s.jpg", solid_picture(20, 20, Qt::red), false, true) : photos[3];
        // Taken while the row is intact, since it is needed both to remove the file and to build
        // the expected message.
        const QString path = full_file_path(current_archive(), 1, row);
        // The secret photo keeps its file, so that only the setting can stop it from being shown.
        if (!secret)
            QVERIFY(QFile::remove(path));
        program_settings().show_secret_files = show_secret;
        // The second callback is empty on purpose: while_shown returning true would already be the
        // failure, and it closes the window in that case.
        QVERIFY(!while_shown([&] { show_small_view_row(1, row); }, [](TFormSmallView *) {}));
        const QString expected = secret ? QStringLiteral("Файл\n") + middle + path
                                        : QStringLiteral("Файл\n") + path + QStringLiteral("\nне найден");
        // Comparing the whole list also proves that the message came up exactly once.
        QCOMPARE(messages->texts(), QStringList{expected});
        QCOMPARE(viewer()->shown, 0);
    }

    // A multi-page photo shows its page strip; the strip and the page buttons switch pages.
    void pagesOfAPhoto()
    {
        make_pages(0);
        QList<QColor> seen;
        bool strip_shown = false;
        int pages = 0;
        bool next_enabled_at_end = true;
        // This call takes just a row; the row is looked up among the photos, list 1.
        QVERIFY(while_shown([&] { show_small_view(photos[0]); },
                            [&](TFormSmallView *w) {
                                strip_shown = w->IEMV_multipage_PANEL->isVisible();
                                pages = w->IEMV_multipage->image_count();
                                seen << shown_colour(w);
                                // The walk is page 0, next to page 1, a click on image 2 of the
                                // strip, and back to page 1. The colours seen are therefore red,
                                // green, blue, green.
                                QTest::mouseClick(w->SB_next, Qt::LeftButton);
                                seen << shown_colour(w);
                                // The click goes to the viewport, because a scrolling view gets
                                // its mouse events there, and the image rectangle is taken as a
                                // position in it.
                                QTest::mouseClick(w->IEMV_multipage->viewport(), Qt::LeftButton, {},
                                                  w->IEMV_multipage->image_rect(2).center());
                                seen << shown_colour(w);
                                // Has to be read now, while the last page is shown; the next click
                                // moves away from it.
                                next_enabled_at_end = w->SB_next->isEnabled();
                                QTest::mouseClick(w->SB_prev, Qt::LeftButton);
                                seen << shown_colour(w);
                                QCOMPARE(w->page_view.current_page, 1);
                                QVERIFY(w->SB_Feet->isChecked() || w->SB_100p->isChecked());
                            }));
        QVERIFY(strip_shown);
        QCOMPARE(pages, 3);
        QCOMPARE(seen.size(), 4);
        // Page i shows photos[i], because make_pages attached rows 1 and 2 in that order.
        for (int i : {0, 1, 2})
            QVERIFY(near(seen[i], colours[i]));
        QVERIFY(near(seen[3], colours[1]));
        QVERIFY(!next_enabled_at_end);
    }

    // A set opened at a page shows that page; a page the photo does not have shows its first.
    void pageAsked_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("shown_page");
        // Pages count from 0, so a photo of three pages has 0, 1 and 2. Page 2 is the last valid
        // request and 3 the first invalid one, which falls back to page 0 and not to the nearest
        // page.
        QTest::newRow("page 2") << 2 << 2;
        QTest::newRow("the page count") << 3 << 0;
        QTest::newRow("far beyond") << 40 << 0;
    }
    void pageAsked()
    {
        QFETCH(int, page);
        QFETCH(int, shown_page);
        make_pages(1);
        LIST_BOX set;
        set.add(1, photos[0]);
        int current_page = -1;
        QColor colour;
        // The arguments after the set are the entry to start with and the page to show in it.
        QVERIFY(while_shown([&] { show_small_view_set(set, 0, page); },
                            [&](TFormSmallView *w) {
                                current_page = w->page_view.current_page;
                                colour = shown_colour(w);
                            }));
        QCOMPARE(current_page, shown_page);
        QVERIFY(near(colour, colours[shown_page]));
    }

    // Rows of other lists: a subject row through its main photo, media rows through the desktop.
    void rowsOfOtherLists()
    {
        // Persons are kept in list 7. The first has a main photo and the second has none, so the
        // same call has to show a window for one and nothing for the other.
        const int with_photo = album->add_person("Иванов", photos[2]);
        const int without = album->add_person("Петров");
        QColor colour;
        QVERIFY(while_shown([&] { show_small_view_row(7, with_photo); },
                            [&](TFormSmallView *w) { colour = shown_colour(w); }));
        QVERIFY(near(colour, colours[2]));
        // Nothing to show is not an error here: the message check at the end of the test covers
        // this call as well.
        QVERIFY(!while_shown([&] { show_small_view_row(7, without); }, [](TFormSmallView *) {}));

        VIC2_BASE &archive = current_archive();
        const QString document = album->album() + "photos/letter.doc";
        QVERIFY(write_bytes(document, "text"));
        VIC2_ELEMENT row;
        row.reset_as(QStringLiteral("LETTER"), 1);
        archive.append_row(4, row);
        // The row just appended is addressed as row 0, which holds because the new album has no
        // rows in list 4.
        set_file_path(archive, 4, 0, document);
        QVERIFY(!while_shown([&] { show_small_view_row(4, 0); }, [](TFormSmallView *) {}));
        // The viewer stays closed, and the file is passed on exactly once with its full path.
        QCOMPARE(opened, QStringList{document});
        QVERIFY(messages->texts().isEmpty());
    }

    // Without a set any key closes the viewer, except the numeric pad's zoom keys and a modifier
    // pressed on its own.
    void keysWithoutSet_data()
    {
        // Key and modifier travel as plain ints, a type that data columns take without
        // registration, and are cast back where the key is sent.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("closes");
        QTest::newRow("Escape") << int(Qt::Key_Escape) << 0 << true;
        QTest::newRow("Return") << int(Qt::Key_Return) << 0 << true;
        QTest::newRow("a letter") << int(Qt::Key_A) << 0 << true;
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 0 << true;
        QTest::newRow("Shift alone") << int(Qt::Key_Shift) << 0 << false;
        QTest::newRow("pad plus") << int(Qt::Key_Plus) << int(Qt::KeypadModifier) << false;
    }
    void keysWithoutSet()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, closes);
        bool up_after = false;
        QVERIFY(while_shown([&] { show_small_view_row(1, photos[0]); },
                            [&](TFormSmallView *w) {
                                QTest::keyClick(w, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
                                up_after = w->isVisible();
                            }));
        QCOMPARE(up_after, !closes);
    }

    // Walking a set by keys: next wraps to the first, previous from the first to the last.
    void walkingTheSet_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QList<int>>("entries"); // the entry shown after each key
        // From entry 1 of three, Return goes to 2, Space wraps to 0 and Page Down goes to 1. The
        // three keys mean the same, so one walk covers them all.
        QTest::newRow("next, wrapping")
            << 1 << QList<int>{Qt::Key_Return, Qt::Key_Space, Qt::Key_PageDown} << QList<int>{2, 0, 1};
        QTest::newRow("previous, wrapping")
            << 0 << QList<int>{Qt::Key_PageUp, Qt::Key_PageUp} << QList<int>{2, 1};
        QTest::newRow("first and last") << 1 << QList<int>{Qt::Key_End, Qt::Key_Home} << QList<int>{2, 0};
        // Entry 7 does not exist among three, so the show starts at 0, and Return then leads to 1.
        QTest::newRow("start out of range") << 7 << QList<int>{Qt::Key_Return} << QList<int>{1};
    }
    void walkingTheSet()
    {
        QFETCH(int, start);
        QFETCH(QList<int>, keys);
        QFETCH(QList<int>, entries);
        const int person = album->add_person("Сидоров", photos[4]);
        LIST_BOX set;
        set.add(1, photos[0]);
        set.add(1, photos[3]);
        set.add(7, person); // through its main photo
        // Indexed by entry and not by photo: entry 1 is photos[3], and entry 2 is the person, who
        // appears as the main photo, photos[4].
        const QList<QColor> entry_colours{colours[0], colours[3], colours[4]};
        QList<int> currents;
        QList<QColor> seen;
        bool buttons_hidden = false;
        bool closed_by_escape = false;
        QVERIFY(while_shown([&] { show_small_view_set(set, start, 0); },
                            [&](TFormSmallView *w) {
                                buttons_hidden = w->PanelButtons->isHidden();
                                for (int key : keys) {
                                    QTest::keyClick(w, Qt::Key(key));
                                    // The position and the colour are recorded together, so that a
                                    // counter which moves without a new picture is noticed.
                                    currents << w->current;
                                    seen << shown_colour(w);
                                    // Return, Space and the others would close a single photo;
                                    // with a set they must keep the window open. Escape closes in
                                    // both cases.
                                    QVERIFY(w->isVisible());
                                }
                                QTest::keyClick(w, Qt::Key_Escape);
                                closed_by_escape = !w->isVisible();
                            }));
        QVERIFY(buttons_hidden);
        QCOMPARE(currents, entries);
        for (int i = 0; i < entries.size(); ++i)
            QVERIFY(near(seen[i], entry_colours[entries[i]]));
        QVERIFY(closed_by_escape);
        QCOMPARE(viewer()->set_count, 0);
        // The viewer is closed by now, so isVisible() would be false for its children in any case.
        // isVisibleTo asks whether the panel would show together with its window.
        QVERIFY(viewer()->PanelButtons->isVisibleTo(viewer()));
    }

    // A set of one entry: next and previous leave it where it is.
    void setOfOne()
    {
        LIST_BOX set;
        set.add(1, photos[2]);
        QList<int> currents;
        QColor colour;
        QVERIFY(while_shown([&] { show_small_view_set(set, 0, 0); },
                            [&](TFormSmallView *w) {
                                // Next from the only entry wraps from 0 to 0, and so does
                                // previous. The viewer must neither close nor lose its picture.
                                QTest::keyClick(w, Qt::Key_Return);
                                currents << w->current;
                                QTest::keyClick(w, Qt::Key_PageUp);
                                currents << w->current;
                                colour = shown_colour(w);
                                QVERIFY(w->isVisible());
                            }));
        QCOMPARE(currents, (QList<int>{0, 0}));
        QVERIFY(near(colour, colours[2]));
    }

    // Mouse: a click on the window or a double click on the picture closes; a right click
    // without a menu shows the next entry, which without a set closes too.
    void mouseCloses_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("click on the window") << "window click";
        QTest::newRow("double click on the picture") << "picture double click";
        QTest::newRow("right click on the picture") << "picture right click";
        QTest::newRow("exit button") << "exit";
    }
    void mouseCloses()
    {
        QFETCH(QString, action);
        // Starts as true, so that an action which is never carried out fails the test.
        bool up_after = true;
        QVERIFY(while_shown([&] { show_small_view_row(1, photos[0]); },
                            [&](TFormSmallView *w) {
                                ImageView *picture = w->ImageEnViewSmallView;
                                // The window click lands on the button panel near its top edge, 60
                                // pixels from the right. The point has to miss the buttons, which
                                // would otherwise act on the click themselves.
                                if (action == "window click")
                                    QTest::mouseClick(w->PanelButtons, Qt::LeftButton, {},
                                                      QPoint(w->PanelButtons->width() - 60, 3));
                                else if (action == "picture double click")
                                    QTest::mouseDClick(picture, Qt::LeftButton, {}, picture->rect().center());
                                else if (action == "picture right click")
                                    QTest::mouseClick(picture, Qt::RightButton, {}, picture->rect().center());
                                else
                                    QTest::mouseClick(w->SB_Exit, Qt::LeftButton);
                                up_after = w->isVisible();
                            }));
        QVERIFY(!up_after);
    }

    // The right-click menu of a view without buttons, and what its lines do.
    void rightClickMenu()
    {
        LIST_BOX set;
        set.add(1, photos[0]);
        set.add(1, photos[1]);
        set.add(1, photos[2]);
        MenuChoice menu;
        QList<int> currents;
        int mode_after = 0;
        QVERIFY(while_shown([&] { show_small_view_set(set, 0, 0); },
                            [&](TFormSmallView *w) {
                                QCOMPARE(w->menu_offered, 1);
                                // Armed before the click, because the menu opens, is answered and
                                // closes while mouseClick is still running.
                                menu.choose(4); // last
                                QTest::mouseClick(w->ImageEnViewSmallView, Qt::RightButton);
                                currents << w->current;
                                menu.choose(10); // right click = next, then next
                                QTest::mouseClick(w->ImageEnViewSmallView, Qt::RightButton);
                                currents << w->current;
                                // Kept now because init resets the mode only before the next test,
                                // and the following click depends on it.
                                mode_after = right_click_mode();
                                // From now on a right click is "next", without the menu.
                                QTest::mouseClick(w->ImageEnViewSmallView, Qt::RightButton);
                                currents << w->current;
                                w->run_menu_command(11);
                                QCOMPARE(w->ImageEnViewSmallView->zoom(), 100.0);
                                w->run_menu_command(31);
                                QVERIFY(!w->isVisible());
                            }));
        // These are the ids of the second menu, as each menu that comes up clears the list first.
        QCOMPARE(menu.ids, (QList<int>{1, 2, 3, 4, 1000, 10, 1000, 11, 12, 1000, 23, 24, 1000, 31}));
        QCOMPARE(currents, (QList<int>{2, 0, 1}));
        QCOMPARE(mode_after, 1);
    }

    // The menu is offered only while the button panel is hidden; a bare view of one row hides
    // it, and closing brings the panel back.
    void menuOnlyWithoutButtons_data()
    {
        QTest::addColumn<bool>("bare");
        QTest::newRow("with buttons") << false;
        QTest::newRow("bare") << true;
    }
    void menuOnlyWithoutButtons()
    {
        QFETCH(bool, bare);
        MenuChoice menu;
        int offered = -1;
        bool panel_hidden = false;
        QVERIFY(while_shown(
            [&] { bare ? show_small_view_row_bare(1, photos[0]) : show_small_view_row(1, photos[0]); },
            [&](TFormSmallView *w) {
                offered = w->menu_offered;
                panel_hidden = w->PanelButtons->isHidden();
                menu.choose(31);
                QTest::mouseClick(w->ImageEnViewSmallView, Qt::RightButton);
            }));
        QCOMPARE(offered, bare ? 1 : 0);
        QCOMPARE(panel_hidden, bare);
        // The driver having run is the proof that a menu came up, so it must match the bare case
        // exactly.
        QCOMPARE(menu.driver.did_run(), bare);
        QCOMPARE(viewer()->bare, 0);
        // isHidden() looks at the panel's own state, so it can be asked although the viewer has
        // closed.
        QVERIFY(!viewer()->PanelButtons->isHidden());
    }

    // While the album viewer is open the menu has no walking lines.
    void menuWhileAlbumViewerOpen()
    {
        // Has to live through the whole show, as the menu is built while the viewer is up.
        const AlbumViewerStandIn album_viewer(true);
        MenuChoice menu;
        QVERIFY(while_shown([&] { show_small_view_row_bare(1, photos[0]); },
                            [&](TFormSmallView *w) {
                                menu.choose(31);
                                QTest::mouseClick(w->ImageEnViewSmallView, Qt::RightButton);
                            }));
        QCOMPARE(menu.ids, (QList<int>{11, 12, 1000, 23, 24, 1000, 31}));
    }

    // The print line closes the viewer and opens the graphic editor's print page on the shown
    // row: the editor is asked so, and the program's own editor opens in print mode on it.
    void printLine_data()
    {
        QTest::addColumn<bool>("editor");
        QTest::newRow("graphic editor asked") << true;
        QTest::newRow("the program's graphic editor") << false;
    }
    void printLine()
    {
        QFETCH(bool, editor);
        // Left over from the previous data row otherwise, and the second row expects it to be
        // empty.
        editor_call.clear();
        // Created for one of the two rows; without it the request reaches the editor of the
        // started program.
        std::unique_ptr<RecordingEditor> graphic_editor;
        if (editor)
            graphic_editor = std::make_unique<RecordingEditor>();
        bool closed = false;
        QVERIFY(while_shown([&] { show_small_view_row_bare(1, photos[2]); },
                            [&](TFormSmallView *w) {
                                // Run directly, without opening the menu, because this test is
                                // about the effect of the line and not about the choice.
                                w->run_menu_command(23);
                                closed = !w->isVisible();
                            }));
        graphic_editor.reset();
        QVERIFY(closed);
        if (editor) {
            // Window mode 2, list 1, row photos[2] and type 2, then a work row set of one entry
            // that names the same list and row.
            QCOMPARE(editor_call, (QList<int>{2, 1, photos[2], 2, 1, 1, photos[2]}));
            QVERIFY(messages->texts().isEmpty());
        } else {
            QVERIFY(editor_call.isEmpty());
            QVERIFY(messages->texts().isEmpty());
            TFormGE *program_editor = program->graphic_editor->editor.get();
            QVERIFY(program_editor->isVisible());
            QVERIFY(program_editor->print_mode);
            QCOMPARE(program_editor->state.set.count(), 1);
            QCOMPARE(program_editor->state.set.items[0].row, photos[2]);
            // The editor outlives the viewer that asked for it, so it is closed here to keep it
            // out of the following tests.
            program_editor->close();
        }
    }

    // A bare view asked for a row that shows nothing leaves the next show its buttons.
    void unusedBareRequest()
    {
        const int without = album->add_person("Без фото");
        // Called without while_shown, since the person has no photo and no window comes up to be
        // driven.
        show_small_view_row_bare(7, without);
        // If the flag stayed set after a request that showed nothing, the next ordinary show would
        // take it over and hide its buttons.
        QCOMPARE(viewer()->bare, 0);
        bool buttons_shown = false;
        QVERIFY(while_shown([&] { show_small_view_row(1, photos[0]); },
                            [&](TFormSmallView *w) { buttons_shown = w->PanelButtons->isVisible(); }));
        QVERIFY(buttons_shown);
    }

    // The copy line puts the picture on the clipboard.
    void copyToClipboard()
    {
        QImage copied;
        QVERIFY(while_shown([&] { show_small_view_row_bare(1, photos[1]); },
                            [&](TFormSmallView *w) {
                                w->run_menu_command(24);
                                copied = QGuiApplication::clipboard()->image();
                            }));
        QVERIFY(!copied.isNull());
        // Any pixel would do in a solid picture. The colour is compared loosely because it comes
        // from a JPEG.
        QVERIFY(near(copied.pixelColor(5, 5), colours[1]));
    }

    // Files: pictures by content show; a missing or unreadable one says so; others open
    // with the desktop.
    void files_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("content"); // "png", "jpeg", "junk", "" (no file)
        QTest::addColumn<bool>("shows");
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<QString>("message_end");
        QTest::newRow("jpeg") << "a.jpg"
                              << "jpeg" << true << false << QString();
        QTest::newRow("picture under another extension") << "scan.xyz"
                                                         << "png" << true << false << QString();
        QTest::newRow("missing picture") << "gone.jpg"
                                         << "" << false << false << "\nне найден";
        // The same 200 bytes give different results by name: under .jpg they are a picture that
        // cannot be read, under .xyz just another file for the desktop.
        QTest::newRow("unreadable picture") << "bad.jpg"
                                            << "junk" << false << false << "Проблемы чтения файла";
        QTest::newRow("video") << "clip.avi"
                               << "junk" << false << true << QString();
        QTest::newRow("sound") << "song.mp3"
                               << "junk" << false << true << QString();
        QTest::newRow("other file") << "notes.xyz"
                                    << "junk" << false << true << QString();
    }
    void files()
    {
        QFETCH(QString, name);
        QFETCH(QString, content);
        QFETCH(bool, shows);
        QFETCH(bool, desktop);
        QFETCH(QString, message_end);
        const QString path = album->album() + name;
        // Empty content matches none of the branches, so no file is written and the path stays
        // missing.
        if (content == "png")
            QVERIFY(write_png(solid_picture(30, 20, Qt::blue), path));
        else if (content == "jpeg")
            QVERIFY(write_qt_jpeg(solid_picture(30, 20, Qt::blue), path));
        else if (content == "junk")
            QVERIFY(write_bytes(path, QByteArray(200, 'x')));
        QColor colour;
        QString title;
        QString label;
        bool strip_shown = true;
        const bool up = while_shown([&] { show_small_view_file(path, -1); },
                                    [&](TFormSmallView *w) {
                                        colour = shown_colour(w);
                                        title = w->windowTitle();
                                        label = w->LabelFileName->text();
                                        strip_shown = w->IEMV_multipage_PANEL->isVisible();
                                    });
        QCOMPARE(up, shows);
        // The locals are filled only if the window came up, so they are checked only then.
        if (shows) {
            QVERIFY(near(colour, Qt::blue));
            QCOMPARE(label, QStringLiteral("Файл  ") + name);
            QVERIFY(!strip_shown);
        }
        QCOMPARE(opened, desktop ? QStringList{path} : QStringList());
        if (message_end.isEmpty()) {
            QVERIFY(messages->texts().isEmpty());
        } else {
            QCOMPARE(messages->texts().size(), 1);
            // The path has to follow the heading directly. What lies between it and the ending is
            // left open, because the wording differs from case to case.
            QVERIFY(messages->texts().first().startsWith(QStringLiteral("Файл\n") + path));
            QVERIFY(messages->texts().first().endsWith(message_end));
        }
    }

    void viewerKindOfFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("content"); // "dir", "png", "junk"
        QTest::addColumn<int>("kind");
        // The folder is tested under a picture name as well, to show that being a folder outweighs
        // the extension.
        QTest::newRow("folder named like a picture") << "holiday.jpg"
                                                     << "dir" << -1;
        QTest::newRow("plain folder") << "folder"
                                      << "dir" << -1;
        // The extension decides here, whatever its case, as the content is no picture. In the next
        // row it is the other way round: the extension says nothing and the content makes it a
        // picture, kind 1.
        QTest::newRow("photo") << "a.JPG"
                               << "junk" << 1;
        QTest::newRow("picture under another extension") << "scan.xyz"
                                                         << "png" << 1;
        QTest::newRow("other file") << "scan2.xyz"
                                    << "junk" << 4;
        QTest::newRow("video") << "clip.avi"
                               << "junk" << 2;
        QTest::newRow("sound") << "song.mp3"
                               << "junk" << 3;
    }
    void viewerKindOfFile()
    {
        QFETCH(QString, name);
        QFETCH(QString, content);
        QFETCH(int, kind);
        const QString path = album->album() + name;
        if (content == "dir")
            QVERIFY(QDir().mkpath(path));
        else if (content == "png")
            QVERIFY(write_png(solid_picture(8, 8, Qt::red), path));
        else
            QVERIFY(write_bytes(path, QByteArray(64, 'x')));
        QCOMPARE(viewer_kind_of_file(path), kind);
    }

    // The open-picture dialog starts in the folder of the path with the name proposed; OK gives
    // the chosen file, Cancel leaves the name alone.
    void chooseImageFile_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }
    void chooseImageFile()
    {
        QFETCH(bool, confirm);
        const QString folder = album->album() + "scans/";
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(write_png(solid_picture(8, 8, Qt::red), folder + "page.png"));
        // Goes in as the name to propose and comes back as the chosen path, so it must be a
        // variable and is checked again after the call.
        QString name = QStringLiteral("page.png");
        FakeUserInterface dialogs;
        // An empty answer plays the part of Cancel.
        dialogs.open_answers << (confirm ? folder + "page.png" : QString());
        // other.png does not exist; the path only supplies the folder, and the proposed name comes
        // from the last argument.
        const int result = choose_image_file(folder + "other.png", QStringLiteral("Выбор фото"), name);
        QCOMPARE(dialogs.open_dialogs.size(), 1);
        const FakeUserInterface::FileDialog &asked = dialogs.open_dialogs.first();
        // Canonical paths remove differences such as a trailing slash or a symbolic link, so the
        // same folder compares equal.
        QCOMPARE(QDir(asked.folder).canonicalPath(), QDir(folder).canonicalPath());
        QCOMPARE(asked.name, QStringLiteral("page.png"));
        QVERIFY(asked.filter.startsWith(QStringLiteral("Выбор фото|")));
        // The filter has the form "title|pattern;pattern". Section 1 is the part after the first
        // bar, which is split into single patterns.
        const QStringList patterns = asked.filter.section(QLatin1Char('|'), 1).split(QLatin1Char(';'));
        // Both spellings are needed where file names are matched by case, or photos named .JPG
        // would be missing from the dialog.
        QVERIFY(patterns.contains(QStringLiteral("*.jpg")));
        QVERIFY(patterns.contains(QStringLiteral("*.JPG")));
        QCOMPARE(result, confirm ? 1 : 0);
        QCOMPARE(name, confirm ? folder + "page.png" : QStringLiteral("page.png"));
    }

    // Another view's picture, without caption, file name or pages.
    void bitmapOfAView()
    {
        // Gives the archive a photo with pages, so that a strip appearing for a plain bitmap would
        // be noticed.
        make_pages(0);
        // Passed by pointer and never shown itself, so it has to outlive both shows.
        ImageView source;
        source.set_image(solid_picture(50, 40, Qt::magenta));
        QColor colour;
        QString label;
        bool strip_shown = true;
        bool buttons_hidden = false;
        QVERIFY(while_shown([&] { show_small_view_bitmap(&source); },
                            [&](TFormSmallView *w) {
                                colour = shown_colour(w);
                                label = w->LabelFileName->text();
                                strip_shown = w->IEMV_multipage_PANEL->isVisible();
                                buttons_hidden = w->PanelButtons->isHidden();
                            }));
        QVERIFY(near(colour, Qt::magenta));
        QVERIFY(label.isEmpty());
        QVERIFY(!strip_shown);
        QVERIFY(!buttons_hidden);
        // The second show repeats the request in its bare form, so the panel must now be hidden
        // where it was visible before.
        QVERIFY(while_shown([&] { show_small_view_bitmap_bare(&source); },
                            [&](TFormSmallView *w) { buttons_hidden = w->PanelButtons->isHidden(); }));
        QVERIFY(buttons_hidden);
        QCOMPARE(source.image().pixelColor(1, 1), QColor(Qt::magenta)); // the source is not touched
    }

    // A show asked while the viewer is up replaces what it shows in the same window; one close
    // then ends it.
    void showWhileShown()
    {
        QList<QColor> seen;
        bool closed = false;
        QVERIFY(while_shown([&] { show_small_view_row(1, photos[0]); },
                            [&](TFormSmallView *w) {
                                seen << shown_colour(w);
                                // The nested call only changes the picture. The outer show is
                                // still the one that blocks, and it ends when the window closes.
                                show_small_view_row(1, photos[3]); // returns at once
                                seen << shown_colour(w);
                                QVERIFY(w->isVisible());
                                // Stays 1 instead of counting up, so a single Escape is enough to
                                // end the show.
                                QCOMPARE(w->shown, 1);
                                QTest::keyClick(w, Qt::Key_Escape);
                                closed = !w->isVisible();
                            }));
        QCOMPARE(seen.size(), 2);
        QVERIFY(near(seen[0], colours[0]));
        QVERIFY(near(seen[1], colours[3]));
        QVERIFY(closed);
    }

    // The storage layer's close of the previews closes the viewer.
    void closedByThePreviewClose()
    {
        bool up_after = true;
        QVERIFY(while_shown([&] { show_small_view_row(1, photos[0]); },
                            [&](TFormSmallView *w) {
                                // Called while the viewer is up, which shows that the close
                                // request reaches it through the storage layer and not through its
                                // own controls.
                                close_preview_windows();
                                up_after = w->isVisible();
                            }));
        QVERIFY(!up_after);
    }

    // A double click on a row in a list widget shows it in the viewer.
    void listDoubleClick()
    {
        // Declared before the list, so it is destroyed after it, and its panel is still there
        // while the list is taken down.
        QWidget window;
        window.resize(700, 500);
        auto *panel = new QWidget(&window);
        panel->setGeometry(window.rect());
        window.show();
        // The lines get usable positions once the window is really on screen, and the click below
        // is aimed by them.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        LBIEMV list;
        LbiemvOptions options;
        options.double_click_opens = 1;
        list.create(panel, QStringLiteral("Q"), options);
        connect_list_widget_requests(&list, shell_windows()); // as its owner does
        LIST_BOX box;
        for (int row : photos)
            box.add(1, row);
        list.fill_from_list_box(box, 0);
        list.list_width = 250;
        list.apply_view_command(8); // the list beside the pictures
        // Selects a line other than the one clicked later, so showing photos[0] would reveal that
        // the selection was used instead of the clicked line.
        list.select_entry(0);
        // Lets the list finish its layout before the rectangle of a line is asked for.
        QCoreApplication::processEvents();
        QColor colour;
        int row_shown = -1;
        QVERIFY(while_shown(
            [&] {
                const QRect line = list.list_box->visualItemRect(list.list_box->item(3));
                QTest::mouseDClick(list.list_box->viewport(), Qt::LeftButton, {}, line.center());
            },
            [&](TFormSmallView *w) {
                colour = shown_colour(w);
                row_shown = w->shown_row;
            }));
        QCOMPARE(row_shown, photos[3]);
        QVERIFY(near(colour, colours[3]));
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc file is included after it
// because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(TestQuickViewer)
#include "tst_quickviewer.moc"
