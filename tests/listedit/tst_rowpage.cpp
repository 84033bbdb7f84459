#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <memory>

#include "app/program.h"
#include "builtprogram.h"
#include "fakeuserinterface.h"
#include "editing/referencepanel/checklistbox.h"
#include "fixturealbum.h"
#include "fixturemessages.h"
#include "imageviews/imageview.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "listedit/listeditmodule.h"
#include "listedit/listeditor/kinshipkinddialog.h"
#include "listedit/listeditor/listeditorform.h"
#include "listedit/listeditor/listspage.h"
#include "listedit/listeditor/rowpage.h"
#include "listedit/sortdialog/sortform.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/commonutilities.h"
#include "model/inexactdate.h"
#include "model/kinship.h"
#include "model/listnumbers.h"
#include "services/modaldriver.h"
#include "shell/mainwindow.h"
#include "shell/windows/listeditwindows.h"
#include "sourcefolders.h"
#include "storage/attachedfileindex.h"
#include "storage/infofile.h"
#include "testdates.h"
#include "testpictures.h"
#include "windowshots.h"
#include "windowstandins.h"

namespace {

using Editor = TFormListEditor_v3;

QStringList lines_of(const QListWidget *list)
{
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

bool ticked(const QListWidget *list, int line)
{
    return line >= 0 && line < list->count() && list->item(line)->checkState() == Qt::Checked;
}

const ColouredPictures coloured_pictures;

bool linked(int list, int row, int list2, int row2)
{
    return current_archive().find_reference(list, row, list2, row2) >= 0;
}

int kinship(int i, int j)
{
    return relation_cell(current_archive().relations, i, j);
}

// The search window, recorded: the list it would search.
class SearchStandIn : public StandInWindows
{
public:
    int searches = 0;
    int search_list = -1;
    SearchResultReceiver *receiver = nullptr;

    void find_open(int, int, int, int list, LIST_BOX &, SearchResultReceiver *answer, const QString &,
                   const QString &) override
    {
        ++searches;
        search_list = list;
        receiver = answer;
    }
};


} // namespace

// The list editor's row page as the program shows it over a fixture Album with photos and
// persons: the captions and buttons of the dates, the further dates, the comment and the address,
// and the reference lists, whose ticks set references both ways and follow each other.
class TestRowPage : public QObject
{
    Q_OBJECT

    BuiltProgram program;
    std::unique_ptr<fixture::FixtureAlbum> album;
    std::unique_ptr<fixture::MessageRecorder> messages;

    Editor *editor() const { return program->list_edit->list_editor.get(); }
    ListEditorRowPage *page() const { return editor()->row_page; }

    void make_album(int persons)
    {
        // The Album going empties the archive: the old one goes first.
        album.reset();
        fixture::AlbumOptions options;
        options.pictures = &coloured_pictures;
        options.archive = true;
        options.photos = 4;
        options.persons = persons;
        album = std::make_unique<fixture::FixtureAlbum>(options);
        QVERIFY(album->is_valid());
        current_archive().change_count = 0;
        possible_references.clear();
    }

    // The editor shown on the row page of (list, row).
    void open_row_page(int list, int row)
    {
        list_edit_windows().open_list_editor(list, row, QString());
        editor()->go_to_editor_row(list, row, true);
        QCOMPARE(editor()->PageControlEditList->currentWidget(), editor()->TabSheetEditString);
        QCOMPARE(editor()->state.editor_row, row);
        // Persons are ticked for persons without the kinship question, unless a test asks it.
        page()->CheckBox6->setChecked(false);
    }

private slots:
    void initTestCase() { program.start(); }
    void cleanupTestCase() { program.end(); }

    void init()
    {
        make_album(3);
        messages = std::make_unique<fixture::MessageRecorder>(fixture::Unanswered::no);
        program->main->show();
    }

    void cleanup()
    {
        if (editor()->isVisible())
            editor()->close();
        messages.reset();
        album.reset();
        possible_references.clear();
    }

    // ---- Dates

