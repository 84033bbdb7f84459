#include <QtTest>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>

#include "app/program.h"
#include "fileservice/fileservicemodule.h"
#include "fileservice/fileservicewindow.h"
#include "fileservice/listspage/listspage.h"
#include "imageviews/imageview.h"
#include "listedit/alldates/setalldatesform.h"
#include "listedit/dateeditor/setdateform.h"
#include "listedit/listeditmodule.h"
#include "mainwindowfixture.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/rowdates.h"
#include "services/modaldriver.h"
#include "shell/windows/fileservicewindows.h"
#include "shell/windows/listeditwindows.h"
#include "startfixture.h"
#include "testdates.h"
#include "texts/catalogue_texts.h"
#include "windowshots.h"

namespace {

constexpr int person_row = 1;

QStringList lines_of(const QListWidget *list)
{
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

QList<VIC2_DATE> further_dates(int list, int row)
{
    return archive_row(list, row)->dates.get();
}

// Confirms the date editor once it shows, with the date's name typed in when one is given.
void confirm_date(ModalDriver<TFormSetDate_3> &editor, const QString &name = {})
{
    editor.when_shown([name](TFormSetDate_3 *w) {
        if (!name.isNull()) {
            w->EditDateName->clear();
            for (const QChar letter : name)
                QTest::sendKeyEvent(QTest::Click, w->EditDateName, Qt::Key_unknown, QString(letter),
                                    Qt::NoModifier);
        }
        QTest::mouseClick(w->SB_Ok, Qt::LeftButton);
    });
}

} // namespace

// The window of every date of one row, as the program opens it over a copy of the sample Album:
// its first and end dates, and the further dates listed with their names.
class TestAllDates : public QObject
{
    Q_OBJECT

    std::unique_ptr<SampleAlbumStart> start;

    Program &program() const { return *start->program; }

    void set_further_dates(const QList<VIC2_DATE> &dates)
    {
        VIC2_ELEMENT *row = archive_row(sample_person_list, person_row);
        row->dates.clear();
        for (const VIC2_DATE &date : dates)
            row->dates.append(date);
    }

    // Opens the window through the opener on the sample person, runs act while it is shown and
    // gives what the opener answered.
    bool edit(const std::function<void(TFormSetAllDates *)> &act, const QString &title = {})
    {
        ModalDriver<TFormSetAllDates> driver;
        driver.when_shown(act);
        const bool confirmed = list_edit_windows().edit_all_dates(sample_person_list, person_row, title);
        if (!driver.did_run())
            qWarning("the window of all dates did not show");
        return confirmed;
    }

    static const QList<VIC2_DATE> three_dates()
    {
        return {timed(date_point(12, 4, 1987), -1, QStringLiteral("Свадьба")),
                timed(date_point(1, 1, 1990, date_precision_year), -1),
                timed(date_point(1, 9, 1979), 9 * 3600, QStringLiteral("Первый класс"))};
    }

private slots:
    void init()
    {
        start = std::make_unique<SampleAlbumStart>();
        QVERIFY(start->started());
        shown_messages.clear();
    }

    void cleanup() { start.reset(); }

    // Each further date is a line: three blanks, its name in brackets when it has one, its text;
    // nothing is selected and the change and delete buttons wait for a selection.
    void listsTheFurtherDates()
    {
        set_further_dates(three_dates());
        const QString title = row_title(sample_person_list, person_row);
        const bool confirmed = edit([&](TFormSetAllDates *w) {
            QCOMPARE(w->LabelTitle->text(), QStringLiteral("   Установка дат для "));
            QCOMPARE(w->LabelDate->text(), title);
            QVERIFY(w->ListBoxListOfDates->isEnabled());
            const QList<VIC2_DATE> dates = three_dates();
            QCOMPARE(lines_of(w->ListBoxListOfDates),
                     (QStringList{QStringLiteral("   [Свадьба] ") + date_display_text(dates[0]),
                                  QStringLiteral("   ") + date_display_text(dates[1]),
                                  QStringLiteral("   [Первый класс] ") + date_display_text(dates[2])}));
            QCOMPARE(w->ListBoxListOfDates->currentRow(), -1);
            QVERIFY(!w->SB_change_date->isEnabled());
            QVERIFY(!w->SB_delete_date->isEnabled());
            w->ListBoxListOfDates->setCurrentRow(1);
            QVERIFY(w->SB_change_date->isEnabled());
            QVERIFY(w->SB_delete_date->isEnabled());
            QCOMPARE(w->SB_first_date->text(), element_date_text(w->working, sample_person_list, true, 0));
            QCOMPARE(w->SB_second_date->text(), element_date_text(w->working, sample_person_list, true, 1));
            save_shot(w, QStringLiteral("alldates-three-dates"));
            QTest::keyClick(w, Qt::Key_Escape);
        });
        QVERIFY(!confirmed);
        QCOMPARE(further_dates(sample_person_list, person_row), three_dates());
    }

