#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

#include <QCheckBox>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

#include <memory>
#include <vector>

#include "app/program.h"
#include "builtprogram.h"
#include "fixturealbum.h"
#include "fixturemessages.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/lbiemv/lbiemvcontrols.h"
#include "listedit/listeditmodule.h"
#include "listedit/listeditor/listeditorform.h"
#include "listedit/photorefs/blockmoves.h"
#include "listedit/listeditor/pagesofrowspage.h"
#include "listedit/listeditor/servicepage.h"
#include "listedit/photorefs/photorefspage.h"
#include "listedit/referencetools/addreferencespage.h"
#include "listedit/listeditor/listspage.h"
#include "model/accessors.h"
#include "model/albumkind.h"
#include "model/folders.h"
#include "storage/attachedfileindex.h"
#include "storage/infofile.h"
#include "sourcefolders.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "services/editstringwindow.h"
#include "shell/search/findwindow.h"
#include "shell/windows/listeditwindows.h"
#include "shell/shellmodule.h"
#include "listedit/rowpicker/selectfromlb.h"
#include "services/modaldriver.h"
#include "windowqueue.h"
#include "windowshots.h"

namespace {

using Editor = TFormListEditor_v3;
using Page = ListEditorPhotoPage;

constexpr int person = 0;

// The photos a row references, as "p<row>" in stored order.
QStringList stored_photos(int list, int row)
{
    QStringList photos;
    for (int i = 0; i < row_reference_count(list, row, photo_list); ++i)
        photos << QStringLiteral("p%1").arg(referenced_row(list, row, photo_list, i));
    return photos;
}

QStringList shown_photos(LBIEMV *view)
{
    QStringList photos;
    for (int i = 0; i < view->count(); ++i) {
        int list = -1;
        int row = -1;
        view->entry_item_at(i, list, row);
        photos << QStringLiteral("p%1").arg(row);
    }
    return photos;
}

QList<int> marked_lines(LBIEMV *view)
{
    QList<int> marked;
    for (int i = 0; i < view->count(); ++i)
        if (view->is_marked(i))
            marked << i;
    return marked;
}

} // namespace

// The list editor's photo page in the program as build_program makes it, over a fixture Album
// of eight photos and a person who references them all: the references deleted, moved as a
// block, added from the gathered photos, from the search window and from the row picker.
class TestPhotoRefsPage : public QObject
{
    Q_OBJECT

    BuiltProgram program;
    std::unique_ptr<fixture::FixtureAlbum> album;
    std::unique_ptr<fixture::MessageRecorder> messages;
    std::unique_ptr<WindowQueue> inputs;

    Editor *editor() const { return program->list_edit->list_editor.get(); }
    Page *page() const { return editor()->photo_page; }

    void make_album(int referenced)
    {
        messages.reset();
        album.reset();
        fixture::AlbumOptions options;
        options.archive = true;
        options.photos = 8;
        options.persons = 2;
        album = std::make_unique<fixture::FixtureAlbum>(options);
        QVERIFY(album->is_valid());
        for (int photo = 0; photo < referenced; ++photo)
            current_archive().set_mutual_reference(person_list, person, photo_list, photo, true);
        current_archive().change_count = 0;
        messages = std::make_unique<fixture::MessageRecorder>(fixture::Unanswered::yes);
    }

    void open_photo_page()
    {
        list_edit_windows().open_list_editor(person_list, person, QString());
        QVERIFY(editor()->isVisible());
        editor()->PageControlEditList->setCurrentWidget(editor()->TS_photo);
        QCOMPARE(editor()->PageControlEditList->currentWidget(), editor()->TS_photo);
        QVERIFY(page()->photo_refs_view);
        // The photos gathered for adding stay for the run: an earlier case's are cleared.
        QTest::mouseClick(page()->SB_p_clear, Qt::LeftButton);
        QCOMPARE(page()->photos_to_add_view->count(), 0);
        page()->CheckBoxAskDeleteRef->setChecked(true);
    }

