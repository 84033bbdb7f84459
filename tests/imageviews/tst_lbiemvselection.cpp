#include <QtTest>

#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>
#include <QToolButton>

#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/lbiemv/lbiemvcontrols.h"
#include "imageviews/lbiemv/lbiemvhooks.h"
#include "imageviews/thumbnailview.h"
#include "model/currentarchive.h"
#include "thumbnailalbum.h"

using namespace thumbnail_album;

namespace {
// Shared by the tests and outliving them, so init empties it; a test that compares it twice has to
// clear it in between.
QStringList opened;
void record_info(int list, int row)
{
    opened.append(QStringLiteral("info %1 %2").arg(list).arg(row));
}
// Logged as an entry of its own ahead of the row or file entry, so one bare request gives two
// strings, such as "bare" and then "row 7 0".
void record_bare()
{
    opened.append(QStringLiteral("bare"));
}
void record_row(int list, int row)
{
    opened.append(QStringLiteral("row %1 %2").arg(list).arg(row));
}
void record_file(const QString &path, int kind)
{
    opened.append(QStringLiteral("file %1 %2").arg(path).arg(kind));
}
} // namespace

class TestLbiemvSelection : public QObject
{
    Q_OBJECT

    std::unique_ptr<fixture::FixtureAlbum> album;
    // Declared after the album, so it is also destroyed before it when the test object goes away.
    std::unique_ptr<OwnerWindow> window;
    // Set anew by init for each test and data row; a test that calls make_widget itself must
    // assign the result here, because line_point and thumb_point read their positions from w.
    LBIEMV *w = nullptr;
    QString free_path;

    // Photos 0..3, persons 0 and 1, a free photo: seven entries, list and pictures side by side.
    LBIEMV *make_widget(int multi, const LbiemvOptions &base = LbiemvOptions())
    {
        // The indexes used throughout the tests follow from the order of adding: 0 to 3 are list 1
        // rows 0 to 3, 4 and 5 are list 7 rows 0 and 1, and 6 is the free file with list 0 and its
        // own path.
        auto *widget = new LBIEMV;
        LbiemvOptions options = base;
        // Overrides whatever multi_select the caller put into base, so the first argument is what
        // decides the mode.
        options.multi_select = multi;
        widget->create(window->panel, QStringLiteral("S"), options);
        LIST_BOX box;
        for (int i = 0; i < 4; ++i)
            box.add(1, i);
        box.add(7, 0);
        box.add(7, 1);
        widget->fill_from_list_box(box, 0);
        widget->add_entry(QStringLiteral("free"), 0, 0, free_path, 0);
        // The windows the widget asks for, as the composition connects them.
        connect(widget, &LBIEMV::small_info_requested, &record_info);
        // The bare flag is logged first and the row after it, in the order the expected lists of
        // doubleClicks are written.
        connect(widget, &LBIEMV::small_view_requested, [](int list, int row, bool bare) {
            if (bare)
                record_bare();
            record_row(list, row);
        });
        connect(widget, &LBIEMV::small_view_file_requested, [](const QString &path, int kind, bool bare) {
            if (bare)
                record_bare();
            record_file(path, kind);
        });
        widget->list_width = 250;
        widget->apply_view_command(8);
        // Tests count on starting from entry 0: firstLastNone expects select_first to report no
        // move, and navigationClearsMarks expects "next" to land on 1.
        widget->select_entry(0);
        return widget;
    }

    // Turns the flags into ascending indexes, so marks of 0,1,0,1 become {1, 3} and can be
    // compared directly with the list's and the thumbnails' selections.
    static std::vector<int> marked(const LBIEMV *widget)
    {
        std::vector<int> result;
        for (int i = 0; i < int(widget->marks.size()); ++i)
            if (widget->marks[i])
                result.push_back(i);
        return result;
    }

