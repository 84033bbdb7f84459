/*
 * Drives the connect page as a person would, through ConnectFixture. A test writes photos into
 * camera(), lists that folder in the strip with show, picks lines with click and click_also, and
 * presses one of the page's buttons. What happened is then read from three places: the messages in
 * ui, the strip entries and calls kept by host, and the rows of the current archive. Each test
 * gets its own fixture from init, so no rows, ticks or switched-off warnings pass from one to the
 * next. Answers must be queued before the click that leads to the question.
 */
#include <QtTest>

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

#include "connectfixture.h"
#include "editing/connecting/fileregistration.h"
#include "editing/referencepanel/checklistbox.h"
#include "fileservice/connect/stripclick.h"
#include "imageviews/imageview.h"
#include "imageviews/smallphotos/unreadablephotos.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/rowdates.h"
#include "servicepagesfakes.h"
#include "storage/attachedfileindex.h"

namespace {

// The person presses the stop button while the wait window shows the given count.
class StopAtCount : public FakeUserInterface
{
public:
    // Stays null until the test sets it. With no button, or a hidden one, nothing is pressed.
    QToolButton *stop = nullptr;
    QString at;
    int update_wait(const QString &text, int resize, int percent) override
    {
        // The base class handles the update first, so what it keeps of the wait window is complete
        // before the click.
        const int answer = FakeUserInterface::update_wait(text, resize, percent);
        // The click is delivered at once, inside the run's own call, so the page learns of the
        // stop while it is still working on the batch.
        if (text == at && stop && stop->isVisible())
            QTest::mouseClick(stop, Qt::LeftButton);
        // The base answer is passed on unchanged, so the stop can reach the page only through its
        // button.
        return answer;
    }
};

// Only the start of the question, for questions_with. The end, which offers the copy page, is
// checked apart.
const QString outside_question_start
    = QStringLiteral("Файлы, находящиеся\nза пределами папки Альбома -\nне подключаются");

} // namespace

// The connect page connects the current file or the marked files of the strip, after its checks,
// under a time estimate and a stop button, and shows what it knows of the current file.
class TestConnectPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<ConnectFixture> f;

    // Writes photos p0.jpg, p1.jpg and so on into camera() and returns their names in that order.
    // An empty list means that a file could not be written, so callers check the size first.
    QStringList make_photos(int count, const QString &prefix = QStringLiteral("p"))
    {
        QStringList names;
        for (int i = 0; i < count; ++i) {
            const QString name = prefix + QString::number(i) + QStringLiteral(".jpg");
            // The remainder keeps the number to one digit, so that month and day have two digits
            // each: i = 0 gives 2003:01:11, i = 8 gives 2003:09:19, and i = 9 starts again at
            // 2003:01:11.
            if (!ConnectFixture::make_photo(
                    f->camera() + name,
                    ConnectFixture::shot_at(QStringLiteral("2003:0%1:1%1 12:00:00").arg(i % 9 + 1))))
                return {};
            names.append(name);
        }
        return names;
    }
    // Counts the messages shown so far that begin with the given text. Tests use it to tell "asked
    // once" from "asked for each file".
    int questions_with(const QString &start) const
    {
        int n = 0;
        for (const QString &text : f->texts())
            n += text.startsWith(start) ? 1 : 0;
        return n;
    }

