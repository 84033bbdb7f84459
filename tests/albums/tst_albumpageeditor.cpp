#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolButton>

#include <memory>

#include "albums/albumsmodule.h"
#include "albums/editor/albumeditorform.h"
#include "albums/pagelayers/albumpageview.h"
#include "albums/viewer/albumviewerform.h"
#include "albumeditorprogram.h"
#include "albumsources.h"
#include "app/program.h"
#include "connect/commenteditor/editcommentform.h"
#include "fixturealbum.h"
#include "fixturemessages.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "listedit/rowpicker/selectfromlb.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listboxfill.h"
#include "model/listnumbers.h"
#include "model/secretview.h"
#include "services/editstringwindow.h"
#include "services/fonts.h"
#include "services/menulinechoice.h"
#include "services/modaldriver.h"
#include "shell/heartbeat.h"
#include "shell/maincommands.h"
#include "shell/mainwindow.h"
#include "shell/search/findwindow.h"
#include "services/screenarea.h"
#include "shell/shellmodule.h"
#include "shell/windows/albumwindows.h"
#include "storage/infofile.h"
#include "storage/userfolders.h"
#include "testpictures.h"
#include "texts/catalogue_texts.h"
#include "windowshots.h"

namespace {

// The editors menu's line of the further editors, and on it the album editor's.
constexpr int more_editors_line = 10;
constexpr int album_editor_line = 8;

// The pictures of the page as the view shows them, in the coordinates of the view's children.
QList<QRect> shown_pictures(const AlbumPageView *view)
{
    QList<QRect> shown;
    for (int layer = 1; layer <= int(view->picture_entries().size()); ++layer)
        if (const PictureLayerItem *item = view->picture_layer(layer))
            shown.append(view->mapFromScene(item->mapRectToScene(QRectF(QPointF(0, 0), item->layer_rect().size())))
                             .boundingRect()
                             .translated(view->viewport()->pos()));
    return shown;
}

QStringList label_texts(const AlbumPageView *view)
{
    QStringList texts;
    for (QLabel *label : view->text_labels())
        texts.append(label->objectName() + QLatin1Char('=') + label->text());
    return texts;
}

} // namespace

// The album editor's page editor and photo set as the program opens them (the editors menu,
// then the page editor's button), over a fixture Album with drawn photos: stepping through
// pages, what the buttons offer, adding, changing and deleting pictures and texts, the editor's
// clipboard, and narrowing the photos the pickers offer.
class TestAlbumPageEditor : public QObject
{
    Q_OBJECT

    AlbumEditorProgram setup;
    std::unique_ptr<fixture::MessageRecorder> messages;

    TFormAlbom3Editor *editor() const { return setup.editor(); }
    Program *program() const { return setup.program.get(); }
    fixture::FixtureAlbum *album() const { return setup.album.get(); }
    AlbumPageView *view() const { return editor()->IEV_album_page; }
    ALBUM_3 &first_album() const { return current_archive().albums[0]; }
    ALBUM_PAGE_3 &first_page() const { return current_archive().albums[0].pages[0]; }

    // One album of n pages; page 0 gets the given sources and texts.
    void make_album(int pages, const QList<ALBUM_PAGE_SRC_3> &sources = {}, const QList<QStringList> &texts = {})
    {
        VIC2_BASE &archive = current_archive();
        ALBUM_3 made;
        made.album_type = 1;
        made.title = QStringLiteral("Выпуск");
        made.ensure_page_count(pages);
        made.pages[0].sources = sources;
        archive.albums.append(made);
        for (const QStringList &lines : texts)
            archive.albums[0].add_text_block(0, lines);
        archive.rebuild_album_rows();
        // The rebuild trims empty pages at the end: they come back.
        archive.albums[0].ensure_page_count(pages);
    }

    // Opens the editor from the editors menu and clicks its page editor.
    void open_page_editor()
    {
        ModalDriver<TFormMenu1> first;
        ModalDriver<TFormMenu1> second;
        choose_menu_line(first, more_editors_line, [&] { choose_menu_line(second, album_editor_line); });
        program()->main->commands->editors_menu_command();
        QTRY_VERIFY(second.did_run());
        QVERIFY(editor() && editor()->isVisible());
        QTest::mouseClick(editor()->menu_buttons[2], Qt::LeftButton);
        QCOMPARE(editor()->current_tab, 2);
    }

    void click_label(int number, Qt::MouseButton button = Qt::LeftButton)
    {
        QLabel *label = view()->text_labels().value(number);
        QVERIFY(label);
        QTest::mouseClick(label, button, {}, QPoint(2, 2));
    }

    // The picker answers with every row it offers.
    static void choose_every_row(ModalDriver<TFormSelectFromLB> &picker)
    {
        picker.when_shown([](TFormSelectFromLB *w) {
            w->widget->set_all_marks(true);
            QTest::mouseClick(w->SB_Ok, Qt::LeftButton);
        });
    }

    // The comment editor answers with lines (cancelled when null).
    static void answer_comment_editor(ModalDriver<TFormEditComment> &driver, const QString *text,
                                      QString *shown = nullptr)
    {
        driver.when_shown([text, shown](TFormEditComment *w) {
            if (shown)
                *shown = w->Memo1->toPlainText();
            if (!text) {
                w->reject();
                return;
            }
            w->Memo1->setPlainText(*text);
            QTest::mouseClick(w->SB_Ok, Qt::LeftButton);
        });
    }

private slots:
    void initTestCase()
    {
        QVERIFY(setup.start(4, 3));
        // Photo 3 stands upright.
        QVERIFY(write_qt_jpeg(solid_picture(300, 600, QColor(40, 90, 160)), album()->photo_path(3)));
        // Two videos, without main photos.
        QCOMPARE(album()->add_file_row(video_list, QStringLiteral("video 0"), QStringLiteral("video/v0.avi")), 0);
        QCOMPARE(album()->add_file_row(video_list, QStringLiteral("video 1"), QStringLiteral("video/v1.avi")), 1);
    }

    void cleanupTestCase() { setup.stop(); }

