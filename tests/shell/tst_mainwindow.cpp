#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <QLabel>
#include <QSplitter>
#include <QToolButton>

#include "archive/archiverows.h"
#include "blankbuttons.h"
#include "cutcaptions.h"
#include "imageviews/imageview.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/lbiemv/lbiemvcontrols.h"
#include "mainwindowfixture.h"
#include "model/accessors.h"
#include "model/archiveevents.h"
#include "model/currentarchive.h"
#include "model/listboxfill.h"
#include "model/listbuttons.h"
#include "model/listoperations.h"
#include "model/mainselection.h"
#include "services/editstringwindow.h"
#include "services/fonts.h"
#include "services/menulinebutton.h"
#include "services/popupmenu.h"
#include "services/sharedservicewindows.h"
#include "services/textfit.h"
#include "shell/heartbeat.h"
#include "shell/mainwindow.h"
#include "shell/mainwindowtextfit.h"
#include "shell/shellmodule.h"
#include "shell/viewer/photovideoviewer.h"
#include "startfixture.h"
#include "storage/infofile.h"
#include "windowqueue.h"
#include "windowstandins.h"

namespace {

TFormMain_v3 *FormMain = nullptr; // the started program's main window

// The row title as the row panel shows it, on one line (a long title is broken into two).
QString shown_title()
{
    return FormMain->LL_name_idx->text().replace(QLatin1Char('\n'), QLatin1Char(' '));
}

int shown_list()
{
    return main_current_list;
}

// The row the list panel shows, chosen by a click on its line.
void click_list_line(int index)
{
    LbiemvListBox *lines = FormMain->list_widget->list_box;
    QVERIFY(lines->isVisible());
    lines->scrollToItem(lines->item(index));
    const QRect line = lines->visualItemRect(lines->item(index));
    QVERIFY(!line.isEmpty());
    QTest::mouseClick(lines->viewport(), Qt::LeftButton, {}, line.center());
}

bool sort_dialog_reverses(int list)
{
    // Stands for the sort dialog: the list's rows in reverse order.
    std::vector<int> order;
    for (int row = row_count(list) - 1; row >= 0; --row)
        order.push_back(row);
    return reorder_list_rows(list, order) == 1;
}

LIST_BOX viewed_set;
int viewer_calls = 0;
void record_viewer(const LIST_BOX &set)
{
    viewed_set = set;
    ++viewer_calls;
}

// Stands for the photo and video viewer.
class RecordingViewer : public StandInWindows
{
public:
    void view_all_files(const LIST_BOX &set, const QString &) override { record_viewer(set); }
};

// Stands for the sort dialog of a list's rows.
class ReversingSort : public StandInWindows
{
public:
    bool sort_list_rows(int list, const QString &) override { return sort_dialog_reverses(list); }
};

} // namespace

// The main window over the sample Album: the list buttons, the row panel, the references and
// going to rows.
class TestMainWindow : public QObject
{
    Q_OBJECT
    // The shared windows these tests drive, theirs for the run.
    SharedServiceWindows shared_windows;

private:
    std::unique_ptr<SampleAlbumStart> start;
    std::unique_ptr<WindowQueue> windows; // made once the application exists
    std::unique_ptr<StandInWindows> stand_in; // windows of other parts, while a test needs them

private slots:
    void initTestCase()
    {
        shared_windows.make_popup_menu();
        shared_windows.make_edit_string_window();
        shared_windows.install();
        windows = std::make_unique<WindowQueue>();
    }
    void init()
    {
        start = std::make_unique<SampleAlbumStart>();
        QVERIFY(start->started());
        FormMain = start->main_window();
        FormMain->resize(1024, 768);
    }
    void cleanup()
    {
        stand_in.reset();
        start.reset();
        FormMain = nullptr;
    }

