#include <QtTest>

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>

#include <memory>

#include "albums/albumsmodule.h"
#include "albums/editor/albumeditorform.h"
#include "albums/pagelayers/albumpageview.h"
#include "albums/viewer/albumviewerform.h"
#include "albums/viewer/automaticalbum.h"
#include "albumeditorprogram.h"
#include "albumsources.h"
#include "app/program.h"
#include "fixturealbum.h"
#include "fixturemessages.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "listedit/commentref/commentrefform.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listboxfill.h"
#include "model/listnumbers.h"
#include "model/programsettings.h"
#include "services/menulinebutton.h"
#include "services/modaldriver.h"
#include "services/popupmenu.h"
#include "shell/mainwindow.h"
#include "shell/splashwindow.h"
#include "shell/windows/albumwindows.h"
#include "texts/catalogue_texts.h"
#include "windowstandins.h"

namespace {

// A player that plays nothing: it only keeps its state.
class RecordingPlayback final : public AlbumVideoPlayback
{
public:
    // Both arguments are ignored and success is reported at once, so a test needs neither a
    // playable file nor a video surface.
    bool play(const QString &, QWidget *) override
    {
        current = State::playing;
        return true;
    }
    // These changes are unconditional: the state before is not looked at, so the viewer's calls
    // alone decide what state() reports.
    void pause() override { current = State::paused; }
    void resume() override { current = State::playing; }
    void close() override { current = State::closed; }
    State state() const override { return current; }
    // The video came to its end (stopped) or the player paused by itself.
    void end_in(State state) { current = state; }

private:
    // Closed until the viewer first calls play(), so a test that sees playing knows the run button
    // reached the player.
    State current = State::closed;
};

// The page list's entries as the viewer hands them to the picker, which answers an entry.
class PageListStandIn final : public StandInWindows
{
public:
    // Keeps what it was asked and returns the preset answer at once, without opening a window. The
    // last parameter has no name and is dropped, so it cannot be checked.
    int pick_titled_entry(const QString &title, const LIST_BOX &pictures, const QStringList &texts, int start,
                          const QString &) override
    {
        asked_title = title;
        // Stored in a member because the test reads it after the click has returned, when the
        // caller's own list may be gone.
        shown_pictures = pictures;
        shown_texts = texts;
        started_at = start;
        return answer;
    }
    QString asked_title;
    LIST_BOX shown_pictures;
    QStringList shown_texts;
    // -1 is no page index, so a picker that was never asked cannot pass for one started at page 0.
    int started_at = -1;
    int answer = -1;
};

// Builds a page outside the archive: each inner list becomes one text block and each photo row one
// source. Empty arguments add nothing, so an empty name with two empty lists gives the page that
// the title tests call empty.
ALBUM_PAGE_3 page_with(const QString &name, const QList<QList<QString>> &texts, const QList<int> &photos)
{
    ALBUM_PAGE_3 page;
    page.name = name;
    for (const QList<QString> &lines : texts) {
        ALBUM_PAGE_TEXT_3 block;
        block.lines = lines;
        page.text_blocks.append(block);
    }
    // The order given is kept, and the title of a page without name or texts depends on it. The
    // photos share one rectangle, 300 by 200 at 100, 100, so several on a page lie on top of each
    // other.
    for (int photo : photos)
        page.sources.append(photo_source(100, 100, 300, 200, photo));
    return page;
}

} // namespace

// The album viewer as the program opens it: the main window's "Альбом" button on a row, and the
// album editor's page view, over a fixture Album with drawn photos and two backgrounds.
class TestAlbumViewer : public QObject
{
    Q_OBJECT

    AlbumEditorProgram setup;
    // Made in init() and dropped in cleanup(), so its texts are only those the running test
    // caused.
    std::unique_ptr<fixture::MessageRecorder> messages;