    // The captions of the date buttons when neither the row nor its list names its dates, and
    // the second date only for the subject lists.
    void theDateCaptions_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("second_shown");
        QTest::newRow("persons, list 7") << int(person_list) << QStringLiteral("Дата рождения")
                                         << QStringLiteral("Дата смерти") << true;
        QTest::newRow("list 10") << 10 << QString() << QString() << true;
        QTest::newRow("sounds, list 3") << int(sound_list) << QStringLiteral("Дата") << QStringLiteral("Дата") << false;
    }
    void theDateCaptions()
    {
        QFETCH(int, list);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, second_shown);
        int row = 0;
        if (list == sound_list)
            row = album->add_file_row(sound_list, QStringLiteral("песня"), QStringLiteral("music/song.mp3"));
        else if (list != person_list)
            row = current_archive().add_row(list, QStringLiteral("строка"), list, 0) - 1;
        archive_list(list)->first_date_name.clear();
        archive_list(list)->second_date_name.clear();
        archive_row(list, row)->first_date = date_point(3, 4, 1990);
        open_row_page(list, row);
        QCOMPARE(page()->SB_set_first_date->text(), first);
        QCOMPARE(page()->SB_set_last_date->text(), second);
        QCOMPARE(page()->SpeedButton24->text(), date_display_text(date_point(3, 4, 1990)));
        QCOMPARE(!page()->SB_set_last_date->isHidden(), second_shown);
        QCOMPARE(!page()->SpeedButton26->isHidden(), second_shown);
    }

    // The further dates as lines; without any, one line that says so and a disabled list.
    void theFurtherDates_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("none") << 0;
        QTest::newRow("three") << 3;
    }
    void theFurtherDates()
    {
        QFETCH(int, count);
        VIC2_ELEMENT *person = archive_row(person_list, 1);
        for (int i = 0; i < count; ++i)
            person->dates.append(timed(date_point(1, 1, 2000 + i), -1, i == 1 ? QStringLiteral("выпуск") : QString()));
        open_row_page(person_list, 1);
        QListWidget *dates = page()->ListBoxListOfDates;
        if (count == 0) {
            QCOMPARE(lines_of(dates), QStringList{QStringLiteral("(дополнительные даты отсутствуют)")});
            QVERIFY(!dates->isEnabled());
        } else {
            QCOMPARE(lines_of(dates),
                     (QStringList{QStringLiteral("   ") + date_display_text(date_point(1, 1, 2000)),
                                  QStringLiteral("   [выпуск] ") + date_display_text(date_point(1, 1, 2001)),
                                  QStringLiteral("   ") + date_display_text(date_point(1, 1, 2002))}));
            QVERIFY(dates->isEnabled());
        }
        QVERIFY(!page()->SB_change_date->isEnabled());
        QVERIFY(!page()->SpeedButton36->isEnabled());
    }

    // Deleting the first of three further dates keeps the other two in order; without a chosen
    // date the page asks for one.
    void deletingAFurtherDate()
    {
        VIC2_ELEMENT *person = archive_row(person_list, 1);
        for (int i = 0; i < 3; ++i)
            person->dates.append(date_point(1, 1, 2000 + i));
        open_row_page(person_list, 1);
        page()->SpeedButton36Click();
        QCOMPARE(messages->texts(), QStringList{QStringLiteral("Сначала выберите дату для удаления")});
        QCOMPARE(archive_row(person_list, 1)->dates.size(), 3);
        page()->ListBoxListOfDates->setCurrentRow(0);
        QVERIFY(page()->SpeedButton36->isEnabled());
        page()->SpeedButton36->click();
        const VIC2_ELEMENT *after = archive_row(person_list, 1);
        QCOMPARE(after->dates.size(), 2);
        QCOMPARE(after->dates.at(0), date_point(1, 1, 2001));
        QCOMPARE(after->dates.at(1), date_point(1, 1, 2002));
        QCOMPARE(page()->ListBoxListOfDates->count(), 2);
    }

    // The row page keeps its lower tab from row to row; after another list was chosen it opens
    // on the dates.
    void anotherListOpensOnTheDates()
    {
        open_row_page(person_list, 1);
        page()->PageControlLE_bottom->setCurrentWidget(page()->TabSheet5);
        editor()->PageControlEditList->setCurrentWidget(editor()->TabSheetEditList);
        editor()->go_to_editor_row(person_list, 2, true);
        QCOMPARE(page()->PageControlLE_bottom->currentWidget(), page()->TabSheet5);
        editor()->PageControlEditList->setCurrentWidget(editor()->TabSheetEditList);
        auto *chooser = editor()->findChild<QListWidget *>(QStringLiteral("ListBoxMainLists"));
        const auto &lists = editor()->lists_page->chooser_lists;
        chooser->setCurrentRow(int(std::find(lists.begin(), lists.end(), photo_list) - lists.begin()));
        editor()->lists_page->ListBoxMainListsClick();
        editor()->lists_page->open_row_page();
        QCOMPARE(editor()->state.editor_list, int(photo_list));
        QCOMPARE(page()->PageControlLE_bottom->currentWidget(), page()->TS_elt_dates);
    }

    // ---- Comment, address, name

    // The address is shown only: the memo takes no typing.
    void theAddressIsShownOnly_data()
    {
        QTest::addColumn<QStringList>("address");
        QTest::addColumn<QString>("shown");
        QTest::newRow("an address") << QStringList{QStringLiteral("ул. Ленина, 5")}
                                    << QStringLiteral("\nАдрес:\nул. Ленина, 5");
        QTest::newRow("none") << QStringList{} << QStringLiteral("\nИнформация об адресе отсутствует");
    }
    void theAddressIsShownOnly()
    {
        QFETCH(QStringList, address);
        QFETCH(QString, shown);
        VIC2_ADDRESS lines;
        lines.lines = address;
        archive_row(person_list, 1)->address = lines;
        archive_row(person_list, 1)->comment.lines = QStringList{QStringLiteral("комментарий")};
        open_row_page(person_list, 1);
        QPlainTextEdit *memo = page()->MemoSelListAddress;
        QCOMPARE(memo->toPlainText(), shown);
        QCOMPARE(page()->MemoSelListComment->toPlainText(), QStringLiteral("комментарий"));
        QVERIFY(memo->isReadOnly());
        memo->setFocus();
        QTest::keyClicks(memo, QStringLiteral("abc"));
        QCOMPARE(memo->toPlainText(), shown);
        QCOMPARE(archive_row(person_list, 1)->address.get().lines, address);
    }

    // Typing in the name field renames the row; code writing it does not.
    void theNameFieldRenames()
    {
        open_row_page(person_list, 1);
        QLineEdit *name = page()->EditNameSelectedString;
        QCOMPARE(name->text(), QStringLiteral("person 1"));
        QCOMPARE(current_archive().change_count, 0);
        name->setFocus();
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("Ivanov"));
        QCOMPARE(row_title(person_list, 1), QStringLiteral("Ivanov"));
        QVERIFY(current_archive().change_count > 0);
    }

    // ---- References

    // Ticking a photo for a person without a main photo links them both ways and shows the photo
    // as the person's main photo; unticking unlinks both ways.
    void tickingAPhoto()
    {
        open_row_page(person_list, 1);
        QCOMPARE(row_main_photo(person_list, 1), -1);
        CheckListBox *photos = page()->CheckListBoxPhoto;
        QCOMPARE(photos->count(), 4);
        QVERIFY(!ticked(photos, 2));
        photos->item(2)->setCheckState(Qt::Checked);
        QVERIFY(linked(person_list, 1, photo_list, 2));
        QVERIFY(linked(photo_list, 2, person_list, 1));
        QCOMPARE(row_main_photo(person_list, 1), 2);
        QVERIFY(!page()->ImageEnViewSelectedString->isHidden());
        QCOMPARE(page()->ImageEnViewSelectedString->toolTip(), QStringLiteral("person 1"));
        photos->item(2)->setCheckState(Qt::Unchecked);
        QVERIFY(!linked(person_list, 1, photo_list, 2));
        QVERIFY(!linked(photo_list, 2, person_list, 1));
    }

    // The edited row's own line keeps its mark: unticked for a person, ticked for a photo.
    void theEditedRowsOwnLine_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<bool>("stays_ticked");
        QTest::newRow("person") << int(person_list) << false;
        QTest::newRow("photo") << int(photo_list) << true;
    }
    void theEditedRowsOwnLine()
    {
        QFETCH(int, list);
        QFETCH(bool, stays_ticked);
        open_row_page(list, 1);
        CheckListBox *lines = list == person_list ? page()->CheckListBox_PPL : page()->CheckListBoxPhoto;
        const Qt::CheckState flipped = ticked(lines, 1) ? Qt::Unchecked : Qt::Checked;
        lines->item(1)->setCheckState(flipped);
        QCOMPARE(ticked(lines, 1), stays_ticked);
        QVERIFY(list == photo_list || !linked(list, 1, list, 1));
    }

    // Unticking a person in "Список доступных ссылок" unticks it on the persons tab, and the other
    // way round; both clear the reference both ways.
    void thePossibleLinesFollowThePersons_data()
    {
        QTest::addColumn<bool>("from_possible");
        QTest::newRow("unticked in Список доступных ссылок") << true;
        QTest::newRow("unticked on the persons tab") << false;
    }
    void thePossibleLinesFollowThePersons()
    {
        QFETCH(bool, from_possible);
        current_archive().set_mutual_reference(person_list, 1, person_list, 2, true);
        possible_references.add(person_list, 0);
        open_row_page(person_list, 1);
        CheckListBox *possible = page()->CheckListBoxPossibleRef;
        CheckListBox *persons = page()->CheckListBox_PPL;
        QCOMPARE(lines_of(possible), (QStringList{QStringLiteral("person 0"), QStringLiteral("person 2")}));
        QVERIFY(ticked(possible, 1));
        QVERIFY(ticked(persons, 2));
        (from_possible ? possible->item(1) : persons->item(2))->setCheckState(Qt::Unchecked);
        QVERIFY(!ticked(possible, 1));
        QVERIFY(!ticked(persons, 2));
        QVERIFY(!linked(person_list, 1, person_list, 2));
        QVERIFY(!linked(person_list, 2, person_list, 1));
        // Ticking person 0 on the persons tab ticks its line in the set.
        persons->item(0)->setCheckState(Qt::Checked);
        QVERIFY(ticked(possible, 0));
        QVERIFY(linked(person_list, 0, person_list, 1));
    }

    // "Все списки" offers the subject lists with rows; without any it says so and stays disabled.
    void theOtherListsCombo_data()
    {
        QTest::addColumn<int>("persons");
        QTest::newRow("persons") << 3;
        QTest::newRow("no subject rows") << 0;
    }
    void theOtherListsCombo()
    {
        QFETCH(int, persons);
        if (persons == 0)
            make_album(0);
        open_row_page(photo_list, 1);
        QComboBox *combo = page()->ComboBoxRefToObj;
        if (persons == 0) {
            QCOMPARE(combo->count(), 1);
            QCOMPARE(combo->currentText(), QStringLiteral("Готовые списки отсутствуют"));
            QVERIFY(!combo->isEnabled());
            QCOMPARE(page()->CheckListBoxRefToList->count(), 0);
            QVERIFY(!page()->CheckListBoxRefToList->isEnabled());
            QCOMPARE(page()->other_refs_list, -1);
            // Nor is there a persons tab.
            QVERIFY(!page()->PageControlLE_top->isTabVisible(page()->PageControlLE_top->indexOf(page()->TabSheet3)));
        } else {
            QCOMPARE(combo->currentText(), list_name(person_list));
            QVERIFY(combo->isEnabled());
            QCOMPARE(page()->CheckListBoxRefToList->count(), 3);
            QCOMPARE(page()->other_refs_list, int(person_list));
        }
    }

    // The search buttons of the row page: the found row's line is selected, not ticked.
    void aFoundRowIsSelected_data()
    {
        QTest::addColumn<int>("origin");
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("row");
        QTest::newRow("photos") << 3 << int(photo_list) << 2;
        QTest::newRow("persons") << 7 << int(person_list) << 0;
    }
    void aFoundRowIsSelected()
    {
        QFETCH(int, origin);
        QFETCH(int, list);
        QFETCH(int, row);
        open_row_page(person_list, 1);
        editor()->lists_page->search_origin = origin;
        editor()->lists_page->on_editor_search_result(1, list, row);
        CheckListBox *lines = list == photo_list ? page()->CheckListBoxPhoto : page()->CheckListBox_PPL;
        QCOMPARE(lines->currentRow(), row);
        QVERIFY(!ticked(lines, row));
        QVERIFY(!linked(person_list, 1, list, row));
        QCOMPARE(editor()->state.editor_row, 1);
    }


    // ---- Kinship

    // With "Устанавливать тип родственной связи для Личностей" ticked, a person ticked for a
    // person asks the kinship kind by the kinship words; the kind is set both ways through the
    // person-relation operation, whose date check may refuse it. Person 1 is a man born in 1960.
    void tickingAPersonAsksTheKinship_data()
    {
        QTest::addColumn<bool>("setting");
        QTest::addColumn<int>("chosen"); // the kind chosen, -1 cancelled
        QTest::addColumn<int>("born"); // person 2's birth year
        QTest::addColumn<bool>("confirmed"); // the answer to the date question
        QTest::addColumn<bool>("father_before"); // person 0 is person 1's father already
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("referenced");
        QTest::addColumn<int>("kind"); // cell (1, 2)
        QTest::addColumn<int>("inverse"); // cell (2, 1)
        QTest::addColumn<QString>("message");
        QTest::newRow("сын") << true << 1 << 1990 << true << false << true << true << 1 << 3 << QString();
        QTest::newRow("cancelled") << true << -1 << 1990 << true << false << true << false << 0 << 0 << QString();
        QTest::newRow("Не установлено") << true << 0 << 1990 << true << false << true << true << 0 << 0 << QString();
        QTest::newRow("a son born before his father, refused")
            << true << 1 << 1950 << false << false << true << false << 0 << 0 << QStringLiteral("Дата рождения");
        QTest::newRow("a son born before his father, confirmed")
            << true << 1 << 1950 << true << false << true << true << 1 << 3 << QStringLiteral("Дата рождения");
        QTest::newRow("a second father") << true << 3 << 1930 << true << true << true << false << 0 << 0
                                         << QStringLiteral("Данный тип связи может быть только единственным");
        QTest::newRow("the setting off") << false << 1 << 1990 << true << false << false << true << 0 << 0 << QString();
    }
    void tickingAPersonAsksTheKinship()
    {
        QFETCH(bool, setting);
        QFETCH(int, chosen);
        QFETCH(int, born);
        QFETCH(bool, confirmed);
        QFETCH(bool, father_before);
        QFETCH(bool, asked);
        QFETCH(bool, referenced);
        QFETCH(int, kind);
        QFETCH(int, inverse);
        QFETCH(QString, message);
        archive_row(person_list, 1)->row_kind = 1;
        archive_row(person_list, 1)->first_date = date_point(1, 1, 1960);
        archive_row(person_list, 2)->first_date = date_point(1, 1, born);
        if (father_before) {
            reset_date(archive_row(person_list, 0)->first_date);
            QCOMPARE(set_person_relation(1, 0, 3), 1);
        }
        open_row_page(person_list, 1);
        page()->CheckBox6->setChecked(setting);
        FakeUserInterface screen;
        screen.one_button_confirms = true;
        screen.message_answers << confirmed;
        QString question;
        QStringList kinds;
        ModalDriver<KinshipKindDialog> dialog;
        dialog.when_shown([&](KinshipKindDialog *window) {
            question = window->LabelTitle->text();
            for (int line = 0; line < window->ListBoxKinds->count(); ++line)
                kinds << window->ListBoxKinds->item(line)->text();
            if (chosen < 0) {
                QTest::mouseClick(window->SB_Cancel, Qt::LeftButton);
                return;
            }
            QListWidget *list = window->ListBoxKinds;
            list->scrollToItem(list->item(chosen));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(chosen)).center());
            QTest::mouseClick(window->SB_Ok, Qt::LeftButton);
        });
        CheckListBox *persons = page()->CheckListBox_PPL;
        persons->item(2)->setCheckState(Qt::Checked);
        QCOMPARE(dialog.did_run(), asked);
        if (asked) {
            QCOMPARE(question, QStringLiteral("для person 1\nperson 2\nявляется"));
            QCOMPARE(kinds.size(), kinship_kind_count);
            QCOMPARE(kinds[0], QStringLiteral("Не установлено"));
            QCOMPARE(kinds[1], QStringLiteral("сын"));
            QCOMPARE(kinds[3], QStringLiteral("отец"));
        }
        QCOMPARE(linked(person_list, 1, person_list, 2), referenced);
        QCOMPARE(linked(person_list, 2, person_list, 1), referenced);
        QCOMPARE(ticked(persons, 2), referenced);
        QCOMPARE(kinship(1, 2), kind);
        QCOMPARE(kinship(2, 1), inverse);
        if (message.isEmpty())
            QCOMPARE(screen.message_texts(), QStringList());
        else
            QVERIFY(screen.message_texts().size() == 1 && screen.message_texts().first().startsWith(message));
    }

    // Unticking a person of a person clears the kinship with the reference.
    void untickingAPersonClearsTheKinship()
    {
        archive_row(person_list, 1)->row_kind = 1;
        QCOMPARE(set_person_relation(1, 2, 1), 1);
        QCOMPARE(kinship(2, 1), 3);
        open_row_page(person_list, 1);
        page()->CheckBox6->setChecked(true);
        ModalDriver<KinshipKindDialog> dialog;
        dialog.when_shown([](KinshipKindDialog *) {});
        CheckListBox *persons = page()->CheckListBox_PPL;
        QVERIFY(ticked(persons, 2));
        persons->item(2)->setCheckState(Qt::Unchecked);
        QVERIFY(!dialog.did_run());
        QVERIFY(!linked(person_list, 1, person_list, 2));
        QVERIFY(!linked(person_list, 2, person_list, 1));
        QCOMPARE(kinship(1, 2), 0);
        QCOMPARE(kinship(2, 1), 0);
    }

    // ---- Further dates and the search of "Все списки"

    // The delete button names the selected further date; without a name, or without a chosen
    // date, it reads "Удалить дату".
    void theDeleteButtonNamesTheDate_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("caption");
        QTest::newRow("none chosen") << -1 << QStringLiteral("Удалить дату");
        QTest::newRow("without a name") << 0 << QStringLiteral("Удалить дату");
        QTest::newRow("named выпуск") << 1 << QStringLiteral("Удалить дату [выпуск]");
    }
    void theDeleteButtonNamesTheDate()
    {
        QFETCH(int, line);
        QFETCH(QString, caption);
        VIC2_ELEMENT *person = archive_row(person_list, 1);
        person->dates.append(date_point(1, 1, 2000));
        person->dates.append(timed(date_point(1, 1, 2001), -1, QStringLiteral("выпуск")));
        open_row_page(person_list, 1);
        QListWidget *dates = page()->ListBoxListOfDates;
        // The named date first, so that a caption left from it would show.
        dates->setCurrentRow(1);
        QCOMPARE(page()->SpeedButton36->text(), QStringLiteral("Удалить дату [выпуск]"));
        if (line < 0)
            page()->show_row_dates();
        else
            QTest::mouseClick(dates->viewport(), Qt::LeftButton, {}, dates->visualItemRect(dates->item(line)).center());
        QCOMPARE(page()->SpeedButton36->text(), caption);
        QCOMPARE(page()->SpeedButton36->isEnabled(), line >= 0);
    }

    // The search button of "Все списки" searches the list the tab shows; the row found is
    // selected in its list, not ticked. Without a list it is not offered.
    void searchingTheOtherList_data()
    {
        QTest::addColumn<int>("persons");
        QTest::newRow("the persons shown") << 3;
        QTest::newRow("no list") << 0;
    }
    void searchingTheOtherList()
    {
        QFETCH(int, persons);
        if (persons == 0)
            make_album(0);
        open_row_page(photo_list, 1);
        page()->PageControlLE_top->setCurrentWidget(page()->TS_other_ref);
        QToolButton *search = page()->SB_find_edit;
        QCOMPARE(search->isEnabled(), persons > 0);
        if (persons == 0)
            return;
        QCOMPARE(search->text(), QStringLiteral("Поиск в установленном списке"));
        SearchStandIn windows;
        QTest::mouseClick(search, Qt::LeftButton);
        QCOMPARE(windows.searches, 1);
        QCOMPARE(windows.search_list, int(person_list));
        QCOMPARE(editor()->lists_page->search_origin, int(search_other_refs));
        QVERIFY(windows.receiver);
        windows.receiver->take_search_result(0, person_list, 2, LIST_BOX());
        QCOMPARE(page()->CheckListBoxRefToList->currentRow(), 2);
        QVERIFY(!ticked(page()->CheckListBoxRefToList, 2));
        QVERIFY(!linked(photo_list, 1, person_list, 2));
        QCOMPARE(editor()->state.editor_row, 1);
    }

    // ---- The sample Album

    // On a copy of the sample Album: the persons sorted in descending order, then a photo ticked
    // on the row page of a person (the windows are saved as pictures when KELVARA_SHOTS is set).
    void onTheSampleAlbum()
    {
        album.reset();
        album = fixture::load_sample_album();
        QVERIFY(album);
        QVERIFY(row_count(person_list) > 1);
        QVERIFY(row_count(photo_list) > 1);
        QStringList before = fixture::row_titles(person_list);

        ModalDriver<TForm_SORT> driver;
        driver.when_shown([&](TForm_SORT *form) {
            form->SB_SORT_UP->click();
            form->rows_widget->select_entry(0);
            form->refresh_list_page();
            form->move(200, 150);
            save_shot(form, QStringLiteral("61-sort-dialog"));
            save_screen(QStringLiteral("61-sort-dialog"));
            form->SB_SET->click();
        });
        QVERIFY(list_edit_windows().sort_list_rows(person_list, QString()));
        QVERIFY(driver.did_run());
        QStringList after = fixture::row_titles(person_list);
        QCOMPARE(after.size(), before.size());
        QVERIFY(after != before || before.size() < 2);

        open_row_page(person_list, 0);
        editor()->setGeometry(20, 40, 1560, 940);
        CheckListBox *photos = page()->CheckListBoxPhoto;
        int line = 0;
        while (line < photos->count() && ticked(photos, line))
            ++line;
        QVERIFY(line < photos->count());
        activate_reference_tab(page()->TS_ref_toSRC);
        photos->setCurrentRow(line);
        photos->item(line)->setCheckState(Qt::Checked);
        QVERIFY(linked(person_list, 0, photo_list, line));
        QVERIFY(linked(photo_list, line, person_list, 0));
        save_shot(editor(), QStringLiteral("61-row-page-photos"));
        save_screen(QStringLiteral("61-row-page-photos"));
        activate_reference_tab(page()->TabSheet2);
        save_shot(editor(), QStringLiteral("61-row-page-possible"));
        save_screen(QStringLiteral("61-row-page-possible"));
    }

private:
    void activate_reference_tab(QWidget *tab) { page()->PageControlLE_top->setCurrentWidget(tab); }
};

QTEST_MAIN(TestRowPage)
#include "tst_rowpage.moc"
