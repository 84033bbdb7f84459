#include <QLabel>
#include <QtTest>

#include <optional>

#include "fakeuserinterface.h"
#include "model/messagebox.h"
#include "model/waitwindow.h"
#include "services/editstringwindow.h"
#include "services/ondemandforms.h"
#include "services/screenuserinterface.h"
#include "services/sharedservicewindows.h"
#include "services/waitpleasewindow.h"

namespace {

// The wait and message windows stand in; their calls and the font steps go to one log:
// "show:<text>", "update:<text>", "close", "message:<text>", "fonts".
std::optional<FakeUserInterface> ui;

// Stands for the main window's pending font steps.
class RecordingFontSteps : public PendingFontSteps
{
public:
    // Dereferences ui, so ui has to be filled before any font steps are applied.
    void apply_pending_font_steps() override { ui->calls.append(QStringLiteral("fonts")); }
};
RecordingFontSteps pending_fonts;

// A window unit's form whose ensure routine the test gives.
class RoutineForm : public OnDemandForm
{
public:
    // Takes any callable that returns int: nonzero reports success, 0 that the window could not be
    // made.
    explicit RoutineForm(std::function<int()> routine)
        : routine(std::move(routine))
    {
    }
    int ensure_form() override { return routine(); }

private:
    std::function<int()> routine;
};

// A window unit as the other parts of the program write one.
class TFormListEditorStandIn : public QWidget
{
public:
    explicit TFormListEditorStandIn(QWidget *owner)
        : QWidget(owner, Qt::Window)
    {
    }
};
TFormListEditorStandIn *FormListEditor_v3 = nullptr; // the start-up instance
TFormListEditorStandIn *list_editor_on_demand = nullptr;
// Counts runs of the last callback below, which must happen on the first creation only.
int first_time_steps = 0;

// Hands over the window number, the pointer that keeps the on-demand window, the start-up instance
// that becomes its owner, and two callbacks: one builds the window for a given owner, the other
// gets the new window for its first-time steps.
int ensure_list_editor_form()
{
    return ensure_form_instance<TFormListEditorStandIn>(
        27, list_editor_on_demand, FormListEditor_v3, true,
        [](QWidget *owner) { return new TFormListEditorStandIn(owner); },
        [](TFormListEditorStandIn *) { ++first_time_steps; });
}

} // namespace

class TestOnDemandForms : public QObject
{
    Q_OBJECT
    // The shared windows these tests drive, theirs for the run.
    SharedServiceWindows shared_windows;

private slots:
    void initTestCase()
    {
        // Filled first, because both the font steps and init() dereference ui.
        ui.emplace();
        install_pending_font_steps(&pending_fonts);
        reset_form_tables();
    }
    void init() { ui->calls.clear(); }

    // The loading text shows a number one higher than the window's: 26 gives [27]. The second
    // request finds the window already there, so no loading text is logged, but font steps and
    // close still are.
    void aWindowWithoutItsUnitYetStillOpens()
    {
        QCOMPARE(window_created(26), 0);
        QVERIFY(create_form_on_demand(26) != 0);
        QCOMPARE(ui->calls,
                 (QStringList{QStringLiteral("show:Загрузка программы ...[27]"), QStringLiteral("fonts"),
                              QStringLiteral("close")}));
        QCOMPARE(window_created(26), 1);
        QVERIFY(window_table[26]);
        QVERIFY(!window_table[26]->isVisible());
        ui->calls.clear();
        QVERIFY(create_form_on_demand(26) != 0);
        QCOMPARE(ui->calls, (QStringList{QStringLiteral("fonts"), QStringLiteral("close")}));
    }

