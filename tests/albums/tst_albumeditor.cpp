#include <QtTest>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

#include <memory>

#include "albums/albumsmodule.h"
#include "albums/editor/albumeditorform.h"
#include "albums/pagelayers/albumpageview.h"
#include "albumeditorprogram.h"
#include "albumsources.h"
#include "blankbuttons.h"
#include "cutcaptions.h"
#include "app/program.h"
#include "fixturealbum.h"
#include "fixturemessages.h"
#include "imageviews/imageview.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "listedit/rowpicker/selectfromlb.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listboxfill.h"
#include "model/listnumbers.h"
#include "services/editstringwindow.h"
#include "services/globalkeys.h"
#include "services/modaldriver.h"
#include "services/ondemandforms.h"
#include "services/menulinebutton.h"
#include "services/popupmenu.h"
#include "shell/heartbeat.h"
#include "shell/mainwindow.h"
#include "shell/windows/albumwindows.h"
#include "shell/windows/shellwindows.h"
#include "storage/userfolders.h"
#include "testpictures.h"
#include "texts/catalogue_texts.h"

// The album editor as the program opens it (window 5, through the window opener), over a
// fixture Album with drawn photos and background pictures: creating an album when there is
// none, choosing, naming, deleting, the main photo, the font size and closing.
class TestAlbumEditor : public QObject
{
    Q_OBJECT

    AlbumEditorProgram setup;
    std::unique_ptr<fixture::MessageRecorder> messages;

    TFormAlbom3Editor *editor() const { return setup.editor(); }
    Program *program() const { return setup.program.get(); }
    fixture::FixtureAlbum *album() const { return setup.album.get(); }

    // Answers the new album's name question with a name (or cancels with an empty one) and
    // opens the editor through the editors menu's entry.
    void open_through_menu(const QString &name, QString *asked = nullptr)
    {
        ModalDriver<TFormEditString> input;
        input.when_shown([name, asked](TFormEditString *w) {
            if (asked)
                *asked = w->LabelTitle->text();
            if (name.isEmpty()) {
                w->reject();
                return;
            }
            w->EditStringText->setText(name);
            QTest::mouseClick(w->SB_Ok, Qt::LeftButton);
        });
        album_windows().open_album_editor_for_row(album_list, 0, t_redaktor_albomov_2);
    }

    void add_albums(const QStringList &titles)
    {
        VIC2_BASE &archive = current_archive();
        for (const QString &title : titles) {
            ALBUM_3 made;
            made.album_type = 1;
            made.title = title;
            made.append_page();
            archive.albums.append(made);
        }
        archive.rebuild_album_rows();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(setup.start(3, 0));
    }

    void cleanupTestCase() { setup.stop(); }

    void init()
    {
        setup.start_test();
        messages = std::make_unique<fixture::MessageRecorder>(fixture::Unanswered::no);
    }

    void cleanup()
    {
        if (editor() && editor()->isVisible())
            editor()->close();
        messages.reset();
    }

    // Without albums the editor asks for a new album's name at once; the new album has the free
    // layout and a hundred empty pages until closing trims them, and its row in the albums list.
    // Closing after the first album was made applies the editors' changes even though the main
    // window shows another list: the Album's title row comes back.
    void firstAlbumIsCreatedAtOnce()
    {
        VIC2_BASE &archive = current_archive();
        archive.lists[title_list].rows.clear();
        archive.lists[title_list].row_count();
        QString asked;
        open_through_menu(QStringLiteral("Выпуск"), &asked);
        QVERIFY(editor());
        QCOMPARE(window_table[TFormAlbom3Editor::window_number].data(), static_cast<QWidget *>(editor()));
        QVERIFY(window_created(TFormAlbom3Editor::album_viewer_window_number)); // the viewer's window too
        QVERIFY(editor()->isVisible());
        QCOMPARE(asked, t_nazvanie_novogo_alboma);
        QCOMPARE(archive.album_count(), 1);
        QCOMPARE(archive.albums[0].album_type, 1);
        QCOMPARE(archive.albums[0].title, QStringLiteral("Выпуск"));
        QCOMPARE(archive.albums[0].page_count(), 100);
        QCOMPARE(row_title(album_list, 0), QStringLiteral("Выпуск"));
        QCOMPARE(editor()->ListBoxListOfAlbums->count(), 1);
        QCOMPARE(editor()->EditAlbumName->text(), QStringLiteral("Выпуск"));
        QVERIFY(editor()->Panel2->isVisible());
        QVERIFY(messages->texts().isEmpty());

        editor()->close();
        QCOMPARE(archive.albums[0].page_count(), 1);
        QCOMPARE(row_count(title_list), 1);
    }