    void init()
    {
        setup.start_test();
        for (const int list : {photo_list, video_list})
            for (VIC2_ELEMENT &row : current_archive().lists[list].rows) {
                row.secret = 0;
                row.shown = 1;
            }
        access_code_entered = 1;
        messages = std::make_unique<fixture::MessageRecorder>(fixture::Unanswered::no);
    }

    void cleanup()
    {
        if (editor() && editor()->isVisible())
            editor()->close();
        if (program()->shell->find && program()->shell->find->isVisible())
            program()->shell->find->close();
        // The objects' and events' lists are filled by the tests that need them.
        for (const int list : {9, 10, 11, 12})
            current_archive().lists[list].rows.clear();
        messages.reset();
    }

    void goingToTheLastPage_data()
    {
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("grown");
        QTest::addColumn<bool>("told");
        QTest::newRow("10 become 12") << 10 << 12 << false;
        QTest::newRow("98 become 100") << 98 << 100 << false;
        QTest::newRow("99 stay, the maximum told") << 99 << 99 << true;
    }

    // Stepping to one of the last two pages grows the album by two, up to 100 pages; the page
    // buttons follow the page; closing trims the empty pages at the end.
    void goingToTheLastPage()
    {
        QFETCH(int, pages);
        QFETCH(int, grown);
        QFETCH(bool, told);
        make_album(pages, {photo_source(album_first_slot, 0, 0, 0, 0)});
        open_page_editor();
        QCOMPARE(editor()->current_page, 0);
        QVERIFY(!editor()->SB_first->isEnabled());
        QVERIFY(!editor()->SB_prev->isEnabled());
        QVERIFY(editor()->SB_next->isEnabled());
        QTest::mouseClick(editor()->SB_last, Qt::LeftButton);
        QCOMPARE(first_album().page_count(), grown);
        QCOMPARE(editor()->current_page, pages - 1);
        QCOMPARE(messages->texts(), told ? QStringList{QStringLiteral("Максимальное число страниц в Альбоме\n\n100")}
                                         : QStringList());
        QCOMPARE(editor()->SB_next->isEnabled(), !told);
        QCOMPARE(editor()->SB_last->isEnabled(), !told);
        QVERIFY(editor()->SB_first->isEnabled());
        QTest::mouseClick(editor()->SB_first, Qt::LeftButton);
        QCOMPARE(editor()->current_page, 0);
        editor()->close();
        QCOMPARE(first_album().page_count(), 1);
    }

    // The change and delete buttons name what is selected; the order buttons need two pictures;
    // the turn buttons show while turning is chosen and turn by one degree.
    void buttonsFollowTheSelection()
    {
        make_album(2, {photo_source(100, 100, 400, 300, 0), photo_source(700, 200, 400, 300, 1)},
                   {{QStringLiteral("Первый день")}});
        open_page_editor();
        QCOMPARE(view()->current_layer(), 2);
        QCOMPARE(editor()->SB_change_pos->text(), t_zamenit_foto);
        QCOMPARE(editor()->SB_del->text(), t_udalit_foto);
        QVERIFY(editor()->SB_to_front->isEnabled());
        QVERIFY(editor()->SB_to_back->isEnabled());
        QVERIFY(!editor()->SB_minus->isVisible());
        click_label(0);
        QCOMPARE(view()->selected_text(), 1);
        QCOMPARE(editor()->SB_change_pos->text(), QStringLiteral("Изменить текст"));
        QCOMPARE(editor()->SB_del->text(), QStringLiteral("Удалить текст"));

        // Turning: the current picture again, then the rotate mode.
        editor()->LabelPageTitleClick();
        QVERIFY(!editor()->SB_change_pos->isEnabled());
        view()->set_page_layer_interaction(layers_move_and_resize, 1);
        view()->apply_page_layer_event(PageLayerEvent::selected);
        QCOMPARE(editor()->current_picture, 1);
        QTest::mouseClick(editor()->SB_rotate, Qt::LeftButton);
        QVERIFY(editor()->SB_minus->isVisible());
        QVERIFY(editor()->SB_Plus->isVisible());
        QTest::mouseClick(editor()->SB_minus, Qt::LeftButton);
        QTest::mouseClick(editor()->SB_minus, Qt::LeftButton);
        QCOMPARE(first_page().sources[0].layer_value, 2);
        QTest::mouseClick(editor()->SB_Plus, Qt::LeftButton);
        QCOMPARE(first_page().sources[0].layer_value, 1);
        QTest::mouseClick(editor()->SB_pic_size, Qt::LeftButton);
        QVERIFY(!editor()->SB_minus->isVisible());

        // Raising the lower picture makes it the upper one.
        QTest::mouseClick(editor()->SB_to_front, Qt::LeftButton);
        QCOMPARE(first_page().sources[1].row, 0);
        QCOMPARE(first_page().sources[1].layer_value, 1);

        // With one picture the order buttons stay off.
        editor()->PUM_CUTClick();
        QCOMPARE(first_page().sources.size(), 1);
        view()->set_page_layer_interaction(layers_move_and_resize, 1);
        view()->apply_page_layer_event(PageLayerEvent::selected);
        QVERIFY(editor()->SB_change_pos->isEnabled());
        QVERIFY(!editor()->SB_to_front->isEnabled());
        QVERIFY(!editor()->SB_to_back->isEnabled());
    }

    void deleting_data()
    {
        QTest::addColumn<bool>("ask");
        QTest::addColumn<bool>("text");
        QTest::addColumn<QStringList>("asked");
        QTest::newRow("text, asked") << true << true << QStringList{QStringLiteral("Удалить текст ?\nодин\nдва")};
        QTest::newRow("photo, asked") << true << false << QStringList{QStringLiteral("Удалить фото ?\n[photo 1]")};
        QTest::newRow("text, box cleared") << false << true << QStringList();
        QTest::newRow("photo, box cleared") << false << false << QStringList();
    }

