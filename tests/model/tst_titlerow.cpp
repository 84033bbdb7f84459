/*
 * Checks that ensure_title_row gives list 19 a title row and links it both ways with every row of
 * title_row_lists, without doubling links that exist. Each test builds a small archive through
 * add, calls the function and inspects counts, references and names. The archive, album kind and
 * button table are global state, so init and cleanup reset them around each test. The last tests
 * cover photo links to list 16, the default button table and the shared person record.
 */
#include <QtTest>

#include "model/accessors.h"
#include "model/albumkind.h"
#include "model/currentarchive.h"
#include "model/listbuttons.h"
#include "model/mainviewrequests.h"
#include "model/personrecord.h"
#include "model/titlerow.h"

namespace {

// Counts the requests for the main home view, raised by the connection made in init.
int home_views = 0;

// add_row's result is one more than the index of the new row, so 1 is taken off to return an index
// usable in references.
int add(int list, const QString &title)
{
    return current_archive().add_row(list, title, list, 1) - 1;
}

// Every row of the title row's lists references the title row and the title row each of them.
void verify_linked()
{
    for (const int list : title_row_lists) {
        // Equal counts together with a found reference for each row rule out both missing and
        // doubled links. A failing QCOMPARE leaves only this helper, not the test that called it.
        QCOMPARE(row_reference_count(19, 0, list), row_count(list));
        for (int row = 0; row < row_count(list); ++row) {
            QCOMPARE(current_archive().find_reference(19, 0, list, row) >= 0, true);
            QCOMPARE(row_reference_count(list, row, 19), 1);
            QCOMPARE(referenced_row(list, row, 19, 0), 0);
        }
    }
}

} // namespace