    Program *program() const { return setup.program.get(); }
    // Fetched again at each use and possibly null: a test may end before a viewer was ever made,
    // which is why cleanup() checks it first.
    TFormHistory3 *viewer() const { return program()->albums->viewer(); }

    // A person referring to photos.
    int person_with_photos(const QString &title, const QList<int> &photos)
    {
        const int person = setup.album->add_person(title);
        // The references are set one by one in the order given. List 7 is where the person rows
        // are, the same number the tests pass to press_album_button(). An empty list leaves a
        // person without files, as rowWithoutFiles() needs.
        for (int photo : photos)
            current_archive().set_mutual_reference(7, person, photo_list, photo, true);
        return person;
    }

    // An album of the archive with pages, the n-th titled "page n".
    void add_album(int pages, int kind = 1)
    {
        ALBUM_3 made;
        made.album_type = kind;
        made.title = QStringLiteral("Выпуск");
        // The photo rows start again after the third: five pages use rows 0, 1, 2, 0, 1. No page
        // goes beyond row 2, the highest photo row these tests use.
        for (int p = 0; p < pages; ++p)
            made.pages.append(page_with(QStringLiteral("page %1").arg(p), {}, {p % 3}));
        current_archive().albums.append(made);
        // The album list's rows have to follow the appended album before a test presses the button
        // on row 0 of that list.
        current_archive().rebuild_album_rows();
    }

    // The main window's "Альбом" button on a row.
    void press_album_button(int list, int row)
    {
        // The handler called below has no parameters and takes its row from these two globals, so
        // both must be set first.
        main_current_list = list;
        main_current_row = row;
        program()->main->SB_album_tmpClick();
    }

    // Opens the viewer's menu, reads its lines and ends it again. With the default arguments
    // nothing is chosen and the menu is simply closed; the exit line is clicked only when
    // choose_exit is true and choose is not 0.
    QStringList menu_lines(bool choose_exit = false, int choose = 0)
    {
        QStringList lines;
        // The driver has to be set up before the menu opens: the click handler at the end of this
        // method returns only after the callback has ended the menu.
        ModalDriver<TFormMenu2> menu;
        menu.when_shown([&](TFormMenu2 *w) {
            MenuLineButton *chosen = nullptr;
            for (int i = 0; i < w->counted_lines(); ++i) {
                MenuLineButton *line = w->line_buttons[size_t(i)];
                // A disabled line gets " (off)" after its text. The list's contains() compares
                // whole strings, so a test can check in one step that a line is there and that it
                // is disabled.
                lines.append(line->text().trimmed() + (line->isEnabled() ? QString() : QStringLiteral(" (off)")));
                if (choose != 0 && line->text().trimmed() == t_vyhod && choose_exit)
                    chosen = line;
            }
            if (chosen)
                QTest::mouseClick(chosen, Qt::LeftButton);
            else
                w->close();
        });
        viewer()->SB_album_menuClick();
        return lines;
    }

private slots:
    void initTestCase()
    {
        // When a check fails here, QtTest runs none of the test functions, so they can count on a
        // started program.
        QVERIFY(setup.start(3, 0));
        // The heartbeat's first tick would close the splash; here it stays out of the mouse's way.
        program()->splash->close_splash();
    }
    void cleanupTestCase() { setup.stop(); }

    // QtTest calls this before every data row as well, so the rows of one test do not see each
    // other's albums or messages.
    void init()
    {
        setup.start_test();
        messages = std::make_unique<fixture::MessageRecorder>(fixture::Unanswered::no);
        // The settings outlive a single test, so the stored answer is put back each time. With 1 a
        // right click does not ask; rightClickQuestion() sets 0 to get the question.
        program_settings().album_viewer_page_answer = 1;
    }

    // Also runs after a failed check, so the viewer can be absent, closed or still open here.
    void cleanup()
    {
        if (viewer() && viewer()->is_open())
            viewer()->close_album_viewer();
        messages.reset();
        // Override cursors are a stack and one restore takes off one entry, so the loop runs until
        // none is left. A test that stopped early could otherwise pass its wait cursor on to the
        // next.
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    }