    void numbersWithoutAWindowFail_data()
    {
        QTest::addColumn<int>("number");
        QTest::newRow("7") << 7;
        QTest::newRow("0") << 0;
        QTest::newRow("30") << 30;
        QTest::newRow("32") << 32;
        QTest::newRow("33") << 33;
        QTest::newRow("-1") << -1;
        QTest::newRow("1000") << 1000;
    }
    // A failure returns 0 and logs neither loading text nor font steps; its message names the
    // number as it stands, not one higher. Registration is refused for these numbers too, so the
    // local form is not kept after the method ends.
    void numbersWithoutAWindowFail()
    {
        QFETCH(int, number);
        QCOMPARE(create_form_on_demand(number), 0);
        QCOMPARE(ui->calls,
                 (QStringList{QStringLiteral("close"),
                              QStringLiteral("message:Проблемы загрузки программы [%1]").arg(number)}));
        QCOMPARE(window_created(number), 0);
        RoutineForm form([] { return 1; });
        QVERIFY(!register_ensure_routine(number, &form));
    }

    void windowCreatedOutsideTheTableIsZero()
    {
        for (int number : {-100, -1, 33, 34, 500})
            QCOMPARE(window_created(number), 0);
    }

    void aRegisteredUnitMakesItsWindowOnce()
    {
        FormListEditor_v3 = new TFormListEditorStandIn(nullptr); // made at start
        // Static because this registration is not taken back, so the form has to outlive the
        // method.
        static RoutineForm list_editor(ensure_list_editor_form);
        QVERIFY(register_ensure_routine(27, &list_editor));
        QVERIFY(create_form_on_demand(27) != 0);
        QCOMPARE(ui->calls,
                 (QStringList{QStringLiteral("show:Загрузка программы ...[28]"), QStringLiteral("fonts"),
                              QStringLiteral("close")}));
        QVERIFY(list_editor_on_demand);
        QCOMPARE(window_table[27].data(), list_editor_on_demand);
        QCOMPARE(list_editor_on_demand->parentWidget(), FormListEditor_v3); // owned by the start-up instance
        QVERIFY(FormListEditor_v3 != list_editor_on_demand);
        QCOMPARE(first_time_steps, 1);
        QCOMPARE(window_created(27), 1);
        ui->calls.clear();
        QVERIFY(create_form_on_demand(27) != 0);
        QCOMPARE(ui->calls, (QStringList{QStringLiteral("fonts"), QStringLiteral("close")}));
        QCOMPARE(first_time_steps, 1);
        // Qt deletes children with their parent, so the on-demand window goes too, and its
        // QPointer in window_table turns null.
        delete FormListEditor_v3;
    }

    void registeringReplacesTheStandIn()
    {
        QVERIFY(create_form_on_demand(31) != 0);
        QVERIFY(window_table[31]);
        static bool called = false;
        static RoutineForm crop_window([] {
            called = true;
            return 1;
        });
        QVERIFY(register_ensure_routine(31, &crop_window));
        QVERIFY(!window_table[31]);
        QVERIFY(create_form_on_demand(31) != 0);
        QVERIFY(called);
    }

    // A form that goes takes its registration back; another form's registration stays.
    void unregisteringTakesTheFormBack()
    {
        int calls = 0;
        RoutineForm first([&calls] { return ++calls; });
        RoutineForm second([] { return 1; });
        // Declared after first, so it runs before first is destroyed. A failing QCOMPARE returns
        // early, and without the guard the registration would still point to a dead local.
        const auto forget = qScopeGuard([&first] { unregister_ensure_routine(5, &first); });
        QVERIFY(register_ensure_routine(5, &first));
        QVERIFY(create_form_on_demand(5) != 0);
        QCOMPARE(calls, 1);
        unregister_ensure_routine(5, &second); // not the registered one
        QVERIFY(create_form_on_demand(5) != 0);
        // A registered routine runs on every request, so the count goes to 1 and then 2, and stays
        // at 2 once first is unregistered.
        QCOMPARE(calls, 2);
        unregister_ensure_routine(5, &first);
        QVERIFY(create_form_on_demand(5) != 0); // a stand-in now
        QCOMPARE(calls, 2);
        QVERIFY(window_table[5]);
    }