    static std::vector<int> selected_lines(const LBIEMV *widget)
    {
        std::vector<int> result;
        for (int i = 0; i < widget->list_box->count(); ++i)
            if (widget->list_box->item(i)->isSelected())
                result.push_back(i);
        return result;
    }

    // The marks, the list's selection and the thumbnails' selection are one and the same.
    static void check_agreement(const LBIEMV *widget, const std::vector<int> &expected)
    {
        // A failed QCOMPARE returns from this helper alone; the calling test is marked as failed
        // but runs on to its next statement.
        QCOMPARE(marked(widget), expected);
        QCOMPARE(selected_lines(widget), expected);
        QCOMPARE(widget->thumbnail_view->selected_items(), expected);
    }

    // Sends the event straight to the target, so the real cursor plays no part and the handler has
    // finished by the time this returns. No button is held, which makes it a hover and not a drag.
    static void move_mouse(QWidget *target, const QPoint &at)
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(target->mapToGlobal(at)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &move);
    }

    // visualItemRect gives viewport coordinates, so the point has to be sent to
    // list_box->viewport() and not to the list box itself.
    QPoint line_point(int i) const { return w->list_box->visualItemRect(w->list_box->item(i)).center(); }
    QPoint thumb_point(int i) const { return w->thumbnail_view->image_rect(i).center(); }