    void starts_on_the_home_view()
    {
        QVERIFY(FormMain->PP_current_object->isHidden());
        QVERIFY(FormMain->IEV_main->isVisible());
        QVERIFY(!FormMain->IEV_main->is_empty()); // the title row's main photo
        QCOMPARE(FormMain->LL_title->text(), QStringLiteral("Наш класс. Выпуск 2008 года"));
        QCOMPARE(FormMain->SB_list_A->text(), list_name(sample_person_list));
        // Captions with a line break of their own keep their two lines through resizes.
        FormMain->resize(900, 700);
        FormMain->resize(1024, 768);
        QCOMPARE(FormMain->SB_all_photo->text(), QStringLiteral("Все фото,\nвидео ..."));
        QCOMPARE(FormMain->SB_all_lists->text(), QStringLiteral("Все строки\nсписков"));
        QVERIFY(FormMain->SB_all_photo->isEnabled());
        QVERIFY(FormMain->SB_album->isEnabled()); // the sample has an album
        QVERIFY(FormMain->SB0->isHidden());
    }

    // Without photos the home picture is the splash picture and the all-photos button is off.
    void archive_without_photos()
    {
        while (row_count(sample_photo_list) > 0)
            delete_archive_row(sample_photo_list, row_count(sample_photo_list) - 1);
        FormMain->refresh();
        QVERIFY(!FormMain->SB_all_photo->isEnabled());
        QCOMPARE(FormMain->home_picture_shown, 1);
        QVERIFY(FormMain->IEV_main->isVisible());
        const QImage splash(start->root + QStringLiteral("___Lib/Zelvo.jpg"));
        QCOMPARE(FormMain->IEV_main->image().size(), splash.size());
        QVERIFY(FormMain->PP_current_object->isHidden());
    }

    void list_button_fills_the_list_panel()
    {
        QTest::mouseClick(FormMain->SB_list_A, Qt::LeftButton);
        QVERIFY(FormMain->PP_current_object->isVisible());
        QVERIFY(FormMain->IEV_main->isHidden());
        QVERIFY(FormMain->SB_list_A->isChecked());
        QVERIFY(FormMain->SB0->isVisible());
        QCOMPARE(shown_list(), sample_person_list);
        LBIEMV *widget = FormMain->list_widget;
        QCOMPARE(widget->count(), row_count(sample_person_list));
        QCOMPARE(FormMain->main_list_set.count(), row_count(sample_person_list));
        // Text lines first; the thumbnails wait for the list-and-pictures or pictures button.
        QCOMPARE(widget->view_mode, 0);
        QCOMPARE(widget->entry_name(2), row_title(sample_person_list, 2));
        QCOMPARE(FormMain->LL_name->text(), list_name(sample_person_list));
        QVERIFY(FormMain->SB_SORT_LIST->isEnabled());
        // Back home.
        QTest::mouseClick(FormMain->SB0, Qt::LeftButton);
        QVERIFY(FormMain->PP_current_object->isHidden());
        QCOMPARE(shown_list(), 0);
        QVERIFY(FormMain->SB_NULL->isChecked());
    }

    // Thumbnails come with the list-and-pictures button, loaded by the heartbeat's idle work.
    void thumbnails_load_lazily()
    {
        QTest::mouseClick(FormMain->SB_list_A, Qt::LeftButton);
        LBIEMV *widget = FormMain->list_widget;
        const auto loaded_count
            = [widget] { return int(std::count(widget->loaded.begin(), widget->loaded.end(), 1)); };
        QCOMPARE(loaded_count(), 0);
        QTest::mouseClick(widget->buttons[view_list_and_pictures - lbiemv_first_button], Qt::LeftButton);
        QCOMPARE(widget->view_mode, 1);
        for (int tick = 0; tick < 40 && loaded_count() < widget->count(); ++tick)
            heartbeat_tick();
        QVERIFY(loaded_count() > 0);
        // The row panel stays on its row.
        QCOMPARE(main_current_row, 0);
    }