class TestTitleRow : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Made anew for each test and removed in cleanup; if the connections piled up, one request
        // would raise the counter several times.
        connect(&main_view_requests(), &MainViewRequests::show_main_home_view, this, [] { ++home_views; });
        home_views = 0;
        current_album_kind = 0;
        clear_current_archive();
        reset_list_button_table();
    }

    void cleanup()
    {
        disconnect(&main_view_requests(), nullptr, this, nullptr);
        clear_current_archive();
        reset_list_button_table();
    }

    void linksEveryRowOnce()
    {
        add(19, QStringLiteral("Наш класс"));
        for (const char *name : {"Иванов", "Петров", "Сидорова"})
            add(7, name);
        add(8, QStringLiteral("Класс А"));
        add(10, QStringLiteral("Школа"));
        add(12, QStringLiteral("Поход"));
        add(12, QStringLiteral("Экскурсия"));
        // Lists 9 and 13 are not among the title row's lists, so these two rows must stay
        // unlinked.
        add(9, QStringLiteral("не в списке"));
        add(13, QStringLiteral("документ"));

        ensure_title_row();
        verify_linked();
        QCOMPARE(row_reference_count(19, 0, 9), 0);
        QCOMPARE(row_reference_count(13, 0, 19), 0);
        QCOMPARE(archive_name(), QStringLiteral("Наш класс"));
        QCOMPARE(title_row_text(), QStringLiteral("Наш класс"));
        QCOMPARE(home_views, 1);

        // Again: nothing is added and nothing counts as changed.
        const int changes = archive_change_count();
        ensure_title_row();
        verify_linked();
        QCOMPARE(archive_change_count(), changes);
        // The home view is requested on every call, even when the archive needed no change.
        QCOMPARE(home_views, 2);
    }

    void linksThatExistStaySingle()
    {
        add(19, QStringLiteral("Наш класс"));
        const int person = add(7, QStringLiteral("Иванов"));
        // Both directions are linked in advance, so a function that added links without looking
        // would raise the counts to 2.
        current_archive().add_reference(7, person, 19, 0);
        current_archive().add_reference(19, 0, 7, person);
        ensure_title_row();
        verify_linked();
    }

    void mainPhotoOfTitleRow_data()
    {
        QTest::addColumn<bool>("with_photo");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("expected");
        QTest::newRow("no photo, placeholder") << false << -19 << -1;
        // Index 3 points at no photo, as the archive has none, so it must end as -1 just like the
        // placeholder.
        QTest::newRow("no photo, stale index") << false << 3 << -1;
        QTest::newRow("with a photo") << true << 0 << 0;
    }

    void mainPhotoOfTitleRow()
    {
        QFETCH(bool, with_photo);
        QFETCH(int, stored);
        QFETCH(int, expected);
        add(19, QStringLiteral("Наш класс"));
        if (with_photo) {
            add(1, QStringLiteral("общее фото"));
            current_archive().add_reference(19, 0, 1, 0);
        }
        // Set just before the call, so that the value read afterwards shows what became of it.
        current_archive().lists[19].rows[0].main_photo = stored;
        ensure_title_row();
        QCOMPARE(stored_main_photo(19, 0), expected);
    }

    void missingTitleRow_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        QTest::newRow("named archive") << QStringLiteral("Выпуск 2005") << 1 << QStringLiteral("Выпуск 2005");
        // Without a name, an album of kind 4 takes a default title, and the archive's name is
        // filled with the same text.
        QTest::newRow("unnamed archive") << QString() << 4 << QStringLiteral("Мой класс");
    }

    void missingTitleRow()
    {
        QFETCH(QString, name);
        QFETCH(int, kind);
        QFETCH(QString, title);
        // With no row in list 19 the text is empty; this has to be checked before ensure_title_row
        // creates the row.
        QCOMPARE(title_row_text(), QString());
        current_archive().name = name;
        current_album_kind = kind;
        // Gives the new title row something to link to, so verify_linked also covers a row made by
        // the function itself.
        add(7, QStringLiteral("Иванов"));
        ensure_title_row();
        QCOMPARE(row_count(19), 1);
        QCOMPARE(title_row_text(), title);
        QCOMPARE(archive_name(), title);
        QCOMPARE(current_archive().lists[19].rows[0].row_kind, 19);
        verify_linked();
        current_album_kind = 0;
    }

    void photosLinkedToAlbumList_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("linked");
        QTest::newRow("photo on an album") << 1 << 0 << true;
        QTest::newRow("photo elsewhere") << 1 << 1 << false;
        // Row 0 of list 8 does refer to list 16, but it is not a photo, so the answer is false.
        QTest::newRow("not a photo") << 8 << 0 << false;
        QTest::newRow("no such photo") << 1 << 7 << false;
    }

    void photosLinkedToAlbumList()
    {
        QFETCH(int, list);
        QFETCH(int, row);
        QFETCH(bool, linked);
        add(1, QStringLiteral("фото 1"));
        add(1, QStringLiteral("фото 2"));
        add(8, QStringLiteral("Класс"));
        add(16, QStringLiteral("страница"));
        current_archive().add_reference(1, 0, 16, 0);
        // Photo 2 reaches list 16 only through the row of list 8; such an indirect link does not
        // count.
        current_archive().add_reference(1, 1, 8, 0);
        current_archive().add_reference(8, 0, 16, 0);
        QCOMPARE(photo_linked_to_album_list(list, row), linked);
    }

    // ---- list buttons

    void listButtonDefaults()
    {
        QCOMPARE(default_list_button_table, (std::array<int, 6>{7, 8, 10, 11, 12, 6}));
        // Overwritten first, so that the reset has something to restore.
        list_button_table = {1, 1, 1, 1, 1, 1};
        reset_list_button_table();
        QCOMPARE(list_button_table, default_list_button_table);
    }

    void personRecord()
    {
        QCOMPARE(portfolio_person.surname, QString());
        QCOMPARE(portfolio_person.first_name, QString());
        QCOMPARE(portfolio_person.patronymic, QString());
        portfolio_person.surname = QStringLiteral("Иванов");
        QCOMPARE(portfolio_person.surname, QStringLiteral("Иванов"));
        // The record is global and init does not touch it, so the test empties it again itself.
        portfolio_person = PERSON();
    }
};

QTEST_GUILESS_MAIN(TestTitleRow)
#include "tst_titlerow.moc"