    // A row referring to three photos gives two pages: two pictures in the fixed slots, then one
    // in the first; captions under the pictures, centred texts of size 14 on the first background.
    // The album editor cannot open it.
    void automaticAlbum()
    {
        // Three photos at two to a page make 2 + 1, which shows both a full page and a last page
        // with only its first slot filled.
        const int person = person_with_photos(QStringLiteral("Иванов"), {0, 1, 2});
        press_album_button(7, person);
        QVERIFY(viewer() && viewer()->is_open());
        QVERIFY(viewer()->isVisible());
        const ALBUM_3 &shown = viewer()->viewed;
        QCOMPARE(shown.page_count(), 2);
        QCOMPARE(shown.pages[0].sources.size(), 2);
        QCOMPARE(shown.pages[0].sources[0].left, album_first_slot);
        QCOMPARE(shown.pages[0].sources[1].left, album_second_slot);
        QCOMPARE(shown.pages[1].sources.size(), 1);
        QCOMPARE(shown.pages[1].sources[0].left, album_first_slot);
        // An album made from a row has type 0, while add_album() makes type 1 unless told
        // otherwise.
        QCOMPARE(shown.album_type, 0);
        QCOMPARE(shown.reserved_b, 1);
        QCOMPARE(shown.font_size, 14);
        QCOMPARE(shown.text_color, 0x2f2f00);
        // Only the texts of the page on show are counted, so its two pictures give two captions
        // although the album has three.
        int captions = 0;
        for (const LAYERS_TXT &text : viewer()->IEV_album->text_entries())
            captions += text.caption ? 1 : 0;
        QCOMPARE(captions, 2);
        QVERIFY(viewer()->SB_info_left->isVisible());
        QVERIFY(viewer()->SB_info_right->isVisible());
        // The editor line is present but disabled, which the " (off)" added by menu_lines() shows.
        QVERIFY(menu_lines().contains(t_redaktor_albomov + QStringLiteral(" (off)")));
        QVERIFY(messages->texts().isEmpty());
    }

    // A person without photos or videos gets a message instead of a viewer. The whole message list
    // is compared, so an additional message would fail the test too.
    void rowWithoutFiles()
    {
        const int person = person_with_photos(QStringLiteral("Петров"), {});
        press_album_button(7, person);
        QCOMPARE(messages->texts(), QStringList{t_otsutstvuyut_foto_video_dlya_alboma});
        // album_windows() is asked because viewer() may be null or a form kept from an earlier
        // test.
        QVERIFY(!album_windows().album_viewer_shown());
    }