    void person_row_shows_dates_photo_and_references()
    {
        QTest::mouseClick(FormMain->SB_list_A, Qt::LeftButton);
        click_list_line(3);
        QCOMPARE(main_current_row, 3);
        QCOMPARE(shown_title(), row_title(sample_person_list, 3));
        QCOMPARE(FormMain->LL_date->text(), row_date_text(sample_person_list, 3, false));
        QVERIFY(!FormMain->LL_date->text().isEmpty());
        QVERIFY(FormMain->PP_selected->isVisible());
        QVERIFY(!FormMain->IEV_lst->is_empty());
        QVERIFY(FormMain->SB_view_idx->isEnabled());
        QCOMPARE(FormMain->SB_view_idx->text(), QStringLiteral("Просмотр\nфото/видео"));
        // The stored current row follows the choice.
        QCOMPARE(current_archive().lists[sample_person_list].current_row, 3);
        // The arrow keys in the list move the row panel along.
        QTest::keyClick(FormMain->list_widget->list_box, Qt::Key_Down);
        QCOMPARE(main_current_row, 4);
        QCOMPARE(shown_title(), row_title(sample_person_list, 4));
        QTest::keyClick(FormMain->list_widget->list_box, Qt::Key_Up);
        QCOMPARE(main_current_row, 3);

        // References: the class button is the first with references, and is shown.
        QVERIFY(FormMain->PP_ref_ppl->isVisible());
        QVERIFY(!FormMain->SBL[0]->isEnabled()); // persons do not refer to persons here
        QVERIFY(FormMain->SBL[1]->isEnabled());
        QVERIFY(FormMain->SBL[1]->isChecked());
        QCOMPARE(FormMain->reference_list_in_view, sample_class_list);
        QCOMPARE(FormMain->reference_widget->count(),
                 row_reference_count(sample_person_list, 3, sample_class_list));
        QVERIFY(FormMain->SB_goto_line->isEnabled());
        // The school's button shows its rows in the references widget.
        QTest::mouseClick(FormMain->SBL[2], Qt::LeftButton);
        QCOMPARE(FormMain->reference_list_in_view, sample_school_list);
        int list = 0;
        int row = 0;
        QVERIFY(FormMain->reference_widget->current_item(list, row) >= 0);
        QCOMPARE(list, sample_school_list);
    }

    // The view button opens the viewer on the photos that refer to the person; until the
    // viewer exists the user is told it is not ready.
    void view_button_opens_the_rows_photos()
    {
        FormMain->go_to_row(sample_person_list, 3);
        viewer_calls = 0;
        stand_in = std::make_unique<RecordingViewer>();
        QTest::mouseClick(FormMain->SB_view_idx, Qt::LeftButton);
        stand_in.reset();
        QCOMPARE(viewer_calls, 1);
        QCOMPARE(viewed_set.count(), row_reference_count(sample_person_list, 3, sample_photo_list));
        for (int i = 0; i < viewed_set.count(); ++i) {
            QCOMPARE(viewed_set.list_at(i), sample_photo_list);
            QVERIFY(current_archive().find_reference(sample_photo_list, viewed_set.item_at(i),
                                                     sample_person_list, 3)
                    >= 0);
        }
        // A double click on the photo does the same.
        stand_in = std::make_unique<RecordingViewer>();
        QTest::mouseDClick(FormMain->IEV_lst, Qt::LeftButton);
        stand_in.reset();
        QCOMPARE(viewer_calls, 2);

        // The program's own viewer opens on them.
        shown_messages.clear();
        QTest::mouseClick(FormMain->SB_view_idx, Qt::LeftButton);
        TFormVP_24 *viewer = start->program->shell->viewer.get();
        QVERIFY(viewer->isVisible());
        QCOMPARE(viewer->item_count, row_reference_count(sample_person_list, 3, sample_photo_list));
        QVERIFY(shown_messages.isEmpty());
        viewer->close_viewer();
    }

    // A photo marked as a document copy leaves the pictures for the documents button.
    void document_copies_get_their_own_button()
    {
        const int photos = row_reference_count(sample_person_list, 3, sample_photo_list);
        QVERIFY(photos > 1);
        const int copy = referenced_row(sample_person_list, 3, sample_photo_list, 0);
        current_archive().lists[sample_photo_list].rows[copy].document_copy = 1;
        FormMain->go_to_row(sample_person_list, 3);
        QVERIFY(FormMain->SB_ref_doc->isVisible());
        QVERIFY(FormMain->SB_ref_doc->isEnabled());
        QCOMPARE(FormMain->SB_ref_doc->text().remove(QLatin1Char('\n')), QStringLiteral("Работы/документы"));
        viewer_calls = 0;
        stand_in = std::make_unique<RecordingViewer>();
        QTest::mouseClick(FormMain->SB_ref_doc, Qt::LeftButton);
        QCOMPARE(viewer_calls, 1);
        QCOMPARE(viewed_set.count(), 1);
        QCOMPARE(viewed_set.item_at(0), copy);
        QTest::mouseClick(FormMain->SB_view_idx, Qt::LeftButton);
        stand_in.reset();
        QCOMPARE(viewed_set.count(), photos - 1);
        QCOMPARE(viewed_set.find(sample_photo_list, copy), -1);
        // A row without document files has no such button.
        FormMain->go_to_row(sample_person_list, 0);
        QVERIFY(FormMain->SB_ref_doc->isHidden());
    }