    // A row without further dates says so in a disabled list; a double click there adds one,
    // which becomes the only line, selected; applied, the row has it.
    void doubleClickAddsTheFirstFurtherDate()
    {
        set_further_dates({});
        ModalDriver<TFormSetDate_3> date_editor;
        const int changes = current_archive().change_count;
        const bool confirmed = edit([&](TFormSetAllDates *w) {
            QCOMPARE(lines_of(w->ListBoxListOfDates), QStringList{t_dopolnitelnye_daty_otsutstvuyut});
            QVERIFY(!w->ListBoxListOfDates->isEnabled());
            confirm_date(date_editor, QStringLiteral("Выпускной"));
            QTest::mouseDClick(w->ListBoxListOfDates->viewport(), Qt::LeftButton, {}, QPoint(20, 8));
            QVERIFY(date_editor.did_run());
            QVERIFY(w->ListBoxListOfDates->isEnabled());
            QCOMPARE(w->ListBoxListOfDates->count(), 1);
            QVERIFY(w->ListBoxListOfDates->item(0)->text().startsWith(QStringLiteral("   [Выпускной] ")));
            QCOMPARE(w->ListBoxListOfDates->currentRow(), 0);
            QTest::mouseClick(w->SB_apply, Qt::LeftButton);
        });
        QVERIFY(confirmed);
        const QList<VIC2_DATE> dates = further_dates(sample_person_list, person_row);
        QCOMPARE(dates.size(), 1);
        QCOMPARE(QString(dates[0].name), QStringLiteral("Выпускной"));
        QVERIFY(current_archive().change_count > changes);
    }

    // A date added to a list of three is appended, and the second line is the one selected.
    void addingToThreeSelectsTheSecondLine()
    {
        set_further_dates(three_dates());
        ModalDriver<TFormSetDate_3> date_editor;
        const bool confirmed = edit([&](TFormSetAllDates *w) {
            confirm_date(date_editor, QStringLiteral("Юбилей"));
            QTest::mouseClick(w->SB_add_date, Qt::LeftButton);
            QVERIFY(date_editor.did_run());
            QCOMPARE(w->ListBoxListOfDates->count(), 4);
            QVERIFY(w->ListBoxListOfDates->item(3)->text().startsWith(QStringLiteral("   [Юбилей] ")));
            QCOMPARE(w->ListBoxListOfDates->currentRow(), 1);
            QTest::mouseClick(w->SB_apply, Qt::LeftButton);
        });
        QVERIFY(confirmed);
        QCOMPARE(further_dates(sample_person_list, person_row).size(), 4);
    }

    // "Удалить дату" without a selection asks for one; deleting the only date brings back the
    // line that says there are none. Cancelled, the row keeps its date.
    void deletingDates()
    {
        set_further_dates({three_dates()[0]});
        const bool confirmed = edit([&](TFormSetAllDates *w) {
            w->SB_delete_dateClick();
            QCOMPARE(shown_messages, QStringList{t_snachala_vyberite_datu_dlya_udaleniya});
            QCOMPARE(w->ListBoxListOfDates->count(), 1);
            w->ListBoxListOfDates->setCurrentRow(0);
            QTest::mouseClick(w->SB_delete_date, Qt::LeftButton);
            QCOMPARE(lines_of(w->ListBoxListOfDates), QStringList{t_dopolnitelnye_daty_otsutstvuyut});
            QVERIFY(!w->ListBoxListOfDates->isEnabled());
            QVERIFY(!w->SB_delete_date->isEnabled());
            QTest::mouseClick(w->SB_cancel, Qt::LeftButton);
        });
        QVERIFY(!confirmed);
        QCOMPARE(further_dates(sample_person_list, person_row), QList<VIC2_DATE>{three_dates()[0]});
        QCOMPARE(shown_messages.size(), 1);
    }