    void aUnitThatCannotMakeItsWindowFails()
    {
        static RoutineForm album_viewer([] { return 0; });
        QVERIFY(register_ensure_routine(15, &album_viewer));
        // A routine that returns 0 ends just like a number without a window: close, then the
        // message, with no font steps.
        QCOMPARE(create_form_on_demand(15), 0);
        QCOMPARE(ui->calls,
                 (QStringList{QStringLiteral("close"),
                              QStringLiteral("message:Проблемы загрузки программы [15]")}));
        QCOMPARE(window_created(15), 0);
    }

    void theOneLineInputShowsNoLoadingText()
    {
        shared_windows.make_edit_string_window();
        shared_windows.install();
        QVERIFY(installed_edit_string_window());
        // Remembered to tell the two instances apart: window 13 becomes a second TFormEditString,
        // owned by this one.
        TFormEditString *startup = installed_edit_string_window();
        QVERIFY(create_form_on_demand(13) != 0);
        QCOMPARE(ui->calls, (QStringList{QStringLiteral("fonts"), QStringLiteral("close")}));
        auto *made = qobject_cast<TFormEditString *>(window_table[13].data());
        QVERIFY(made);
        QVERIFY(made != startup);
        QCOMPARE(made->parentWidget(), startup);
        // The operations keep working on the start-up instance.
        QCOMPARE(installed_edit_string_window(), startup);
    }

    void loadingText()
    {
        show_form_loading_wait(28);
        QCOMPARE(ui->calls, QStringList{QStringLiteral("show:Загрузка программы ...[29]")});
    }

    // The program's own wait window carries the loading text while the window is made, and
    // is gone again once it stands.
    void theWaitWindowShowsTheLoadingText()
    {
        shared_windows.make_wait_window();
        shared_windows.install();
        install_user_interface(&screen_user_interface());
        const int suppressed = wait_window_suppressed;
        wait_window_suppressed = 0; // as once the program has started
        // These are static so that the lambda can use them without captures and so that they live
        // as long as the registered form.
        static TFormListEditorStandIn *startup = nullptr;
        static TFormListEditorStandIn *made = nullptr;
        static QString text_while_making;
        static bool shown_while_making = false;
        static RoutineForm row_picker([] {
            return ensure_form_instance<TFormListEditorStandIn>(29, made, startup, true, [](QWidget *owner) {
                // This callback runs in the middle of the creation, while the loading text is up,
                // so the text is copied here and checked after the call.
                text_while_making = installed_wait_window()->LabelWait->text();
                shown_while_making = installed_wait_window()->isVisible();
                return new TFormListEditorStandIn(owner);
            });
        });
        QVERIFY(register_ensure_routine(29, &row_picker));
        QVERIFY(create_form_on_demand(29) != 0);
        QCOMPARE(text_while_making, QStringLiteral("Загрузка программы ...[30]"));
        QVERIFY(shown_while_making);
        QVERIFY(!installed_wait_window()->isVisible());
        QCOMPARE(window_created(29), 1);
        QCOMPARE(window_table[29].data(), made);
        // Puts the fake back, so that calls in the next test go to the log and not to real
        // windows.
        install_user_interface(&*ui);
        wait_window_suppressed = suppressed;
        // startup stays null, so there is no start-up instance whose deletion would take made with
        // it.
        delete made;
        made = startup = nullptr;
    }

    void resetClearsEverything()
    {
        // One window is made first, so that the reset has something to clear.
        QVERIFY(create_form_on_demand(9) != 0);
        reset_form_tables();
        for (int number = 0; number < created_flag_count; ++number)
            QCOMPARE(window_created(number), 0);
        for (const QPointer<QWidget> &form : window_table)
            QVERIFY(!form);
    }
};

QTEST_MAIN(TestOnDemandForms)
#include "tst_ondemandforms.moc"