private slots:
    void init()
    {
        album = make_thumbnail_album(6, 4);
        QVERIFY(album->is_valid());
        free_path = free_file(*album, "free.jpg", Qt::green);
        window = std::make_unique<OwnerWindow>(900, 700);
        window->show();
        // Positions for clicks are read from laid out items, so the window has to be on screen
        // before a test asks for them. A failure here keeps the test body from running.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        w = make_widget(0);
        opened.clear();
    }

    void cleanup()
    {
        // The window goes before the album, so the photos outlast the window that shows them.
        window.reset();
        album.reset();
    }

    // One click in either view must move current, the marks and both selections together, and must
    // emit clicked once with the inner view that was hit as its first argument.
    void singleSelectClicks()
    {
        QSignalSpy clicks(w, &LBIEMV::clicked);
        QTest::mouseClick(w->list_box->viewport(), Qt::LeftButton, {}, line_point(2));
        QCOMPARE(w->current, 2);
        check_agreement(w, {2});
        QCOMPARE(w->thumbnail_view->selected_item(), 2);
        QCOMPARE(clicks.size(), 1);
        QCOMPARE(clicks.at(0).at(0).value<QObject *>(), static_cast<QObject *>(w->list_box));
        QCOMPARE(clicks.at(0).at(1).toBool(), true);

        QTest::mouseClick(w->thumbnail_view->viewport(), Qt::LeftButton, {}, thumb_point(4));
        QCOMPARE(w->current, 4);
        QCOMPARE(w->list_box->currentRow(), 4);
        check_agreement(w, {4});
        QCOMPARE(clicks.size(), 2);
        QCOMPARE(clicks.at(1).at(0).value<QObject *>(), static_cast<QObject *>(w->thumbnail_view));
        int list = 0, row = 0;
        QString text;
        // The result tells the kind of entry: 1 for one backed by a list and row, here entry 4 as
        // list 7 row 0, and 2 further down for the free file, whose text is its own path.
        QCOMPARE(w->current_entry(list, row, text), 1);
        QCOMPARE(list, 7);
        QCOMPARE(row, 0);
        QCOMPARE(text, album->photo_path(0)); // a person's file is its main photo's

        QTest::mouseClick(w->thumbnail_view->viewport(), Qt::LeftButton, {}, thumb_point(6));
        QCOMPARE(w->current_entry(list, row, text), 2);
        QCOMPARE(text, free_path);
    }

    // Follows the usual modifier rules across both views: Ctrl toggles one entry, Shift extends
    // from the last plain click, and a plain click starts over. Changing views between clicks
    // shows that neither keeps a selection of its own.
    void multiSelectClicks()
    {
        w = make_widget(1);
        QTest::mouseClick(w->list_box->viewport(), Qt::LeftButton, {}, line_point(1));
        QTest::mouseClick(w->list_box->viewport(), Qt::LeftButton, Qt::ControlModifier, line_point(3));
        check_agreement(w, {1, 3});
        QCOMPARE(w->current, 3);
        QTest::mouseClick(w->thumbnail_view->viewport(), Qt::LeftButton, Qt::ControlModifier, thumb_point(5));
        check_agreement(w, {1, 3, 5});
        QCOMPARE(w->current, 5);
        QCOMPARE(w->list_box->currentRow(), 5);
        // Ctrl on an entry that is already marked takes it out, so {1, 3, 5} becomes {3, 5}.
        QTest::mouseClick(w->thumbnail_view->viewport(), Qt::LeftButton, Qt::ControlModifier, thumb_point(1));
        check_agreement(w, {3, 5});
        // Besides dropping the other marks, this sets the anchor for the Shift click that follows:
        // from 0 to 2 gives {0, 1, 2}.
        QTest::mouseClick(w->thumbnail_view->viewport(), Qt::LeftButton, {}, thumb_point(0));
        check_agreement(w, {0});
        QTest::mouseClick(w->thumbnail_view->viewport(), Qt::LeftButton, Qt::ShiftModifier, thumb_point(2));
        check_agreement(w, {0, 1, 2});
        QCOMPARE(w->current, 2);
        QTest::mouseClick(w->list_box->viewport(), Qt::LeftButton, {}, line_point(4));
        QTest::mouseClick(w->list_box->viewport(), Qt::LeftButton, Qt::ShiftModifier, line_point(6));
        check_agreement(w, {4, 5, 6});
    }

    void keysMoveBothViews()
    {
        w->list_box->setFocus();
        QTest::keyClick(w->list_box, Qt::Key_Down);
        QCOMPARE(w->current, 1);
        check_agreement(w, {1});
        w->thumbnail_view->setFocus();
        // Right has to go on from entry 1, where the list's Down key left off. Had the thumbnails
        // kept their old position at 0, this would end at 1 and not at 2.
        QTest::keyClick(w->thumbnail_view, Qt::Key_Right);
        QCOMPARE(w->current, 2);
        QCOMPARE(w->list_box->currentRow(), 2);
        check_agreement(w, {2});
        QTest::keyClick(w->thumbnail_view, Qt::Key_End);
        QCOMPARE(w->current, 6);
        check_agreement(w, {6});
    }

    void doubleClicks_data()
    {
        QTest::addColumn<int>("opens");
        QTest::addColumn<int>("viewer_flag");
        QTest::addColumn<int>("entry");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("row") << 1 << 0 << 1 << QStringList({"row 1 1"});
        QTest::newRow("row, bare viewer") << 1 << 1 << 4 << QStringList({"bare", "row 7 0"});
        // The album and its path do not exist yet when the rows are made, so FREE stands in until
        // the test puts free_path in its place.
        QTest::newRow("free file") << 1 << 0 << 6 << QStringList({"file FREE 1"});
        // With opening switched off the log must stay empty, while double_clicked is still
        // expected from both views.
        QTest::newRow("not opening") << 0 << 0 << 1 << QStringList();
    }

    void doubleClicks()
    {
        QFETCH(int, opens);
        QFETCH(int, viewer_flag);
        QFETCH(int, entry);
        QFETCH(QStringList, calls);
        LbiemvOptions options;
        options.double_click_opens = opens;
        w = make_widget(0, options);
        // Set after creation through the setter; with 1 the widget asks for the bare viewer, which
        // adds the "bare" entry to the log.
        w->set_viewer_flag(viewer_flag);
        QSignalSpy doubles(w, &LBIEMV::double_clicked);
        QTest::mouseDClick(w->thumbnail_view->viewport(), Qt::LeftButton, {}, thumb_point(entry));
        QCOMPARE(w->current, entry);
        QCOMPARE(doubles.size(), 1);
        calls.replaceInStrings(QStringLiteral("FREE"), free_path);
        QCOMPARE(opened, calls);
        // Empties the log so the list's double click is judged by itself. The spy is not cleared,
        // which is why its count goes on to 2.
        opened.clear();
        QTest::mouseDClick(w->list_box->viewport(), Qt::LeftButton, {}, line_point(entry));
        QCOMPARE(opened, calls);
        QCOMPARE(doubles.size(), 2);
    }

    // A double click whose release never reaches the view (the window it opened took it) does not
    // swallow the next click.
    void clickAfterADoubleClickWithoutItsRelease()
    {
        QSignalSpy clicks(w, &LBIEMV::clicked);
        for (QWidget *view : {static_cast<QWidget *>(w->list_box), static_cast<QWidget *>(w->thumbnail_view)}) {
            auto *viewport = static_cast<QAbstractScrollArea *>(view)->viewport();
            const bool list = view == w->list_box;
            const QPoint first = list ? line_point(1) : thumb_point(1);
            QTest::mouseClick(viewport, Qt::LeftButton, {}, first);
            // Built by hand because QTest::mouseDClick would deliver the release as well, and the
            // missing release is the case under test.
            QMouseEvent dbl(QEvent::MouseButtonDblClick, first, viewport->mapToGlobal(first), Qt::LeftButton,
                              Qt::LeftButton, {});
            QApplication::sendEvent(viewport, &dbl);
            // Drops the signals of the first click and the double click, so the count of 1 below
            // belongs to the last click alone.
            clicks.clear();
            QTest::mouseClick(viewport, Qt::LeftButton, {}, list ? line_point(3) : thumb_point(3));
            QCOMPARE(clicks.size(), 1);
            QCOMPARE(w->current, 3);
        }
    }

    // A right press selects the entry under it (over the list the current entry is meant) and
    // tells the owner whether the selection moved.
    void rightClickSelects()
    {
        QSignalSpy presses(w, &LBIEMV::mouse_pressed);
        QTest::mouseClick(w->thumbnail_view->viewport(), Qt::RightButton, {}, thumb_point(3));
        QCOMPARE(w->current, 3);
        check_agreement(w, {3});
        QCOMPARE(presses.size(), 1);
        QCOMPARE(presses.at(0).at(4).toBool(), true); // the selection moved
        QTest::mouseClick(w->list_box->viewport(), Qt::RightButton, {}, line_point(5));
        QCOMPARE(w->current, 3);
        QCOMPARE(presses.at(1).at(4).toBool(), false);
        // Entry 3 is still selected after the press over the list, so pressing it again must
        // report that nothing moved.
        QTest::mouseClick(w->thumbnail_view->viewport(), Qt::RightButton, {}, thumb_point(3));
        QCOMPARE(presses.at(2).at(4).toBool(), false); // already selected
        // Left presses do nothing here.
        QVERIFY(!w->on_mouse_down(w->thumbnail_view, Qt::LeftButton, thumb_point(5).x(), thumb_point(5).y()));
        QCOMPARE(w->current, 3);
        // A right press opens nothing of its own.
        QCOMPARE(opened, QStringList());
        QCOMPARE(w->info_on_selection, 0);
    }

    // Covers what each hint_mode writes while hovering: 1 the file name, 2 the title, 3 and 5 the
    // title with a date in brackets, 0 nothing. A hover caption that is not empty ends in a space.
    void hover_data()
    {
        QTest::addColumn<int>("hint_mode");
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("caption");
        const QString date = current_archive_date();
        QTest::newRow("file name") << 1 << 2 << "p2 ";
        QTest::newRow("title") << 2 << 2 << "photo 2 ";
        QTest::newRow("free title") << 2 << 6 << "free ";
        QTest::newRow("title and date") << 3 << 4 << "person 0 [DATE] ";
        // An entry without a date loses the brackets too, so the caption is not "person 1 [] ".
        QTest::newRow("no date") << 3 << 5 << "person 1 ";
        QTest::newRow("title and date, no selection caption") << 5 << 4 << "person 0 [DATE] ";
        QTest::newRow("nothing") << 0 << 4 << "";
    }

    static QString current_archive_date() { return QString(); }

    void hover()
    {
        QFETCH(int, hint_mode);
        QFETCH(int, entry);
        QFETCH(QString, caption);
        caption.replace(QStringLiteral("DATE"), current_archive().date_text(7, 0, 0, false));
        // An empty date would reduce the expected caption to "person 0 [] " and prove nothing
        // about the date, so the fixture has to supply one.
        QVERIFY(!current_archive().date_text(7, 0, 0, false).isEmpty());
        w->hint_mode = hint_mode;
        // Starting from an empty label lets the hint_mode 0 row show that hovering wrote nothing.
        w->caption_label->clear();
        move_mouse(w->thumbnail_view->viewport(), thumb_point(entry));
        QCOMPARE(w->hovered_index, entry);
        QCOMPARE(w->caption_label->text(), caption);
        // Passed by reference and filled by the call. The border check reuses them, so the index
        // of -1 there must have been written over the entry found before.
        int list = -1, row = -1, index = -1;
        QVERIFY(w->entry_under_mouse(w->thumbnail_view, {}, thumb_point(entry).x(), thumb_point(entry).y(),
                                     list, row, index));
        QCOMPARE(index, entry);
        QCOMPARE(list, w->lists[entry]);
        QVERIFY(!w->entry_under_mouse(w->thumbnail_view, {}, 2, 2, list, row, index)); // the border
        QCOMPARE(index, -1);
    }

    // The selection caption has its space in front, unlike the hover caption. Mode 5 is where the
    // two part: hovering still gives title and date, but selecting leaves just the space.
    void captionFollowsSelection()
    {
        w->hint_mode = 2;
        w->select_entry(1);
        w->on_click(w->list_box);
        QCOMPARE(w->caption_label->text(), QStringLiteral(" photo 1"));
        w->hint_mode = 5;
        w->on_click(w->list_box);
        QCOMPARE(w->caption_label->text(), QStringLiteral(" "));
    }

    // With a vertical toolbar the mouse handler must still track hovered_index but leave the label
    // alone, even though hint_mode 2 would otherwise write a title there.
    void verticalToolbarKeepsItsCaption()
    {
        LbiemvOptions options;
        options.vertical_toolbar_side = 1;
        options.hint_mode = 2;
        w = make_widget(0, options);
        w->caption_label->setText(QStringLiteral("x"));
        w->handle_mouse_move_xy(w->thumbnail_view, thumb_point(2).x(), thumb_point(2).y());
        QCOMPARE(w->hovered_index, 2);
        QCOMPARE(w->caption_label->text(), QStringLiteral("x"));
    }

    void selectEntry_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("result");
        QTest::addColumn<int>("current");
        QTest::newRow("valid") << 3 << true << 3;
        // Seven entries make 0 to 6 valid, so 7 is the first index past the end. A refused index
        // is not ignored: entry 0 was current, and afterwards nothing is.
        QTest::newRow("the count") << 7 << false << -1;
        QTest::newRow("none") << -1 << false << -1;
    }

    void selectEntry()
    {
        QFETCH(int, index);
        QFETCH(bool, result);
        QFETCH(int, current);
        QCOMPARE(w->select_entry(index), result);
        QCOMPARE(w->current, current);
        QCOMPARE(w->current_index(), current);
        check_agreement(w, current >= 0 ? std::vector<int>{current} : std::vector<int>{});
    }

    void firstLastNone()
    {
        QVERIFY(!w->select_first()); // entry 0 is current already
        QVERIFY(w->select_last());
        QCOMPARE(w->current, 6);
        QVERIFY(!w->select_last());
        QVERIFY(w->select_first());
        // The result is false here although current goes from 0 to -1, so it cannot be read as
        // "the selection moved" in the way select_last's can.
        QVERIFY(!w->select_none());
        QCOMPARE(w->current, -1);
        check_agreement(w, {});
    }

    void marksInMultiSelect()
    {
        w = make_widget(1);
        w->select_entry(4);
        // The second argument decides about the other marks: true drops them, so the mark on 4
        // goes and the count is 1. With false, as in navigationClearsMarks, they are kept.
        QCOMPARE(w->mark_entry(2, true), 1);
        QCOMPARE(w->current, 2); // the first marked entry
        // Returns the number of marked entries after the change, as mark_entry, unmark_entry and
        // mark_all do here.
        QCOMPARE(w->add_mark(5), 2);
        check_agreement(w, {2, 5});
        QCOMPARE(w->is_marked(5), 1);
        QCOMPARE(w->unmark_entry(2), 1);
        check_agreement(w, {5});
        QCOMPARE(w->marked_count(), 1);
        QCOMPARE(w->current, 5);
        QCOMPARE(w->mark_all(), 7);
        check_agreement(w, {0, 1, 2, 3, 4, 5, 6});
        QCOMPARE(w->current, 5);
        // Clears the marks and the selection but leaves the list's focused line at 5, so focus and
        // selection have to be treated as separate things.
        w->unmark_all();
        check_agreement(w, {});
        QCOMPARE(w->list_box->currentRow(), 5);
        // Kind 0 picks the free file and kind 1 the six entries backed by rows. Each call replaces
        // the marks of the one before: {6} is gone once 0 to 5 are marked.
        QCOMPARE(w->mark_by_kind(0), 1);
        check_agreement(w, {6});
        QCOMPARE(w->mark_by_kind(1), 6);
        check_agreement(w, {0, 1, 2, 3, 4, 5});
    }

    // Entries 1, 4 and 6 are marked, two rows and one free file. Mode 0 puts all three into both
    // containers at matching positions; mode 1 splits them into two pairs and one path. The result
    // is 3 either way.
    void collectMarked_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("pairs");
        QTest::addColumn<int>("texts");
        QTest::newRow("parallel") << 0 << 3 << 3 << 3;
        QTest::newRow("rows and files apart") << 1 << 3 << 2 << 1;
    }

    void collectMarked()
    {
        QFETCH(int, mode);
        QFETCH(int, result);
        QFETCH(int, pairs);
        QFETCH(int, texts);
        w = make_widget(1);
        w->mark_entry(1, true);
        w->add_mark(4);
        w->add_mark(6);
        LIST_BOX box;
        // Old contents in both containers show that collect_marked empties them first; otherwise
        // mode 0 would end with four pairs and not three.
        box.add(9, 9);
        std::vector<QString> paths{QStringLiteral("old")};
        QCOMPARE(w->collect_marked(box, paths, mode), result);
        QCOMPARE(box.count(), pairs);
        QCOMPARE(int(paths.size()), texts);
        QCOMPARE(box.list_at(1), 7);
        if (mode == 0) {
            // In the parallel form the free file still takes a place in the box, with list 0, so
            // that position 2 means the same entry in both containers.
            QCOMPARE(box.list_at(2), 0);
            QCOMPARE(paths[0], album->photo_path(1));
            QCOMPARE(paths[2], free_path);
        } else {
            QCOMPARE(paths[0], free_path);
        }
    }

    void selectionCopies()
    {
        w = make_widget(1);
        w->thumbnail_view->select_item(2);
        w->thumbnail_view->add_to_selection(4);
        QCOMPARE(w->copy_thumb_selection_to_marks(), 2);
        check_agreement(w, {2, 4});
        QCOMPARE(w->current, 4);
        w->list_box->clearSelection();
        w->list_box->item(0)->setSelected(true);
        w->list_box->item(1)->setSelected(true);
        w->list_box->setCurrentRow(1, QItemSelectionModel::NoUpdate);
        QCOMPARE(w->copy_list_selection_to_marks(), 2);
        check_agreement(w, {0, 1});
        QCOMPARE(w->current, 1);
        QCOMPARE(w->selected_index, 1);
        QCOMPARE(w->sync_marks_from_list(), 1); // the focused line alone
        check_agreement(w, {1});
        // With no focused line there is nothing to mark, and the result is 0.
        w->list_box->setCurrentRow(-1);
        QCOMPARE(w->sync_marks_from_list(), 0);
    }

    void currentIndexSelectsTheFocusedLine()
    {
        w = make_widget(1);
        w->mark_entry(1, true);
        w->add_mark(3);
        w->list_box->setCurrentRow(5, QItemSelectionModel::NoUpdate);
        // Not a plain read: the call also marks and selects the focused line, adding 5 to {1, 3}.
        QCOMPARE(w->current_index(), 5);
        check_agreement(w, {1, 3, 5});
    }

    void reselectCurrent()
    {
        w = make_widget(1);
        w->mark_entry(1, true);
        w->add_mark(2);
        w->select_entry(3);
        // Returns the current index and leaves it as the sole mark, whatever was marked before.
        QCOMPARE(w->reselect_current(), 3);
        check_agreement(w, {3});
    }

    // Commands 0 to 3 mean first, previous, next and last. Moves stop at the ends: previous at 0
    // stays at 0 and next at 6 stays at 6. The flags follow from where the move ends, back being
    // off at 0 and forward off at 6.
    void navigation_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("current");
        QTest::addColumn<bool>("back");
        QTest::addColumn<bool>("forward");
        QTest::newRow("previous at the first") << 0 << 1 << 0 << false << true;
        QTest::newRow("next") << 0 << 2 << 1 << true << true;
        QTest::newRow("last") << 2 << 3 << 6 << true << false;
        QTest::newRow("next at the last") << 6 << 2 << 6 << true << false;
        QTest::newRow("first") << 4 << 0 << 0 << false << true;
        QTest::newRow("previous") << 4 << 1 << 3 << true << true;
    }

    void navigation()
    {
        QFETCH(int, start);
        QFETCH(int, command);
        QFETCH(int, current);
        QFETCH(bool, back);
        QFETCH(bool, forward);
        QToolButton first, previous, next, last;
        w->select_entry(start);
        QCOMPARE(w->navigate(&first, &previous, &next, &last, command), current);
        check_agreement(w, {current});
        QCOMPARE(first.isEnabled(), back);
        QCOMPARE(previous.isEnabled(), back);
        QCOMPARE(next.isEnabled(), forward);
        QCOMPARE(last.isEnabled(), forward);
        // A command outside 0 to 3 moves nothing and returns the current index.
        QCOMPARE(w->navigate(&first, &previous, &next, &last, 9), current);
    }

    void navigationClearsMarks()
    {
        w = make_widget(1);
        w->mark_all();
        QToolButton first, previous, next, last;
        // Moves from entry 0 to 1 and drops the other marks, so seven marked entries become one.
        w->navigate(&first, &previous, &next, &last, 2);
        check_agreement(w, {1});
        // Keeps the mark on 1 and adds 4; with two marked there is no single position to step
        // from, and the buttons go off.
        w->mark_entry(4, false);
        w->update_nav_buttons(&first, &previous, &next, &last);
        QVERIFY(!first.isEnabled()); // two marked
        QVERIFY(!last.isEnabled());
        // A missing button has to be accepted; returning from the call is all that is asked here.
        w->update_nav_buttons(nullptr, &previous, &next, &last);
    }
};

// The class has Q_OBJECT inside a source file, so its moc output is included below, after the full
// class definition.
QTEST_MAIN(TestLbiemvSelection)
#include "tst_lbiemvselection.moc"