    // Deleting asks only with the box ticked; the labels after a deleted text take its number.
    void deleting()
    {
        QFETCH(bool, ask);
        QFETCH(bool, text);
        QFETCH(QStringList, asked);
        make_album(2, {photo_source(100, 100, 400, 300, 0), photo_source(700, 200, 400, 300, 1)},
                   {{QStringLiteral("один"), QStringLiteral("два")}, {QStringLiteral("второй")},
                    {QStringLiteral("третий")}});
        open_page_editor();
        editor()->CheckBoxDel->setChecked(ask);
        if (text)
            click_label(0);
        messages->answer(true);
        QTest::mouseClick(editor()->SB_del, Qt::LeftButton);
        QCOMPARE(messages->texts(), asked);
        if (text) {
            QCOMPARE(label_texts(view()), (QStringList{QStringLiteral("X0=второй"), QStringLiteral("X1=третий")}));
            QCOMPARE(first_page().text_blocks.size(), 2);
            QCOMPARE(first_page().text_blocks[0].lines, QList<QString>{QStringLiteral("второй")});
            QCOMPARE(first_page().sources.size(), 2);
        } else {
            QCOMPARE(first_page().sources.size(), 1);
            QCOMPARE(first_page().sources[0].row, 0);
            QCOMPARE(first_page().text_blocks.size(), 3);
        }
        QVERIFY(!editor()->SB_del->isEnabled());
    }

    // The editor's clipboard: a selected text wins over the current picture; a pasted text is a
    // second block with the same lines at the same place; a pasted picture the same row at the
    // same place, size and turn; cutting never asks.
    void clipboard()
    {
        make_album(2, {photo_source(120, 140, 400, 300, 1)}, {{QStringLiteral("Подпись"), QString()}});
        first_page().sources[0].layer_value = 7;
        first_page().text_blocks[0].left = 300;
        first_page().text_blocks[0].top = 420;
        open_page_editor();
        QCOMPARE(view()->current_layer(), 1);
        click_label(0);
        view()->set_page_layer_interaction(layers_move_and_resize, 1);
        QTest::mouseClick(editor()->SB_copy, Qt::LeftButton);
        QCOMPARE(editor()->clipboard_kind, 2);
        QVERIFY(editor()->SB_paste->isEnabled());
        QTest::mouseClick(editor()->SB_paste, Qt::LeftButton);
        QCOMPARE(first_page().text_blocks.size(), 2);
        QCOMPARE(first_page().text_blocks[1].lines, first_page().text_blocks[0].lines);
        QCOMPARE(first_page().text_blocks[1].left, 300);
        QCOMPARE(first_page().text_blocks[1].top, 420);
        QCOMPARE(view()->text_labels()[1]->pos(), view()->text_labels()[0]->pos());

        editor()->LabelPageTitleClick();
        view()->set_page_layer_interaction(layers_move_and_resize, 1);
        view()->apply_page_layer_event(PageLayerEvent::selected);
        editor()->CheckBoxDel->setChecked(true);
        QTest::mouseClick(editor()->SB_cut, Qt::LeftButton);
        QVERIFY(messages->texts().isEmpty());
        QVERIFY(first_page().sources.isEmpty());
        QTest::mouseClick(editor()->SB_paste, Qt::LeftButton);
        QCOMPARE(first_page().sources.size(), 1);
        const ALBUM_PAGE_SRC_3 &pasted = first_page().sources[0];
        QCOMPARE(pasted.row, 1);
        QCOMPARE(QRect(pasted.left, pasted.top, pasted.width, pasted.height), QRect(120, 140, 400, 300));
        QCOMPARE(pasted.layer_value, 7);
    }

    // A picked photo gets a source of zeros; the record takes the layer's place at the next
    // rebuild. Replacing it with an upright photo keeps its width and takes the new aspect.
    void addingAndReplacingPhotos()
    {
        make_album(2);
        editor() || program()->albums->ensure_album_editor_form();
        open_page_editor();
        QCOMPARE(editor()->photo_set.count(), 4);
        int offered = 0;
        QString title;
        {
            ModalDriver<TFormSelectFromLB> picker;
            picker.when_shown([&](TFormSelectFromLB *w) {
                offered = w->widget->count();
                title = w->windowTitle();
                w->widget->select_entry(2);
                QTest::mouseClick(w->SB_Ok, Qt::LeftButton);
            });
            QTest::mouseClick(editor()->SB_add_photo, Qt::LeftButton);
            QVERIFY(picker.did_run());
        }
        QCOMPARE(offered, 4);
        QCOMPARE(first_page().sources.size(), 1);
        const ALBUM_PAGE_SRC_3 zero = photo_source(0, 0, 0, 0, 2);
        QCOMPARE(first_page().sources[0], zero);
        const QRectF placed = view()->picture_layer(1)->layer_rect();
        QVERIFY(placed.width() > 0);
        view()->rebuild_page_from_view();
        QCOMPARE(first_page().sources[0].left, int(std::lround(placed.x())));
        QCOMPARE(first_page().sources[0].width, int(std::lround(placed.width())));

        view()->set_page_layer_interaction(layers_move_and_resize, 1);
        view()->apply_page_layer_event(PageLayerEvent::selected);
        const int width = first_page().sources[0].width;
        {
            ModalDriver<TFormSelectFromLB> picker;
            picker.when_shown([&](TFormSelectFromLB *w) {
                title = w->windowTitle();
                w->widget->select_entry(3);
                QTest::mouseClick(w->SB_Ok, Qt::LeftButton);
            });
            QTest::mouseClick(editor()->SB_change_pos, Qt::LeftButton);
            QVERIFY(picker.did_run());
        }
        const ALBUM_PAGE_SRC_3 &replaced = first_page().sources[0];
        QCOMPARE(replaced.row, 3);
        QCOMPARE(replaced.width, width);
        QCOMPARE(replaced.height, width * 2);
        QCOMPARE(replaced.layer_value, 0);
    }