    // The pages are 0 to 4 and the test starts on 2, so a step gives 3 or 1 and the jumps give 0
    // and 4. The pad rows send the digit keys with the keypad modifier.
    void keys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("pad");
        QTest::addColumn<int>("page");
        QTest::newRow("Right") << int(Qt::Key_Right) << false << 3;
        QTest::newRow("pad 6") << int(Qt::Key_6) << true << 3;
        QTest::newRow("Left") << int(Qt::Key_Left) << false << 1;
        QTest::newRow("pad 4") << int(Qt::Key_4) << true << 1;
        QTest::newRow("Home") << int(Qt::Key_Home) << false << 0;
        QTest::newRow("End") << int(Qt::Key_End) << false << 4;
    }

    // From page 2 of five.
    void keys()
    {
        QFETCH(int, key);
        QFETCH(bool, pad);
        QFETCH(int, page);
        add_album(5);
        press_album_button(album_list, 0);
        QVERIFY(viewer()->is_open());
        // Starting in the middle tells the keys apart: from page 1, Left and Home would both end
        // on page 0.
        viewer()->show_album_page(2);
        QTest::keyClick(viewer()->IEV_album, Qt::Key(key), pad ? Qt::KeypadModifier : Qt::NoModifier);
        QCOMPARE(viewer()->current_page, page);
    }

    // The two rows lie on either side of the limit: two pages leave the list button disabled,
    // three enable it.
    void pageListButton_data()
    {
        QTest::addColumn<int>("pages");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("two pages") << 2 << false;
        QTest::newRow("three pages") << 3 << true;
    }

    void pageListButton()
    {
        QFETCH(int, pages);
        QFETCH(bool, enabled);
        add_album(pages);
        press_album_button(album_list, 0);
        QCOMPARE(viewer()->SB_pages->isEnabled(), enabled);
    }

    // Opened from the editor on one page: no page button leads anywhere.
    void onePageFromEditor()
    {
        add_album(5);
        // First and last page are both 2, so the range is a single page although the album has
        // five. The buttons have to follow this range, not the album's page count.
        album_windows().show_album(0, 2, 2, QString());
        QVERIFY(viewer()->is_open());
        QCOMPARE(viewer()->current_page, 2);
        for (QToolButton *button : {viewer()->SB_first_page, viewer()->SB_prev_page, viewer()->SB_pages,
                                    viewer()->SB_next_page, viewer()->SB_last_page})
            QVERIFY(!button->isEnabled());
    }

    // The album has pages 0 to 4. A first page of -1 asks for the whole album and sets the given
    // last page aside: -1 and 3 give 0 to 4. Otherwise each end is cut to the album: 7 and 9 both
    // become 4, and 2 and 40 become 2 and 4.
    void pagesKeptInAlbum_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<int>("shown_first");
        QTest::addColumn<int>("shown_last");
        QTest::newRow("all") << -1 << 3 << 0 << 4;
        QTest::newRow("within") << 1 << 3 << 1 << 3;
        QTest::newRow("beyond the album") << 7 << 9 << 4 << 4;
        QTest::newRow("last beyond") << 2 << 40 << 2 << 4;
    }

    // A first or last page the album does not have is brought within it.
    void pagesKeptInAlbum()
    {
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(int, shown_first);
        QFETCH(int, shown_last);
        add_album(5);
        album_windows().show_album(0, first, last, QString());
        QCOMPARE(viewer()->first_page, shown_first);
        QCOMPARE(viewer()->last_page, shown_last);
        // Only the range is checked, not which of its pages the viewer opens on.
        QVERIFY(viewer()->current_page >= shown_first && viewer()->current_page <= shown_last);
    }

    // The editor removed pages while the viewer showed the last one: first, last and current page
    // come back into the album.
    void returnFromEditorAfterDeletedPages()
    {
        add_album(5);
        // No editor has been opened in this test, so its form is made first; editor() is used
        // below.
        QVERIFY(program()->albums->ensure_album_editor_form());
        album_windows().show_album(0, 3, 4, QString());
        viewer()->show_album_page(4);
        // Pages 0 and 1 remain. The viewer's first page 3, last page 4 and current page 4 are then
        // all past the end, and all three have to come back to 1.
        current_archive().albums[0].pages.resize(2);
        // Makes the editor look as if it had this album open, so that the return finds album 0.
        program()->albums->editor()->current_album_index = 0;
        viewer()->return_to_album_viewer();
        QVERIFY(viewer()->is_open());
        QCOMPARE(viewer()->last_page, 1);
        QCOMPARE(viewer()->first_page, 1);
        QCOMPARE(viewer()->current_page, 1);
    }

    // Escape pauses a playing video; a second Escape closes the viewer.
    void escapePausesVideo()
    {
        const int video = setup.album->add_file_row(video_list, QStringLiteral("Выпускной"),
                                                     QStringLiteral("v.avi"));
        const int person = setup.album->add_person(QStringLiteral("Сидоров"));
        current_archive().set_mutual_reference(7, person, video_list, video, true);
        press_album_button(7, person);
        QVERIFY(viewer()->is_open());
        viewer()->set_video_playback(std::make_unique<RecordingPlayback>());
        QVERIFY(viewer()->SB_video_RUN->isVisible());
        QTest::mouseClick(viewer()->SB_video_RUN, Qt::LeftButton);
        QVERIFY(viewer()->video_playing());
        QTest::keyClick(viewer()->IEV_album, Qt::Key_Escape);
        // The first Escape stops at pausing; checking that the viewer is still open proves that
        // one key press does not do both.
        QCOMPARE(viewer()->video_playback().state(), AlbumVideoPlayback::State::paused);
        QVERIFY(viewer()->is_open());
        QTest::keyClick(viewer()->IEV_album, Qt::Key_Escape);
        QVERIFY(!viewer()->is_open());
        QVERIFY(!album_windows().album_viewer_shown());
    }

    // The last row is the counterpart: while the video is still playing, a mouse move alone must
    // not bring the run button back.
    void mouseMoveBringsBackTheRunButton_data()
    {
        QTest::addColumn<int>("state"); // what became of the video
        QTest::addColumn<bool>("over_video"); // the mouse moves over the video, else the page
        QTest::addColumn<bool>("run_shown");
        const int stopped = int(AlbumVideoPlayback::State::stopped);
        const int paused = int(AlbumVideoPlayback::State::paused);
        const int playing = int(AlbumVideoPlayback::State::playing);
        QTest::newRow("stopped, over the page") << stopped << false << true;
        QTest::newRow("stopped, over the video") << stopped << true << true;
        QTest::newRow("paused, over the page") << paused << false << true;
        QTest::newRow("paused, over the video") << paused << true << true;
        QTest::newRow("still playing") << playing << true << false;
    }

    // A video that came to its end or paused leaves the run button hidden until the mouse moves
    // over the page or the video: then it comes back under the video, the pause button gone.
    void mouseMoveBringsBackTheRunButton()
    {
        QFETCH(int, state);
        QFETCH(bool, over_video);
        QFETCH(bool, run_shown);
        const int video = setup.album->add_file_row(video_list, QStringLiteral("Выпускной"),
                                                     QStringLiteral("v.avi"));
        const int person = setup.album->add_person(QStringLiteral("Сидоров"));
        current_archive().set_mutual_reference(7, person, video_list, video, true);
        press_album_button(7, person);
        QVERIFY(viewer()->is_open());
        auto owned = std::make_unique<RecordingPlayback>();
        RecordingPlayback *playback = owned.get();
        viewer()->set_video_playback(std::move(owned));
        QTest::mouseClick(viewer()->SB_video_RUN, Qt::LeftButton);
        QVERIFY(viewer()->video_playing());
        // The starting point has to be certain: had the run button never been hidden, seeing it
        // after the mouse move would prove nothing.
        QVERIFY(viewer()->SB_video_RUN->isHidden());
        QVERIFY(viewer()->SB_video_pouse->isVisible());

        // Changes the player's state without telling the viewer, which therefore has to notice it
        // by itself when the mouse moves.
        playback->end_in(AlbumVideoPlayback::State(state));
        QWidget *surface = over_video ? viewer()->PanelViewVideo : viewer()->IEV_album->viewport();
        // Over the page: its second half, where no picture and no button lies.
        const QPoint inside = over_video ? surface->rect().center()
                                         : QPoint(surface->width() * 3 / 4, surface->height() / 2);
        QTest::mouseMove(surface, inside);
        // The move may reach the viewer only through the event loop, so the check is repeated
        // until it holds or times out.
        QTRY_COMPARE(viewer()->SB_video_RUN->isVisible(), run_shown);
        QCOMPARE(viewer()->SB_video_pouse->isVisible(), !run_shown);
        // QRect::bottom() is the last row inside the rectangle, not the first below it. A panel at
        // y 100 with height 200 has its bottom at 299, so the button starts at 302.
        if (run_shown)
            QCOMPARE(viewer()->SB_video_RUN->y(), viewer()->PanelViewVideo->geometry().bottom() + 3);
    }

    // A mouse move over the page puts back the arrow: the program-wide cursor a busy step left
    // and a cursor set on the page; over an album of the archive and over a row's album with a
    // video on its page.
    void mouseMoveOverThePageResetsTheCursors_data()
    {
        QTest::addColumn<bool>("row_album");
        QTest::newRow("album of the archive") << false;
        QTest::newRow("row's album with a video") << true;
    }
    void mouseMoveOverThePageResetsTheCursors()
    {
        QFETCH(bool, row_album);
        if (row_album) {
            const int video = setup.album->add_file_row(video_list, QStringLiteral("Выпускной"),
                                                         QStringLiteral("v.avi"));
            const int person = setup.album->add_person(QStringLiteral("Сидоров"));
            current_archive().set_mutual_reference(7, person, video_list, video, true);
            press_album_button(7, person);
        } else {
            add_album(2);
            press_album_button(album_list, 0);
        }
        QVERIFY(viewer()->is_open());
        QWidget *page = viewer()->IEV_album->viewport();
        // The view and its viewport each get a cursor of their own, since clearing only one of
        // them would leave the other's in effect.
        viewer()->IEV_album->setCursor(Qt::CrossCursor);
        page->setCursor(Qt::PointingHandCursor);
        // Two entries are pushed, so a viewer that restored only once would leave the wait cursor
        // in place.
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        QGuiApplication::setOverrideCursor(Qt::BusyCursor);
        // Its second half, where no picture and no button lies.
        // A move to where the cursor already is sends nothing: it comes from elsewhere.
        QTest::mouseMove(page, QPoint(page->width() * 3 / 4 - 5, page->height() / 2 - 5));
        QTest::mouseMove(page, QPoint(page->width() * 3 / 4, page->height() / 2));
        QTRY_VERIFY(!QGuiApplication::overrideCursor());
        // setCursor() sets this attribute and unsetCursor() clears it, so the check tells a cursor
        // taken off from an arrow set on top.
        QVERIFY(!viewer()->IEV_album->testAttribute(Qt::WA_SetCursor));
        QVERIFY(!page->testAttribute(Qt::WA_SetCursor));
        QCOMPARE(page->cursor().shape(), Qt::ArrowCursor);
    }

    // The first right click asks; "Меню\nпросмотра" makes every later one open the menu unasked.
    void rightClickQuestion()
    {
        // Undoes the value from init(), which would suppress the question.
        program_settings().album_viewer_page_answer = 0;
        add_album(3);
        press_album_button(album_list, 0);
        // Given before the click, because the question is put and answered inside the handler call
        // below.
        messages->answer(false);
        int menus = 0;
        ModalDriver<TFormMenu2> menu;
        menu.when_shown([&menus](TFormMenu2 *w) {
            ++menus;
            w->close();
        });
        viewer()->IEV_albumMouseDown(Qt::RightButton);
        QCOMPARE(messages->texts(), QStringList{t_schelchok_pravoj_klavishej_myshi_sleduyuschie_foto_video_stranica});
        QVERIFY(messages->captions()[0].contains(t_menyu_prosmotra_2));
        QCOMPARE(menus, 1);
        // The second menu gets its own driver but adds to the same counter, so the count rises
        // from 1 to 2.
        ModalDriver<TFormMenu2> second;
        second.when_shown([&menus](TFormMenu2 *w) {
            ++menus;
            w->close();
        });
        viewer()->IEV_albumMouseDown(Qt::RightButton);
        // Still the one message from the first click: the second menu came without a question.
        QCOMPARE(messages->texts().size(), 1);
        QCOMPARE(menus, 2);
        // Neither right click turned the page.
        QCOMPARE(viewer()->current_page, 0);
    }

    // The factors are the window's size relative to 1024 by 768: 512 / 1024 and 384 / 768 are both
    // 0.5.
    void resizingSetsLayoutFactors()
    {
        add_album(2);
        press_album_button(album_list, 0);
        viewer()->resize(512, 384);
        QCOMPARE(viewer()->IEV_album->horizontal_layout_factor, 0.5);
        QCOMPARE(viewer()->IEV_album->vertical_layout_factor, 0.5);
    }

    // The rows go through the sources of a title in order of precedence: the page's name, the
    // first text line that is not blank, a fixed word when all texts are blank, the first
    // picture's row title, and a fixed text for an empty page.
    void pageTitleText_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<QList<QString>>>("texts");
        QTest::addColumn<QList<int>>("photos");
        QTest::addColumn<QString>("title");
        QTest::newRow("its title") << QStringLiteral("Осень") << QList<QList<QString>>{{QStringLiteral("x")}}
                                   << QList<int>{0} << QStringLiteral("Осень");
        // Lines of spaces count as blank and the search goes on into the next block: the first
        // block has nothing to offer, the second gives its second line.
        QTest::newRow("first non-empty text line")
            << QString() << QList<QList<QString>>{{QString(), QStringLiteral("  ")}, {QString(), QStringLiteral("Лето")}}
            << QList<int>{0} << QStringLiteral("Лето");
        // The page also has photo 0, yet the fixed word for a text is used: a text block, even a
        // blank one, comes before the pictures.
        QTest::newRow("empty texts") << QString() << QList<QList<QString>>{{QString()}} << QList<int>{0} << t_tekst;
        // Photo 1 stands first in the page although its row number is higher, so the order in the
        // page decides.
        QTest::newRow("first picture's row") << QString() << QList<QList<QString>>{} << QList<int>{1, 0}
                                             << QStringLiteral("photo 1");
        QTest::newRow("empty page") << QString() << QList<QList<QString>>{} << QList<int>{} << t_pustaya_stranica;
    }

    void pageTitleText()
    {
        QFETCH(QString, name);
        QFETCH(QList<QList<QString>>, texts);
        QFETCH(QList<int>, photos);
        QFETCH(QString, title);
        QCOMPARE(album_page_title_text(page_with(name, texts, photos)), title);
    }

    // The page list offers the viewed pages, titled, from a set of its own: the archive's list 20
    // keeps its rows. The page picked is shown.
    void pageList()
    {
        VIC2_BASE &archive = current_archive();
        archive.add_row(20, QStringLiteral("Кружок"), 20, 0);
        // Counted before the viewer opens and compared after the pick and again after closing, so
        // rows added to list 20 for a while or left behind would both show up.
        const int extra_rows = row_count(20);
        QVERIFY(extra_rows > 0);
        ALBUM_3 made;
        made.album_type = 1;
        // The four pages each get their title in another way: by name, as an empty page, from a
        // photo and from a blank text.
        made.pages = {page_with(QStringLiteral("Титул"), {}, {}), page_with(QString(), {}, {}),
                      page_with(QString(), {}, {2}), page_with(QString(), {{QString()}}, {})};
        archive.albums.append(made);
        archive.rebuild_album_rows();
        press_album_button(album_list, 0);
        PageListStandIn picker;
        picker.answer = 2;
        QTest::mouseClick(viewer()->SB_pages, Qt::LeftButton);
        QCOMPARE(picker.asked_title, t_vybor_stranicy_alboma);
        QCOMPARE(picker.shown_texts, (QStringList{QStringLiteral("Титул"), t_pustaya_stranica, QStringLiteral("photo 2"),
                                                  t_tekst}));
        // An entry with a photo carries that photo's list and row; the first two pages have no
        // picture and carry list 0.
        QCOMPARE(picker.shown_pictures.list_at(2), int(photo_list));
        QCOMPARE(picker.shown_pictures.item_at(2), 2);
        QCOMPARE(picker.shown_pictures.list_at(0), 0);
        QCOMPARE(picker.shown_pictures.list_at(1), 0);
        QCOMPARE(picker.started_at, 0);
        // The viewer's range starts at page 0, so the picked entry 2 is page 2.
        QCOMPARE(viewer()->current_page, 2);
        QCOMPARE(row_count(20), extra_rows);
        viewer()->close_album_viewer();
        QCOMPARE(row_count(20), extra_rows);
        QCOMPARE(row_title(20, extra_rows - 1), QStringLiteral("Кружок"));
    }

    // The limit lies between the last two rows: 21 comment lines leave the scroll bar off, 22 turn
    // it on.
    void commentWindow_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("scroll_bar");
        QTest::newRow("no comment") << 0 << false;
        QTest::newRow("21 lines") << 21 << false;
        QTest::newRow("22 lines") << 22 << true;
    }

    // The first picture's comment button: the row's title, its comment, its references; going to
    // a referenced row closes the viewer and the main window goes there.
    void commentWindow()
    {
        QFETCH(int, lines);
        QFETCH(bool, scroll_bar);
        const int person = person_with_photos(QStringLiteral("Кузнецов"), {0, 1});
        VIC2_ELEMENT *photo = archive_row(photo_list, 0);
        // The photo may already have a comment from the fixture, so it is emptied to make the line
        // count exact.
        photo->comment.lines.clear();
        for (int i = 0; i < lines; ++i)
            photo->comment.lines.append(QStringLiteral("line %1").arg(i));
        press_album_button(7, person);
        QVERIFY(viewer()->SB_info_left->isVisible());
        QString caption;
        QString references;
        QString memo;
        // This value and the two below start as the opposite of what is expected, so a callback
        // that never ran cannot pass the checks.
        bool bar = !scroll_bar;
        bool go_before = true;
        bool go_after = false;
        ModalDriver<TFormCommentRef> window;
        window.when_shown([&](TFormCommentRef *w) {
            caption = w->windowTitle();
            references = w->Label3->text();
            memo = w->MemoVPComment->toPlainText();
            // The policy is read rather than the bar's visibility, so the result does not depend
            // on font or window height.
            bar = w->MemoVPComment->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
            go_before = w->SB_GO->isEnabled();
            // The reference is searched for by list and row, as its position among the window's
            // entries is not fixed by this test.
            int entry = -1;
            for (int i = 0; i < w->widget->count(); ++i) {
                int list = 0;
                int row = 0;
                w->widget->entry_item_at(i, list, row);
                if (list == 7 && row == person)
                    entry = i;
            }
            QVERIFY(entry >= 0);
            w->widget->select_entry(entry);
            // Selecting from code is followed by a direct call of the click handler, after which
            // the go button has to be enabled.
            w->widget_clicked();
            go_after = w->SB_GO->isEnabled();
            QTest::mouseClick(w->SB_GO, Qt::LeftButton);
        });
        QTest::mouseClick(viewer()->SB_info_left, Qt::LeftButton);
        QVERIFY(window.did_run());
        QCOMPARE(caption, QStringLiteral("photo 0"));
        QCOMPARE(references, QStringLiteral("Ссылки для [photo 0]"));
        // The window shows a fixed text when the photo has no comment; for the other rows only the
        // scroll bar is compared.
        if (lines == 0)
            QCOMPARE(memo, t_kommentarij_otsutstvuet);
        QCOMPARE(bar, scroll_bar);
        QVERIFY(!go_before);
        QVERIFY(go_after);
        QVERIFY(!viewer()->is_open());
        QCOMPARE(main_current_list, 7);
        QCOMPARE(main_current_row, person);
    }
};

// The macro makes the QApplication that the widgets need and runs the private slots. The moc
// output is included after it because the Q_OBJECT class is defined in a source file, not a
// header.
QTEST_MAIN(TestAlbumViewer)
#include "tst_albumviewer.moc"
