#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <QClipboard>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QToolButton>
#include <QToolTip>

#include "builtprogram.h"
#include "app/program.h"
#include "grapheditor/grapheditormodule.h"
#include "grapheditor/rotate/rotateform.h"
#include "grapheditor/window/geform.h"
#include "imagealbum.h"
#include "imageviews/imageview.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/lbiemv/lbiemvcontrols.h"
#include "imageviews/picturecontrol.h"
#include "imageviews/thumbnailset.h"
#include "imageviews/thumbnailview.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/mainselection.h"
#include "model/programsettings.h"
#include "model/secretview.h"
#include "services/editstringwindow.h"
#include "services/menulinebutton.h"
#include "services/modaldriver.h"
#include "services/popupmenu.h"
#include "services/shellopen.h"
#include "shell/heartbeat.h"
#include "shell/mainwindow.h"
#include "shell/quickviewer.h"
#include "shell/shellmodule.h"
#include "shell/smallinfowindow.h"
#include "shell/splashwindow.h"
#include "shell/viewer/photovideoviewer.h"
#include "shell/viewer/rightclickmode.h"
#include "storage/archivepaths.h"
#include "storage/infofile.h"
#include "testpictures.h"
#include "texts/catalogue_texts.h"
#include "viewerphotos.h"
#include "windowqueue.h"
#include "windowstandins.h"

using namespace viewer_photos;

namespace {

// A line of the pop-up menu as it was shown.
struct MenuLine
{
    QString caption;
    int id = 0;
    bool enabled = false;
    bool operator==(const MenuLine &other) const = default;
};

QList<MenuLine> shown_lines()
{
    QList<MenuLine> lines;
    for (MenuLineButton *button : installed_popup_menu()->line_buttons)
        if (button->isVisible())
            lines.append(MenuLine{button->text().trimmed(), button->id, button->isEnabled()});
    return lines;
}

// What the editors of other parts were asked, and what they answer.
class RecordingEditors : public StandInWindows
{
public:
    QStringList calls;
    bool confirm = true;
    VIC2_DATE new_date;
    QStringList new_comment;
    int new_reference_list = 0; // a reference the reference editor adds (list, row)
    int new_reference_row = 0;

    void go_to_row(int list, int row) override
    {
        calls << QStringLiteral("go_to_row %1 %2").arg(list).arg(row);
    }
    void show_small_info(int list, int row) override
    {
        calls << QStringLiteral("small_info %1 %2").arg(list).arg(row);
    }
    bool edit_date(VIC2_DATE &date, bool with_time, int name_mode, const QString &) override
    {
        calls << QStringLiteral("edit_date %1 %2").arg(with_time).arg(name_mode);
        if (confirm)
            date = new_date;
        return confirm;
    }
    bool edit_row_comment(int list, int row, const QString &) override
    {
        calls << QStringLiteral("edit_row_comment %1 %2").arg(list).arg(row);
        if (confirm)
            current_archive().lists[list].rows[row].comment.lines = new_comment;
        return confirm;
    }
    bool edit_ref_and_date(int list, int row, bool, const QString &) override
    {
        calls << QStringLiteral("edit_ref_and_date %1 %2").arg(list).arg(row);
        if (confirm)
            current_archive().set_mutual_reference(list, row, new_reference_list, new_reference_row, true);
        return confirm;
    }
    bool rotate_row_image(int photo_row, QString &written_path, const QString &) override
    {
        calls << QStringLiteral("rotate %1").arg(photo_row);
        written_path = row_file_path(photo_list, photo_row);
        return confirm;
    }
    void ge_open(int window_mode, int list, int row, int type, const QString &) override
    {
        calls << QStringLiteral("ge_open %1 %2 %3 %4").arg(window_mode).arg(list).arg(row).arg(type);
    }
};

// A photo row with pages: the row and further photo rows it references, one colour each.
QList<int> add_paged_photo(fixture::FixtureAlbum &album, int pages)
{
    QList<int> rows;
    for (int i = 0; i < pages; ++i)
        rows.append(album.add_photo(QStringLiteral("page%1.jpg").arg(i), solid_picture(64, 48, colours[i])));
    VIC2_ELEMENT &item = current_archive().lists[photo_list].rows[rows[0]];
    for (int i = 1; i < pages; ++i)
        item.add_reference(photo_list, rows[i]);
    item.pages = {pages - 1, 0};
    return rows;
}

// Counts the viewer's "go to this row" and keeps the row.
class CountedGoTo final : public GoToReferenceReceiver
{
public:
    int calls = 0;
    RowReference row;
    void go_to_reference(int list, int row_index) override
    {
        ++calls;
        row = {list, row_index};
    }
};
CountedGoTo count_go_to;

} // namespace

namespace QTest {
template<> char *toString(const MenuLine &line)
{
    return qstrdup(
        qPrintable(QStringLiteral("%1 (%2, %3)").arg(line.caption).arg(line.id).arg(line.enabled)));
}
} // namespace QTest

// The commands of the photo and video viewer, in the program as it is built: walking, keys,
// zoom and the main view's mouse, thumbnail sizes, pages, the references panel, the editors
// menu and the right-click mode.
class TestPhotoVideoViewerCommands : public QObject, viewer_photos::ColouredPhotos
{
    Q_OBJECT

    std::unique_ptr<fixture::FixtureAlbum> album;
    std::unique_ptr<fixture::MessageRecorder> messages;
    std::unique_ptr<WindowQueue> windows;
    BuiltProgram program;

    TFormVP_24 *viewer() { return program->shell->viewer.get(); }

    // Opens the viewer on a video row followed by a photo.
    int open_on_video()
    {
        const int video
            = album->add_file_row(video_list, QStringLiteral("Фильм"), QStringLiteral("video/v.mp4"));
        current_archive().lists[video_list].rows[video].main_photo = -video_list;
        LIST_BOX set;
        set.add(video_list, video);
        set.add(photo_list, photos[0]);
        viewer()->view_all_files(set);
        return video;
    }

private slots:
    void initTestCase()
    {
        program.start();
        install_url_opener(record_open);
        windows = std::make_unique<WindowQueue>();
    }

    void cleanupTestCase()
    {
        program.end();
    }