    // Texts come from the comment editor: an empty one adds nothing, a change to nothing deletes
    // the block (asking first).
    void texts()
    {
        make_album(2);
        open_page_editor();
        const QString nothing = QStringLiteral("  \n");
        {
            ModalDriver<TFormEditComment> driver;
            answer_comment_editor(driver, &nothing);
            QTest::mouseClick(editor()->SB_add_text, Qt::LeftButton);
            QVERIFY(driver.did_run());
        }
        QVERIFY(first_page().text_blocks.isEmpty());
        QVERIFY(view()->text_labels().isEmpty());
        const QString text = QStringLiteral("Выпускной\nвечер");
        {
            ModalDriver<TFormEditComment> driver;
            answer_comment_editor(driver, &text);
            QTest::mouseClick(editor()->SB_add_text, Qt::LeftButton);
        }
        QCOMPARE(first_page().text_blocks.size(), 1);
        QCOMPARE(first_page().text_blocks[0].lines, (QList<QString>{QStringLiteral("Выпускной"), QStringLiteral("вечер")}));
        QCOMPARE(view()->text_labels()[0]->objectName(), QStringLiteral("X0"));

        // A double click opens it for changing.
        const QString changed = QStringLiteral("Выпуск");
        QString shown;
        {
            ModalDriver<TFormEditComment> driver;
            answer_comment_editor(driver, &changed, &shown);
            QTest::mouseDClick(view()->text_labels()[0], Qt::LeftButton, {}, QPoint(2, 2));
            QVERIFY(driver.did_run());
        }
        QCOMPARE(shown, text);
        QCOMPARE(first_page().text_blocks[0].lines, QList<QString>{changed});
        QCOMPARE(view()->text_labels()[0]->text(), changed);

        click_label(0);
        messages->answer(true);
        {
            ModalDriver<TFormEditComment> driver;
            answer_comment_editor(driver, &nothing);
            QTest::mouseClick(editor()->SB_change_pos, Qt::LeftButton);
        }
        QCOMPARE(messages->texts(), QStringList{QStringLiteral("Удалить текст ?\nВыпуск")});
        QVERIFY(first_page().text_blocks.isEmpty());
        QVERIFY(view()->text_labels().isEmpty());
    }

