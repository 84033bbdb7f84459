#include <QtTest>

#include <QLabel>
#include <QTemporaryDir>
#include <QToolButton>

#include <functional>
#include <memory>

#include "builtprogram.h"
#include "app/program.h"
#include "editing/pickers/rowpickers.h"
#include "imagealbum.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/lbiemv/lbiemvcontrols.h"
#include "imageviews/thumbnailview.h"
#include "listedit/listeditmodule.h"
#include "listedit/rowpicker/selectfromlb.h"
#include "shell/windows/listeditwindows.h"
#include "windowshots.h"
#include "model/accessors.h"
#include "model/archiverecords.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "services/heartbeatstate.h"
#include "services/modaldriver.h"
#include "services/ondemandforms.h"
#include "shell/heartbeat.h"
#include "testpictures.h"
#include "shell/splashwindow.h"
#include "texts/catalogue_texts.h"

namespace {

using Picker = TFormSelectFromLB;

LIST_BOX rows_of(int list, std::initializer_list<int> rows)
{
    LIST_BOX box;
    for (const int row : rows)
        box.add(list, row);
    return box;
}

LIST_BOX photos(int count)
{
    LIST_BOX box;
    for (int row = 0; row < count; ++row)
        box.add(photo_list, row);
    return box;
}

const ColouredPictures coloured_pictures;

// The rows the picker's list shows, as (list, row) pairs.
LIST_BOX offered(const Picker *picker)
{
    LIST_BOX box;
    picker->widget->to_list_box(box);
    return box;
}

QPoint line_point(const Picker *picker, int i)
{
    LbiemvListBox *lines = picker->widget->list_box;
    return lines->visualItemRect(lines->item(i)).center();
}

void click_line(const Picker *picker, int i, Qt::KeyboardModifiers modifiers = {})
{
    QTest::mouseClick(picker->widget->list_box->viewport(), Qt::LeftButton, modifiers, line_point(picker, i));
}

int loaded_count(const LBIEMV *widget)
{
    return int(std::count(widget->loaded.begin(), widget->loaded.end(), 1));
}

// Loaded thumbnails that are at least partly in sight.
int loaded_in_sight(const LBIEMV *widget)
{
    int n = 0;
    for (int i = 0; i < widget->thumbnail_view->image_count(); ++i)
        n += widget->loaded[std::size_t(i)] && widget->thumbnail_view->image_visibility(i) > 0 ? 1 : 0;
    return n;
}

} // namespace

// The row picker (window 29) in the program as build_program makes it, over fixture Albums of
// drawn photos with small photos and persons: opened through the window opener's entry and its
// wrappers, clicked and keyed on the offscreen platform.
class TestRowPicker : public QObject
{
    Q_OBJECT

    BuiltProgram program;
    std::unique_ptr<fixture::FixtureAlbum> album;
    std::unique_ptr<fixture::MessageRecorder> messages;

    Picker *picker() const { return program->list_edit->select_form.form(); }

    // Runs act on the picker once it shows while open runs; false when it never showed.
    static bool while_shown(const std::function<void()> &open, const std::function<void(Picker *)> &act)
    {
        ModalDriver<Picker> driver;
        driver.when_shown([&](Picker *w) { act(w); });
        open();
        return driver.did_run();
    }

    // pick_rows through the program's opener, with act on the shown picker.
    bool pick(const LIST_BOX &rows, bool several, int view_kind, bool keep_shown, int start, LIST_BOX &picked,
              const std::function<void(Picker *)> &act, const QString &title = QStringLiteral("Выбор"))
    {
        bool chosen = false;
        const bool shown = while_shown(
            [&] { chosen = list_edit_windows().pick_rows(title, rows, several, view_kind, keep_shown, start, picked); },
            act);
        return shown && chosen;
    }

    // References both ways between a row and a photo.
    static void link(int list, int row, int photo)
    {
        current_archive().set_mutual_reference(list, row, photo_list, photo, true);
        current_archive().change_count = 0;
    }

private slots:
    void initTestCase()
    {
        program.start();
    }

