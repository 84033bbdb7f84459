#include <QPointer>
#include <QtTest>

#include "services/dropdownmenu.h"
#include "services/editstringwindow.h"
#include "services/messagewindow.h"
#include "services/ondemandforms.h"
#include "services/popupmenu.h"
#include "services/sharedservicewindows.h"
#include "services/waitpleasewindow.h"

// The owner of the services' shared windows: the services reach the windows of the installed
// owner only, an owner takes its windows and its installation with it, and window 13 is made
// below the installed owner's one-line input.

class TestSharedServiceWindows : public QObject
{
    Q_OBJECT

private slots:
    void nothingIsReachedWithoutAnInstalledOwner()
    {
        SharedServiceWindows windows;
        windows.make_all();
        QVERIFY(!installed_message_window());
        QVERIFY(!installed_wait_window());
        QVERIFY(!installed_dropdown_menu());
        QVERIFY(!installed_popup_menu());
        QVERIFY(!installed_edit_string_window());
        QCOMPARE(show_menu1(QStringLiteral("Меню")), 0);
        QCOMPARE(show_menu2(0), 0);
    }

    void theInstalledOwnersWindowsAreReached()
    {
        SharedServiceWindows windows;
        TFormMessage_3 &message = windows.make_message_window();
        TFormMenu2 &popup = windows.make_popup_menu();
        windows.install();
        QCOMPARE(installed_message_window(), &message);
        QCOMPARE(installed_popup_menu(), &popup);
        // A window the owner did not make is none.
        QVERIFY(!installed_wait_window());
        QVERIFY(!installed_dropdown_menu());
        QVERIFY(!installed_edit_string_window());
        // Making a window again keeps the one made.
        QCOMPARE(&windows.make_message_window(), &message);
    }

    void theWindowsGoWithTheirOwner()
    {
        QPointer<TFormMessage_3> message;
        QPointer<TFormEditString> input;
        {
            SharedServiceWindows windows;
            windows.make_all();
            windows.install();
            message = installed_message_window();
            input = installed_edit_string_window();
            QVERIFY(message);
            QVERIFY(input);
        }
        QVERIFY(!message);
        QVERIFY(!input);
        QVERIFY(!installed_message_window());
    }

    void aLaterOwnerStandsInUntilItGoes()
    {
        SharedServiceWindows first;
        TFormMenu1 &first_menu = first.make_dropdown_menu();
        first.install();
        {
            SharedServiceWindows second;
            TFormMenu1 &second_menu = second.make_dropdown_menu();
            second.install();
            QCOMPARE(installed_dropdown_menu(), &second_menu);
            // Installing again changes nothing.
            second.install();
            QCOMPARE(installed_dropdown_menu(), &second_menu);
        }
        QCOMPARE(installed_dropdown_menu(), &first_menu);
    }

    void windowThirteenIsMadeBelowTheInstalledInput()
    {
        SharedServiceWindows windows;
        TFormEditString &input = windows.make_edit_string_window();
        windows.install();
        QVERIFY(create_form_on_demand(13) != 0);
        QPointer<QWidget> made = window_table[13].data();
        QVERIFY(made);
        QCOMPARE(made->parentWidget(), &input);
        // Asked again, the same window answers.
        QVERIFY(create_form_on_demand(13) != 0);
        QCOMPARE(window_table[13].data(), made.data());
    }
};

QTEST_MAIN(TestSharedServiceWindows)
#include "tst_sharedservicewindows.moc"