    // Cancelling the name leaves the editor open on no album, its album buttons disabled.
    void cancelledNameLeavesNoAlbum()
    {
        open_through_menu(QString());
        QVERIFY(editor()->isVisible());
        QCOMPARE(current_archive().album_count(), 0);
        QVERIFY(!editor()->SB_delete_album->isEnabled());
        QVERIFY(!editor()->menu_buttons[2]->isEnabled());
        QVERIFY(editor()->Panel2->isHidden());
        QVERIFY(editor()->EditAlbumName->text().isEmpty());
        editor()->close();
    }

    void fontSize_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("pressed");
        QTest::addColumn<int>("kept");
        QTest::newRow("12") << 12 << 0 << 12;
        QTest::newRow("18") << 18 << 3 << 18;
        QTest::newRow("15 shows and stores 14") << 15 << 1 << 14;
        QTest::newRow("0 shows and stores 14") << 0 << 1 << 14;
    }

    void fontSize()
    {
        QFETCH(int, stored);
        QFETCH(int, pressed);
        QFETCH(int, kept);
        add_albums({QStringLiteral("Шрифт")});
        current_archive().albums[0].font_size = stored;
        open_through_menu(QString());
        QVERIFY(editor()->font_buttons[size_t(pressed)]->isChecked());
        QCOMPARE(current_archive().albums[0].font_size, kept);
        QCOMPARE(editor()->Label2->text(), t_razmer_fonta);
        QTest::mouseClick(editor()->font_buttons[4], Qt::LeftButton);
        QCOMPARE(current_archive().albums[0].font_size, 20);
    }

    // Typing a new name renames the album, its item in the list and its row of the albums list.
    void renaming()
    {
        add_albums({QStringLiteral("Старое"), QStringLiteral("Второе")});
        open_through_menu(QString());
        QListWidget *list = editor()->ListBoxListOfAlbums;
        QCOMPARE(list->count(), 2);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
        QCOMPARE(editor()->current_album_index, 1);
        QCOMPARE(editor()->EditAlbumName->text(), QStringLiteral("Второе"));
        editor()->EditAlbumName->selectAll();
        editor()->EditAlbumName->insert(QStringLiteral("Новое")); // as typed
        QCOMPARE(current_archive().albums[1].title, QStringLiteral("Новое"));
        QCOMPARE(list->item(1)->text(), QStringLiteral("Новое"));
        QCOMPARE(row_title(album_list, 1), QStringLiteral("Новое"));
        QCOMPARE(current_archive().albums[0].title, QStringLiteral("Старое"));
    }

    void deleting_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("confirmed") << true;
        QTest::newRow("refused") << false;
    }

    void deleting()
    {
        QFETCH(bool, yes);
        add_albums({QStringLiteral("Лето")});
        open_through_menu(QString());
        messages->answer(yes);
        QTest::mouseClick(editor()->SB_delete_album, Qt::LeftButton);
        QCOMPARE(messages->texts(), QStringList{QStringLiteral("Вы действительно хотите удалить альбом\nЛето")});
        QCOMPARE(current_archive().album_count(), yes ? 0 : 1);
        QCOMPARE(row_count(album_list), yes ? 0 : 1);
        QCOMPARE(editor()->ListBoxListOfAlbums->count(), yes ? 0 : 1);
        QCOMPARE(editor()->Panel2->isHidden(), yes);
    }

    // The main photo is picked among the album's photos; the album's row takes it too.
    void mainPhoto()
    {
        add_albums({QStringLiteral("Фото")});
        ALBUM_3 &made = current_archive().albums[0];
        made.pages[0].sources = {photo_source(10, 10, 200, 150, 0), photo_source(300, 10, 200, 150, 2),
                                 photo_source(10, 300, 200, 150, 0)};
        current_archive().rebuild_album_rows();
        open_through_menu(QString());
        QCOMPARE(current_archive().albums[0].main_photo, 0);
        QVERIFY(!editor()->IEV_main_photo->isHidden());
        int offered = 0;
        ModalDriver<TFormSelectFromLB> picker;
        picker.when_shown([&](TFormSelectFromLB *w) {
            offered = w->widget->count();
            w->widget->select_entry(1);
            QTest::mouseClick(w->SB_Ok, Qt::LeftButton);
        });
        QTest::mouseClick(editor()->SB_set_main_photo, Qt::LeftButton);
        QVERIFY(picker.did_run());
        QCOMPARE(offered, 2); // each photo once
        QCOMPARE(current_archive().albums[0].main_photo, 2);
        QCOMPARE(current_archive().lists[album_list].rows[0].main_photo, 2);
    }

    // The backgrounds found become buttons; opening on a page shows it rendered in the page
    // editor's view, on the album's background.
    void backgroundsAndPage()
    {
        add_albums({QStringLiteral("Страницы")});
        ALBUM_3 &made = current_archive().albums[0];
        made.background = 1;
        made.pages[0].sources = {photo_source(album_first_slot, 0, 0, 0, 0), photo_source(900, 100, 500, 400, 1)};
        made.add_text_block(0, {QStringLiteral("Подпись")});
        QVERIFY(program()->albums->ensure_album_editor_form());
        editor()->open_album_editor(0, 0);
        QCOMPARE(editor()->backgrounds[0], QDir(std_folder_path()).filePath("A.frv"));
        QCOMPARE(editor()->backgrounds[1], QDir(std_folder_path()).filePath("A1.frv"));
        QVERIFY(editor()->backgrounds[2].isEmpty());
        QVERIFY(editor()->background_buttons[2]->isHidden());
        QVERIFY(editor()->background_buttons[1]->isChecked());
        QCOMPARE(editor()->current_tab, 2);
        QCOMPARE(editor()->PanelTotalBKG->currentIndex(), 2);
        AlbumPageView *page = editor()->IEV_album_page;
        QCOMPARE(page->bitmap_size(), QSize(1600, 1200));
        QCOMPARE(page->background().pixelColor(5, 5), QColor(90, 130, 160)); // A1, the PNG
        QCOMPARE(int(page->picture_entries().size()), 2);
        QCOMPARE(int(page->text_entries().size()), 1);
        QCOMPARE(current_archive().albums[0].pages[0].sources[0].left, album_first_slot);
    }

    void hiddenSettings_data()
    {
        QTest::addColumn<int>("shadow");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<int>("drive");
        QTest::addColumn<int>("pockets");
        QTest::addColumn<QList<int>>("pressed"); // shadow, alignment, drive, pocket buttons
        QTest::newRow("none") << 0 << 0 << 0 << 0 << QList<int>{0, 0, 0, 0};
        QTest::newRow("radius 2, centred, top, pockets 1") << 2 << 1 << 1 << 1 << QList<int>{1, 1, 1, 1};
        QTest::newRow("radius 3, movable, pockets 2") << 3 << 0 << 2 << 2 << QList<int>{2, 0, 2, 2};
        QTest::newRow("unknown values") << 5 << 7 << 9 << -1 << QList<int>{0, 0, 0, 0};
    }

    // Shadow, alignment, page-control position and pockets show the album's values on panels
    // that stay hidden; the stored values themselves are kept as they are.
    void hiddenSettings()
    {
        QFETCH(int, shadow);
        QFETCH(int, alignment);
        QFETCH(int, drive);
        QFETCH(int, pockets);
        QFETCH(QList<int>, pressed);
        add_albums({QStringLiteral("Настройки")});
        ALBUM_3 &made = current_archive().albums[0];
        made.reserved_numbers = {drive, 0, pockets, shadow, 0};
        made.reserved_b = alignment;
        open_through_menu(QString());
        for (QWidget *panel : {editor()->PanelBkgFon, editor()->PanelSetShadow, editor()->PanelDrive,
                               editor()->PanelPorket})
            QVERIFY(panel->isHidden());
        QVERIFY(editor()->shadow_buttons[size_t(pressed[0])]->isChecked());
        QVERIFY(editor()->alignment_buttons[size_t(pressed[1])]->isChecked());
        QVERIFY(editor()->drive_buttons[size_t(pressed[2])]->isChecked());
        QVERIFY(editor()->pocket_buttons[size_t(pressed[3])]->isChecked());
        QCOMPARE(editor()->Label10->text(), t_panel_upravleniya_stranicami);
        QCOMPARE(editor()->drive_buttons[1]->text(), t_sverhu);
        const ALBUM_3 &kept = current_archive().albums[0];
        QCOMPARE(kept.reserved_numbers, (std::array<int, 5>{drive, 0, pockets, shadow, 0}));
        QCOMPARE(kept.reserved_b, alignment);
        // Their handlers store what the page view then draws.
        editor()->shadow_buttons[2]->click();
        editor()->alignment_buttons[1]->click();
        QCOMPARE(current_archive().albums[0].reserved_numbers[3], 3);
        QCOMPARE(current_archive().albums[0].reserved_b, 1);
        QCOMPARE(editor()->IEV_album_page->settings.shadow, 3);
        QCOMPARE(editor()->IEV_album_page->settings.alignment, 1);
    }

    // The page editor's view shows the page's title over the page, and only when it has one.
    void pageTitle()
    {
        add_albums({QStringLiteral("Заголовки")});
        ALBUM_3 &made = current_archive().albums[0];
        made.append_page();
        made.pages[0].name = QStringLiteral("Первый звонок");
        QVERIFY(program()->albums->ensure_album_editor_form());
        editor()->open_album_editor(0, 0);
        QLabel *title = editor()->LabelPageTitle;
        QCOMPARE(title->parentWidget(), static_cast<QWidget *>(editor()->IEV_album_page));
        QVERIFY(title->isVisible());
        QVERIFY(title->text().contains(QStringLiteral("Первый звонок")));
        editor()->close();
        editor()->open_album_editor(0, 1);
        QVERIFY(title->isHidden());
    }

    // Closing hides the main window's list panel, as its "hide list" button does.
    void closingHidesMainList()
    {
        add_albums({QStringLiteral("Список")});
        shell_windows().show_list(1);
        QVERIFY(program()->main->PP_current_object->isVisible());
        open_through_menu(QString());
        editor()->close();
        QVERIFY(program()->main->PP_current_object->isHidden());
        QVERIFY(program()->main->SB0->isHidden());
    }

    // The window-size button offers the view-size menu; its standard size gives the window the
    // configured default size.
    void windowSizeMenu()
    {
        add_albums({QStringLiteral("Размер")});
        open_through_menu(QString());
        editor()->resize(700, 500);
        int lines = 0;
        ModalDriver<TFormMenu2> menu;
        menu.when_shown([&lines](TFormMenu2 *w) {
            lines = w->counted_lines();
            QTest::mouseClick(w->line_buttons[1], Qt::LeftButton); // "Стандартный размер"
        });
        QTest::mouseClick(editor()->SpeedButton2, Qt::LeftButton);
        QVERIFY(menu.did_run());
        QVERIFY(lines >= 3);
        QCOMPARE(editor()->size(), QSize(1024, 768));
    }

    // F11 gives the editor its texts again; the page of all pages shows the grid of pages.
    void textsRefresh()
    {
        add_albums({QStringLiteral("Тексты")});
        open_through_menu(QString());
        editor()->menu_buttons[0]->setText(QStringLiteral("?"));
        emit global_keys().refresh_album_editor_texts();
        QCOMPARE(editor()->menu_buttons[0]->text(), t_vybor_alboma);
        QCOMPARE(editor()->menu_buttons[1]->text(), t_vse_stanicy);
        QTest::mouseClick(editor()->menu_buttons[1], Qt::LeftButton);
        QCOMPARE(editor()->PanelTotalBKG->currentIndex(), 1);
        QCOMPARE(editor()->SB_insert->text(), t_vstavit_stranicu);
        QVERIFY(editor()->PanelSetOfPages->findChild<QWidget *>(QStringLiteral("PP_page_0")));
        QVERIFY(editor()->PanelSetOfPages->findChild<QLabel *>(QStringLiteral("II_page_0")));
    }

    // The grid of a one-page album: the album gets a page for every cell, all but the first empty;
    // the cells are named after their numbers and show 180-pixel thumbnails.
    void pageGrid()
    {
        add_albums({QStringLiteral("Сетка")});
        current_archive().albums[0].pages[0].sources = {photo_source(album_first_slot, 0, 0, 0, 0)};
        open_through_menu(QString());
        editor()->resize(1024, 768);
        QTest::mouseClick(editor()->menu_buttons[1], Qt::LeftButton);
        const int cells = editor()->grid_shape.cells();
        QVERIFY(cells > 1);
        const ALBUM_3 &album = current_archive().albums[0];
        QCOMPARE(album.page_count(), editor()->first_shown_page + cells);
        QVERIFY(!album.pages[0].is_empty());
        for (int p = 1; p < album.page_count(); ++p)
            QVERIFY(album.pages[p].is_empty());
        const QString last_cell = QStringLiteral("II_page_%1").arg(cells - 1);
        auto *image = editor()->PanelSetOfPages->findChild<QLabel *>(last_cell);
        QVERIFY(image);
        QCOMPARE(image->pixmap().width(), 180);
        QVERIFY(!editor()->PanelSetOfPages->findChild<QWidget *>(QStringLiteral("PP_page_%1").arg(cells)));
        // A click on a cell makes its page current.
        QTest::mouseClick(image, Qt::LeftButton);
        QCOMPARE(editor()->current_page, cells - 1);
        QCOMPARE(editor()->EditNo->text(), QString::number(cells));
        // The last-page button goes to the album's last page.
        QTest::mouseClick(editor()->SB_gt_first, Qt::LeftButton);
        QCOMPARE(editor()->current_page, 0);
        QTest::mouseClick(editor()->SB_gt_last, Qt::LeftButton);
        QCOMPARE(editor()->current_page, current_archive().albums[0].page_count() - 1);
    }

    // No page of the editor shows a button as an empty box, nor a caption cut.
    void noBlankButtons_data()
    {
        QTest::addColumn<int>("tab");
        QTest::newRow("album choice") << 0;
        QTest::newRow("all pages") << 1;
        QTest::newRow("page editor") << 2;
        QTest::newRow("photo set") << 3;
    }
    void noBlankButtons()
    {
        QFETCH(int, tab);
        add_albums({QStringLiteral("Выпуск")});
        current_archive().albums[0].pages[0].sources = {photo_source(album_first_slot, 0, 0, 0, 0)};
        open_through_menu(QString());
        editor()->resize(1024, 768);
        QTest::mouseClick(editor()->menu_buttons[size_t(tab)], Qt::LeftButton);
        QCOMPARE(editor()->current_tab, tab);
        QCOMPARE(blank_buttons(editor()), QStringList());
        QCOMPARE(cut_captions(editor()), QStringList());
    }

    void deletingPage_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("Да") << true;
        QTest::newRow("Нет") << false;
    }

    // Deleting the current page asks first; "Нет" changes nothing.
    void deletingPage()
    {
        QFETCH(bool, yes);
        add_albums({QStringLiteral("Удаление")});
        ALBUM_3 &made = current_archive().albums[0];
        made.append_page();
        made.pages[0].name = QStringLiteral("первая");
        made.pages[1].name = QStringLiteral("вторая");
        open_through_menu(QString());
        QTest::mouseClick(editor()->menu_buttons[1], Qt::LeftButton);
        editor()->select_page_cell(0);
        const ALBUM_3 before = current_archive().albums[0];
        messages->answer(yes);
        QTest::mouseClick(editor()->SB_delete_page, Qt::LeftButton);
        QCOMPARE(messages->texts(), QStringList{QStringLiteral("Удалить страницу ?")});
        if (yes)
            QCOMPARE(current_archive().albums[0].pages[0].name, QStringLiteral("вторая"));
        else
            QCOMPARE(current_archive().albums[0], before);
    }

    // Inserting puts an empty page before the current one.
    void insertingPage()
    {
        add_albums({QStringLiteral("Вставка")});
        current_archive().albums[0].pages[0].name = QStringLiteral("первая");
        open_through_menu(QString());
        QTest::mouseClick(editor()->menu_buttons[1], Qt::LeftButton);
        editor()->select_page_cell(0);
        QTest::mouseClick(editor()->SB_insert, Qt::LeftButton);
        QVERIFY(current_archive().albums[0].pages[0].is_empty());
        QCOMPARE(current_archive().albums[0].pages[1].name, QStringLiteral("первая"));
    }
};

QTEST_MAIN(TestAlbumEditor)
#include "tst_albumeditor.moc"