    void caption_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("dated");
        QTest::addColumn<QString>("first_line");
        QTest::newRow("photo") << photo_list << 1 << false << QStringLiteral("photo 1");
        QTest::newRow("photo with a date") << photo_list << 2 << true << QStringLiteral("photo 2");
        QTest::newRow("video") << video_list << 1 << false << QStringLiteral("video 1");
    }

    // A caption is built as the viewer builds it (a video's list name before its title, the date
    // line) and opens for editing at once.
    void caption()
    {
        QFETCH(int, list);
        QFETCH(int, row);
        QFETCH(bool, dated);
        QFETCH(QString, first_line);
        VIC2_ELEMENT &shown_row = current_archive().lists[list].rows[row];
        const VIC2_DATE undated = shown_row.first_date;
        if (dated) {
            shown_row.first_date.from.day = 1;
            shown_row.first_date.from.month = 9;
            shown_row.first_date.from.year = 2003;
        }
        // Rows of other lists than the photos' are named with their list.
        QStringList lines{list == photo_list ? first_line
                                             : QLatin1Char('[') + list_name(list) + QStringLiteral("] ") + first_line};
        const QString date = row_date_text(list, row, false);
        QCOMPARE(date.isEmpty(), !dated);
        if (dated)
            lines.append(date);
        ALBUM_PAGE_SRC_3 source = photo_source(200, 200, 400, 300, row);
        source.list = list;
        make_album(2, {source});
        open_page_editor();
        QString shown;
        const QString kept = lines.join(QLatin1Char('\n'));
        {
            ModalDriver<TFormEditComment> driver;
            answer_comment_editor(driver, &kept, &shown);
            QTest::mouseClick(editor()->SB_add_under, Qt::LeftButton);
            QVERIFY(driver.did_run());
        }
        shown_row.first_date = undated;
        QCOMPARE(shown, kept);
        QCOMPARE(first_page().text_blocks.size(), 1);
        QCOMPARE(first_page().text_blocks[0].lines, QList<QString>(lines.begin(), lines.end()));
        QVERIFY(first_page().text_blocks[0].top > 0);
        // It stands under the middle of its picture (the background is wider than the page's
        // 1024 units), up to the small screen's shift and the measuring allowance; a video's
        // below the viewer's play button.
        const QRect picture = view()->mapFromScene(view()->picture_layer(1)->layer_rect()).boundingRect();
        const QRect label = view()->text_labels()[0]->geometry();
        QVERIFY2(std::abs(label.center().x() - picture.center().x()) <= picture.width() / 5,
                 qPrintable(QStringLiteral("%1 %2").arg(label.center().x()).arg(picture.center().x())));
        QVERIFY(label.top() > picture.bottom());
        QVERIFY(label.top() < picture.bottom() + 12 + (list == video_list ? 35 : 0));
    }

    // The page title through the one-line input.
    void pageTitle()
    {
        make_album(2);
        open_page_editor();
        QStringList asked;
        ModalDriver<TFormEditString> input;
        input.when_shown([&](TFormEditString *w) {
            asked = {w->LabelTitle->text(), w->SB_Ok->text(), w->SB_Cancel->text()};
            w->EditStringText->setText(QStringLiteral("Осень"));
            QTest::mouseClick(w->SB_Ok, Qt::LeftButton);
        });
        QTest::mouseClick(editor()->SB_title, Qt::LeftButton);
        QCOMPARE(asked, (QStringList{t_zagolovok_stranicy, t_novyj_zagolovok_stranicy, t_otmena}));
        QCOMPARE(first_page().name, QStringLiteral("Осень"));
        QVERIFY(editor()->LabelPageTitle->isVisible());
        QVERIFY(editor()->LabelPageTitle->text().endsWith(QStringLiteral("Осень")));
    }

    void pageTitleAfterARestart_data()
    {
        QTest::addColumn<int>("pictures"); // the layout of the pictures, below
        QTest::addColumn<int>("place"); // the page's title place: 0 top, 1 bottom
        QTest::addColumn<bool>("at_corner"); // the title can stay at its corner of the page
        QTest::newRow("a default picture at the top-left corner") << 0 << 0 << false;
        QTest::newRow("pictures across the top") << 1 << 0 << false;
        QTest::newRow("at the bottom, pictures across the bottom") << 2 << 1 << false;
        QTest::newRow("a picture away from the corner") << 3 << 0 << true;
        QTest::newRow("at the bottom, a picture away from the corner") << 3 << 1 << true;
    }

    // The title set in the editor looks as the page is drawn after the Album is read again (the
    // information file written and read), lies on no picture, and stays at its corner of the page
    // where no picture is in the way; the viewer draws it alike.
    void pageTitleAfterARestart()
    {
        QFETCH(int, pictures);
        QFETCH(int, place);
        QFETCH(bool, at_corner);
        // The fixture's photos are 4:3; the background 1600 x 1200.
        const QList<QList<ALBUM_PAGE_SRC_3>> layouts{
            {photo_source(0, 0, 0, 0, 0)},
            {photo_source(10, 10, 760, 570, 0), photo_source(790, 10, 790, 592, 1)},
            {photo_source(10, 620, 760, 570, 0), photo_source(790, 598, 790, 592, 1)},
            {photo_source(700, 420, 500, 375, 2)},
        };
        make_album(2, layouts[pictures]);
        first_page().caption_place = place;
        open_page_editor();
        ModalDriver<TFormEditString> input;
        input.when_shown([](TFormEditString *w) {
            w->EditStringText->setText(QStringLiteral("Выпускной вечер 2008"));
            QTest::mouseClick(w->SB_Ok, Qt::LeftButton);
        });
        QTest::mouseClick(editor()->SB_title, Qt::LeftButton);
        QLabel *title = editor()->LabelPageTitle;
        QVERIFY(title->isVisible());
        const QString shown_text = title->text();
        const QRect shown_at = title->geometry();
        const QImage shown_page = view()->grab().toImage();
        for (const QRect &picture : shown_pictures(view()))
            QVERIFY2(!shown_at.intersects(picture),
                     qPrintable(QStringLiteral("title %1,%2 %3x%4 on picture %5,%6 %7x%8")
                                    .arg(shown_at.x()).arg(shown_at.y()).arg(shown_at.width()).arg(shown_at.height())
                                    .arg(picture.x()).arg(picture.y()).arg(picture.width()).arg(picture.height())));
        // Inside the page's frame, off its edges.
        const QRect area = view()->title_area();
        const QRect page_shown = view()->mapFromScene(view()->sceneRect()).boundingRect();
        QVERIFY(area.contains(shown_at));
        QVERIFY(area.top() > page_shown.top() && area.left() > page_shown.left());
        QCOMPARE(shown_at.left() == area.left()
                     && (place ? shown_at.bottom() == area.bottom() : shown_at.top() == area.top()),
                 at_corner);

        // The restart: the information file written and read, the page drawn from what was read.
        editor()->close();
        QTemporaryDir other;
        const QString path = QDir(other.path()).filePath(QStringLiteral("Zelvo.klv"));
        QCOMPARE(write_archive_file(current_archive(), path), 1);
        VIC2_BASE read;
        QCOMPARE(read_archive_file(read, path), 1);
        current_archive().albums = read.albums;
        QCOMPARE(first_page().name, QStringLiteral("Выпускной вечер 2008"));
        open_page_editor();
        QCOMPARE(title->text(), shown_text);
        QCOMPARE(title->geometry(), shown_at);
        QVERIFY(view()->grab().toImage() == shown_page);

        // The viewer: the same text, on no picture.
        album_windows().show_album(0, 0, 0, QString());
        TFormHistory3 *viewer = program()->albums->viewer();
        QVERIFY(viewer->is_open());
        QVERIFY(viewer->LabelTitle->isVisible());
        QCOMPARE(viewer->LabelTitle->text(), shown_text);
        for (const QRect &picture : shown_pictures(viewer->IEV_album))
            QVERIFY(!viewer->LabelTitle->geometry().intersects(picture));
        viewer->close_album_viewer();
    }

    // Keys on the page view: Delete deletes the selection, Enter opens the album viewer on the
    // page, as its page button does, Esc asks before closing the editor. The viewer's menu areas
    // show where its bars will cover the page, at the page's scale.
    void keys()
    {
        make_album(2, {photo_source(100, 100, 400, 300, 0), photo_source(700, 200, 400, 300, 1)});
        open_page_editor();
        QVERIFY(editor()->PanelBottMenuAlbum->isVisible());
        QVERIFY(editor()->PanelTopMenuAlbum->isVisible());
        const double scale = view()->viewport()->width() / 1024.0;
        QCOMPARE(editor()->PanelBottMenuAlbum->height(), int(program()->albums->viewer()->bottom_bar_height * scale));
        QCOMPARE(editor()->PanelTopMenuAlbum->width(), int(program()->albums->viewer()->top_bar_width * scale));
        QTest::mouseClick(editor()->SB_view_page, Qt::LeftButton);
        QVERIFY(album_windows().album_viewer_shown());
        QCOMPARE(program()->albums->viewer()->current_page, editor()->current_page);
        program()->albums->viewer()->close_album_viewer();
        QVERIFY(messages->texts().isEmpty());
        editor()->CheckBoxDel->setChecked(false);
        QTest::keyClick(view(), Qt::Key_Delete);
        QCOMPARE(first_page().sources.size(), 1);
        QTest::keyClick(view(), Qt::Key_Delete); // nothing is current any more
        QCOMPARE(first_page().sources.size(), 1);
        QTest::keyClick(view(), Qt::Key_Return);
        QVERIFY(album_windows().album_viewer_shown());
        program()->albums->viewer()->close_album_viewer();
        QVERIFY(messages->texts().isEmpty());
        messages->answer(false);
        QTest::keyClick(view(), Qt::Key_Escape);
        QCOMPARE(messages->texts().last(), t_vyhodim_iz_rezhima_redaktirovaniya);
        QVERIFY(editor()->isVisible());
        messages->answer(true);
        QTest::keyClick(view(), Qt::Key_Escape);
        QVERIFY(!editor()->isVisible());
    }

    // The set is shown in the picker on its own, nothing is added from it.
    void theSetShown()
    {
        make_album(2);
        open_page_editor();
        int offered = -1;
        ModalDriver<TFormSelectFromLB> picker;
        picker.when_shown([&](TFormSelectFromLB *w) {
            offered = w->widget->count();
            w->widget->select_entry(0);
            QTest::mouseClick(w->SB_Ok, Qt::LeftButton);
        });
        QTest::mouseClick(editor()->menu_buttons[3], Qt::LeftButton);
        QTest::mouseClick(editor()->SpeedButton3, Qt::LeftButton);
        QVERIFY(picker.did_run());
        QCOMPARE(offered, editor()->photo_set.count());
        QVERIFY(first_page().sources.isEmpty());
        QCOMPARE(editor()->Label20->text(), QString::number(editor()->photo_set.count()));
    }

    // A text dragged past the left or top edge stays on the page, and comes back there.
    void draggedTextStaysOnThePage()
    {
        make_album(2, {}, {{QStringLiteral("Край")}});
        first_page().text_blocks[0].left = 40;
        first_page().text_blocks[0].top = 40;
        open_page_editor();
        QLabel *label = view()->text_labels()[0];
        QTest::mousePress(label, Qt::LeftButton, {}, QPoint(5, 5));
        QMouseEvent move(QEvent::MouseMove, QPointF(-200, -200), label->mapToGlobal(QPointF(-200, -200)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(label, &move);
        QTest::mouseRelease(label, Qt::LeftButton, {}, label->mapFrom(label, QPoint(0, 0)));
        // On a small screen the labels stand a little left of their page place: never below 0.
        QVERIFY(first_page().text_blocks[0].left >= 0);
        QCOMPARE(first_page().text_blocks[0].top, 0);
        const int stored_left = first_page().text_blocks[0].left;
        const QPoint left_at = view()->text_labels()[0]->pos();
        QTest::mouseClick(editor()->SB_repaint_current_edit, Qt::LeftButton);
        QCOMPARE(view()->text_labels()[0]->pos(), left_at);
        QCOMPARE(first_page().text_blocks[0].left, stored_left);
    }

    // The photo set: locked secret photos are left out until the code is entered and the
    // archive changed; the photos of picked persons, each once; rows without photos.
    void photoSet()
    {
        VIC2_BASE &archive = current_archive();
        make_album(2);
        archive.lists[1].rows[1].secret = 1;
        access_code_entered = 0;
        QVERIFY(program()->albums->ensure_album_editor_form());
        editor()->rebuild_photo_set(0);
        QCOMPARE(editor()->photo_set.count(), 3);
        QCOMPARE(editor()->photo_set.find(1, 1), -1);
        // Opened and closed, the editor remembers the archive as it is now; closing changes nothing.
        album_windows().open_album_editor_for_row(album_list, 0, t_redaktor_albomov_2);
        editor()->close();
        QCOMPARE(editor()->photo_set.find(1, 1), -1);
        access_code_entered = 1;
        archive.change_count += 1;
        album_windows().open_album_editor_for_row(album_list, 0, t_redaktor_albomov_2);
        QCOMPARE(editor()->photo_set.count(), 4);
        editor()->close();

        // Persons 0 and 1 show photos 0, 2 and 2, 3; person 2 none.
        archive.add_reference(7, 0, 1, 0);
        archive.add_reference(7, 0, 1, 2);
        archive.add_reference(7, 1, 1, 2);
        archive.add_reference(7, 1, 1, 3);
        album_windows().open_album_editor_for_row(album_list, 0, t_redaktor_albomov_2);
        QTest::mouseClick(editor()->menu_buttons[3], Qt::LeftButton);
        QCOMPARE(editor()->LB_list_obj->item(0)->text(), list_name(7));
        QCOMPARE(editor()->SB_limit_src_2->text(), QStringLiteral("Фото для выбранных строк списка\n") + list_name(7));
        QVERIFY(editor()->SB_limit_src_2->isEnabled());
        {
            ModalDriver<TFormSelectFromLB> picker;
            choose_every_row(picker);
            QTest::mouseClick(editor()->SB_limit_src_2, Qt::LeftButton);
            QVERIFY(picker.did_run());
        }
        const LIST_BOX &set = editor()->photo_set;
        QCOMPARE(set.count(), 3);
        QCOMPARE(set.row_indexes, (std::vector<int>{0, 2, 3}));
        QCOMPARE(editor()->Label20->text(), QStringLiteral("3"));

        // Kind 2's restriction names the picked rows.
        {
            ModalDriver<TFormSelectFromLB> picker;
            choose_every_row(picker);
            editor()->rebuild_photo_set(2);
        }
        QCOMPARE(editor()->Label23->text(),
                 QStringLiteral("       ") + row_title(7, 0) + QStringLiteral("\n [и]   ") + row_title(7, 1));
    }

    // Rows without photos leave the set empty and say so; with no list offered the button is off.
    void noPhotos()
    {
        VIC2_BASE &archive = current_archive();
        make_album(2);
        for (int row = 0; row < 3; ++row)
            archive.lists[7].rows[row].references.clear_all();
        album_windows().open_album_editor_for_row(album_list, 0, t_redaktor_albomov_2);
        QTest::mouseClick(editor()->menu_buttons[3], Qt::LeftButton);
        QVERIFY(!editor()->SB_limit_src_2->isEnabled());
        QCOMPARE(editor()->SB_limit_src_2->text(), QStringLiteral("Списки с фото отсутствуют"));
        QVERIFY(!editor()->LB_list_obj->isEnabled());
    }

    // Growing the window draws the page again at the view's new size: the texts at their page
    // places at the new scale, the title at the page's corner inside its margin, the selection
    // gone, the page as it was.
    void resizingDrawsThePageAgain()
    {
        make_album(2, {photo_source(200, 200, 400, 300, 1)}, {{QStringLiteral("Выпуск")}});
        first_page().text_blocks[0].left = 300;
        first_page().text_blocks[0].top = 420;
        first_page().name = QStringLiteral("Осень");
        open_page_editor();
        const ALBUM_PAGE_3 before = first_page();
        const QSize was = view()->size();
        QCOMPARE(view()->shown_size(), view()->viewport()->size());
        click_label(0);
        QCOMPARE(view()->selected_text(), 1);
        editor()->resize(editor()->width() + 240, editor()->height() + 180);
        QTRY_VERIFY(view()->width() > was.width());
        QCOMPARE(view()->shown_size(), view()->viewport()->size());
        QVERIFY(std::abs(view()->width() * 3 - view()->height() * 4) <= 4);
        QCOMPARE(view()->selected_text(), 0);
        QCOMPARE(view()->text_labels().size(), 1);
        QCOMPARE(view()->text_labels()[0]->y(), int(420 * view()->viewport()->width() / 1024.0));
        QCOMPARE(editor()->LabelPageTitle->geometry(),
                 QRect(view()->title_area().topLeft(), editor()->LabelPageTitle->sizeHint()));
        QCOMPARE(first_page(), before);
    }

    void pageEditorLayout_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QString>("face");
        QTest::newRow("narrow column") << QSize(1000, 700) << program_narrow_font_family;
        QTest::newRow("wide column") << QSize(1500, 700) << program_font_family;
    }

    // The top row's five buttons are 120 wide at the screen factor; the page view, 4/3 as wide
    // as it is high, stands left of the button column, whose buttons take the narrow face while
    // it is 200 pixels wide or less.
    void pageEditorLayout()
    {
        QFETCH(QSize, window);
        QFETCH(QString, face);
        make_album(2);
        open_page_editor();
        editor()->resize(window);
        QTRY_COMPARE(editor()->size(), window);
        for (QToolButton *button : {editor()->SB_add_photo, editor()->SB_add_video, editor()->SB_add_text,
                                    editor()->SB_add_under, editor()->SB_title}) {
            QCOMPARE(button->width(), int(120 * screen_rate()));
            QVERIFY(button->isVisible());
        }
        QVERIFY(std::abs(view()->width() * 3 - view()->height() * 4) <= 4);
        const QRect page_at(view()->mapTo(editor(), QPoint(0, 0)), view()->size());
        const QRect column(editor()->Panel7->mapTo(editor(), QPoint(0, 0)), editor()->Panel7->size());
        QVERIFY(page_at.right() < column.left());
        QVERIFY(column.right() <= editor()->width());
        QCOMPARE(column.width() <= 200, face == program_narrow_font_family);
        QCOMPARE(editor()->SB_del->font().family(), face);
        QCOMPARE(view()->shown_size(), view()->viewport()->size());
    }

    void pageTitlePlace_data()
    {
        QTest::addColumn<int>("place");
        QTest::newRow("at the top") << 0;
        QTest::newRow("at the bottom") << 1;
    }

    // The page title stands at the page's top-left corner inside its margin, or at its bottom-left
    // corner when the page puts it there (no picture lies there), as wide as its text, and stays
    // there when the page is written back.
    void pageTitlePlace()
    {
        QFETCH(int, place);
        make_album(2, {photo_source(100, 100, 400, 300, 0)});
        first_page().name = QStringLiteral("Осень");
        first_page().caption_place = place;
        open_page_editor();
        QLabel *title = editor()->LabelPageTitle;
        QVERIFY(title->isVisible());
        QCOMPARE(title->text(), QStringLiteral("  Осень"));
        QCOMPARE(title->size(), title->sizeHint());
        const QRect area = view()->title_area();
        QCOMPARE(title->x(), area.left());
        QCOMPARE(title->y(), place ? area.bottom() + 1 - title->height() : area.top());
        view()->set_page_layer_interaction(layers_move_and_resize, 1);
        view()->apply_page_layer_event(PageLayerEvent::moved);
        QCOMPARE(first_page().caption_place, place);
        QCOMPARE(first_page().name, QStringLiteral("Осень"));
    }

    // A video comes from the videos not locked, with the picker's own title, and is added as a
    // photo is: a source of zeros.
    void addingAVideo()
    {
        make_album(2);
        open_page_editor();
        current_archive().lists[video_list].rows[0].secret = 1;
        access_code_entered = 0;
        QString title;
        int offered = 0;
        {
            ModalDriver<TFormSelectFromLB> picker;
            picker.when_shown([&](TFormSelectFromLB *w) {
                title = w->windowTitle();
                offered = w->widget->count();
                w->widget->select_entry(0);
                QTest::mouseClick(w->SB_Ok, Qt::LeftButton);
            });
            QTest::mouseClick(editor()->SB_add_video, Qt::LeftButton);
            QVERIFY(picker.did_run());
        }
        QCOMPARE(title, QStringLiteral("Добавить видео на страницу Альбома"));
        QCOMPARE(offered, 1);
        QCOMPARE(first_page().sources.size(), 1);
        ALBUM_PAGE_SRC_3 video = photo_source(0, 0, 0, 0, 1);
        video.list = video_list;
        QCOMPARE(first_page().sources[0], video);
        QCOMPARE(int(view()->picture_entries().size()), 1);

        // Cancelled, nothing is added.
        {
            ModalDriver<TFormSelectFromLB> picker;
            picker.when_shown([](TFormSelectFromLB *w) { w->reject(); });
            QTest::mouseClick(editor()->SB_add_video, Qt::LeftButton);
            QVERIFY(picker.did_run());
        }
        QCOMPARE(first_page().sources.size(), 1);
    }

    void photosOfObjectsAndEvents_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("list");
        QTest::addColumn<bool>("chosen");
        QTest::newRow("objects") << 3 << 9 << true;
        QTest::newRow("events") << 4 << 11 << true;
        QTest::newRow("objects, cancelled") << 3 << 9 << false;
    }

    // The kept kinds: the photos of rows picked from a list and its partner (9 with 10, 11 with
    // 12), each once; the restriction names the rows. A cancelled pick keeps the set and its kind.
    void photosOfObjectsAndEvents()
    {
        QFETCH(int, kind);
        QFETCH(int, list);
        QFETCH(bool, chosen);
        VIC2_BASE &archive = current_archive();
        make_album(2);
        archive.add_row(list, QStringLiteral("Школа"), list, 1);
        archive.add_row(list + 1, QStringLiteral("Лес"), list + 1, 1);
        archive.add_row(list + 1, QStringLiteral("Без фото"), list + 1, 1);
        archive.add_reference(list, 0, photo_list, 0);
        archive.add_reference(list, 0, photo_list, 1);
        archive.add_reference(list + 1, 0, photo_list, 1);
        archive.add_reference(list + 1, 0, photo_list, 3);
        open_page_editor();
        QTest::mouseClick(editor()->menu_buttons[3], Qt::LeftButton);
        QToolButton *button = editor()->hidden_limit_buttons[size_t(kind - 3)];
        QVERIFY(button->isEnabled());
        QVERIFY(!button->isVisible());
        QString title;
        int offered = 0;
        {
            ModalDriver<TFormSelectFromLB> picker;
            picker.when_shown([&](TFormSelectFromLB *w) {
                title = w->windowTitle();
                offered = w->widget->count();
                if (!chosen) {
                    w->reject();
                    return;
                }
                w->widget->set_all_marks(true);
                QTest::mouseClick(w->SB_Ok, Qt::LeftButton);
            });
            button->click();
            QVERIFY(picker.did_run());
        }
        QCOMPARE(title, QStringLiteral("Выбор строки в списке [") + list_name(list) + QLatin1Char(']'));
        QCOMPARE(offered, 2); // the row without photos is not offered
        if (!chosen) {
            QCOMPARE(editor()->photo_set_kind, 0);
            QCOMPARE(editor()->photo_set.count(), 4);
            QVERIFY(editor()->SB_limit_src_0->isChecked());
            return;
        }
        QCOMPARE(editor()->photo_set_kind, kind);
        QVERIFY(button->isChecked());
        QCOMPARE(editor()->photo_set.row_indexes, (std::vector<int>{0, 1, 3}));
        QCOMPARE(editor()->Label20->text(), QStringLiteral("3"));
        QCOMPARE(editor()->Label22->text(), t_v_spiske_tolko_foto_video_na_kotoryh_odnovremenno);
        QCOMPARE(editor()->Label23->text(), QStringLiteral("       Школа\n [и]   Лес"));
    }

    // The search's rows become the set: the hidden search button opens the search window, whose
    // chosen rows come back through its call-back. Kind 1 is every video not locked.
    void foundRowsAndVideos()
    {
        make_album(2);
        open_page_editor();
        QTest::mouseClick(editor()->menu_buttons[3], Qt::LeftButton);
        QCOMPARE(editor()->photo_set.count(), 4);
        QToolButton *search = editor()->hidden_limit_buttons[2];
        QVERIFY(search->isEnabled());
        search->click();
        TFormFind_3 *find = program()->shell->find.get();
        QVERIFY(find && find->isVisible());
        find->search.text = QStringLiteral("video");
        find->start_search(1);
        QCOMPARE(find->result_view->count(), 2);
        find->update_select_button();
        QTest::mouseClick(find->SB_Select, Qt::LeftButton);
        QVERIFY(!find->isVisible());
        QCOMPARE(editor()->photo_set_kind, 5);
        QVERIFY(search->isChecked());
        QCOMPARE(editor()->photo_set.count(), 2);
        QCOMPARE(editor()->photo_set.list_at(0), video_list);
        QCOMPARE(editor()->photo_set.list_at(1), video_list);
        QCOMPARE(editor()->Label20->text(), QStringLiteral("2"));

        current_archive().lists[video_list].rows[0].secret = 1;
        access_code_entered = 0;
        editor()->rebuild_photo_set(1);
        QCOMPARE(editor()->photo_set.count(), 1);
        QCOMPARE(editor()->photo_set.list_at(0), video_list);
        QCOMPARE(editor()->photo_set.item_at(0), 1);
        QCOMPARE(editor()->Label22->text(), QStringLiteral(" "));
        QCOMPARE(editor()->Label20->text(), QStringLiteral("1"));
    }

    // A right press on a text selects it and opens the copy menu with cut and copy for it, and
    // paste once something was copied; no drag is left running.
    void rightClickOnAText()
    {
        make_album(2, {photo_source(100, 100, 400, 300, 0)}, {{QStringLiteral("Подпись")}});
        open_page_editor();
        editor()->clipboard_kind = 0; // the clipboard is kept from opening to opening
        QLabel *label = view()->text_labels()[0];
        const QPoint at = label->pos();
        QTest::mousePress(label, Qt::RightButton, {}, QPoint(2, 2));
        QVERIFY(editor()->PopupMenuCopy->isVisible());
        QCOMPARE(view()->selected_text(), 1);
        QCOMPARE(view()->current_layer(), 0);
        QVERIFY(editor()->PUM_CUT->isEnabled());
        QVERIFY(editor()->PUM_COPY->isEnabled());
        QVERIFY(!editor()->PUM_PASTE->isEnabled());
        editor()->PUM_COPY->trigger();
        editor()->PopupMenuCopy->hide();
        QTest::mouseRelease(label, Qt::RightButton, {}, QPoint(2, 2));
        QCOMPARE(editor()->clipboard_kind, 2);
        QMouseEvent move(QEvent::MouseMove, QPointF(60, 60), label->mapToGlobal(QPointF(60, 60)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(label, &move);
        QCOMPARE(label->pos(), at);

        QTest::mousePress(label, Qt::RightButton, {}, QPoint(2, 2));
        QVERIFY(editor()->PUM_PASTE->isEnabled());
        editor()->PUM_PASTE->trigger();
        editor()->PopupMenuCopy->hide();
        QTest::mouseRelease(label, Qt::RightButton, {}, QPoint(2, 2));
        QCOMPARE(first_page().text_blocks.size(), 2);
        QCOMPARE(first_page().text_blocks[1].lines, QList<QString>{QStringLiteral("Подпись")});
    }

    // Picked rows whose photos are all hidden give none: it is said, and the set is left empty.
    void pickedRowsWithoutPhotos()
    {
        VIC2_BASE &archive = current_archive();
        make_album(2);
        for (int row = 0; row < 3; ++row)
            archive.lists[7].rows[row].references.clear_all();
        archive.add_reference(7, 0, photo_list, 1);
        open_page_editor();
        QTest::mouseClick(editor()->menu_buttons[3], Qt::LeftButton);
        QVERIFY(editor()->SB_limit_src_2->isEnabled());
        archive.lists[photo_list].rows[1].shown = 0;
        {
            ModalDriver<TFormSelectFromLB> picker;
            choose_every_row(picker);
            QTest::mouseClick(editor()->SB_limit_src_2, Qt::LeftButton);
            QVERIFY(picker.did_run());
        }
        QCOMPARE(messages->texts(), QStringList{QStringLiteral("Фотографии не найдены")});
        QCOMPARE(editor()->photo_set.count(), 0);
        QCOMPARE(editor()->Label20->text(), QStringLiteral("0"));
    }
};

QTEST_MAIN(TestAlbumPageEditor)
#include "tst_albumpageeditor.moc"