private slots:
    void init()
    {
        f = std::make_unique<ConnectFixture>(2);
        QVERIFY(f->album.is_valid());
        // The page must be on screen, since the tests click its buttons and check isVisible(),
        // which is false for a child of a hidden window.
        f->page->show();
    }
    // Runs after failed tests as well, so the next init starts without the old album.
    void cleanup() { f.reset(); }

    void outsideTheAlbumAsksAndConnectsNothing_data()
    {
        QTest::addColumn<bool>("all");
        QTest::addColumn<bool>("go_to_copy");
        // The two rows cover both buttons and both answers. Neither answer may connect anything;
        // they differ only in whether the host is asked for the copy page.
        QTest::newRow("current file, copy page") << false << true;
        QTest::newRow("marked files, cancel") << true << false;
    }
    void outsideTheAlbumAsksAndConnectsNothing()
    {
        QFETCH(bool, all);
        QFETCH(bool, go_to_copy);
        // Under the fixture's base folder, but not in the Album.
        const QString outside = f->album.base() + QStringLiteral("outside/");
        QVERIFY(ConnectFixture::make_photo(outside + QStringLiteral("a.jpg")));
        QVERIFY(ConnectFixture::make_photo(outside + QStringLiteral("b.jpg")));
        f->show(outside);
        f->click(QStringLiteral("a.jpg"));
        f->ui.message_answers = {go_to_copy};

        QTest::mouseClick(all ? f->page->SB_ADD_all : f->page->SB_ADD_file, Qt::LeftButton);

        QCOMPARE(questions_with(outside_question_start), 1);
        QCOMPARE(f->ui.messages.last().ok_text, QStringLiteral("Копирование"));
        QCOMPARE(f->ui.messages.last().cancel_text, QStringLiteral("Отмена"));
        QVERIFY(f->texts().last().endsWith(QStringLiteral("\n\nПерейти на страницу копирования?")));
        QCOMPARE(row_count(photo_list), 0);
        // The host's copy page is opened only after the person agrees; on cancel the call must be
        // absent.
        QCOMPARE(f->host.calls.contains(QStringLiteral("copy_page")), go_to_copy);
    }

    void timeEstimate_data()
    {
        QTest::addColumn<int>("photos");
        QTest::addColumn<QString>("duration"); // empty: no question
        // The values stand on both sides of each limit: up to 379 photos there is no question,
        // from 380 to 2379 the text speaks of tens of minutes, and from 2380 of hours.
        QTest::newRow("25") << 25 << QString();
        QTest::newRow("26") << 26 << QString();
        QTest::newRow("379") << 379 << QString();
        QTest::newRow("380") << 380 << QStringLiteral("несколько десятков минут");
        QTest::newRow("2379") << 2379 << QStringLiteral("несколько десятков минут");
        QTest::newRow("2380") << 2380 << QStringLiteral("несколько часов");
    }
    void timeEstimate()
    {
        QFETCH(int, photos);
        QFETCH(QString, duration);
        // The function is checked by itself first, then the page's use of it below.
        QCOMPARE(connect_time_estimate(photos), duration);

        // The page asks it over so many marked photos (their files need not exist: the run is
        // cancelled at the next question).
        f->host.folder = f->camera();
        for (int i = 0; i < photos; ++i) {
            // The entries go straight into the host's list, so even 2380 photos need no files on
            // disk.
            f->host.files.push_back(
                FileServiceEntry{photo_list, 0, 0, f->camera() + QStringLiteral("%1.jpg").arg(i)});
            f->host.marks.push_back(i);
        }
        // With an estimate, the first answer accepts it and the second refuses the next question.
        // Without one, that next question is the first to come, so a single refusal is enough.
        f->ui.message_answers = duration.isEmpty() ? QList<bool>{false} : QList<bool>{true, false};
        f->page->connect_files(true);
        const int asked = questions_with(QStringLiteral("Для ["));
        QCOMPARE(asked, duration.isEmpty() ? 0 : 1);
        if (!duration.isEmpty()) {
            QCOMPARE(f->texts().first(),
                     QStringLiteral("Для [%1] подключаемых изображений (фото)\nСоздание "
                                    "\"малых фото\" для ускорения\nпредварительного просмотра "
                                    "может занять\n")
                             .arg(photos)
                         + duration);
            // The estimate comes with a box to switch it off for later runs.
            QCOMPARE(f->ui.messages.first().check_text, QStringLiteral("не показывать это предупреждение"));
        }
        // The refusal came before any file was connected.
        QCOMPARE(row_count(photo_list), 0);
    }

    void stopButtonAfterThreeOfTen()
    {
        const QStringList names = make_photos(10);
        QCOMPARE(names.size(), 10);
        f->show(f->camera());
        f->host.mark_all_files();
        // Marking and choosing the current line are separate in the host, so both are set.
        f->host.current = 0;
        // Made after the fixture's own fake, this one receives the messages from here on. That is
        // why the last check reads stopper.messages and not f->ui.
        StopAtCount stopper;
        stopper.one_button_confirms = true;
        stopper.stop = f->page->SB_interrupt;
        // The wait window shows the count as plain text, so the click comes when it reads "3".
        stopper.at = QStringLiteral("3");

        QTest::mouseClick(f->page->SB_ADD_all, Qt::LeftButton);

        // The three files counted so far stay connected. Stopping undoes nothing and starts no
        // further file.
        QCOMPARE(row_count(photo_list), 3);
        QVERIFY(!f->page->SB_interrupt->isVisible());
        int marked_connected = 0;
        for (const FileServiceEntry &entry : f->host.files)
            marked_connected += entry.list == photo_list ? 1 : 0;
        QCOMPARE(marked_connected, 3); // "[+]" in the strip
        // The rows follow the order of the strip: p0.jpg is row 0, p1.jpg row 1 and p2.jpg row 2.
        for (int row = 0; row < 3; ++row) {
            int list = 0;
            int found = -1;
            QVERIFY(find_attached_file(f->camera() + names[row], photo_list, list, found, false));
            QCOMPARE(found, row);
        }
        QVERIFY(stopper.messages.first().text.startsWith(QStringLiteral("Не указаны ссылки")));
    }

    // Photos whose pictures cannot be read are connected like the others and told once, after
    // the run, in one message that names them: no box a file.
    void unreadablePhotosToldOnceAtTheEnd()
    {
        // Two readable photos beside the three broken ones, so that five rows are expected at the
        // end.
        QCOMPARE(make_photos(2).size(), 2);
        QStringList unreadable;
        for (int i = 0; i < 3; ++i) {
            unreadable << f->camera() + QStringLiteral("q%1.jpg").arg(i);
            QFile file(unreadable.last());
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The file has the extension of a photo but only plain text in it, so it is listed in
            // the strip while its picture cannot be decoded.
            QVERIFY(file.write("no picture in here") > 0);
        }
        f->show(f->camera());
        f->host.mark_all_files();
        f->page->CB_small_photo->setChecked(true);
        f->ui.one_button_confirms = true;

        QTest::mouseClick(f->page->SB_ADD_all, Qt::LeftButton);

        QCOMPARE(row_count(photo_list), 5);
        // The text is cut before the ending, so it matches the singular and the plural form. A box
        // shown for a single file would be counted too.
        QCOMPARE(questions_with(QStringLiteral("Проблемы чтения файл")), 1);
        // Compared with the shared function and then with the text written out, so a change in the
        // function's wording does not pass unnoticed.
        QCOMPARE(f->texts().last(), unreadable_photos_text(unreadable));
        QCOMPARE(f->texts().last(), QStringLiteral("Проблемы чтения файлов: 3\n\n") + unreadable.join('\n'));
    }

    void currentUnconnectedPhoto()
    {
        const QString name = QStringLiteral("IMG_2004.jpg");
        QVERIFY(
            ConnectFixture::make_photo(f->camera() + name, ConnectFixture::shot_at("2004:05:17 10:30:00")));
        f->show(f->camera());
        f->click(name);

        QVERIFY(f->page->SB_ADD_file->isEnabled());
        // The button shows the name without its extension.
        QCOMPARE(f->page->SB_ADD_file->text(), QStringLiteral("Подключить\nк Альбому файл\nIMG_2004"));
        QVERIFY(f->page->Label_file_DATE->isVisible());
        QVERIFY(f->page->Label_file_DATE->text().startsWith(QStringLiteral("Дата съемки  \n")));
        QCOMPARE(f->page->Label11->text(), QStringLiteral("IMG_2004"));
        QVERIFY(f->page->IEV_ADD->isVisible());
        // Taken from the picture as first read, before the file on disk is replaced by a yellow
        // one.
        const QRgb shown = f->page->IEV_ADD->image().pixel(5, 5);

        // The same file clicked again is not read again.
        QVERIFY(ConnectFixture::make_photo(f->camera() + name, {}, Qt::yellow));
        f->click(name);
        // If the second click had read the file again, the pixel would now be yellow.
        QCOMPARE(f->page->IEV_ADD->image().pixel(5, 5), shown);
    }

    void longNameIsShortenedOnTheButtons()
    {
        const QString base = QStringLiteral("abcdefghijklmnopqrstuvwxyz1234"); // 30 characters
        QVERIFY(ConnectFixture::make_photo(f->camera() + base + QStringLiteral(".jpg")));
        f->show(f->camera());
        f->click(base + QStringLiteral(".jpg"));
        // A name of 30 characters is cut to its first 28 with three dots after it, ending in
        // "z12..." here. The label below has room for all of it.
        QCOMPARE(f->page->SB_ADD_file->text(),
                 QStringLiteral("Подключить\nк Альбому файл\n") + base.left(28) + QStringLiteral("..."));
        QCOMPARE(f->page->Label11->text(), base);
    }

    void connectCurrentFileWithATickedPerson()
    {
        QCOMPARE(row_count(title_list), 0); // an Album without its title row yet
        const QString name = QStringLiteral("class.jpg");
        QVERIFY(ConnectFixture::make_photo(f->camera() + name));
        f->page->add_auto_reference_row(person_list, 1);
        // The tick is set from code, so update_auto_reference_set has to be called to build the
        // set the connecting uses.
        f->page->CLB_set_auto_ref->item(0)->setCheckState(Qt::Checked);
        f->page->update_auto_reference_set();
        f->show(f->camera());
        f->click(name);

        QTest::mouseClick(f->page->SB_ADD_file, Qt::LeftButton);

        // One message covers the references to be set. The warning about missing references must
        // not come as well.
        QCOMPARE(f->ui.messages.size(), 1);
        QVERIFY(f->texts().first().startsWith(
            QStringLiteral("При подключении файлов автоматически\nбудут установлены ссылки на:\n")));
        QVERIFY(f->texts().first().endsWith(QStringLiteral("\nperson 1")));
        QCOMPARE(f->ui.messages.first().ok_text, QStringLiteral("Подключить файл,\nустановить ссылки"));
        QCOMPARE(row_count(photo_list), 1);
        VIC2_BASE &archive = current_archive();
        // A reference is kept at both ends, so the photo must name the person and the person the
        // photo. The same holds for the title row further down.
        QVERIFY(archive.find_reference(photo_list, 0, person_list, 1) >= 0);
        QVERIFY(archive.find_reference(person_list, 1, photo_list, 0) >= 0);
        // The title row stood before the photo referred to it.
        QCOMPARE(row_count(title_list), 1);
        QVERIFY(archive.find_reference(photo_list, 0, title_list, 0) >= 0);
        QVERIFY(archive.find_reference(title_list, 0, photo_list, 0) >= 0);
        // The page's state and the strip entry both have to move from "not connected" to the photo
        // list, otherwise the page would go on offering to connect the file.
        QCOMPARE(f->state.current_file_list, photo_list);
        QVERIFY(QFileInfo::exists(row_small_photo_path(photo_list, 0)));
        QCOMPARE(f->host.files.front().list, photo_list);
        save_shot(f->page.get(), QStringLiteral("connect_page_connected"));
    }

    void noReferencesWarningCanBeSwitchedOff()
    {
        const QStringList names = make_photos(2);
        f->show(f->camera());
        f->click(names[0]);
        // Ticks the box that switches the warning off. The file is connected all the same.
        f->ui.check_answers = {1};
        QTest::mouseClick(f->page->SB_ADD_file, Qt::LeftButton);
        QCOMPARE(f->ui.messages.size(), 1);
        QCOMPARE(f->texts().first(), QStringLiteral("Не указаны ссылки\nдля подключаемых файлов"));
        QCOMPARE(f->ui.messages.first().style, 4);
        QCOMPARE(f->ui.messages.first().ok_text, QStringLiteral("Подключить файл без\nустановки ссылок"));
        f->click(names[1]);
        QTest::mouseClick(f->page->SB_ADD_file, Qt::LeftButton);
        // Still 1 after the second file, so no warning was shown for it, while both photos were
        // connected.
        QCOMPARE(f->ui.messages.size(), 1);
        QCOMPARE(row_count(photo_list), 2);
        // An emptied list of rows brings the warning back.
        f->page->clear_auto_ref_list();
        QCOMPARE(f->page->no_references_warning_off, 0);
    }

    void aSoundAPhotoLinkedIsNotConnectedTwice()
    {
        // The leading z puts the sound after a.jpg in the strip, so the photo is connected first
        // and the sound is the last entry.
        ConnectFixture::make_file(f->camera() + QStringLiteral("z_snd.wav"));
        ExifFields fields = ConnectFixture::shot_at("2004:05:17 10:30:00");
        // The photo names the sound in its Exif data. Connecting the photo therefore connects the
        // sound as well, before the run comes to the sound's own marked line.
        fields.append({QStringLiteral("Exif.Photo.RelatedSoundFile"), QStringLiteral("z_snd.wav")});
        QVERIFY(ConnectFixture::make_photo(f->camera() + QStringLiteral("a.jpg"), fields));
        f->show(f->camera());
        f->click(QStringLiteral("a.jpg"));
        f->click_also(QStringLiteral("z_snd.wav"));
        // Skips the warning about missing references, which has no part in this test.
        f->page->no_references_warning_off = 1;

        QTest::mouseClick(f->page->SB_ADD_all, Qt::LeftButton);

        QCOMPARE(row_count(photo_list), 1);
        // One row, not two: the marked sound was found to be connected already.
        QCOMPARE(row_count(sound_list), 1);
        QCOMPARE(f->host.files.back().list, sound_list); // shown connected, with the photo's sound row
    }

    void typedTitleRenamesTheRowAndCountsAChange()
    {
        const QString path = f->camera() + QStringLiteral("old.jpg");
        QVERIFY(ConnectFixture::make_photo(path));
        // Connected beforehand without references or a small photo. The returned row index is used
        // below to read the title.
        const int row = connect_file(path, photo_list, small_photo_none, LIST_BOX());
        f->show(f->camera());
        f->click(QStringLiteral("old.jpg"));
        QVERIFY(f->page->Edit_SRC_name->isVisible());
        QCOMPARE(f->page->Edit_SRC_name->text(), QStringLiteral("OLD"));
        // Connecting the file may have counted as a change, so the count is cleared before the
        // typing.
        current_archive().change_count = 0;

        // With the whole text selected, the first key replaces OLD instead of adding to it.
        f->page->Edit_SRC_name->selectAll();
        QTest::keyClicks(f->page->Edit_SRC_name, QStringLiteral("Class 10"));

        QCOMPARE(row_title(photo_list, row), QStringLiteral("Class 10"));
        // Eight keys were typed, and the title followed each of them, but together they count as
        // one change.
        QCOMPARE(current_archive().change_count, 1);
        // The strip line is rewritten at once, with the mark for a connected file before the new
        // title.
        QVERIFY(f->host.calls.contains(QStringLiteral("entry_text [+]Class 10")));
        QCOMPARE(f->page->SB_ADD_del_from_archive->text(),
                 QStringLiteral("Отключить файл\n\"Class 10\"\nот Альбома"));
        // Showing another file's title is no change.
        f->click(QStringLiteral("old.jpg"));
        QCOMPARE(current_archive().change_count, 1);
    }

    void dateButtonOverMarkedRows_data()
    {
        QTest::addColumn<QList<int>>("days");
        QTest::addColumn<bool>("same");
        // The date button shows a date only when all marked rows share it. With days 3, 3 and 4 it
        // offers to set one date for all.
        QTest::newRow("A, A, B") << QList<int>{3, 3, 4} << false;
        QTest::newRow("A, A, A") << QList<int>{3, 3, 3} << true;
    }
    void dateButtonOverMarkedRows()
    {
        QFETCH(QList<int>, days);
        QFETCH(bool, same);
        for (int i = 0; i < days.size(); ++i) {
            const QString path = f->camera() + QStringLiteral("d%1.jpg").arg(i);
            QVERIFY(ConnectFixture::make_photo(
                path, ConnectFixture::shot_at(QStringLiteral("2005:06:0%1 10:00:00").arg(days[i]))));
            // Rows are added in the order of the names, so row 0 is d0.jpg, whose date line is
            // expected on the button when all days are equal.
            connect_file(path, photo_list, small_photo_none, LIST_BOX());
        }
        f->show(f->camera());
        f->click(QStringLiteral("d0.jpg"));
        f->click_also(QStringLiteral("d1.jpg"));
        f->click_also(QStringLiteral("d2.jpg"));
        QCOMPARE(f->page->SB_ADD_set_date->text(),
                 same ? row_first_date_line(photo_list, 0) : QStringLiteral("Установить ДЛЯ ВСЕХ дату"));
        QCOMPARE(f->page->SB_ADD_del_from_archive->text(),
                 QStringLiteral("Отключить\nфайлы (3)\nот Альбома"));
        QCOMPARE(f->page->SB_ADD_all->text(), QStringLiteral("Подключить к\nАльбому ВСЕ\nотмеченные файлы"));
        // All three marked files are connected already. The caption still speaks of the marked
        // files, but there is nothing for the button to do.
        QVERIFY(!f->page->SB_ADD_all->isEnabled());
    }

    void oneDateForAllMarkedRows()
    {
        for (int i = 0; i < 2; ++i) {
            const QString path = f->camera() + QStringLiteral("e%1.jpg").arg(i);
            QVERIFY(ConnectFixture::make_photo(path));
            connect_file(path, photo_list, small_photo_none, LIST_BOX());
        }
        f->show(f->camera());
        f->click(QStringLiteral("e0.jpg"));
        f->click_also(QStringLiteral("e1.jpg"));
        // The host keeps a pointer to this date and hands it out during the click, so it must live
        // until then.
        VIC2_DATE given;
        set_exact_date(given, 1, 9, 1987);
        // Stands for a person who confirms the date dialog.
        f->host.date_answer = true;
        f->host.date_to_give = &given;
        current_archive().change_count = 0;

        QTest::mouseClick(f->page->SB_ADD_set_date, Qt::LeftButton);

        // One question for both rows, which names their number.
        QCOMPARE(f->ui.messages.size(), 1);
        QVERIFY(f->texts().first().startsWith(
            QStringLiteral("Для всех отмеченных файлов (2) будет\nустановлена одинаковая дата\n\n")));
        for (int row = 0; row < 2; ++row)
            QCOMPARE(row_first_date(photo_list, row).from.year, 1987);
        QVERIFY(current_archive().change_count > 0);
    }

    void tickedRowsMakeTheSetTitleRowFirst()
    {
        f->page->add_auto_reference_row(person_list, 0);
        f->page->add_auto_reference_row(person_list, 1);
        // Adding a row that is already listed changes nothing, so the count stays 2.
        f->page->add_auto_reference_row(person_list, 1); // already there
        QCOMPARE(f->page->CLB_set_auto_ref->count(), 2);
        QTest::mouseClick(
            f->page->CLB_set_auto_ref->viewport(), Qt::LeftButton, {},
            f->page->CLB_set_auto_ref->visualItemRect(f->page->CLB_set_auto_ref->item(1)).topLeft()
                + QPoint(8, 8));
        // Sets the tick outright, whatever the mouse click before it did to the box.
        f->page->CLB_set_auto_ref->item(1)->setCheckState(Qt::Checked);
        f->page->update_auto_reference_set();
        LIST_BOX expected;
        // Row 0 of the title list comes first in the set although nobody ticked it. Person 0 is
        // listed but not ticked, so it is left out.
        expected.add(title_list, 0);
        expected.add(person_list, 1);
        QCOMPARE(f->page->auto_reference_set.list_numbers, expected.list_numbers);
        QCOMPARE(f->page->auto_reference_set.row_indexes, expected.row_indexes);

        // Removing the selected line keeps the other's tick.
        f->page->CLB_set_auto_ref->setCurrentRow(0);
        QTest::mouseClick(f->page->SB_ADD_del_from_ref, Qt::LeftButton);
        QCOMPARE(f->page->CLB_set_auto_ref->count(), 1);
        QCOMPARE(f->page->CLB_set_auto_ref->item(0)->checkState(), Qt::Checked);
        QCOMPARE(f->page->auto_reference_rows.count(), 1);
        QCOMPARE(f->page->auto_reference_set.count(), 2);

        // A row of that list deleted at or below it empties the list.
        f->page->after_list_row_deleted(person_list, 0);
        QCOMPARE(f->page->auto_reference_rows.count(), 0);
        QVERIFY(f->texts().contains(QStringLiteral("Список автоматической\nустановки ссылок стерт")));
    }

    void filePropertiesTriState()
    {
        for (int i = 0; i < 2; ++i) {
            const QString path = f->camera() + QStringLiteral("doc%1.jpg").arg(i);
            QVERIFY(ConnectFixture::make_photo(path));
            connect_file(path, photo_list, small_photo_none, LIST_BOX());
        }
        // Only the first of the two rows is marked as a document copy, so the box for both shows
        // the middle state. Neither row has the other property, so CB_Ill is empty.
        current_archive().lists[photo_list].rows[0].document_copy = 1;
        f->show(f->camera());
        f->click(QStringLiteral("doc0.jpg"));
        f->click_also(QStringLiteral("doc1.jpg"));
        QCOMPARE(f->properties->CB_Doc->checkState(), Qt::PartiallyChecked);
        QCOMPARE(f->properties->CB_Ill->checkState(), Qt::Unchecked);
        current_archive().change_count = 0;
        f->properties->resize(600, 400);
        f->properties->show();
        // The click below needs a window that is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(f->properties.get()));
        // The point lies near the left edge, at half height, where the box itself is drawn.
        QTest::mouseClick(f->properties->CB_Doc, Qt::LeftButton, {},
                          QPoint(8, f->properties->CB_Doc->height() / 2));
        QCOMPARE(f->properties->CB_Doc->checkState(), Qt::Checked);
        // From the middle state the first click sets the property for all marked rows, so row 1
        // gains it. Row 0 had it already, and the count of changes goes up by one only.
        QCOMPARE(current_archive().lists[photo_list].rows[1].document_copy, 1);
        QCOMPARE(current_archive().change_count, 1);
        QTest::mouseClick(f->properties->CB_Doc, Qt::LeftButton, {},
                          QPoint(8, f->properties->CB_Doc->height() / 2));
        QCOMPARE(f->properties->CB_Doc->checkState(), Qt::Unchecked);
        // The second click clears the property, also in row 0, which had it before the test began.
        QCOMPARE(current_archive().lists[photo_list].rows[0].document_copy, 0);
        save_shot(f->properties.get(), QStringLiteral("file_properties"));
    }

    void tickConnectDisconnectDelete()
    {
        // A person ticked, three photos connected, one disconnected, one deleted: the page after
        // each step.
        const QStringList names = make_photos(3, QStringLiteral("class_"));
        f->page->add_auto_reference_row(person_list, 0);
        f->page->PageControl_ADD->setCurrentWidget(f->page->TS_auto_add);
        QTest::mouseClick(
            f->page->CLB_set_auto_ref->viewport(), Qt::LeftButton, {},
            f->page->CLB_set_auto_ref->visualItemRect(f->page->CLB_set_auto_ref->item(0)).center());
        f->page->CLB_set_auto_ref->item(0)->setCheckState(Qt::Checked);
        f->page->update_auto_reference_set();
        f->show(f->camera());
        f->host.mark_all_files();
        f->host.current = 0;
        // Marks set directly in the host are not known to the page until it is told of a click in
        // the strip.
        f->host.on_strip_click();
        save_shot(f->page.get(), QStringLiteral("connect_1_ticked"));

        QTest::mouseClick(f->page->SB_ADD_all, Qt::LeftButton);
        QCOMPARE(row_count(photo_list), 3);
        // Each of the three photos is linked to the ticked person, so the person's row has three
        // references.
        QCOMPARE(row_reference_count(person_list, 0, photo_list), 3);
        f->click(names[1]);
        save_shot(f->page.get(), QStringLiteral("connect_2_connected"));

        // Disconnecting removes the row and the person's reference to it, bringing both counts
        // from 3 to 2. The file itself stays on disk.
        QTest::mouseClick(f->page->SB_ADD_del_from_archive, Qt::LeftButton);
        QCOMPARE(row_count(photo_list), 2);
        QCOMPARE(row_reference_count(person_list, 0, photo_list), 2);
        QVERIFY(QFileInfo::exists(f->camera() + names[1]));
        f->click(names[1]);
        save_shot(f->page.get(), QStringLiteral("connect_3_disconnected"));

        f->click(names[2]);
        // Deleting goes further than disconnecting: the row and the file both disappear. The
        // handler is called directly instead of through a mouse click.
        f->page->SB_delete_selcted_filesClick();
        QCOMPARE(row_count(photo_list), 1);
        QVERIFY(!QFileInfo::exists(f->camera() + names[2]));
        f->click(names[0]);
        save_shot(f->page.get(), QStringLiteral("connect_4_deleted"));
        // The photo left over is class_0.jpg. The removal of the rows after it has changed neither
        // its index nor its title.
        QCOMPARE(row_title(photo_list, 0), QStringLiteral("CLASS_0"));
    }

    void fileInformationOfAFileNotConnected()
    {
        const QString path = f->camera() + QStringLiteral("info.jpg");
        QVERIFY(ConnectFixture::make_photo(path, ConnectFixture::shot_at("2004:05:17 10:30:00")));
        // The file is named by its path alone, since it has no row in the Album.
        show_file_information(0, 0, path);
        QCOMPARE(f->ui.messages.size(), 1);
        const QString text = f->texts().first();
        QVERIFY(text.startsWith(QStringLiteral("Файл [info.jpg] в папке\n") + f->camera()
                                + QStringLiteral("\n")));
        // A file that is not connected has no title in the Album, so that line must be missing.
        // Folder, size and the date from the photo are given all the same.
        QVERIFY(!text.contains(QStringLiteral("Название в Альбоме")));
        QVERIFY(text.contains(QStringLiteral("\nРазмер файла = ")));
        QVERIFY(text.contains(QStringLiteral("2004")));
    }
};

// Creates the application object before the tests run, which the page's widgets need.
QTEST_MAIN(TestConnectPage)
#include "tst_connectpage.moc"