    void row_without_photos_disables_viewing()
    {
        // The years of study have no photos.
        FormMain->go_to_row(sample_year_list, 1);
        QCOMPARE(shown_list(), sample_year_list);
        QCOMPARE(main_current_row, 1);
        QVERIFY(!FormMain->SB_view_idx->isEnabled());
        QCOMPARE(FormMain->SB_view_idx->text(), QStringLiteral("Фото/видео\nотсутствуют"));
        QVERIFY(!FormMain->SB_SLIDE_SHOW->isEnabled());
        QCOMPARE(FormMain->SB_SLIDE_SHOW->text(), QStringLiteral("Слайд\nшоу"));
        // A range of dates reads over three lines.
        QCOMPARE(FormMain->LL_date->text(),
                 row_date_text(sample_year_list, 1, false) + QStringLiteral("\n-:-\n")
                     + row_end_date_text(sample_year_list, 1, false));
    }

    void go_to_row_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("button");
        QTest::newRow("event") << sample_event_list << 2 << 4;
        QTest::newRow("person") << sample_person_list << 5 << 0;
        QTest::newRow("class") << sample_class_list << 0 << 1;
    }
    void go_to_row()
    {
        QFETCH(int, list);
        QFETCH(int, row);
        QFETCH(int, button);
        // From a row of another list.
        FormMain->go_to_row(sample_year_list, 0);
        FormMain->go_to_row(list, row);
        QCOMPARE(shown_list(), list);
        QCOMPARE(main_current_row, row);
        QVERIFY(FormMain->list_button_of_index(button)->isChecked());
        QCOMPARE(FormMain->list_widget->current_index(), row);
        QCOMPARE(shown_title(), row_title(list, row));
    }

    void go_to_row_elsewhere()
    {
        FormMain->go_to_row(sample_person_list, 1);
        // No list button shows list 13: nothing changes.
        FormMain->go_to_row(13, 0);
        QCOMPARE(shown_list(), sample_person_list);
        QCOMPARE(main_current_row, 1);
        // The title list and above: the home view.
        FormMain->go_to_row(19, 0);
        QVERIFY(FormMain->PP_current_object->isHidden());
        // The virtual list.
        virtual_list_set.clear();
        virtual_list_set.add(sample_event_list, 1);
        virtual_list_set.add(sample_person_list, 4);
        FormMain->go_to_row(2000, 0);
        QVERIFY(FormMain->PP_current_object->isVisible());
        QVERIFY(FormMain->SB_NULL->isChecked());
        QCOMPARE(FormMain->list_widget->count(), 2);
        QCOMPARE(shown_list(), sample_event_list);
        QCOMPARE(main_current_row, 1);
        QCOMPARE(shown_title(), row_title(sample_event_list, 1));
        click_list_line(1);
        QCOMPARE(shown_list(), sample_person_list);
        QCOMPARE(main_current_row, 4);
        // The home view again.
        FormMain->go_to_row(-1, 0);
        QVERIFY(FormMain->PP_current_object->isHidden());
        QCOMPARE(shown_list(), 0);
    }

    void empty_and_missing_lists()
    {
        list_button_table[3] = 15; // a list without rows
        FormMain->ShowList(3);
        QVERIFY(FormMain->PP_obj_list->isHidden());
        QVERIFY(FormMain->LL_lst->isVisible());
        QCOMPARE(FormMain->LL_lst->text(), QStringLiteral("СПИСОК\nОТСУТСТВУЕТ"));
        QCOMPARE(FormMain->LL_name_idx->text(), QStringLiteral("Строка не выбрана"));
        QVERIFY(!FormMain->LL_name_idx->isEnabled());
        QVERIFY(!FormMain->SB_view_idx->isEnabled());
        QVERIFY(!FormMain->SB_SORT_LIST->isEnabled());

        list_button_table[3] = 0; // no list at all
        FormMain->ShowList(3);
        QCOMPARE(FormMain->LL_name->text(), QStringLiteral("Список отсутствует"));
        QVERIFY(FormMain->PP_obj_list->isHidden());
        reset_list_button_table();
    }

    // An album row (the sample's album) has no references panel and no view or slide captions;
    // the album button is enabled by it.
    void album_rows()
    {
        QVERIFY(FormMain->SB_album->isEnabled());
        QTest::mouseClick(FormMain->SB_album, Qt::LeftButton);
        QCOMPARE(shown_list(), 6);
        QCOMPARE(FormMain->list_widget->count(), 1);
        QVERIFY(FormMain->PP_summ_ref->isHidden());
        QCOMPARE(shown_title(), QStringLiteral("Наш класс 2003–2008"));
        QCOMPARE(FormMain->SB_view_idx->text(), QString());
        QCOMPARE(FormMain->SB_SLIDE_SHOW->text(), QString());
        QVERIFY(!FormMain->SB_view_idx->isEnabled());
        QVERIFY(FormMain->SB_album_tmp->isEnabled());
    }

    // No list leaves a button of the main window as an empty box: an album row has nothing to
    // view or show, and those two buttons are not shown for it. Nor does any cut a caption.
    void no_blank_buttons_data()
    {
        QTest::addColumn<QString>("list_button");
        QTest::newRow("albums") << QStringLiteral("SB_album");
        QTest::newRow("first list") << QStringLiteral("SB_list_A");
        QTest::newRow("persons") << QStringLiteral("SB_person_list");
        QTest::newRow("albums again") << QStringLiteral("SB_album");
    }
    void no_blank_buttons()
    {
        QFETCH(QString, list_button);
        auto *button = FormMain->findChild<QToolButton *>(list_button);
        QVERIFY(button);
        QVERIFY(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(blank_buttons(FormMain), QStringList());
        QCOMPARE(cut_captions(FormMain), QStringList());
    }

    void empty_virtual_list()
    {
        virtual_list_set.clear();
        FormMain->go_to_row(2000, 0);
        QVERIFY(FormMain->PP_current_object->isVisible());
        QCOMPARE(FormMain->list_widget->count(), 0);
        QCOMPARE(shown_list(), 0);
        QVERIFY(FormMain->PP_selected->isHidden());
        QVERIFY(!FormMain->SB_SORT_LIST->isEnabled());
    }

    void stored_row_out_of_range_opens_on_row_0()
    {
        current_archive().lists[sample_event_list].current_row = 999;
        FormMain->ShowList(4);
        QCOMPARE(main_current_row, 0);
        QCOMPARE(FormMain->list_widget->current_index(), 0);
    }

    void hidden_references_keep_80_pixels()
    {
        FormMain->go_to_row(sample_person_list, 0);
        QList<int> sizes = FormMain->Splitter2->sizes();
        FormMain->Splitter2->setSizes({sizes[0] + sizes[1] - 200, 200});
        FormMain->Splitter2Moved();
        QTest::mouseClick(FormMain->SB_no_ref, Qt::LeftButton);
        QCOMPARE(FormMain->Splitter2->sizes()[1], 80);
        QVERIFY(FormMain->PP_ref_butt->isHidden());
        QVERIFY(FormMain->Label1->isVisible());
        QTest::mouseClick(FormMain->SB_ref, Qt::LeftButton);
        QCOMPARE(FormMain->Splitter2->sizes()[1], FormMain->references_area_height);
        QVERIFY(FormMain->PP_ref_ppl->isVisible());
    }

    void display_sort_changes_only_the_panel()
    {
        FormMain->go_to_row(sample_event_list, 1);
        const QString title = row_title(sample_event_list, 1);
        const QString first_before = row_title(sample_event_list, 0);
        FormMain->sort_list_panel(3); // dates falling
        LBIEMV *widget = FormMain->list_widget;
        QCOMPARE(widget->count(), row_count(sample_event_list));
        // The latest event comes first, the row shown stays the same.
        QCOMPARE(FormMain->main_list_set.item_at(0), row_count(sample_event_list) - 1);
        QCOMPARE(shown_title(), title);
        QCOMPARE(row_title(sample_event_list, 0), first_before);
    }

    // A virtual list holds rows of several lists under the same indexes: each keeps its list.
    void display_sort_of_a_virtual_list()
    {
        virtual_list_set.clear();
        for (int row : {2, 0, 1}) {
            virtual_list_set.add(sample_event_list, row);
            virtual_list_set.add(sample_person_list, row);
        }
        FormMain->go_to_row(2000, 0);
        FormMain->sort_list_panel(1);
        const LIST_BOX &set = FormMain->main_list_set;
        QCOMPARE(set.count(), 6);
        QStringList titles;
        for (int i = 0; i < set.count(); ++i) {
            QVERIFY(virtual_list_set.find(set.list_at(i), set.item_at(i)) >= 0);
            titles << row_title(set.list_at(i), set.item_at(i));
            QCOMPARE(FormMain->list_widget->entry_name(i), titles.last());
        }
        QStringList sorted = titles;
        std::sort(sorted.begin(), sorted.end(),
                  [](const QString &a, const QString &b) { return QString::localeAwareCompare(a, b) < 0; });
        QCOMPARE(titles, sorted);
    }

    // After a sort dialog changed a list's order, the list is shown again at its row rather
    // than the home view.
    void sort_dialog_returns_to_the_list()
    {
        stand_in = std::make_unique<ReversingSort>();
        FormMain->go_to_row(sample_event_list, 0);
        const QString title = row_title(sample_event_list, 0);
        FormMain->SB_SORT_LIST_EDITClick();
        QVERIFY(FormMain->PP_current_object->isVisible());
        QCOMPARE(shown_list(), sample_event_list);
        QCOMPARE(row_title(sample_event_list, row_count(sample_event_list) - 1), title);
        QCOMPARE(FormMain->list_widget->count(), row_count(sample_event_list));
    }

    void display_sort_from_its_menu()
    {
        FormMain->go_to_row(sample_person_list, 0);
        QStringList captions;
        windows->actions << [&captions](QDialog *) {
            for (MenuLineButton *button : installed_popup_menu()->line_buttons)
                if (button->isVisible() && button->id != menu2_separator_id)
                    captions << button->text().trimmed();
            for (MenuLineButton *button : installed_popup_menu()->line_buttons)
                if (button->isVisible() && button->id == 1)
                    QTest::mouseClick(button, Qt::LeftButton);
        };
        QTest::mouseClick(FormMain->SB_SORT_LIST, Qt::LeftButton);
        QCOMPARE(captions,
                 QStringList({QStringLiteral("Сортировать по алфавиту"),
                              QStringLiteral("Сортировать по датам (возрастание)"),
                              QStringLiteral("Сортировать по датам (убывание)")}));
        // By name: each line's title comes before the next one's.
        const LIST_BOX &set = FormMain->main_list_set;
        QCOMPARE(set.count(), row_count(sample_person_list));
        QStringList titles;
        for (int i = 0; i < set.count(); ++i)
            titles << row_title(set.list_at(i), set.item_at(i));
        QStringList sorted = titles;
        std::sort(sorted.begin(), sorted.end(),
                  [](const QString &a, const QString &b) { return QString::localeAwareCompare(a, b) < 0; });
        QCOMPARE(titles, sorted);
        QCOMPARE(shown_title(), row_title(sample_person_list, 0));
    }

    void rename_row_by_double_click_data()
    {
        QTest::addColumn<bool>("apply");
        QTest::newRow("set") << true;
        QTest::newRow("cancel") << false;
    }
    void rename_row_by_double_click()
    {
        QFETCH(bool, apply);
        FormMain->go_to_row(sample_event_list, 2);
        const QString before = row_title(sample_event_list, 2);
        QString seen;
        windows->actions << [&seen, apply](QDialog *dialog) {
            auto *input = static_cast<TFormEditString *>(dialog);
            seen = input->EditStringText->text();
            input->EditStringText->setText(QStringLiteral("ПОХОД В ГОРЫ"));
            QTest::mouseClick(apply ? input->SB_Ok : input->SB_Cancel, Qt::LeftButton);
        };
        const int changes = archive_change_count();
        QTest::mouseDClick(FormMain->LL_name_idx, Qt::LeftButton);
        QCOMPARE(seen, before);
        QCOMPARE(row_title(sample_event_list, 2), apply ? QStringLiteral("ПОХОД В ГОРЫ") : before);
        QCOMPARE(shown_title(), row_title(sample_event_list, 2));
        QCOMPARE(archive_change_count() > changes, apply);
        QCOMPARE(main_current_row, 2);
    }

    // A rename after a display sort: the panel keeps the order it shows and the line it is on.
    void rename_keeps_the_display_sort_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<int>("line");
        QTest::newRow("dates falling, second line") << 3 << 1;
        QTest::newRow("dates falling, last line") << 3 << -1;
        QTest::newRow("by name, third line") << 1 << 2;
    }
    void rename_keeps_the_display_sort()
    {
        QFETCH(int, choice);
        QFETCH(int, line);
        FormMain->go_to_row(sample_person_list, 0);
        FormMain->sort_list_panel(choice);
        const LIST_BOX order = FormMain->main_list_set;
        QVERIFY(order.count() > 3);
        if (line < 0)
            line = order.count() - 1;
        click_list_line(line);
        QCOMPARE(FormMain->list_widget->current_index(), line);
        const int row = order.item_at(line);
        QCOMPARE(main_current_row, row);
        windows->actions << [](QDialog *dialog) {
            auto *input = static_cast<TFormEditString *>(dialog);
            input->EditStringText->setText(QStringLiteral("Новое Имя"));
            QTest::mouseClick(input->SB_Ok, Qt::LeftButton);
        };
        QTest::mouseDClick(FormMain->LL_name_idx, Qt::LeftButton);
        QCOMPARE(row_title(sample_person_list, row), QStringLiteral("Новое Имя"));
        QVERIFY(FormMain->PP_current_object->isVisible());
        QCOMPARE(shown_list(), sample_person_list);
        QCOMPARE(main_current_row, row);
        QCOMPARE(FormMain->list_widget->current_index(), line);
        QCOMPARE(FormMain->list_widget->count(), order.count());
        const LIST_BOX &after = FormMain->main_list_set;
        QCOMPARE(after.count(), order.count());
        for (int i = 0; i < order.count(); ++i) {
            QCOMPARE(after.list_at(i), order.list_at(i));
            QCOMPARE(after.item_at(i), order.item_at(i));
            QCOMPARE(FormMain->list_widget->entry_name(i), row_title(order.list_at(i), order.item_at(i)));
        }
        QCOMPARE(shown_title(), QStringLiteral("Новое Имя"));
    }

    // The list view covers the home picture at every size: nothing of it shows through the
    // references bar after a resize.
    void resize_keeps_the_home_picture_under_the_list_view_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1600x1000") << QSize(1600, 1000);
        QTest::newRow("1024x768") << QSize(1024, 768);
        QTest::newRow("900x700") << QSize(900, 700);
    }
    void resize_keeps_the_home_picture_under_the_list_view()
    {
        QFETCH(QSize, size);
        QVERIFY(FormMain->IEV_main->isVisible());
        FormMain->ListButtonClick(0);
        QCoreApplication::processEvents();
        QVERIFY(FormMain->PP_current_object->isVisible());
        FormMain->resize(size);
        QCoreApplication::processEvents();
        QVERIFY(FormMain->PP_summ_ref->isVisible());
        const QRect bar(FormMain->PP_summ_ref->mapTo(FormMain, QPoint(0, 0)), FormMain->PP_summ_ref->size());
        const QRect picture(FormMain->IEV_main->mapTo(FormMain, QPoint(0, 0)), FormMain->IEV_main->size());
        QVERIFY(!FormMain->IEV_main->isVisible() || !picture.intersects(bar));
        // Back home, the picture is shown again at the window's size.
        FormMain->SB0Click();
        QCoreApplication::processEvents();
        QVERIFY(FormMain->IEV_main->isVisible());
        QVERIFY(FormMain->PP_current_object->isHidden());
    }

    // The reference buttons share one readable size; a caption cut at it shows its whole text
    // as a hint, and so does a name cut in the references column.
    void reference_captions_stay_readable_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("1024") << 1024;
        QTest::newRow("800") << 800;
        QTest::newRow("1600") << 1600;
    }
    void reference_captions_stay_readable()
    {
        QFETCH(int, width);
        FormMain->resize(width, 768);
        FormMain->go_to_row(sample_class_list, 0);
        QCoreApplication::processEvents();
        FormMain->layout_reference_buttons();
        const int common = FormMain->SBL[0]->font().pixelSize();
        QVERIFY(common >= -font_height_for_size(readable_caption_size));
        for (int i = 0; i < 5; ++i) {
            QToolButton *button = FormMain->SBL[size_t(i)];
            QCOMPARE(button->font().pixelSize(), common);
            const QString name = list_name(std::array<int, 5>{7, 8, 10, 11, 12}[size_t(i)]);
            QCOMPARE(button->toolTip(), button->text() == name ? QString() : name);
            if (button->text() != name)
                QVERIFY(button->text().endsWith(QChar(0x2026)));
        }

        QVERIFY(FormMain->reference_list_in_view > 0);
        LbiemvListBox *lines = FormMain->reference_widget->list_box;
        QVERIFY(lines->count() > 0);
        for (int i = 0; i < lines->count(); ++i) {
            const LbiemvLine line = lines->item(i);
            const int room = lines->visualItemRect(line).width();
            const int needed
                = QFontMetrics(line->font().resolve(lines->font())).horizontalAdvance(line->text());
            if (needed > room)
                QCOMPARE(lines->cut_line_hint(i), line->text());
            if (needed < room - 20)
                QVERIFY(lines->cut_line_hint(i).isEmpty());
        }
    }

    // The command and list buttons keep a readable caption on a narrow window: a caption that
    // would need a smaller size is cut, with its whole text as a hint.
    void command_captions_stay_readable_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1024x768") << QSize(1024, 768);
        QTest::newRow("800x600") << QSize(800, 600);
        QTest::newRow("640x480") << QSize(640, 480);
    }
    void command_captions_stay_readable()
    {
        QFETCH(QSize, size);
        FormMain->resize(size);
        QCoreApplication::processEvents();
        FormMain->update_list_button_captions();
        const int readable = -font_height_for_size(readable_caption_size);
        std::vector<QToolButton *> buttons{FormMain->SB0, FormMain->SB_all_lists,
                                           FormMain->SB_next_functions};
        for (QToolButton *button : FormMain->list_buttons())
            buttons.push_back(button);
        for (QToolButton *button : buttons) {
            if (button->text().isEmpty())
                continue;
            QVERIFY2(button->font().pixelSize() >= readable, qPrintable(button->objectName()));
            if (!button->toolTip().isEmpty())
                QVERIFY2(button->text().contains(QChar(0x2026)), qPrintable(button->objectName()));
        }
    }

    void list_name_is_fitted_by_pixels()
    {
        QLabel label;
        label.resize(120, 20);
        const QString long_name = QStringLiteral("Очень длинное название списка, которое не помещается");
        const QString fitted = fit_text_by_pixels(long_name, &label);
        QVERIFY(fitted.endsWith(QStringLiteral("...")));
        QVERIFY(fitted.size() < long_name.size());
        QVERIFY(QFontMetrics(label.font()).horizontalAdvance(fitted) <= 116);
        QCOMPARE(fit_text_by_pixels(QStringLiteral("Личности"), &label), QStringLiteral("Личности"));
        label.resize(0, 20);
        QCOMPARE(fit_text_by_pixels(long_name, &label), QStringLiteral("..."));
    }

    void side_columns_stay_40_pixels_wide()
    {
        FormMain->resize(300, 600);
        QCoreApplication::processEvents();
        QCOMPARE(FormMain->width(), 300);
        QCOMPARE(FormMain->PP_left_column->width(), 40);
        QCOMPARE(FormMain->PP_right->width(), 40);
        FormMain->resize(1200, 800);
        QCoreApplication::processEvents();
        QCOMPARE(FormMain->PP_left_column->width(), 120);
    }

    void refresh_returns_home_with_new_captions()
    {
        FormMain->go_to_row(sample_person_list, 2);
        current_archive().lists[sample_person_list].name = QStringLiteral("Одноклассники");
        FormMain->refresh();
        QVERIFY(FormMain->PP_current_object->isHidden());
        QCOMPARE(FormMain->SB_list_A->text(), QStringLiteral("Одноклассники"));
        FormMain->show_main_window(0, 1);
        QVERIFY(FormMain->isHidden());
        FormMain->show_main_window(1, 1);
        QVERIFY(FormMain->isVisible());
    }
};

// A screen of 1280 by 1024 pixels: the window keeps its normal layout.
int main(int argc, char *argv[])
{
    TestMainWindow test;
    return run_tests_on_screen(test, 1280, 1024, argc, argv);
}

#include "tst_mainwindow.moc"