    void cleanupTestCase()
    {
        program.end();
    }

    void init()
    {
        fixture::AlbumOptions options = fixture::image_album();
        options.pictures = &coloured_pictures;
        options.photos = 8;
        options.persons = 4;
        album = std::make_unique<fixture::FixtureAlbum>(options);
        QVERIFY(album->is_valid());
        current_archive().add_row(title_list, QStringLiteral("Наш класс"), title_list, 0);
        current_archive().change_count = 0;
        messages = std::make_unique<fixture::MessageRecorder>();
    }

    void cleanup()
    {
        messages.reset();
        album.reset();
    }

    // The picker is window 29, made on first use and kept.
    void thePickerIsWindow29()
    {
        QVERIFY(create_form_on_demand(Picker::window_number) != 0);
        QVERIFY(picker());
        QCOMPARE(window_table[Picker::window_number].data(), static_cast<QWidget *>(picker()));
        QVERIFY(create_form_on_demand(Picker::window_number) != 0);
        QCOMPARE(window_table[Picker::window_number].data(), static_cast<QWidget *>(picker()));
    }

    // Cancel, Esc and closing the window leave nothing picked: the first picked row is none and
    // the photos of the picked rows are none, which the user is told.
    void cancellingPicksNothing_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("Отмена") << 0;
        QTest::newRow("Esc in the list") << 1;
        QTest::newRow("closed") << 2;
    }
    void cancellingPicksNothing()
    {
        QFETCH(int, how);
        LIST_BOX picked = rows_of(person_list, {0}); // left from before: emptied
        const bool chosen = pick(rows_of(person_list, {0, 1, 2}), false, 1, false, 1, picked, [&](Picker *w) {
            QCOMPARE(w->SB_cancel->text(), QStringLiteral("Отмена"));
            if (how == 0)
                QTest::mouseClick(w->SB_cancel, Qt::LeftButton);
            else if (how == 1)
                QTest::keyClick(w->widget->list_box, Qt::Key_Escape);
            else
                w->close();
        });
        QVERIFY(!chosen);
        QCOMPARE(picked.count(), 0);
        QVERIFY(!picker()->isVisible());
        int list = -7;
        int row = -7;
        QCOMPARE(first_picked_row(picked, list, row), 0);
        QCOMPARE(list, -7);
        LIST_BOX collected = photos(2);
        QCOMPARE(collect_photos_of_picked_rows(picked, collected), 0);
        QCOMPARE(collected.count(), 0);
        QCOMPARE(messages->texts(), QStringList{QStringLiteral("Фотографии не найдены")});
    }

    // A click on a line and "Выбрать", or a double click, choose that row.
    void oneRowIsChosen_data()
    {
        QTest::addColumn<bool>("double_click");
        QTest::newRow("Выбрать") << false;
        QTest::newRow("double click") << true;
    }
    void oneRowIsChosen()
    {
        QFETCH(bool, double_click);
        LIST_BOX picked;
        const bool chosen = pick(rows_of(person_list, {0, 1, 2, 3}), false, 1, false, 0, picked, [&](Picker *w) {
            QVERIFY(!w->SB_select_all->isVisibleTo(w));
            QVERIFY(!w->LL_comment->isVisibleTo(w));
            QCOMPARE(w->SB_Ok->text(), QStringLiteral("Выбрать"));
            click_line(w, 2);
            QVERIFY(w->SB_Ok->isEnabled());
            if (double_click)
                QTest::mouseDClick(w->widget->list_box->viewport(), Qt::LeftButton, {}, line_point(w, 2));
            else
                QTest::mouseClick(w->SB_Ok, Qt::LeftButton);
        });
        QVERIFY(chosen);
        QCOMPARE(picked, rows_of(person_list, {2}));
        int list = 0;
        int row = 0;
        QCOMPARE(first_picked_row(picked, list, row), 1);
        QCOMPARE(list, person_list);
        QCOMPARE(row, 2);
    }

    // Keys reach the list: Down moves the selection, and the window's own key handling lets it.
    void keysMoveTheSelection()
    {
        LIST_BOX picked;
        QVERIFY(pick(rows_of(person_list, {0, 1, 2}), false, 1, false, 0, picked, [&](Picker *w) {
            w->widget->list_box->setFocus();
            QTest::keyClick(w->widget->list_box, Qt::Key_Down);
            QTest::mouseClick(w->SB_Ok, Qt::LeftButton);
        }));
        QCOMPARE(picked, rows_of(person_list, {1}));
    }

    // With several the user marks rows with Ctrl and Shift, and "Выбрать все" takes every row;
    // the hint says how.
    void severalRowsAreChosen_data()
    {
        QTest::addColumn<bool>("all");
        QTest::newRow("marked") << false;
        QTest::newRow("Выбрать все") << true;
    }
    void severalRowsAreChosen()
    {
        QFETCH(bool, all);
        LIST_BOX picked;
        const QString title = QStringLiteral("Фото для страницы Альбома");
        QVERIFY(pick(photos(8), true, 101, false, 0, picked, [&](Picker *w) {
            QCOMPARE(w->widget->caption_label->text(), title);
            QVERIFY(w->SB_select_all->isVisibleTo(w));
            QCOMPARE(w->SB_select_all->text(), QStringLiteral("Выбрать все"));
            QVERIFY(w->LL_comment->isVisibleTo(w));
            QCOMPARE(w->LL_comment->text(),
                     QStringLiteral("Для выбора нескольких строк\nиспользуйте клавиши [ Shift ] и [ Ctrl ]"));
            click_line(w, 1);
            click_line(w, 3, Qt::ControlModifier);
            click_line(w, 5, Qt::ControlModifier);
            click_line(w, 6, Qt::ShiftModifier);
            QCOMPARE(w->widget->marked_count(), 4);
            save_shot(w, QStringLiteral("picker-several-marked"));
            QTest::mouseClick(all ? w->SB_select_all : w->SB_Ok, Qt::LeftButton);
        }, title));
        QCOMPARE(picked, all ? photos(8) : rows_of(photo_list, {1, 3, 5, 6}));
    }

    // "Выбрать все" is enabled only while there is more than one entry.
    void selectAllNeedsTwoEntries_data()
    {
        QTest::addColumn<int>("entries");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("one") << 1 << false;
        QTest::newRow("two") << 2 << true;
    }
    void selectAllNeedsTwoEntries()
    {
        QFETCH(int, entries);
        QFETCH(bool, enabled);
        LIST_BOX picked;
        QVERIFY(!pick(photos(entries), true, 1, false, 0, picked, [&](Picker *w) {
            QCOMPARE(w->SB_select_all->isEnabled(), enabled);
            click_line(w, 0);
            QCOMPARE(w->SB_select_all->isEnabled(), enabled);
            QTest::mouseClick(w->SB_cancel, Qt::LeftButton);
        }));
    }

    // The start entry: below 0 the first, past the end the last; an empty set opens with nothing
    // selected and nothing to choose.
    void theStartEntryIsOneThatIsThere_data()
    {
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("selected");
        QTest::newRow("-1") << 4 << -1 << 0;
        QTest::newRow("2") << 4 << 2 << 2;
        QTest::newRow("last") << 4 << 3 << 3;
        QTest::newRow("past the end") << 4 << 9 << 3;
        QTest::newRow("empty set") << 0 << 0 << -1;
        QTest::newRow("empty set, start 5") << 0 << 5 << -1;
    }
    void theStartEntryIsOneThatIsThere()
    {
        QFETCH(int, entries);
        QFETCH(int, start);
        QFETCH(int, selected);
        LIST_BOX picked;
        for (const bool several : {false, true}) {
            const bool chosen = pick(photos(entries), several, 1, false, start, picked, [&](Picker *w) {
                QCOMPARE(w->widget->count(), entries);
                QCOMPARE(w->widget->current_index(), selected);
                QCOMPARE(w->widget->marked_count(), selected >= 0 ? 1 : 0);
                QCOMPARE(w->SB_Ok->isEnabled(), selected >= 0);
                QTest::mouseClick(w->SB_Ok, Qt::LeftButton); // disabled: the window stays
            });
            QCOMPARE(chosen, selected >= 0);
            QCOMPARE(picked, selected >= 0 ? rows_of(photo_list, {selected}) : LIST_BOX());
        }
    }

    // The view kinds: the caption or the title over the list; list and thumbnails, thumbnails
    // only, or the view as the last opening left it.
    void viewKinds_data()
    {
        QTest::addColumn<int>("first_kind");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("captioned");
        QTest::addColumn<int>("mode");
        QTest::newRow("1") << 2 << 1 << true << 1;
        QTest::newRow("2") << 1 << 2 << true << 2;
        QTest::newRow("14") << 2 << 14 << true << 1;
        QTest::newRow("101") << 2 << 101 << false << 1;
        QTest::newRow("102") << 1 << 102 << false << 2;
        QTest::newRow("0 after 2") << 2 << 0 << true << 2;
        QTest::newRow("0 after 1") << 1 << 0 << true << 1;
    }
    void viewKinds()
    {
        QFETCH(int, first_kind);
        QFETCH(int, kind);
        QFETCH(bool, captioned);
        QFETCH(int, mode);
        LIST_BOX picked;
        pick(photos(3), false, first_kind, false, 0, picked, [](Picker *w) { w->reject(); });
        const QString title = QStringLiteral("Выбор фото");
        QVERIFY(pick(photos(5), false, kind, false, 0, picked,
                     [&](Picker *w) {
                         QCOMPARE(w->windowTitle(), captioned ? title : QString());
                         QCOMPARE(w->widget->caption_label->text(), captioned ? QString() : title);
                         QCOMPARE(w->widget->view_mode, mode);
                         QCOMPARE(w->widget->thumbnail_view->isVisibleTo(w), true);
                         QTest::mouseClick(w->SB_Ok, Qt::LeftButton);
                     },
                     title));
    }

    // Keep shown offers the entries of the last opening, whatever the rows given; once the view
    // is cleared it offers none.
    void keepShownOffersTheLastEntries()
    {
        LIST_BOX picked;
        pick(rows_of(person_list, {3, 1}), false, 1, false, 0, picked, [](Picker *w) { w->reject(); });
        QVERIFY(pick(photos(6), false, 1, true, 1, picked, [&](Picker *w) {
            QCOMPARE(offered(w), rows_of(person_list, {3, 1}));
            QCOMPARE(w->widget->current_index(), 1);
            QTest::mouseClick(w->SB_Ok, Qt::LeftButton);
        }));
        QCOMPARE(picked, rows_of(person_list, {1}));

        // The rows of a list, even of an empty one, are not gathered: the last entries are offered.
        QVERIFY(while_shown(
            [&] { pick_row_of_list(QStringLiteral("Строки"), group_list, false, 0, true, 1, true, 0, picked); },
            [&](Picker *w) {
                QCOMPARE(offered(w), rows_of(person_list, {3, 1}));
                w->reject();
            }));
        QVERIFY(messages->texts().isEmpty());

        clear_picker_view();
        QVERIFY(!pick(photos(6), false, 1, true, 0, picked, [&](Picker *w) {
            QCOMPARE(w->widget->count(), 0);
            QVERIFY(!w->SB_Ok->isEnabled());
            w->reject();
        }));
    }

    // The rows of a list: the shown ones, with only_with_photos those that refer to a photo,
    // then those of the second list.
    void rowsOfAList()
    {
        link(person_list, 1, 2);
        link(person_list, 3, 4);
        archive_row(person_list, 2)->shown = 0;
        current_archive().add_row(group_list, QStringLiteral("1 А"), group_list, 1);
        link(group_list, 0, 5);
        const auto offered_by = [&](bool only_with_photos, int second_list) {
            LIST_BOX seen;
            LIST_BOX picked;
            while_shown(
                [&] {
                    pick_row_of_list(QStringLiteral("Строки"), person_list, false, second_list, only_with_photos, 1,
                                     false, 0, picked);
                },
                [&](Picker *w) {
                    seen = offered(w);
                    w->reject();
                });
            return seen;
        };
        QCOMPARE(offered_by(false, 0), rows_of(person_list, {0, 1, 3}));
        QCOMPARE(offered_by(true, 0), rows_of(person_list, {1, 3}));
        LIST_BOX both = rows_of(person_list, {1, 3});
        both.add(group_list, 0);
        QCOMPARE(offered_by(true, group_list), both);
        QVERIFY(messages->texts().isEmpty());
    }

    // A list without such rows is told so, and the picker does not open.
    void aListWithoutRowsIsToldSo_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<bool>("only_with_photos");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty list") << group_list << false << QStringLiteral("В списке отсутствуют строки");
        QTest::newRow("no row with photos")
            << person_list << true << QStringLiteral("В списке отсутствуют строки,\nимеющие ссылки на источники");
    }
    void aListWithoutRowsIsToldSo()
    {
        QFETCH(int, list);
        QFETCH(bool, only_with_photos);
        QFETCH(QString, message);
        LIST_BOX picked = photos(1);
        bool chosen = true;
        QVERIFY(!while_shown(
            [&] {
                chosen = pick_row_of_list(QStringLiteral("Строки"), list, false, 0, only_with_photos, 1, false, 0,
                                          picked);
            },
            [](Picker *) {}));
        QVERIFY(!chosen);
        QCOMPARE(picked.count(), 0);
        QCOMPARE(messages->texts(), QStringList{message});
    }

    // One of the rows a row refers to, the preselected one selected first; a row without any is
    // told so and nothing is picked.
    void aReferencedRowIsPicked()
    {
        link(person_list, 1, 6);
        link(person_list, 1, 2);
        link(person_list, 1, 4);
        archive_row(photo_list, 4)->shown = 0;
        int photo = -2;
        QVERIFY(while_shown(
            [&] { photo = pick_referenced_row(QStringLiteral("Перейти к фото"), person_list, 1, photo_list, true, false, 2); },
            [&](Picker *w) {
                QCOMPARE(offered(w), rows_of(photo_list, {6, 2}));
                QCOMPARE(w->widget->current_index(), 1);
                QTest::mouseClick(w->SB_Ok, Qt::LeftButton);
            }));
        QCOMPARE(photo, 2);
        QVERIFY(while_shown(
            [&] { photo = pick_referenced_row(QStringLiteral("Перейти к фото"), person_list, 1, photo_list, false, false, 9); },
            [&](Picker *w) {
                QCOMPARE(offered(w), rows_of(photo_list, {6, 2, 4}));
                QCOMPARE(w->widget->current_index(), 0);
                w->reject();
            }));
        QCOMPARE(photo, -1);
        QVERIFY(messages->texts().isEmpty());
    }
    void aRowWithoutReferencesIsToldSo()
    {
        int photo = 0;
        QVERIFY(!while_shown(
            [&] { photo = pick_referenced_row(QStringLiteral("Перейти"), person_list, 0, group_list, true, false, 0); },
            [](Picker *) {}));
        QCOMPARE(photo, -1);
        QCOMPARE(messages->texts(), QStringList{QStringLiteral("Ссылки на\n") + list_name(group_list)
                                                + QStringLiteral("\nотсутствуют")});
    }

    // The main photo of a row among its photos that are not document copies; the Album's title
    // row without photos offers every photo but the document copies, its main photo selected at
    // its own place in that set.
    void theMainPhotoIsPickedAmongThePhotos()
    {
        current_archive().lists[photo_list].rows[0].document_copy = 1;
        current_archive().lists[photo_list].rows[1].document_copy = 1;
        link(person_list, 2, 0);
        link(person_list, 2, 3);
        link(person_list, 2, 5);
        int photo = -2;
        QVERIFY(while_shown([&] { photo = pick_main_photo_of_row(person_list, 2, 5); },
                            [&](Picker *w) {
                                QCOMPARE(w->windowTitle(), QStringLiteral("Установить \"Основное фото\""));
                                QCOMPARE(offered(w), rows_of(photo_list, {3, 5}));
                                QCOMPARE(w->widget->current_index(), 1);
                                click_line(w, 0);
                                QTest::mouseClick(w->SB_Ok, Qt::LeftButton);
                            }));
        QCOMPARE(photo, 3);

        QVERIFY(while_shown([&] { photo = pick_main_photo_of_row(title_list, 0, 4); },
                            [&](Picker *w) {
                                QCOMPARE(offered(w), rows_of(photo_list, {2, 3, 4, 5, 6, 7}));
                                QCOMPARE(w->widget->current_index(), 2);
                                QTest::mouseClick(w->SB_Ok, Qt::LeftButton);
                            }));
        QCOMPARE(photo, 4);

        QVERIFY(!while_shown([&] { photo = pick_main_photo_of_row(person_list, 3, 0); }, [](Picker *) {}));
        QCOMPARE(photo, -1);
        QCOMPARE(messages->texts(), QStringList{QStringLiteral("Ссылки на\n") + list_name(photo_list)
                                                + QStringLiteral("\nотсутствуют")});
    }

    // The photos of the picked rows in order, each once: a photo two rows share is collected
    // once, a photo row is its own photo, hidden photos stay out.
    void photosOfPickedRows()
    {
        link(person_list, 0, 3);
        link(person_list, 0, 1);
        link(person_list, 2, 1);
        link(person_list, 2, 6);
        link(person_list, 2, 7);
        archive_row(photo_list, 7)->shown = 0;
        LIST_BOX picked = rows_of(person_list, {0, 2});
        picked.add(photo_list, 5);
        picked.add(photo_list, 3);
        LIST_BOX collected;
        QCOMPARE(collect_photos_of_picked_rows(picked, collected), 4);
        QCOMPARE(collected, rows_of(photo_list, {3, 1, 6, 5}));
        QVERIFY(messages->texts().isEmpty());
    }

    // The thumbnails in sight are read when the picker opens, and no others; the heartbeat's
    // idle steps bring the rest in.
    void thumbnailsLoadOnTheIdleSteps()
    {
        album->add_photos(fixture::Photo::with_small_photo, 40);
        LIST_BOX picked;
        int in_sight = 0;
        int after_idle = 0;
        pick(photos(48), false, 1, false, 0, picked, [&](Picker *w) {
            QCOMPARE(w->widget->thumbnail_size, 140);
            QVERIFY(loaded_in_sight(w->widget) > 0);
            in_sight = loaded_count(w->widget);
            QCOMPARE(loaded_in_sight(w->widget), in_sight);
            heartbeat().main_timer_enabled = 1;
            for (int i = 0; i < 5; ++i)
                heartbeat_idle_work();
            after_idle = loaded_count(w->widget);
            w->reject();
        });
        QVERIFY(in_sight < 48);
        QVERIFY(after_idle > in_sight);
    }

    // The window is dragged by its background.
    void theWindowIsDraggedByItsBackground()
    {
        LIST_BOX picked;
        QPoint before;
        QPoint after;
        pick(photos(2), false, 1, false, 0, picked, [&](Picker *w) {
            before = w->pos();
            QWidget *background = w->PanelBKG;
            const QPoint at(background->width() / 2, background->height() - 3);
            QTest::mousePress(background, Qt::LeftButton, {}, at);
            QMouseEvent move(QEvent::MouseMove, QPointF(at + QPoint(30, 20)),
                             QPointF(background->mapToGlobal(at + QPoint(30, 20))), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QCoreApplication::sendEvent(background, &move);
            QTest::mouseRelease(background, Qt::LeftButton, {}, at + QPoint(30, 20));
            after = w->pos();
            w->reject();
        });
        QCOMPARE(after - before, QPoint(30, 20));
    }
};

QTEST_MAIN(TestRowPicker)
#include "tst_rowpicker.moc"