    // A changed date is shown at its place with the selection kept; cancelling the window then
    // leaves the row's dates as they were, and applying writes them.
    void changingADate_data()
    {
        QTest::addColumn<bool>("apply");
        QTest::newRow("cancelled") << false;
        QTest::newRow("applied") << true;
    }
    void changingADate()
    {
        QFETCH(bool, apply);
        set_further_dates(three_dates());
        ModalDriver<TFormSetDate_3> date_editor;
        const bool confirmed = edit([&](TFormSetAllDates *w) {
            w->ListBoxListOfDates->setCurrentRow(1);
            confirm_date(date_editor, QStringLiteral("Переезд"));
            QTest::mouseClick(w->SB_change_date, Qt::LeftButton);
            QVERIFY(date_editor.did_run());
            QCOMPARE(w->ListBoxListOfDates->currentRow(), 1);
            QCOMPARE(w->ListBoxListOfDates->item(1)->text(),
                     QStringLiteral("   [Переезд] ") + date_display_text(three_dates()[1]));
            QTest::mouseClick(apply ? w->SB_apply : w->SB_cancel, Qt::LeftButton);
        });
        QCOMPARE(confirmed, apply);
        QList<VIC2_DATE> expected = three_dates();
        if (apply)
            expected[1].name = QStringLiteral("Переезд");
        QCOMPARE(further_dates(sample_person_list, person_row), expected);
    }

    // The first and the end date go through the date editor with the time and an editable name;
    // the buttons show them at once, and the row takes them only when applied.
    void firstAndEndDates()
    {
        VIC2_ELEMENT *row = archive_row(sample_person_list, person_row);
        row->first_date = date_point(3, 5, 1970);
        reset_date(row->second_date);
        ModalDriver<TFormSetDate_3> date_editor;
        const bool confirmed = edit([&](TFormSetAllDates *w) {
            date_editor.when_shown([](TFormSetDate_3 *d) {
                QVERIFY(d->EditDateName->isVisible());
                QVERIFY(d->EditDateName->isEnabled());
                QVERIFY(d->SBn_time->isVisible());
                d->EditDateName->setText(QStringLiteral("Окончание школы"));
                QTest::mouseClick(d->SB_Ok, Qt::LeftButton);
            });
            QTest::mouseClick(w->SB_second_date, Qt::LeftButton);
            QVERIFY(date_editor.did_run());
            QVERIFY(w->SB_second_date->text().startsWith(QStringLiteral("Окончание школы")));
            QCOMPARE(w->SB_first_date->text(), element_date_text(*row, sample_person_list, true, 0));
            QTest::mouseClick(w->SB_apply, Qt::LeftButton);
        });
        QVERIFY(confirmed);
        QCOMPARE(QString(archive_row(sample_person_list, person_row)->second_date.name),
                 QStringLiteral("Окончание школы"));
        QVERIFY(!date_is_undefined(archive_row(sample_person_list, person_row)->second_date));
    }

    // A working copy of a row outside the archive: the given title, no small photo, and the
    // copy is written only when applied.
    void editsACopyOfARow()
    {
        set_further_dates(three_dates());
        VIC2_ELEMENT element = *archive_row(sample_person_list, person_row);
        element.dates.clear();
        TFormSetAllDates *form = program().list_edit->all_dates_form();
        ModalDriver<TFormSetAllDates> driver;
        ModalDriver<TFormSetDate_3> date_editor;
        driver.when_shown([&](TFormSetAllDates *w) {
            QCOMPARE(w->LabelDate->text(), QStringLiteral("Копия"));
            QVERIFY(w->ImageEnViewSmallPhoto->isHidden());
            confirm_date(date_editor, QStringLiteral("Встреча"));
            QTest::mouseClick(w->SB_add_date, Qt::LeftButton);
            QTest::mouseClick(w->SB_apply, Qt::LeftButton);
        });
        QVERIFY(form->edit_element_dates(element, 0, 5, QStringLiteral("Копия")));
        QCOMPARE(element.dates.size(), 1);
        QCOMPARE(QString(element.dates.at(0).name), QStringLiteral("Встреча"));
        QCOMPARE(further_dates(sample_person_list, person_row), three_dates());
    }

    // The file service's "Все даты" opens the window on its row.
    void fileServiceOpensIt()
    {
        set_further_dates(three_dates());
        file_service_windows().open_file_service(sample_person_list, person_row, 0, 1, 0, QString());
        TForm_SE_files *service = program().file_service->window.get();
        QCOMPARE(service->state.lists_page_row, person_row);
        ModalDriver<TFormSetAllDates> driver;
        int shown_lines = 0;
        driver.when_shown([&](TFormSetAllDates *w) {
            shown_lines = w->ListBoxListOfDates->count();
            QTest::mouseClick(w->SB_apply, Qt::LeftButton);
        });
        QTest::mouseClick(service->lists_page->SBL_set_ALL_dates, Qt::LeftButton);
        QVERIFY(driver.did_run());
        QCOMPARE(shown_lines, 3);
        QVERIFY(shown_messages.isEmpty());
        service->leave_file_service(false);
    }
};

int main(int argc, char *argv[])
{
    TestAllDates test;
    return run_tests_on_screen(test, 1280, 1024, argc, argv);
}

#include "tst_alldates.moc"