    // Clicks the lines of a view, the first one plain and the others with Ctrl, as the user
    // marks several.
    static void mark(LBIEMV *view, const QList<int> &lines)
    {
        LbiemvListBox *list = view->list_box;
        bool first = true;
        for (const int line : lines) {
            list->scrollTo(list->model()->index(line, 0));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, first ? Qt::KeyboardModifiers() : Qt::ControlModifier,
                              list->visualItemRect(list->item(line)).center());
            first = false;
        }
    }

    TFormFind_3 *find_window() const { return program->shell->find.get(); }

    // The search window's quick text search for the text.
    void search_for(const QString &text)
    {
        inputs->actions << [text](QDialog *dialog) {
            auto *input = static_cast<TFormEditString *>(dialog);
            input->EditStringText->setText(text);
            QTest::mouseClick(input->SB_Ok, Qt::LeftButton);
        };
        QTest::mouseClick(find_window()->SB_Finf_by_TEXT, Qt::LeftButton);
    }

    // A click on a found line also shows that row's small information window: it is closed.
    void click_found_line(int index)
    {
        ModalDriver<QDialog> information;
        information.when_shown([](QDialog *) {});
        LbiemvListBox *list = find_window()->result_view->list_box;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(index)).center());
    }

private slots:
    void initTestCase()
    {
        program.start();
        inputs = std::make_unique<WindowQueue>();
    }

    void cleanupTestCase()
    {
        messages.reset();
        album.reset();
        program.end();
    }

    void init() { make_album(8); }

    void cleanup()
    {
        if (find_window() && find_window()->isVisible())
            find_window()->close();
        editor()->close_list_editor();
        inputs->actions.clear();
        messages.reset();
        album.reset();
    }

    // The plans of block moves on plain numbers: the marked entries end together, in their
    // old order.
    void blockMovePlans_data()
    {
        QTest::addColumn<QList<int>>("marked");
        QTest::addColumn<int>("where");
        QTest::addColumn<QList<int>>("after");
        QTest::newRow("2, 5 first") << QList<int>{2, 5} << 0 << QList<int>{2, 5, 0, 1, 3, 4, 6, 7};
        QTest::newRow("2, 5 last") << QList<int>{2, 5} << 100 << QList<int>{0, 1, 3, 4, 6, 7, 2, 5};
        QTest::newRow("2, 5 up") << QList<int>{2, 5} << -1 << QList<int>{0, 2, 5, 1, 3, 4, 6, 7};
        QTest::newRow("2, 5 down") << QList<int>{2, 5} << 1 << QList<int>{0, 1, 3, 2, 5, 4, 6, 7};
        QTest::newRow("2, 6 down") << QList<int>{2, 6} << 1 << QList<int>{0, 1, 3, 2, 6, 4, 5, 7};
        QTest::newRow("0 up: nothing") << QList<int>{0, 3} << -1 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7};
        QTest::newRow("6, 7 last: nothing") << QList<int>{6, 7} << 100 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7};
    }
    void blockMovePlans()
    {
        QFETCH(QList<int>, marked);
        QFETCH(int, where);
        QFETCH(QList<int>, after);
        const std::vector<int> positions(marked.begin(), marked.end());
        std::vector<int> entries{0, 1, 2, 3, 4, 5, 6, 7};
        const std::vector<int> moved = apply_block_moves(entries, block_moves(positions, 8, where));
        QCOMPARE(QList<int>(moved.begin(), moved.end()), after);
    }

    // p2 and p5 marked and moved by the page's buttons: the same order on screen and in the
    // stored references; the block stays marked at its new place.
    void blockMoves_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<QList<int>>("marked");
        QTest::newRow("first") << "SB_p_first" << QStringList{"p2", "p5", "p0", "p1", "p3", "p4", "p6", "p7"}
                               << QList<int>{0, 1};
        QTest::newRow("last") << "SB_p_last" << QStringList{"p0", "p1", "p3", "p4", "p6", "p7", "p2", "p5"}
                              << QList<int>{6, 7};
        QTest::newRow("up") << "SB_p_prev" << QStringList{"p0", "p2", "p5", "p1", "p3", "p4", "p6", "p7"}
                            << QList<int>{1, 2};
        QTest::newRow("down") << "SB_p_next" << QStringList{"p0", "p1", "p3", "p2", "p5", "p4", "p6", "p7"}
                              << QList<int>{3, 4};
    }
    void blockMoves()
    {
        QFETCH(QString, button);
        QFETCH(QStringList, order);
        QFETCH(QList<int>, marked);
        open_photo_page();
        QCOMPARE(shown_photos(page()->photo_refs_view),
                 (QStringList{"p0", "p1", "p2", "p3", "p4", "p5", "p6", "p7"}));
        mark(page()->photo_refs_view, {2, 5});
        QCOMPARE(marked_lines(page()->photo_refs_view), (QList<int>{2, 5}));
        auto *move = page()->findChild<QToolButton *>(button);
        QVERIFY(move && move->isEnabled());
        QTest::mouseClick(move, Qt::LeftButton);
        QCOMPARE(shown_photos(page()->photo_refs_view), order);
        QCOMPARE(stored_photos(person_list, person), order);
        QCOMPARE(marked_lines(page()->photo_refs_view), marked);
        QVERIFY(archive_change_count() > 0);
    }

    // Moving with thumbnails shown but not yet loaded gives the same order as without them.
    void blockMovesWithThumbnails()
    {
        open_photo_page();
        page()->photo_refs_view->apply_view_command(view_list_and_pictures);
        mark(page()->photo_refs_view, {2, 5});
        QTest::mouseClick(page()->SB_p_last, Qt::LeftButton);
        const QStringList order{"p0", "p1", "p3", "p4", "p6", "p7", "p2", "p5"};
        QCOMPARE(shown_photos(page()->photo_refs_view), order);
        QCOMPARE(stored_photos(person_list, person), order);
        QCOMPARE(messages->texts(), QStringList());
    }

    // The buttons follow the marks: the delete button's caption counts them; the ends are not
    // passed.
    void buttonsFollowTheMarks()
    {
        open_photo_page();
        mark(page()->photo_refs_view, {2, 5});
        QCOMPARE(page()->SB_p_del->text(), QStringLiteral("Удалить ссылки\nна [2] фото"));
        QVERIFY(page()->SB_p_del->isEnabled());
        mark(page()->photo_refs_view, {0});
        QCOMPARE(page()->SB_p_del->text(), QStringLiteral("Удалить ссылки\nна [1] фото"));
        QVERIFY(!page()->SB_p_first->isEnabled());
        QVERIFY(!page()->SB_p_prev->isEnabled());
        QVERIFY(page()->SB_p_next->isEnabled());
        mark(page()->photo_refs_view, {6, 7});
        QVERIFY(!page()->SB_p_next->isEnabled());
        QVERIFY(!page()->SB_p_last->isEnabled());
        QVERIFY(page()->SB_p_first->isEnabled());
        QCOMPARE(page()->Label5->text(), QStringLiteral("Уже установленные ссылки на фото для\n\"person 0\""));
    }

    // Deleting the main photo's reference: another referenced photo becomes the main photo, or
    // none is left; the deleted photos are offered for adding again.
    void deletingTheMainPhoto_data()
    {
        QTest::addColumn<int>("referenced");
        QTest::addColumn<bool>("another");
        QTest::newRow("another photo left") << 8 << true;
        QTest::newRow("the only photo") << 1 << false;
    }
    void deletingTheMainPhoto()
    {
        QFETCH(int, referenced);
        QFETCH(bool, another);
        make_album(referenced);
        QCOMPARE(current_archive().main_photo(person_list, person), 0);
        open_photo_page();
        page()->CheckBoxAskDeleteRef->setChecked(false);
        mark(page()->photo_refs_view, {0});
        QTest::mouseClick(page()->SB_p_del, Qt::LeftButton);
        QCOMPARE(messages->texts(), QStringList());
        QVERIFY(current_archive().find_reference(person_list, person, photo_list, 0) < 0);
        QVERIFY(current_archive().find_reference(photo_list, 0, person_list, person) < 0);
        const int main_photo = current_archive().main_photo(person_list, person);
        if (another) {
            QVERIFY(main_photo > 0 && main_photo < 8);
            QVERIFY(current_archive().find_reference(person_list, person, photo_list, main_photo) >= 0);
        } else {
            QVERIFY(main_photo < 0);
        }
        QCOMPARE(shown_photos(page()->photos_to_add_view), QStringList{"p0"});
    }

    // With the question on, declining it leaves the references as they were.
    void declinedDeleteKeepsAll()
    {
        open_photo_page();
        QVERIFY(page()->CheckBoxAskDeleteRef->isChecked());
        mark(page()->photo_refs_view, {1, 3});
        messages->answer(false);
        QTest::mouseClick(page()->SB_p_del, Qt::LeftButton);
        QCOMPARE(messages->texts(), QStringList{QStringLiteral("Удалить у\nperson 0\n[2] ссылок на фото?")});
        QCOMPARE(stored_photos(person_list, person).size(), 8);
    }

    // Three marked photos of which two are referenced already: one is added, and the user is
    // told.
    void addingMarkedPhotos()
    {
        make_album(6);
        open_photo_page();
        QTest::mouseClick(page()->SB_p_All_photos, Qt::LeftButton);
        QCOMPARE(page()->photos_to_add_view->count(), 8);
        mark(page()->photos_to_add_view, {4, 5, 6});
        QCOMPARE(page()->SB_p_add->text(), QStringLiteral("Добавить ссылки\nна [3] фото"));
        QTest::mouseClick(page()->SB_p_add, Qt::LeftButton);
        QCOMPARE(messages->texts(), QStringList{QStringLiteral("Добавлены ссылки на\n[1] фото из [3] отмеченных")});
        QCOMPARE(stored_photos(person_list, person),
                 (QStringList{"p0", "p1", "p2", "p3", "p4", "p5", "p6"}));
        QVERIFY(current_archive().find_reference(photo_list, 6, person_list, person) >= 0);
        QCOMPARE(shown_photos(page()->photo_refs_view).size(), 7);
    }

    // A row without photos gets a main photo from the photos added.
    void addingGivesAMainPhoto()
    {
        make_album(0);
        current_archive().set_mutual_reference(person_list, 1, photo_list, 3, true);
        open_photo_page();
        QVERIFY(current_archive().main_photo(person_list, person) < 0);
        QTest::mouseClick(page()->SB_p_All_photos, Qt::LeftButton);
        mark(page()->photos_to_add_view, {3});
        QTest::mouseClick(page()->SB_p_add, Qt::LeftButton);
        QCOMPARE(current_archive().main_photo(person_list, person), 3);
    }

    // "Найти/добавить ссылку на фото": the real search window finds a photo; it is referenced
    // both ways and the row's main photo stays.
    void searchedPhotoIsReferenced()
    {
        make_album(3);
        // The user's main photo is not the one the program would choose.
        set_row_main_photo(person_list, person, 2);
        open_photo_page();
        QTest::mouseClick(page()->SB_p_find, Qt::LeftButton);
        QVERIFY(find_window() && find_window()->isVisible());
        search_for(QStringLiteral("photo 6"));
        QVERIFY(find_window()->result_view->count() > 0);
        click_found_line(0);
        int list = -1;
        int row = -1;
        find_window()->result_view->current_item(list, row);
        QCOMPARE(list, int(photo_list));
        QTest::mouseClick(find_window()->SB_Select, Qt::LeftButton);
        QVERIFY(current_archive().find_reference(person_list, person, photo_list, row) >= 0);
        QVERIFY(current_archive().find_reference(photo_list, row, person_list, person) >= 0);
        QCOMPARE(current_archive().main_photo(person_list, person), 2);
        QCOMPARE(shown_photos(page()->photo_refs_view).last(), QStringLiteral("p%1").arg(row));
    }

    // "Поиск фото/набора фото для добавления": the rows shown go to the photos to add.
    void searchedSetIsGathered()
    {
        open_photo_page();
        QTest::mouseClick(page()->SB_p_find_to_add, Qt::LeftButton);
        QVERIFY(find_window() && find_window()->isVisible());
        search_for(QStringLiteral("photo"));
        const int found = find_window()->result_view->count();
        QVERIFY(found > 0);
        click_found_line(0);
        QTest::mouseClick(find_window()->SB_SelectList, Qt::LeftButton);
        QCOMPARE(page()->photos_to_add_view->count(), found);
    }

    // The search window carries the title the photo page gives its search; a plain search of
    // the editor keeps the program's title.
    void theSearchWindowIsTitled_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("title");
        QTest::newRow("Найти/добавить ссылку на фото") << QStringLiteral("one") << QStringLiteral("Установка ссылки на фото");
        QTest::newRow("Поиск фото/набора фото для добавления")
            << QStringLiteral("set") << QStringLiteral("Поиск набора фото для установки ссылок");
        QTest::newRow("Поиск строки в Альбоме") << QStringLiteral("plain") << program_title();
    }
    void theSearchWindowIsTitled()
    {
        QFETCH(QString, search);
        QFETCH(QString, title);
        open_photo_page();
        // Another titled search first, so that a title left from it would show.
        QTest::mouseClick(search == QLatin1String("set") ? page()->SB_p_find : page()->SB_p_find_to_add,
                          Qt::LeftButton);
        QVERIFY(find_window() && find_window()->isVisible());
        find_window()->close();
        if (search == QLatin1String("one"))
            QTest::mouseClick(page()->SB_p_find, Qt::LeftButton);
        else if (search == QLatin1String("set"))
            QTest::mouseClick(page()->SB_p_find_to_add, Qt::LeftButton);
        else
            editor()->MenuFindInAlbum->trigger();
        QVERIFY(find_window()->isVisible());
        QCOMPARE(find_window()->windowTitle(), title);
        QCOMPARE(find_window()->LabelTitle->text(), title);
    }

    // "Фото для строки списка": the real row picker on the persons; the photos of the picked
    // person are gathered.
    void photosOfAPickedRow()
    {
        make_album(0);
        for (const int photo : {1, 4})
            current_archive().set_mutual_reference(person_list, 1, photo_list, photo, true);
        open_photo_page();
        ModalDriver<TFormSelectFromLB> picker;
        picker.when_shown([](TFormSelectFromLB *p) {
            LbiemvListBox *list = p->widget->list_box;
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
            QTest::mouseClick(p->SB_Ok, Qt::LeftButton);
        });
        page()->NPL[0]->trigger();
        QVERIFY(picker.did_run());
        QCOMPARE(shown_photos(page()->photos_to_add_view), (QStringList{"p1", "p4"}));
    }

    // On a copy of the sample Album: references copied from one person to another, a page of
    // persons built, and a person's photo references reordered (the windows are saved as
    // pictures when KELVARA_SHOTS is set).
    void onTheSampleAlbum()
    {
        messages.reset();
        album.reset();
        album = fixture::load_sample_album();
        QVERIFY(album);
        messages = std::make_unique<fixture::MessageRecorder>(fixture::Unanswered::yes);
        QVERIFY(row_count(person_list) > 2);
        int person_with_photos = -1;
        for (int row = 0; row < row_count(person_list) && person_with_photos < 0; ++row)
            if (row_reference_count(person_list, row, photo_list) >= 3)
                person_with_photos = row;
        QVERIFY(person_with_photos >= 0);
        const int other = person_with_photos == 0 ? 1 : 0;

        list_edit_windows().open_list_editor(person_list, person_with_photos, QString());
        editor()->setGeometry(20, 40, 1560, 940);
        // Copying references.
        editor()->MenuService->actions().at(4)->trigger();
        ListEditorAddReferencesPage *copy = editor()->service_page->add_references_page;
        copy->ListBox8->setCurrentRow(person_with_photos);
        copy->ListBox6->setCurrentRow(other);
        QVERIFY(copy->SB_Add_References->isEnabled());
        const int before = row_reference_count(person_list, other, photo_list);
        save_shot(editor(), QStringLiteral("64-copy-references"));
        save_screen(QStringLiteral("64-copy-references"));
        QTest::mouseClick(copy->SB_Add_References, Qt::LeftButton);
        QVERIFY(row_reference_count(person_list, other, photo_list) > before);

        // A page of persons.
        editor()->PageControlEditList->setCurrentWidget(editor()->TS_CreateFolders);
        ListEditorPagesOfRowsPage *pages = editor()->pages_of_rows_page;
        QTest::mouseClick(pages->SpeedButton8, Qt::LeftButton);
        pages->EditFolderName->setText(QStringLiteral("Друзья"));
        pages->list_rows_view->mark_entry(0, true);
        pages->list_rows_view->mark_entry(2, false);
        pages->update_page_buttons();
        QTest::mouseClick(pages->SpeedButton15, Qt::LeftButton);
        QCOMPARE(folder_size(person_list, folder_count(person_list) - 1), 2);
        pages->list_rows_view->apply_view_command(view_list_and_pictures);
        pages->page_rows_view->apply_view_command(view_list_and_pictures);
        for (int i = 0; i < 20; ++i) {
            pages->list_rows_view->timer_step();
            pages->page_rows_view->timer_step();
        }
        QTest::qWait(50);
        save_shot(editor(), QStringLiteral("64-page-of-rows"));
        save_screen(QStringLiteral("64-page-of-rows"));

        // The photo references reordered: the last two to the front.
        editor()->go_to_editor_row(person_list, person_with_photos, false);
        editor()->PageControlEditList->setCurrentWidget(editor()->TS_photo);
        LBIEMV *refs = page()->photo_refs_view;
        const int count = refs->count();
        QVERIFY(count >= 3);
        QStringList order = stored_photos(person_list, person_with_photos);
        mark(refs, {count - 2, count - 1});
        QTest::mouseClick(page()->SB_p_first, Qt::LeftButton);
        order.move(count - 2, 0);
        order.move(count - 1, 1);
        QCOMPARE(stored_photos(person_list, person_with_photos), order);
        QTest::mouseClick(page()->SB_p_All_photos, Qt::LeftButton);
        refs->apply_view_command(view_list_and_pictures);
        page()->photos_to_add_view->apply_view_command(view_list_and_pictures);
        for (int i = 0; i < 20; ++i) {
            refs->timer_step();
            page()->photos_to_add_view->timer_step();
        }
        QTest::qWait(50);
        save_shot(editor(), QStringLiteral("64-photo-references"));
        save_screen(QStringLiteral("64-photo-references"));
    }
};

QTEST_MAIN(TestPhotoRefsPage)
#include "tst_photorefspage.moc"