    void init()
    {
        album = std::make_unique<fixture::FixtureAlbum>(fixture::image_album());
        QVERIFY(album->is_valid());
        messages = std::make_unique<fixture::MessageRecorder>(fixture::Unanswered::no);
        program_settings().sound_and_video_on = 0;
        opened.clear();
        add_to(*album);
        editing_allowed = 1;
        windows->actions.clear();
        windows->shown = 0;
        count_go_to = CountedGoTo();
        set_right_click_mode(right_click_not_chosen);
        program->main->show();
        QCursor::setPos(500, 400);
    }

    void cleanup()
    {
        viewer()->close_viewer();
        messages.reset();
        album.reset();
    }

    // ---- Walking

    // The four buttons walk one step or to either end; walking past an end stays there.
    void walkingButtons_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("expected");
        QTest::newRow("next") << 1 << "SBNP_2" << 2;
        QTest::newRow("previous") << 1 << "SBNP_1" << 0;
        QTest::newRow("to the first") << 3 << "SBNP_0" << 0;
        QTest::newRow("to the last") << 1 << "SBNP_3" << 4;
    }
    void walkingButtons()
    {
        QFETCH(int, start);
        QFETCH(QString, button);
        QFETCH(int, expected);
        viewer()->view_file_set(photo_set(5), start);
        QTest::mouseClick(viewer()->findChild<QToolButton *>(button), Qt::LeftButton);
        QCOMPARE(viewer()->current_index, expected);
        QCOMPARE(viewer()->current_row, photos[expected]);
        QVERIFY(near(shown_colour(viewer()), colours[expected]));
        QCOMPARE(viewer()->ListBoxSourceList->currentRow(), expected);
        QCOMPARE(viewer()->IEMView_VP->selected_item(), expected);
        QCOMPARE(viewer()->SBNP_2->isEnabled(), expected < 4);
        QCOMPARE(viewer()->SBNP_1->isEnabled(), expected > 0);
    }

    // go_to_item never passes either end, and a set of one entry stays on it.
    void walkingStopsAtTheEnds_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("expected");
        QTest::newRow("back from the first") << 3 << 0 << -1 << 0;
        QTest::newRow("on from the last") << 3 << 2 << 1 << 2;
        QTest::newRow("to the last of one") << 1 << 0 << viewer_walk_last << 0;
        QTest::newRow("any other value is the last") << 4 << 1 << 7 << 3;
        QTest::newRow("0 is the first") << 4 << 3 << viewer_walk_first << 0;
    }
    void walkingStopsAtTheEnds()
    {
        QFETCH(int, count);
        QFETCH(int, start);
        QFETCH(int, direction);
        QFETCH(int, expected);
        viewer()->view_file_set(photo_set(count), start);
        viewer()->go_to_item(direction);
        QCOMPARE(viewer()->current_index, expected);
        QCOMPARE(viewer()->current_row, photos[expected]);
        QVERIFY(near(shown_colour(viewer()), colours[expected]));
    }

    // A right click on the main view, the thumbnails, the text list or the picture area shows
    // the next item; at the last entry it does nothing.
    void rightClickWalks_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("expected");
        for (const char *target : {"main view", "thumbnails", "list"}) {
            QTest::addRow("%s, first entry", target) << target << 0 << 1;
            QTest::addRow("%s, last entry", target) << target << 2 << 2;
        }
    }
    void rightClickWalks()
    {
        QFETCH(QString, target);
        QFETCH(int, start);
        QFETCH(int, expected);
        viewer()->view_file_set(photo_set(3), start);
        QWidget *widget = viewer()->ImageEnViewVP_main;
        QPoint at = widget->rect().center();
        if (target == QLatin1String("thumbnails")) {
            widget = viewer()->IEMView_VP->viewport();
            at = viewer()->IEMView_VP->image_rect(0).center();
        } else if (target == QLatin1String("list")) {
            viewer()->select_view_mode(viewer_mode_list);
            QListWidget *list = viewer()->ListBoxSourceList;
            widget = list->viewport();
            at = list->visualItemRect(list->item(0)).center();
        }
        QCOMPARE(viewer()->same_item, 1);
        QTest::mouseClick(widget, Qt::RightButton, {}, at);
        QCOMPARE(viewer()->current_index, expected);
        QCOMPARE(viewer()->ListBoxSourceList->currentRow(), expected);
        // Nothing at all happened at the last entry: the item was not shown afresh.
        if (start == expected)
            QCOMPARE(viewer()->same_item, 1);
    }

    // A right click on the picture area beside a placeholder walks too.
    void rightClickOnThePictureArea()
    {
        const int video = open_on_video();
        QCOMPARE(viewer()->current_row, video);
        QVERIFY(viewer()->ImageEnViewVP_main->isHidden());
        QTest::mouseClick(viewer()->PanelVP_main, Qt::RightButton, {}, QPoint(3, 3));
        QCOMPARE(viewer()->current_index, 1);
        QCOMPARE(viewer()->current_list, photo_list);
    }

    // The walking keys, on the main view, the thumbnails and the comment; the numeric pad's
    // digits walk only as pad keys.
    void walkingKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("expected"); // from entry 2 of 5
        const int pad = int(Qt::KeypadModifier);
        QTest::newRow("right") << int(Qt::Key_Right) << 0 << 3;
        QTest::newRow("down") << int(Qt::Key_Down) << 0 << 3;
        QTest::newRow("space") << int(Qt::Key_Space) << 0 << 3;
        QTest::newRow("page down") << int(Qt::Key_PageDown) << 0 << 3;
        QTest::newRow("left") << int(Qt::Key_Left) << 0 << 1;
        QTest::newRow("page up") << int(Qt::Key_PageUp) << 0 << 1;
        QTest::newRow("home") << int(Qt::Key_Home) << 0 << 0;
        QTest::newRow("end") << int(Qt::Key_End) << 0 << 4;
        QTest::newRow("pad 6") << int(Qt::Key_6) << pad << 3;
        QTest::newRow("pad 4") << int(Qt::Key_4) << pad << 1;
        QTest::newRow("pad 7") << int(Qt::Key_7) << pad << 0;
        QTest::newRow("pad 1") << int(Qt::Key_1) << pad << 4;
        QTest::newRow("6 of the main keys") << int(Qt::Key_6) << 0 << 2;
        QTest::newRow("a letter") << int(Qt::Key_A) << 0 << 2;
    }
    void walkingKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, expected);
        for (int target = 0; target < 3; ++target) {
            viewer()->view_file_set(photo_set(5), 2);
            QWidget *widget = viewer()->ImageEnViewVP_main;
            if (target == 1) {
                widget = viewer()->IEMView_VP;
            } else if (target == 2) {
                viewer()->select_view_mode(viewer_mode_references);
                widget = viewer()->MemoVPComment;
            }
            QTest::keyClick(widget, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            QCOMPARE(viewer()->current_index, expected);
            QCOMPARE(viewer()->current_row, photos[expected]);
            QCOMPARE(viewer()->IEMView_VP->selected_item(), expected);
        }
    }

    // While the text list has the focus its own arrow keys move its selection, and the newly
    // selected item shows; walking keys do not walk a second time.
    void arrowKeysInTheFocusedList_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("expected"); // from entry 2 of 5
        QTest::newRow("down") << int(Qt::Key_Down) << 3;
        QTest::newRow("up") << int(Qt::Key_Up) << 1;
        QTest::newRow("home") << int(Qt::Key_Home) << 0;
        QTest::newRow("end") << int(Qt::Key_End) << 4;
        QTest::newRow("right: a list of one column stays") << int(Qt::Key_Right) << 2;
    }
    void arrowKeysInTheFocusedList()
    {
        QFETCH(int, key);
        QFETCH(int, expected);
        viewer()->view_file_set(photo_set(5), 2);
        QTest::mouseClick(viewer()->SpeedButton7, Qt::LeftButton);
        QListWidget *list = viewer()->ListBoxSourceList;
        QVERIFY(list->isVisible());
        viewer()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(viewer()));
        list->setFocus();
        QVERIFY(list->hasFocus());
        QTest::keyClick(list, Qt::Key(key));
        QCOMPARE(list->currentRow(), expected);
        QCOMPARE(viewer()->current_index, expected);
        QVERIFY(near(shown_colour(viewer()), colours[expected]));
    }

    // An empty set: the walking and the keys do nothing, and nothing breaks.
    void emptySetDoesNotWalk()
    {
        for (int photo : photos)
            current_archive().lists[photo_list].rows[photo].illustration_only = 1;
        viewer()->view_all_files(photo_set(3));
        QCOMPARE(viewer()->item_count, 0);
        viewer()->go_to_item(1);
        viewer()->go_to_item(viewer_walk_last);
        QTest::keyClick(viewer(), Qt::Key_Right);
        QTest::keyClick(viewer(), Qt::Key_End);
        QTest::keyClick(viewer(), Qt::Key_Plus, Qt::KeypadModifier);
        viewer()->SpeedButton4Click();
        viewer()->rename_item();
        viewer()->full_view();
        QCOMPARE(viewer()->item_count, 0);
        QCOMPARE(windows->shown, 0);
        QVERIFY(viewer()->isVisible());
    }

    // ---- Zoom

    // The zoom buttons and keys. "Увеличить" takes 300 % to 330 %; a 20 by 20 photo is never
    // fitted above 300 %; F10 fits and F12 gives 100 %. The plus-and-equals key, "+" and the
    // pad's "+" zoom in, "-" (main keys or pad) zooms out.
    void zoom_data()
    {
        QTest::addColumn<QString>("action"); // a button's name or "key <code> <modifiers>"
        QTest::addColumn<double>("expected"); // from 300 %
        const int pad = int(Qt::KeypadModifier);
        QTest::newRow("Увеличить") << "SpeedButton12" << 330.0;
        QTest::newRow("Уменьшить") << "SpeedButton8" << 270.0;
        QTest::newRow("100%") << "SB_100" << 100.0;
        QTest::newRow("Вписать stops at 300") << "SpeedButton1" << 300.0;
        QTest::newRow("F10") << QStringLiteral("key %1 0").arg(int(Qt::Key_F10)) << 300.0;
        QTest::newRow("F12") << QStringLiteral("key %1 0").arg(int(Qt::Key_F12)) << 100.0;
        QTest::newRow("= key") << QStringLiteral("key %1 0").arg(int(Qt::Key_Equal)) << 330.0;
        QTest::newRow("+ key") << QStringLiteral("key %1 0").arg(int(Qt::Key_Plus)) << 330.0;
        QTest::newRow("pad +") << QStringLiteral("key %1 %2").arg(int(Qt::Key_Plus)).arg(pad) << 330.0;
        QTest::newRow("- key") << QStringLiteral("key %1 0").arg(int(Qt::Key_Minus)) << 270.0;
        QTest::newRow("pad -") << QStringLiteral("key %1 %2").arg(int(Qt::Key_Minus)).arg(pad) << 270.0;
    }
    void zoom()
    {
        QFETCH(QString, action);
        QFETCH(double, expected);
        LIST_BOX set;
        set.add(photo_list, album->add_photo(QStringLiteral("tiny.jpg"), solid_picture(20, 20, Qt::red)));
        viewer()->view_all_files(set);
        ImageView *view = viewer()->ImageEnViewVP_main;
        // Opening fits the photo: 20 pixels fill the view only far above 300 %.
        QCOMPARE(view->zoom(), 300.0);
        if (action.startsWith(QLatin1String("key "))) {
            const QStringList parts = action.split(QLatin1Char(' '));
            QTest::keyClick(view, Qt::Key(parts[1].toInt()), Qt::KeyboardModifiers(parts[2].toInt()));
        } else {
            QTest::mouseClick(viewer()->findChild<QToolButton *>(action), Qt::LeftButton);
        }
        QCOMPARE(qRound(view->zoom() * 1000) / 1000.0, expected);
        QVERIFY(view->isVisible());
        QCOMPARE(view->mouse_interact(), MouseInteract::scroll);
        QCOMPARE(viewer()->scroll_interaction, 1);
    }

    // The cursor over the main view: the hand while the picture fits, the move cursor once it is
    // larger than the view, our zoom cursor while a rectangle zooms. The rectangle zooms, and
    // dragging scrolls again after it.
    void cursorAndZoomRectangle()
    {
        viewer()->view_all_files(photo_set(2));
        ImageView *view = viewer()->ImageEnViewVP_main;
        viewer()->zoom_main_view(viewer_zoom_100);
        QCOMPARE(view->cursor().shape(), Qt::PointingHandCursor);
        while (view->image().width() * view->zoom() / 100 <= view->width())
            QTest::mouseClick(viewer()->SpeedButton12, Qt::LeftButton);
        QCOMPARE(view->cursor().shape(), Qt::SizeAllCursor);

        viewer()->zoom_main_view(viewer_zoom_rectangle);
        QCOMPARE(viewer()->scroll_interaction, 0);
        QCOMPARE(view->mouse_interact(), MouseInteract::select_zoom);
        QCOMPARE(view->cursor().shape(), Qt::BitmapCursor);
        QVERIFY(!view->cursor().pixmap().isNull());
        const double fitted = view->zoom();
        const QPoint corner = view->rect().center() - QPoint(20, 15);
        QTest::mousePress(view, Qt::LeftButton, {}, corner);
        QTest::mouseMove(view, corner + QPoint(40, 30));
        QTest::mouseRelease(view, Qt::LeftButton, {}, corner + QPoint(40, 30));
        QVERIFY(view->zoom() > fitted);
        QCOMPARE(viewer()->scroll_interaction, 1);
        QCOMPARE(view->mouse_interact(), MouseInteract::scroll);
        QVERIFY(view->cursor().shape() != Qt::BitmapCursor);

        // A mouse-up on the window's background ends a zoom rectangle that was not drawn.
        viewer()->zoom_main_view(viewer_zoom_rectangle);
        QCOMPARE(viewer()->scroll_interaction, 0);
        QTest::mouseClick(viewer()->PP_top_menu, Qt::LeftButton, {},
                          QPoint(viewer()->PP_top_menu->width() - 3, 3));
        QCOMPARE(viewer()->scroll_interaction, 1);
        QCOMPARE(view->mouse_interact(), MouseInteract::scroll);
    }

    // ---- Thumbnails, the full view, playing

    // The size buttons under the thumbnails: 1.2 times, the standard 140, 0.8 times.
    void thumbnailSizes_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("expected");
        QTest::newRow("larger") << "SB_1" << 168;
        QTest::newRow("standard") << "SB_3" << 140;
        QTest::newRow("smaller") << "SB_5" << 112;
    }
    void thumbnailSizes()
    {
        QFETCH(QString, button);
        QFETCH(int, expected);
        viewer()->view_all_files(photo_set(5));
        ThumbnailView *thumbnails = viewer()->IEMView_VP;
        standard_thumbnail_set.set_thumb_size(140);
        QTest::mouseClick(viewer()->findChild<QToolButton *>(button), Qt::LeftButton);
        QCOMPARE(thumbnails->look.thumb_width, expected);
        QCOMPARE(thumbnails->look.thumb_height, expected);
        QCOMPARE(thumbnails->selected_item(), 0);
    }

    // With the thumbnail-hint setting 1, a thumbnail the mouse rests on shows its row's title
    // after a short pause; with another setting it shows nothing.
    void thumbnailHints_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("hint");
        QTest::newRow("hints") << 1 << "p1.jpg";
        QTest::newRow("scroll bar") << 2 << "";
    }
    void thumbnailHints()
    {
        QFETCH(int, option);
        QFETCH(QString, hint);
        const int kept = program_settings().viewer_strip_option;
        program_settings().viewer_strip_option = option;
        viewer()->view_all_files(photo_set(3));
        QToolTip::hideText();
        ThumbnailView *thumbnails = viewer()->IEMView_VP;
        QTest::mouseMove(thumbnails->viewport(), thumbnails->image_rect(1).center());
        QVERIFY(viewer()->thumbnail_hint_timer->isActive());
        QCOMPARE(viewer()->thumbnail_hint_timer->interval(), 200);
        QTRY_VERIFY(!viewer()->thumbnail_hint_timer->isActive());
        QCOMPARE(QToolTip::text(), hint);
        QToolTip::hideText();
        program_settings().viewer_strip_option = kept;
    }

    // The full view opens the quick viewer on the whole set at the current item, without its
    // buttons; a double click on the main view does the same.
    void fullViewShowsTheSet_data()
    {
        QTest::addColumn<bool>("double_click");
        QTest::newRow("Во весь экран") << false;
        QTest::newRow("double click") << true;
    }
    void fullViewShowsTheSet()
    {
        QFETCH(bool, double_click);
        viewer()->view_file_set(photo_set(4), 2);
        int current = -1;
        int count = 0;
        bool buttons_hidden = false;
        ModalDriver<TFormSmallView> driver;
        driver.when_shown([&](TFormSmallView *w) {
            current = w->current;
            count = w->set_count;
            buttons_hidden = w->PanelButtons->isHidden();
        });
        if (double_click)
            QTest::mouseDClick(viewer()->ImageEnViewVP_main, Qt::LeftButton);
        else
            QTest::mouseClick(viewer()->SpeedButton9, Qt::LeftButton);
        QVERIFY(driver.did_run());
        QCOMPARE(current, 2);
        QCOMPARE(count, 4);
        QVERIFY(buttons_hidden);
        QVERIFY(viewer()->isVisible());
    }

    // "Запуск" on a video shows it again and starts it.
    void playStartsTheVideo()
    {
        program_settings().sound_and_video_on = 1;
        const int video = open_on_video();
        QVERIFY(opened.isEmpty()); // the first item is not started
        QVERIFY(viewer()->SB_play->isVisible());
        QTest::mouseClick(viewer()->SB_play, Qt::LeftButton);
        QCOMPARE(opened, QStringList{row_file_path(video_list, video)});
    }

    // ---- Pages

    // A page chosen in the strip, or by the page buttons, is shown with its own title,
    // references and comment; the item stays the current one.
    void pagesOfAMultiPagePhoto()
    {
        const QList<int> pages = add_paged_photo(*album, 3);
        current_archive().lists[photo_list].rows[pages[2]].comment.lines
            = QStringList{QStringLiteral("Третья")};
        current_archive().set_mutual_reference(person_list, person, photo_list, pages[1], true);
        LIST_BOX set;
        set.add(photo_list, pages[0]);
        set.add(photo_list, photos[0]);
        viewer()->view_all_files(set);
        viewer()->select_view_mode(viewer_mode_references);
        ThumbnailView *strip = viewer()->IEMV_multipage;
        QVERIFY(strip->isVisible());
        QCOMPARE(strip->image_count(), 3);
        QCOMPARE(viewer()->shown_row, pages[0]);

        QTest::mouseClick(strip->viewport(), Qt::LeftButton, {}, strip->image_rect(1).center());
        QCOMPARE(viewer()->shown_row, pages[1]);
        QCOMPARE(viewer()->current_row, pages[0]);
        QCOMPARE(viewer()->current_index, 0);
        QCOMPARE(viewer()->same_item, 0);
        QVERIFY(near(shown_colour(viewer()), colours[1]));
        QCOMPARE(viewer()->LabelName1->text(), row_title(photo_list, pages[1]));
        QCOMPARE(viewer()->references.count(), 1);
        QCOMPARE(goto_reference.list, person_list);

        QTest::mouseClick(viewer()->SB_next, Qt::LeftButton);
        QCOMPARE(viewer()->shown_row, pages[2]);
        QCOMPARE(viewer()->MemoVPComment->toPlainText(), QStringLiteral("Третья"));
        QCOMPARE(viewer()->references.count(), 0);
        QVERIFY(!viewer()->SB_go_to_line->isEnabled());
        QTest::mouseClick(viewer()->SB_prev, Qt::LeftButton);
        QTest::mouseClick(viewer()->SB_prev, Qt::LeftButton);
        QCOMPARE(viewer()->shown_row, pages[0]);
        QVERIFY(near(shown_colour(viewer()), colours[0]));

        // A photo without pages has no page to choose.
        viewer()->go_to_item(1);
        QVERIFY(strip->isHidden());
        QCOMPARE(viewer()->shown_row, photos[0]);
    }

    // ---- The references panel

    // Going to a reference (the button, a double click on its title, on the widget) closes the
    // viewer and takes the main window to the row, through the opener's call-back when it gave
    // one.
    void goingToAReference_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("with_receiver");
        QTest::newRow("button") << "button" << false;
        QTest::newRow("title") << "title" << false;
        QTest::newRow("widget") << "widget" << false;
        QTest::newRow("button, search result") << "button" << true;
    }
    void goingToAReference()
    {
        QFETCH(QString, how);
        QFETCH(bool, with_receiver);
        RecordingEditors editors;
        if (with_receiver)
            viewer()->view_set_at_row(photo_set(3), photo_list, photos[1], QStringLiteral("Результат поиска"),
                                      &count_go_to);
        else
            viewer()->view_all_files(photo_set(3));
        QTest::mouseClick(viewer()->SB_ref, Qt::LeftButton);
        QVERIFY(viewer()->SB_go_to_line->isEnabled());
        QCOMPARE(viewer()->LabelNameRef->text(), QStringLiteral("Иванов"));
        QCOMPARE(viewer()->reference_widget->caption_label->text(), QStringLiteral("  Список ссылок"));
        if (how == QLatin1String("button")) {
            QTest::mouseClick(viewer()->SB_go_to_line, Qt::LeftButton);
        } else if (how == QLatin1String("title")) {
            QTest::mouseDClick(viewer()->LabelNameRef, Qt::LeftButton);
        } else {
            LbiemvListBox *list = viewer()->reference_widget->list_box;
            QVERIFY(list->isVisible());
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {},
                               list->visualItemRect(list->item(0)).center());
        }
        QVERIFY(!viewer()->isVisible());
        QVERIFY(program->main->isVisible());
        QCOMPARE(goto_reference.list, person_list);
        QCOMPARE(goto_reference.row, person);
        if (with_receiver) {
            QCOMPARE(count_go_to.calls, 1);
            QCOMPARE(count_go_to.row.list, person_list);
            QCOMPARE(count_go_to.row.row, person);
            QVERIFY(editors.calls.isEmpty());
        } else {
            QCOMPARE(editors.calls,
                     QStringList{QStringLiteral("go_to_row %1 %2").arg(person_list).arg(person)});
        }
    }

    // A right click on the references or on the reference's small photo shows the small
    // information window of the reference.
    void rightClickOnAReferenceShowsItsInformation()
    {
        RecordingEditors editors;
        viewer()->view_all_files(photo_set(2));
        viewer()->select_view_mode(viewer_mode_references);
        LbiemvListBox *list = viewer()->reference_widget->list_box;
        QTest::mouseClick(list->viewport(), Qt::RightButton, {},
                          list->visualItemRect(list->item(0)).center());
        QTest::mouseClick(viewer()->ImageEnViewSmallPhoto, Qt::RightButton);
        const QString info = QStringLiteral("small_info %1 %2").arg(person_list).arg(person);
        QCOMPARE(editors.calls, (QStringList{info, info}));
        QCOMPARE(viewer()->current_index, 0); // not a walk
        QVERIFY(viewer()->isVisible());
    }

    // ---- The editors menu

    // The lines of the editors menu; on a video row only renaming, the date, the references and
    // writing the file can be chosen.
    void editorsMenuLines_data()
    {
        QTest::addColumn<bool>("photo");
        QTest::newRow("photo") << true;
        QTest::newRow("video") << false;
    }
    void editorsMenuLines()
    {
        QFETCH(bool, photo);
        if (photo)
            viewer()->view_all_files(photo_set(2));
        else
            open_on_video();
        QList<MenuLine> lines;
        windows->actions << [&lines](QDialog *) { lines = shown_lines(); };
        QTest::mouseClick(viewer()->SpeedButton4, Qt::LeftButton);
        QCOMPARE(windows->shown, 1);
        const QList<MenuLine> expected{
            {QStringLiteral("Поворот изображения"), 1, photo},
            {QStringLiteral("Графический редактор"), 2, photo},
            {QString(), menu2_separator_id, false},
            {QStringLiteral("Изменить название"), 3, true},
            {QStringLiteral("Изменить дату"), 4, true},
            {QStringLiteral("Изменить набор ссылок"), 77, true},
            {QString(), menu2_separator_id, false},
            {QStringLiteral("Записать файл"), 5, true},
            {QStringLiteral("Копировать изображение в буфер обмена"), 6, photo},
            {QString(), menu2_separator_id, false},
            {QStringLiteral("Напечатать изображение"), 7, photo},
            {QStringLiteral("Напечатать набор изображений"), 8, photo},
        };
        QCOMPARE(lines.size(), expected.size());
        for (int i = 0; i < lines.size(); ++i) {
            QCOMPARE(lines[i].id, expected[i].id);
            if (expected[i].id != menu2_separator_id)
                QCOMPARE(lines[i], expected[i]);
        }
        QVERIFY(messages->texts().isEmpty());
    }

    // Renaming: the new title goes to the row, the title label, the list and the thumbnail; the
    // same title, an empty one or a cancel change nothing.
    void rename_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<bool>("renamed");
        QTest::newRow("new title") << "Выпускной" << true << true;
        QTest::newRow("same title") << "p1.jpg" << true << false;
        QTest::newRow("empty title") << "" << true << false;
        QTest::newRow("cancelled") << "Выпускной" << false << false;
    }
    void rename()
    {
        QFETCH(QString, typed);
        QFETCH(bool, confirm);
        QFETCH(bool, renamed);
        viewer()->view_file_set(photo_set(3), 1);
        const QString before = row_title(photo_list, photos[1]);
        QCOMPARE(before, QStringLiteral("p1.jpg"));
        const int changes = archive_change_count();
        QString title;
        QString ok;
        QString cancel;
        QString start;
        windows->actions << choose_id(viewer_menu_rename) << [&](QDialog *dialog) {
            auto *input = static_cast<TFormEditString *>(dialog);
            title = input->LabelTitle->text();
            start = input->EditStringText->text();
            ok = input->SB_Ok->text();
            cancel = input->SB_Cancel->text();
            input->EditStringText->setText(typed);
            if (confirm && input->SB_Ok->isEnabled())
                QTest::mouseClick(input->SB_Ok, Qt::LeftButton);
            else
                QTest::mouseClick(input->SB_Cancel, Qt::LeftButton);
        };
        QTest::mouseClick(viewer()->SpeedButton4, Qt::LeftButton);
        QCOMPARE(windows->shown, 2);
        QCOMPARE(start, before);
        QCOMPARE(title.trimmed(), QStringLiteral("Новое название фото/видео"));
        QCOMPARE(ok.trimmed(), QStringLiteral("Установить новое название"));
        QCOMPARE(cancel.trimmed(), QStringLiteral("Отмена"));
        const QString now = renamed ? typed : before;
        QCOMPARE(row_title(photo_list, photos[1]), now);
        QCOMPARE(viewer()->ListBoxSourceList->item(1)->text(), now);
        QCOMPARE(viewer()->LabelName1->text(), now);
        QCOMPARE(viewer()->IEMView_VP->top_text(1), now);
        QCOMPARE(archive_change_count() > changes, renamed);
    }

    // A double click on the title label renames as well.
    void renameByDoubleClick()
    {
        viewer()->view_all_files(photo_set(2));
        windows->actions << [](QDialog *dialog) {
            auto *input = static_cast<TFormEditString *>(dialog);
            input->EditStringText->setText(QStringLiteral("Вечер"));
            QTest::mouseClick(input->SB_Ok, Qt::LeftButton);
        };
        QTest::mouseDClick(viewer()->LabelName1, Qt::LeftButton);
        QCOMPARE(windows->shown, 1);
        QCOMPARE(row_title(photo_list, photos[0]), QStringLiteral("Вечер"));
        QCOMPARE(viewer()->ListBoxSourceList->item(0)->text(), QStringLiteral("Вечер"));
    }

    // Without the permission to write pictures, renaming, the date and the comment do nothing,
    // by menu line, by double click and by button, and each refusal tells why, as the viewer's
    // file write does.
    void editingNeedsThePermission_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("rename by menu") << "menu rename";
        QTest::newRow("date by menu") << "menu date";
        QTest::newRow("rename by double click") << "title label";
        QTest::newRow("date by double click") << "date label";
        QTest::newRow("comment by double click") << "comment";
        QTest::newRow("date button") << "SpeedButton3";
        QTest::newRow("comment button") << "SB_EDIT_DATES";
    }
    void editingNeedsThePermission()
    {
        QFETCH(QString, how);
        RecordingEditors editors;
        viewer()->view_all_files(photo_set(2));
        editing_allowed = 0;
        const int changes = archive_change_count();
        const bool by_menu = how.startsWith(QLatin1String("menu"));
        if (how == QLatin1String("menu rename"))
            windows->actions << choose_id(viewer_menu_rename);
        else if (how == QLatin1String("menu date"))
            windows->actions << choose_id(viewer_menu_date);
        if (by_menu)
            QTest::mouseClick(viewer()->SpeedButton4, Qt::LeftButton);
        else if (how == QLatin1String("title label"))
            QTest::mouseDClick(viewer()->LabelName1, Qt::LeftButton);
        else if (how == QLatin1String("date label"))
            QTest::mouseDClick(viewer()->LabelDateSrc, Qt::LeftButton);
        else if (how == QLatin1String("comment"))
            QTest::mouseDClick(viewer()->MemoVPComment->viewport(), Qt::LeftButton);
        else if (how == QLatin1String("SpeedButton3"))
            QTest::mouseClick(viewer()->SpeedButton3, Qt::LeftButton);
        else
            QTest::mouseClick(viewer()->SB_EDIT_DATES, Qt::LeftButton);
        QCOMPARE(windows->shown, by_menu ? 1 : 0); // the menu only, and no input
        QVERIFY(editors.calls.isEmpty());
        QCOMPARE(messages->texts(), QStringList{QStringLiteral("Не определен код доступа")});
        QCOMPARE(archive_change_count(), changes);
        QCOMPARE(row_title(photo_list, photos[0]), QStringLiteral("p0.jpg"));
    }

    // The date editor runs on the shown row's first date with the time of day; a confirmed
    // date is the row's, counts a change and shows in the date label and under the thumbnail.
    void changingTheDate_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("confirm");
        QTest::newRow("menu") << "menu" << true;
        QTest::newRow("double click") << "label" << true;
        QTest::newRow("button") << "button" << true;
        QTest::newRow("cancelled") << "menu" << false;
    }
    void changingTheDate()
    {
        QFETCH(QString, how);
        QFETCH(bool, confirm);
        RecordingEditors editors;
        editors.confirm = confirm;
        set_exact_date(editors.new_date, 21, 7, 2013);
        viewer()->view_file_set(photo_set(3), 1);
        const int changes = archive_change_count();
        if (how == QLatin1String("menu")) {
            windows->actions << choose_id(viewer_menu_date);
            QTest::mouseClick(viewer()->SpeedButton4, Qt::LeftButton);
        } else if (how == QLatin1String("label")) {
            QTest::mouseDClick(viewer()->LabelDateSrc, Qt::LeftButton);
        } else {
            viewer()->select_view_mode(viewer_mode_references);
            QTest::mouseClick(viewer()->SpeedButton3, Qt::LeftButton);
        }
        QCOMPARE(editors.calls, QStringList{QStringLiteral("edit_date 1 0")});
        const VIC2_DATE &date = current_archive().lists[photo_list].rows[photos[1]].first_date;
        QCOMPARE(date.from.year == 2013, confirm);
        QCOMPARE(archive_change_count() > changes, confirm);
        QCOMPARE(viewer()->LabelDateSrc->text().contains(QStringLiteral("2013")), confirm);
        if (confirm && viewer()->IEMView_VP->isVisible())
            QCOMPARE(viewer()->IEMView_VP->info_text(1), viewer()->LabelDateSrc->text());
    }

    // The comment editor runs on the shown row; a changed comment counts a change and shows.
    void editingTheComment_data()
    {
        QTest::addColumn<bool>("by_button");
        QTest::newRow("double click") << false;
        QTest::newRow("button") << true;
    }
    void editingTheComment()
    {
        QFETCH(bool, by_button);
        RecordingEditors editors;
        editors.new_comment = QStringList{QStringLiteral("Лето"), QStringLiteral("Озеро")};
        viewer()->view_file_set(photo_set(3), 2);
        viewer()->select_view_mode(viewer_mode_references);
        const int changes = archive_change_count();
        if (by_button)
            QTest::mouseClick(viewer()->SB_EDIT_DATES, Qt::LeftButton);
        else
            QTest::mouseDClick(viewer()->MemoVPComment->viewport(), Qt::LeftButton);
        QCOMPARE(editors.calls,
                 QStringList{QStringLiteral("edit_row_comment %1 %2").arg(photo_list).arg(photos[2])});
        QCOMPARE(viewer()->MemoVPComment->toPlainText(), QStringLiteral("Лето\nОзеро"));
        QVERIFY(archive_change_count() > changes);
    }

    // The reference editor's changes show in the references at once.
    void changingTheReferences()
    {
        RecordingEditors editors;
        const int other = album->add_person(QStringLiteral("Петров"));
        editors.new_reference_list = person_list;
        editors.new_reference_row = other;
        viewer()->view_all_files(photo_set(2));
        QCOMPARE(viewer()->references.count(), 1);
        windows->actions << choose_id(viewer_menu_references);
        QTest::mouseClick(viewer()->SpeedButton4, Qt::LeftButton);
        QCOMPARE(editors.calls,
                 QStringList{QStringLiteral("edit_ref_and_date %1 %2").arg(photo_list).arg(photos[0])});
        QCOMPARE(viewer()->references.count(), 2);
        QCOMPARE(viewer()->reference_widget->count(), 2);
    }

    // Through the program the rotate line opens the rotate window on the shown row; the viewer
    // stays open.
    void rotateLineOpensTheRotateWindow()
    {
        viewer()->view_file_set(photo_set(3), 1);
        ModalDriver<TFormRotatePic> rotate;
        QString shown;
        rotate.when_shown([&shown](TFormRotatePic *window) {
            shown = window->Label10->text();
            window->SB_7->click();
            window->SB_1->click();
        });
        windows->actions << choose_id(viewer_menu_rotate);
        QTest::mouseClick(viewer()->SpeedButton4, Qt::LeftButton);
        QVERIFY(rotate.did_run());
        QCOMPARE(shown, row_file_path(photo_list, photos[1]));
        QVERIFY(messages->texts().isEmpty());
        QVERIFY(viewer()->isVisible());
    }

    // Through the program the graphic editor opens: on the viewer's set at the item shown (the
    // viewer closes first), or on the shown row for the set's print.
    void graphicEditorOpens_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("stays_open");
        QTest::addColumn<int>("offered");
        QTest::newRow("graphic editor") << 2 << false << 3;
        QTest::newRow("print a set") << 8 << true << 1;
    }
    void graphicEditorOpens()
    {
        QFETCH(int, id);
        QFETCH(bool, stays_open);
        QFETCH(int, offered);
        viewer()->view_file_set(photo_set(3), 1);
        windows->actions << choose_id(id);
        QTest::mouseClick(viewer()->SpeedButton4, Qt::LeftButton);
        TFormGE *editor = program->graphic_editor->editor.get();
        QVERIFY(messages->texts().isEmpty());
        QCOMPARE(viewer()->isVisible(), stays_open);
        QVERIFY(editor->isVisible());
        QCOMPARE(editor->open_kind, ge_opened_by_viewer);
        QCOMPARE(editor->ge_archive_list()->count(), offered);
        QCOMPARE(editor->state.set.count(), 1);
        QCOMPARE(editor->state.set.items[0].row, photos[1]);
        editor->close();
        QVERIFY(!editor->isVisible());
    }

    // Through the program the reference line and the comment open the list editing part's
    // reference and date editor and the comment editor on the shown row.
    void theProgramsEditorsOpenOnTheRow()
    {
        viewer()->view_file_set(photo_set(3), 1);
        QStringList opened_windows;
        ModalDriver<QDialog> editor;
        auto record = [&opened_windows](QDialog *dialog) {
            opened_windows << dialog->objectName() + QLatin1Char(' ') + dialog->windowTitle();
        };
        windows->actions << choose_id(viewer_menu_references);
        editor.when_shown(record);
        QTest::mouseClick(viewer()->SpeedButton4, Qt::LeftButton);
        QVERIFY(editor.did_run());
        viewer()->select_view_mode(viewer_mode_references);
        editor.when_shown(record);
        QTest::mouseClick(viewer()->SB_EDIT_DATES, Qt::LeftButton);
        QVERIFY(editor.did_run());
        const QString title = row_title(photo_list, photos[1]);
        QCOMPARE(opened_windows,
                 (QStringList{QStringLiteral("TFormSetRefAndDate Редактирование [") + title + QLatin1Char(']'),
                              QStringLiteral("TFormEditComment Редактирование текста")}));
        QVERIFY(messages->texts().isEmpty());
        QVERIFY(viewer()->isVisible());
    }

    // The rotate window's report shows the item and its thumbnail again; the graphic editor
    // and the set's print go to the editor with the row and their kinds.
    void editorsOfOtherParts_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("call");
        QTest::newRow("rotate") << 1 << "rotate %1";
        QTest::newRow("graphic editor") << 2 << "ge_open 2 1 %1 1";
        QTest::newRow("print a set") << 8 << "ge_open 2 1 %1 0";
    }
    void editorsOfOtherParts()
    {
        QFETCH(int, id);
        QFETCH(QString, call);
        RecordingEditors editors;
        viewer()->view_file_set(photo_set(3), 1);
        viewer()->IEMView_VP->set_image(1, QImage());
        windows->actions << choose_id(id);
        QTest::mouseClick(viewer()->SpeedButton4, Qt::LeftButton);
        QCOMPARE(editors.calls, QStringList{call.arg(photos[1])});
        if (id == viewer_menu_rotate) {
            QVERIFY(!viewer()->IEMView_VP->image(1).isNull());
            QCOMPARE(viewer()->current_index, 1);
            QVERIFY(near(shown_colour(viewer()), colours[1]));
        }
    }

    // "Записать файл" copies the item's file where the user chooses.
    void writingTheFile()
    {
        viewer()->view_file_set(photo_set(3), 2);
        QTemporaryDir target;
        const QString copy = QDir(target.path()).filePath(QStringLiteral("copy.jpg"));
        ModalDriver<QFileDialog> driver;
        driver.when_shown([&copy](QFileDialog *dialog) {
            dialog->selectFile(copy);
            static_cast<QDialog *>(dialog)->accept();
        });
        windows->actions << choose_id(viewer_menu_write_file);
        QTest::mouseClick(viewer()->SpeedButton4, Qt::LeftButton);
        QVERIFY(driver.did_run());
        QVERIFY(QFileInfo::exists(copy));
        QImage written(copy);
        QVERIFY(near(written.pixelColor(written.width() / 2, written.height() / 2), colours[2]));
    }

    // The picture goes to the clipboard.
    void copyingToTheClipboard()
    {
        viewer()->view_file_set(photo_set(3), 1);
        QGuiApplication::clipboard()->clear();
        windows->actions << choose_id(viewer_menu_copy);
        QTest::mouseClick(viewer()->SpeedButton4, Qt::LeftButton);
        const QImage copied = QGuiApplication::clipboard()->image();
        QCOMPARE(copied.size(), viewer()->ImageEnViewVP_main->image().size());
        QVERIFY(near(copied.pixelColor(copied.width() / 2, copied.height() / 2), colours[1]));
    }

    // "Напечатать изображение" opens the print preview of the picture.
    void printingShowsThePreview()
    {
        viewer()->view_all_files(photo_set(2));
        ModalDriver<QPrintPreviewDialog> driver;
        driver.when_shown([](QPrintPreviewDialog *) {});
        windows->actions << choose_id(viewer_menu_print);
        QTest::mouseClick(viewer()->SpeedButton4, Qt::LeftButton);
        QVERIFY(driver.did_run());
    }

    // ---- The right-click mode

    // The mode is asked once, while it is not chosen: the first button gives 1, the second 2.
    // The chosen mode survives a write and a read of the information file.
    void rightClickMode_data()
    {
        QTest::addColumn<bool>("first_button");
        QTest::addColumn<int>("mode");
        QTest::newRow("next photo") << true << 1;
        QTest::newRow("viewing menu") << false << 2;
    }
    void rightClickMode()
    {
        QFETCH(bool, first_button);
        QFETCH(int, mode);
        messages->answer(first_button);
        QCOMPARE(ask_right_click_mode(), mode);
        QCOMPARE(
            messages->texts(),
            QStringList{QStringLiteral("Щелчок правой клавишей \"мыши\" -\nследующие фото/видео/страница или "
                                       "меню просмотра?\n\n(Выбранный режим будет записан,\nизменение режима "
                                       "- на странице \"Настройка\"\nи в меню просмотра)")});
        QCOMPARE(messages->captions(),
                 QStringList{QStringLiteral("Просмотр следующего\nфото/видео|Меню\nпросмотра")});
        QCOMPARE(ask_right_click_mode(), mode); // not asked again
        QCOMPARE(messages->texts().size(), 1);

        QTemporaryDir other;
        const QString path = other.filePath(QStringLiteral("Zelvo.klv"));
        QCOMPARE(write_archive_file(current_archive(), path), 1);
        set_right_click_mode(right_click_not_chosen);
        VIC2_BASE read;
        QCOMPARE(read_archive_file(read, path), 1);
        QCOMPARE(right_click_mode(), mode);
    }

    // ---- The window's look

    // The editors menu open over the viewer, drawn into a picture when a folder for it is given.
    void editorsMenuPicture()
    {
        const QString folder = qEnvironmentVariable("KELVARA_SCREENSHOTS");
        if (folder.isEmpty())
            QSKIP("no folder for pictures (KELVARA_SCREENSHOTS)");
        viewer()->resize(1006, 700);
        viewer()->view_file_set(photo_set(5), 1);
        viewer()->select_view_mode(viewer_mode_references);
        QCursor::setPos(viewer()->SpeedButton4->mapToGlobal(viewer()->SpeedButton4->rect().center()));
        QImage picture;
        windows->actions << [&](QDialog *menu) {
            // The window and the menu over it, each where the screen has it.
            const QRect window = viewer()->frameGeometry();
            const QRect over = menu->frameGeometry();
            const QRect both = window.united(over);
            picture = QImage(both.size(), QImage::Format_RGB32);
            picture.fill(Qt::darkGray);
            QPainter painter(&picture);
            painter.drawPixmap(viewer()->mapToGlobal(QPoint(0, 0)) - both.topLeft(), viewer()->grab());
            painter.drawPixmap(menu->mapToGlobal(QPoint(0, 0)) - both.topLeft(), menu->grab());
        };
        QTest::mouseClick(viewer()->SpeedButton4, Qt::LeftButton);
        QVERIFY(picture.save(QDir(folder).filePath(QStringLiteral("viewer_editors_menu.png"))));
    }

private:
    static WindowQueue::Action choose_id(int id) { return choose(id); }
};

QTEST_MAIN(TestPhotoVideoViewerCommands)
#include "tst_photovideoviewercommands.moc"
