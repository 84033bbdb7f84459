/*
 * Opens the program's message windows for real and checks their answers, texts, colours, layout,
 * dragging and nesting. The calls block until the window closes, so a test first queues an action
 * with driver.expect(); the driver records a snapshot of the window, then runs the action, which
 * closes it. The snapshots are compared after the call returns. The tests share one installed
 * message window and a fixed screen geometry, both set in initTestCase(), and cleanup() fails a
 * test during which the driver counted an unexpected window. Some data tables name the call to
 * make by its index in calls().
 */
#include <QtTest>

#include "messagedriver.h"
#include "model/messagebox.h"
#include "model/programsettings.h"
#include "model/waitwindow.h"
#include "services/screenarea.h"
#include "services/screenuserinterface.h"
#include "services/sharedservicewindows.h"
#include "services/textwidth.h"
#include "services/waitpleasewindow.h"
#include "texts/catalogue_texts.h"

namespace {

// The calls the tables below refer to by number.
struct Call
{
    // The key for call_index(), which needs the exact text.
    const char *name;
    // Opens the window and returns its answer only once the window has been closed, so an action
    // has to be queued before it runs.
    std::function<bool()> run;
};

const QString sample = QStringLiteral("Сообщение");

// Built on first use and kept for the run. Data rows store a position in this table as a plain
// int; they get it by name, so the entries may change order freely.
const QList<Call> &calls()
{
    static const QList<Call> table{
        {"show_message_plain", [] { return show_message_plain(sample); }},
        {"ask_yes_no", [] { return ask_yes_no(sample); }},
        {"message_box_ex continue", [] { return message_box_ex(2, 3, sample, QString()); }},
        {"message_box_ex hidden", [] { return message_box_ex(2, 7, sample, QString()); }},
        {"ask_yes_cancel_with_check",
         [] {
             // Lives only in this lambda, so whatever the window writes back to it is dropped; the
             // buttons test, which uses this entry, looks only at the buttons.
             int state = 0;
             return ask_yes_cancel_with_check(sample, QStringLiteral("Больше не спрашивать"), &state);
         }},
        {"ask_custom",
         [] { return ask_custom(1, QStringLiteral("Записать"), QStringLiteral("Не записывать"), sample); }},
        {"show_message",
         [] {
             // show_message gives no answer, so the true below is a filler to fit the bool
             // signature, and no test compares it.
             show_message(sample);
             return true;
         }},
        {"ask_custom_plain",
         [] { return ask_custom_plain(sample, QStringLiteral("Вперёд"), QStringLiteral("Назад")); }},
    };
    return table;
}

// Finds the entry by comparing text, not pointers. An unknown name gives -1, which is not a valid
// position in calls(), so an entry renamed there has to be renamed in the data rows too.
int call_index(const char *name)
{
    for (int i = 0; i < calls().size(); ++i)
        if (qstrcmp(calls()[i].name, name) == 0)
            return i;
    return -1;
}

// Returns an action that clicks the middle of the button, QTest's default point; the click both
// answers and closes the window.
MessageDriver::Action click_ok()
{
    return [](TFormMessage_3 *w) { QTest::mouseClick(w->SB_Ok, Qt::LeftButton); };
}

MessageDriver::Action click_cancel()
{
    return [](TFormMessage_3 *w) { QTest::mouseClick(w->SB_Cancel, Qt::LeftButton); };
}

// Delivers one mouse event straight to the widget with both positions given by the caller, so the
// real cursor plays no part. Every type except a release reports the left button as held, even a
// move sent after the release.
void send_mouse(QWidget *target, QEvent::Type type, const QPoint &local, const QPoint &global)
{
    QMouseEvent event(type, QPointF(local), QPointF(global), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// The lowest row of the picture where anything differs from its top left pixel; -1 for none.
int lowest_inked_row(const QImage &image)
{
    // The corner pixel must be free of ink, or background and ink change places.
    const QRgb background = image.pixel(0, 0);
    // Scans upwards, so the first differing pixel found is on the lowest row. Rows count from 0: a
    // label 20 pixels high owns rows 0 to 19, and a result of 20 or more is ink outside it.
    for (int y = image.height() - 1; y >= 0; --y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background)
                return y;
    return -1;
}

} // namespace

class TestMessageWindow : public QObject
{
    Q_OBJECT
    // The shared windows these tests drive, theirs for the run.
    SharedServiceWindows shared_windows;
    // Started in init() and stopped in cleanup(), so a window may be opened only from within a
    // test method; elsewhere nothing would close it.
    MessageDriver driver;

private slots:
    void initTestCase()
    {
        // Fixed sizes make the layout numbers independent of the machine; the work area is 40
        // pixels shorter than the screen. detect_small_screen() follows each override, so that its
        // result belongs to the new sizes.
        override_screen_geometry(QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040));
        detect_small_screen();
        // The window is made before install(). If it is not there afterwards, the check fails
        // initTestCase(), and QTest then skips the test methods instead of running them without a
        // window.
        shared_windows.make_message_window();
        shared_windows.install();
        QVERIFY(installed_message_window());
        install_user_interface(&screen_user_interface());
    }
    void init()
    {
        // Cleared for each test and each data row, so that a test can count its snapshots from 0.
        driver.snapshots.clear();
        driver.unexpected = 0;
        driver.start();
    }
    void cleanup()
    {
        driver.stop();
        // Checked after stop(), so the count is final. QTest runs cleanup() after each data row,
        // so a surplus window fails the very row that opened it.
        QCOMPARE(driver.unexpected, 0);
    }

    void nothingWithoutTheWindow()
    {
        {
            // An owner without windows stands in for the test's own while it lives.
            SharedServiceWindows none;
            // Leaving the block destroys none, and the check after it shows that the test's own
            // window is installed again.
            none.install();
            QVERIFY(!installed_message_window());
            // Returns false at once; no action is queued, as there is no window to wait for.
            QVERIFY(!ask_yes_no(sample));
        }
        QVERIFY(installed_message_window());
        QCOMPARE(driver.snapshots.size(), 0);
    }

    // An empty text gives no lines at all, a blank line in the middle is kept, a single line feed
    // at the end adds no line, and of twelve lines the first nine are shown.
    void lines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("empty") << QString() << QStringList{};
        QTest::newRow("one") << QStringLiteral("Файл записан") << QStringList{QStringLiteral("Файл записан")};
        QTest::newRow("empty middle line")
            << QStringLiteral("а\n\nб") << QStringList{QStringLiteral("а"), QString(), QStringLiteral("б")};
        QTest::newRow("trailing line feed") << QStringLiteral("а\n") << QStringList{QStringLiteral("а")};
        QStringList twelve;
        for (int i = 1; i <= 12; ++i)
            twelve.append(QString::number(i));
        QTest::newRow("twelve lines show nine") << twelve.join(QLatin1Char('\n')) << twelve.mid(0, 9);
    }
    void lines()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        driver.expect(press(Qt::Key_Return));
        show_message(text);
        QCOMPARE(driver.snapshots.size(), 1);
        const MessageSnapshot &s = driver.snapshots[0];
        QCOMPARE(s.lines, lines);
        const int h = s.line_height;
        for (int i = 0; i < s.line_geometry.size(); ++i) {
            QCOMPARE(s.line_geometry[i].top(), h + 1 + i * s.line_geometry[0].height());
            QCOMPARE(s.line_geometry[i].width(), s.panel.width());
        }
    }

    // Every line shows all of its text: an underscore, drawn at the bottom of the font's line, is
    // not cut off by its label ("aug_1.jpg" read as "aug  1.jpg").
    void everyLineShowsAllOfItsText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("a file name") << QStringLiteral("aug_1.jpg");
        QTest::newRow("a refusal naming a file")
            << QStringLiteral("Не могу удалить файл\n\n[Папка Альбома]  /2023/aug_1.jpg");
        QTest::newRow("underscores and descenders") << QStringLiteral("__ру_gjy__\n(у_д)");
        QTest::newRow("a question") << QStringLiteral("Удалить файл\nIMG_0001.JPG ?");
    }
    void everyLineShowsAllOfItsText()
    {
        QFETCH(QString, text);
        QStringList cut;
        int shown = 0;
        // The labels are measured inside the action because that is when the window is up.
        // Failures are collected and compared after it has closed, since a QCOMPARE failing in
        // here would return before the key press and leave the window open.
        driver.expect([&](TFormMessage_3 *w) {
            for (QLabel *label : w->line_labels) {
                if (!label || label->text().isEmpty())
                    continue;
                ++shown;
                // The label as it would draw with room to spare below: no ink below its own height.
                const QSize size = label->size();
                label->resize(size.width(), size.height() + 20);
                const QImage drawn = label->grab().toImage();
                // Put back straight after the grab, so that the next label and the window's layout
                // are not affected.
                label->resize(size);
                if (lowest_inked_row(drawn) >= size.height())
                    cut.append(label->text());
            }
            QTest::keyClick(w, Qt::Key_Return);
        });
        show_message(text);
        // Guards against passing with nothing measured: the refusal text splits into three lines,
        // one of them empty, so two labels must have been looked at.
        QCOMPARE(shown, int(message_lines(text).size() - message_lines(text).count(QString())));
        QCOMPARE(cut, QStringList());
    }

    // Enter gives true even when the OK button is hidden, and Esc gives false even when there is
    // only one button. Space does not press the button: it gives false, as Esc does.
    void answers_data()
    {
        QTest::addColumn<int>("call");
        QTest::addColumn<int>("action"); // 0 Enter, 1 Esc, 2 Space, 3 click OK, 4 click Cancel
        QTest::addColumn<bool>("result");
        const int plain = call_index("show_message_plain");
        const int yes_no = call_index("ask_yes_no");
        QTest::newRow("one button, Enter") << plain << 0 << true;
        QTest::newRow("one button, Esc") << plain << 1 << false;
        QTest::newRow("one button, Space") << plain << 2 << false;
        QTest::newRow("one button, click") << plain << 3 << true;
        QTest::newRow("question, Enter") << yes_no << 0 << true;
        QTest::newRow("question, Esc") << yes_no << 1 << false;
        QTest::newRow("question, Да") << yes_no << 3 << true;
        QTest::newRow("question, Нет") << yes_no << 4 << false;
        QTest::newRow("hidden OK button, Enter") << call_index("message_box_ex hidden") << 0 << true;
    }
    void answers()
    {
        QFETCH(int, call);
        QFETCH(int, action);
        QFETCH(bool, result);
        // The order here is the numbering of the action column, so a new action goes at the end.
        const QList<MessageDriver::Action> actions{press(Qt::Key_Return), press(Qt::Key_Escape),
                                                   press(Qt::Key_Space), click_ok(), click_cancel()};
        driver.expect(actions[action]);
        QCOMPARE(calls()[call].run(), result);
        QCOMPARE(driver.snapshots.size(), 1);
    }

    void buttons_data()
    {
        QTest::addColumn<int>("call");
        QTest::addColumn<QString>("ok");
        QTest::addColumn<QString>("cancel"); // empty: hidden
        QTest::newRow("message") << call_index("show_message") << QStringLiteral("Да") << QString();
        QTest::newRow("yes/no") << call_index("ask_yes_no") << QStringLiteral("Да") << QStringLiteral("Нет");
        // As the second argument of message_box_ex, 3 gives a single button with its own text,
        // while 7 gives no buttons at all.
        QTest::newRow("continue") << call_index("message_box_ex continue") << QStringLiteral("Продолжить")
                                  << QString();
        QTest::newRow("none shown") << call_index("message_box_ex hidden") << QString() << QString();
        QTest::newRow("yes/cancel") << call_index("ask_yes_cancel_with_check") << QStringLiteral("Да")
                                    << QStringLiteral("Отмена");
        QTest::newRow("own texts") << call_index("ask_custom") << QStringLiteral("Записать")
                                   << QStringLiteral("Не записывать");
    }
    void buttons()
    {
        QFETCH(int, call);
        QFETCH(QString, ok);
        QFETCH(QString, cancel);
        // Esc closes each of these windows, with or without a Cancel button, so one action serves
        // all rows.
        driver.expect(press(Qt::Key_Escape));
        calls()[call].run();
        // value(0) gives a default snapshot when none was taken, so a window that never opened
        // does not lead to indexing an empty list. The const reference keeps the temporary alive
        // to the end of the method.
        const MessageSnapshot &s = driver.snapshots.value(0);
        QCOMPARE(s.ok_shown, !ok.isEmpty());
        QCOMPARE(s.cancel_shown, !cancel.isEmpty());
        if (!ok.isEmpty())
            QCOMPARE(s.ok_text, ok);
        if (!cancel.isEmpty())
            QCOMPARE(s.cancel_text, cancel);
        // The bevel frames the button one pixel out on each side, so it is two pixels wider and
        // higher than the button.
        if (s.ok_shown)
            QCOMPARE(s.ok_bevel, s.ok.adjusted(-1, -1, 1, 1));
    }

    void styles_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QColor>("panel");
        QTest::addColumn<QColor>("text");
        QTest::newRow("0 white") << 0 << QColor(255, 255, 255) << QColor(0, 0, 0);
        QTest::newRow("1 blue") << 1 << QColor(0, 0, 255) << QColor(255, 255, 255);
        QTest::newRow("2 light grey") << 2 << QColor(238, 238, 238) << QColor(0, 0, 0);
        QTest::newRow("3 red") << 3 << QColor(187, 0, 0) << QColor(255, 255, 255);
        QTest::newRow("4 dark teal") << 4 << QColor(7, 96, 124) << QColor(255, 255, 255);
    }
    void styles()
    {
        QFETCH(int, style);
        QFETCH(QColor, panel);
        QFETCH(QColor, text);
        driver.expect(press(Qt::Key_Return));
        message_box_styled(style, sample, QString());
        QCOMPARE(driver.snapshots.value(0).panel_color, panel);
        QCOMPARE(driver.snapshots.value(0).text_color, text);
    }

    // Colours stay in the shared window from one message to the next: style 3 sets red, and styles
    // 100 and 9, which have no colours of their own, leave it red. The order of the three calls
    // therefore matters.
    void otherStylesKeepTheColours()
    {
        // One action for each call, all queued ahead; each window that opens takes the next one.
        for (int i = 0; i < 3; ++i)
            driver.expect(press(Qt::Key_Return));
        message_box_styled(3, sample, QString());
        message_box_styled(100, sample, QString());
        message_box_styled(9, sample, QString());
        QCOMPARE(driver.snapshots.size(), 3);
        QCOMPARE(driver.snapshots[1].panel_color, QColor(187, 0, 0));
        QCOMPARE(driver.snapshots[2].panel_color, QColor(187, 0, 0));
    }

    // The picture needs both style 100 and a caption: style 2 with a caption shows none, and style
    // 100 without a caption shows neither picture nor caption.
    void captionPicture()
    {
        for (int i = 0; i < 3; ++i)
            driver.expect(press(Qt::Key_Return));
        set_message_box_picture(1); // a choice made before the call does not survive into it
        message_box_styled(2, sample, QStringLiteral("Заголовок"));
        message_box_styled(100, sample, QStringLiteral("Заголовок"));
        message_box_styled(100, sample, QString());
        QCOMPARE(driver.snapshots.size(), 3);
        QVERIFY(!driver.snapshots[0].picture_shown);
        QVERIFY(driver.snapshots[1].picture_shown);
        QVERIFY(!driver.snapshots[2].picture_shown);
        QVERIFY(!driver.snapshots[2].caption_shown);
    }

    // An input of -1 hides the box and comes back as -1. A shown value is normalised: 5 appears
    // ticked and comes back as 1. That row closes with Esc, so the state is written back even when
    // the answer is false.
    void checkBox_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("action"); // 0 Enter, 1 Esc, 2 tick then Enter, 3 Space with the box focused
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<int>("after");
        QTest::addColumn<bool>("result");
        QTest::newRow("-1 hides the box") << -1 << 0 << false << false << -1 << true;
        QTest::newRow("5 shows it ticked") << 5 << 1 << true << true << 1 << false;
        QTest::newRow("0 unticked") << 0 << 0 << true << false << 0 << true;
        QTest::newRow("ticked by the user") << 0 << 2 << true << false << 1 << true;
        // The key goes to the box itself and still closes the window with false, so 1 stays 1
        // instead of turning to 0.
        QTest::newRow("Space closes, no toggle") << 1 << 3 << true << true << 1 << false;
    }
    void checkBox()
    {
        QFETCH(int, state);
        QFETCH(int, action);
        QFETCH(bool, shown);
        QFETCH(bool, checked);
        QFETCH(int, after);
        QFETCH(bool, result);
        const QList<MessageDriver::Action> actions{
            press(Qt::Key_Return), press(Qt::Key_Escape),
            [](TFormMessage_3 *w) {
                // Aims at the tick square at the left end of the box, at mid-height, rather than
                // at the centre of the whole widget.
                QTest::mouseClick(w->CheckBox1, Qt::LeftButton, {}, QPoint(8, w->CheckBox1->height() / 2));
                QTest::keyClick(w, Qt::Key_Return);
            },
            [](TFormMessage_3 *w) {
                w->CheckBox1->setFocus();
                QTest::keyClick(w->CheckBox1, Qt::Key_Space);
            }};
        driver.expect(actions[action]);
        int value = state;
        QCOMPARE(ask_custom_with_check_light(QStringLiteral("Да"), QStringLiteral("Нет"), sample,
                                             QStringLiteral("Не показывать"), &value),
                 result);
        const MessageSnapshot &s = driver.snapshots.value(0);
        QCOMPARE(s.check_shown, shown);
        if (shown) {
            // The snapshot is taken before the action runs, which is why the row ticked by the
            // user expects an unticked box here but a final value of 1.
            QCOMPARE(s.checked, checked);
            QCOMPARE(s.check_text, QStringLiteral("Не показывать"));
        }
        QCOMPARE(value, after);
    }

    // The tick is stored in program_settings(), which outlives the test, so the flag is cleared at
    // both ends. Error 7 shows a window; once the box is ticked, error 8 must open none, and no
    // action is queued for it.
    void internalErrorCanBeSilenced()
    {
        program_settings().internal_error_hidden = 0;
        driver.expect([](TFormMessage_3 *w) {
            QTest::mouseClick(w->CheckBox1, Qt::LeftButton, {}, QPoint(8, w->CheckBox1->height() / 2));
            QTest::keyClick(w, Qt::Key_Return);
        });
        show_internal_error(7);
        QCOMPARE(driver.snapshots.size(), 1);
        const MessageSnapshot &s = driver.snapshots[0];
        QCOMPARE(s.lines, QStringList{QStringLiteral("Внутренняя ошибка программы No 7")});
        QCOMPARE(s.panel_color, QColor(187, 0, 0));
        QVERIFY(s.check_shown);
        QVERIFY(!s.checked);
        QCOMPARE(s.check_text, QStringLiteral("Не показывать это сообщение в дальнейшем"));
        QVERIFY(!s.caption_shown);
        QCOMPARE(s.ok_text, QStringLiteral("Да"));
        QVERIFY(!s.cancel_shown);
        QCOMPARE(program_settings().internal_error_hidden, 1);

        // Shown, the window would be modal and taken by the driver before the call returns.
        show_internal_error(8);
        QCOMPARE(driver.snapshots.size(), 1);
        QCOMPARE(driver.unexpected, 0);
        program_settings().internal_error_hidden = 0;
    }

    // Even without text the panel has a smallest size. For a line height of 16 the text area is 49
    // high, the button starts at 49 + 8 = 57, the panel is 45 + 57 + 8 = 110 high and the window,
    // with 5 pixels on each side, 120.
    void emptyTextSize()
    {
        driver.expect(press(Qt::Key_Return));
        show_message(QString());
        const MessageSnapshot &s = driver.snapshots.value(0);
        const int h = s.line_height;
        QVERIFY(s.lines.isEmpty());
        QCOMPARE(s.panel.width(), 322);
        QCOMPARE(s.window_size.width(), 332);
        QCOMPARE(s.text_area.height(), 3 * h + 1);
        QCOMPARE(s.ok.top(), 3 * h + 1 + h / 2);
        QCOMPARE(s.ok.height(), 45);
        QCOMPARE(s.panel.height(), 45 + s.ok.top() + h / 2);
        QCOMPARE(s.window_size.height(), s.panel.height() + 10);
        QCOMPARE(s.ok.left(), (322 - s.ok.width()) / 2);
        // Centred in the work area.
        QCOMPARE(s.window_pos, QPoint((1920 - 332) / 2, (1040 - s.window_size.height()) / 2));
    }

    // Texts of nearly equal width give two buttons as wide as the wider one needs. Clearly
    // different texts leave each button its own width: the text plus 22, but at least 45.
    void buttonWidths()
    {
        driver.expect(press(Qt::Key_Return));
        driver.expect(press(Qt::Key_Return));
        ask_custom_plain(sample, QStringLiteral("Записать"), QStringLiteral("Записать!"));
        ask_custom_plain(sample, QStringLiteral("Да"), QStringLiteral("Не записывать изменения"));
        QCOMPARE(driver.snapshots.size(), 2);
        const MessageSnapshot &close = driver.snapshots[0];
        QCOMPARE(close.ok.width(), close.cancel.width());
        // The widths are measured with the button's own font, so the expected numbers follow
        // whatever font the machine supplies.
        const QFont font = installed_message_window()->SB_Ok->font();
        QCOMPARE(close.ok.width(), text_width_of(QStringLiteral("Записать!"), font) + 22);

        const MessageSnapshot &apart = driver.snapshots[1];
        const int ok = qMax(text_width_of(QStringLiteral("Да"), font) + 22, 45);
        const int cancel = text_width_of(QStringLiteral("Не записывать изменения"), font) + 22;
        QCOMPARE(apart.ok.width(), ok);
        QCOMPARE(apart.cancel.width(), cancel);
        const int w = apart.panel.width();
        // Three equal gaps: left of OK, between the buttons and right of Cancel. In a panel of 322
        // with buttons of 45 and 157 the gap is 120 / 3 = 40, so Cancel starts at 80 + 45 = 125.
        const int gap = (w - ok - cancel) / 3;
        QCOMPARE(apart.ok.left(), gap);
        QCOMPARE(apart.cancel.left(), 2 * gap + ok);
    }

    // A line feed in the OK text makes both buttons 53 high instead of 45, and the panel and the
    // window grow by the same 8 pixels. The message and the other text are the same in both calls,
    // so the growth comes from the line feed.
    void twoLineButtonText()
    {
        driver.expect(press(Qt::Key_Return));
        driver.expect(press(Qt::Key_Return));
        ask_custom_plain(sample, QStringLiteral("Продолжить запись"), QStringLiteral("Отмена"));
        ask_custom_plain(sample, QStringLiteral("Продолжить\nзапись"), QStringLiteral("Отмена"));
        QCOMPARE(driver.snapshots.size(), 2);
        QCOMPARE(driver.snapshots[0].ok.height(), 45);
        QCOMPARE(driver.snapshots[1].ok.height(), 53);
        QCOMPARE(driver.snapshots[1].cancel.height(), 53);
        QCOMPARE(driver.snapshots[1].window_size.height(), driver.snapshots[0].window_size.height() + 8);
        QCOMPARE(driver.snapshots[1].panel.height(), driver.snapshots[0].panel.height() + 8);
    }

    void widerThanTheWorkArea()
    {
        override_screen_geometry(QRect(0, 0, 800, 600), QRect(0, 0, 700, 560));
        detect_small_screen();
        driver.expect(press(Qt::Key_Return));
        show_message(QString(200, QLatin1Char('W')));
        // The usual screen comes back before the comparisons, because a failing QCOMPARE leaves
        // the method at once and later tests would then run on the small screen.
        override_screen_geometry(QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040));
        detect_small_screen();
        // The panel is held to the 700 pixels of the work area, not the 800 of the screen, and the
        // window still adds its margins: 710.
        QCOMPARE(driver.snapshots.value(0).panel.width(), 700);
        QCOMPARE(driver.snapshots.value(0).window_size.width(), 710);
    }

    void evenMargins_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("two_buttons");
        QTest::newRow("caption, one button") << QStringLiteral("Внимание!") << sample << false;
        QTest::newRow("no caption") << QString() << sample << false;
        // Eight short lines and a ninth of 90 letters fill all nine lines the window can show,
        // with a wide last line to stretch it.
        QTest::newRow("two buttons, long text")
            << QStringLiteral("Внимание!")
            << QStringLiteral("Строка\n").repeated(8) + QString(90, QLatin1Char('W')) << true;
    }

    void evenMargins()
    {
        QFETCH(QString, caption);
        QFETCH(QString, text);
        QFETCH(bool, two_buttons);
        driver.expect(press(Qt::Key_Return));
        if (two_buttons)
            ask_yes_no_captioned(text, caption);
        else if (caption.isEmpty())
            show_message(text);
        else
            message_box_captioned(text, caption);
        const MessageSnapshot &s = driver.snapshots.value(0);
        const int m = TFormMessage_3::window_margin;
        QVERIFY(m > 0);
        // The panel: the same margin on all four sides.
        QCOMPARE(s.panel.left(), m);
        QCOMPARE(s.panel.top(), m);
        // QRect::right() is left plus width minus 1, hence the extra 1 here: a window 332 wide
        // whose panel runs from 5 to 326 leaves 332 - 1 - 326 = 5.
        QCOMPARE(s.window_size.width() - 1 - s.panel.right(), m);
        QCOMPARE(s.window_size.height() - 1 - s.panel.bottom(), m);
        // The text area leaves the same margin right as left.
        QCOMPARE(s.text_area_in_window.left(), m);
        QCOMPARE(s.window_size.width() - 1 - s.text_area_in_window.right(), m);
        if (!caption.isEmpty()) {
            QVERIFY(s.caption_shown);
            QCOMPARE(s.caption_in_window.topLeft(), QPoint(m, m));
            QCOMPARE(s.window_size.width() - 1 - s.caption_in_window.right(), m);
            QCOMPARE(s.text_area_in_window.top(), m + TFormMessage_3::caption_strip_height);
        } else {
            QCOMPARE(s.text_area_in_window.top(), m);
        }
    }

    // The caption label carries two leading spaces. The strip moves the text area and the button
    // down by 25; without a caption the button starts at the text area's height plus h / 2.
    void captionStrip()
    {
        driver.expect(press(Qt::Key_Return));
        message_box_captioned(sample, QStringLiteral("Заголовок"));
        const MessageSnapshot &s = driver.snapshots.value(0);
        const int h = s.line_height;
        QVERIFY(s.caption_shown);
        QCOMPARE(s.caption, QStringLiteral("  Заголовок"));
        QCOMPARE(s.text_area.top(), 25);
        QCOMPARE(s.ok.top(), s.text_area.height() + h / 2 + 25);
    }

    // The check text is much longer than the message, so the box sets the panel width. A text 400
    // wide gives a box of 430 and a panel of 430 + 16 + 11 + 22 = 479.
    void checkBoxLayout()
    {
        const QString check_text
            = QStringLiteral("Не показывать это сообщение в дальнейшем, даже если очень хочется");
        driver.expect(press(Qt::Key_Escape));
        int state = 0;
        message_box_with_check(2, 2, QStringLiteral("а"), QString(), check_text, &state);
        const MessageSnapshot &s = driver.snapshots.value(0);
        const int h = s.line_height;
        const int width = text_width_of(check_text, installed_message_window()->CheckBox1->font()) + 30;
        QCOMPARE(s.check.left(), 16);
        QCOMPARE(s.check.width(), width);
        // The terms are the space above the text, the single text line, and two line heights
        // between that line and the box.
        QCOMPARE(s.check.top(), (h + 1) + s.line_geometry.value(0).height() + h + h);
        QCOMPARE(s.panel.width(), width + 16 + 11 + 22);
        // The frame stays 8 pixels inside the panel on the left and right, and 4 pixels outside
        // the box above and below.
        QCOMPARE(s.check_bevel, QRect(8, s.check.top() - 4, s.panel.width() - 16, s.check.height() + 8));
        QCOMPARE(s.text_area.height(), s.check.top() + s.check.height() + h);
    }

    void dragging()
    {
        QPoint before;
        QPoint after;
        driver.expect([&](TFormMessage_3 *w) {
            before = w->pos();
            // Taken once, before the drag, so the later global points stay fixed on the screen
            // while the window moves under them.
            const QPoint global = w->Panelbkg->mapToGlobal(QPoint(10, 10));
            send_mouse(w->Panelbkg, QEvent::MouseButtonPress, QPoint(10, 10), global);
            send_mouse(w->Panelbkg, QEvent::MouseMove, QPoint(40, 30), global + QPoint(30, 20));
            send_mouse(w->Panelbkg, QEvent::MouseButtonRelease, QPoint(40, 30), global + QPoint(30, 20));
            // This move still reports the left button as held, so the window stays put only if the
            // release itself ended the drag. The expected shift is thus 30, 20 and not 80, 80.
            send_mouse(w->Panelbkg, QEvent::MouseMove, QPoint(90, 90), global + QPoint(80, 80));
            after = w->pos();
            QTest::keyClick(w, Qt::Key_Return);
        });
        show_message(sample);
        QCOMPARE(after - before, QPoint(30, 20));
    }

    void closesTheWaitWindow()
    {
        shared_windows.make_wait_window();
        shared_windows.install();
        // Cleared so that show_wait() really brings the window up, and set to 1 again at the end
        // of the test.
        wait_window_suppressed = 0;
        show_wait(QStringLiteral("Работа"));
        QVERIFY(installed_wait_window()->isVisible());
        // Starts as true, so the check at the end fails if the action never ran.
        bool wait_visible = true;
        driver.expect([&](TFormMessage_3 *w) {
            // Read while the message is up: the wait window has to be gone by then, not merely
            // after the message closes.
            wait_visible = installed_wait_window()->isVisible();
            bring_message_box_to_front();
            QTest::keyClick(w, Qt::Key_Return);
        });
        program_settings().message_beep = 1;
        show_message(sample);
        program_settings().message_beep = 0;
        QVERIFY(!wait_visible);
        QCOMPARE(update_wait_text(QStringLiteral("x")), 0);
        wait_window_suppressed = 1;
    }

    // Actions are taken in the order they were queued. The outer window gets the first, and the
    // question it asks takes the second, Enter, and returns true. After that the window must show
    // the outer lines again, and Esc answers the outer question with false.
    void messageWhileAMessageShows()
    {
        QStringList outer_lines_after_inner;
        bool inner_result = false;
        driver.expect([&](TFormMessage_3 *w) {
            inner_result = ask_yes_no(QStringLiteral("Внутреннее"));
            outer_lines_after_inner = take_snapshot(w).lines;
            QTest::keyClick(w, Qt::Key_Escape);
        });
        driver.expect(press(Qt::Key_Return));
        QVERIFY(!ask_yes_no(QStringLiteral("Внешнее")));
        QVERIFY(inner_result);
        QCOMPARE(driver.snapshots.size(), 2);
        // The outer window was recorded before its action ran, so it is at 0 and the inner one at
        // 1.
        QCOMPARE(driver.snapshots[1].lines, QStringList{QStringLiteral("Внутреннее")});
        QCOMPARE(outer_lines_after_inner, QStringList{QStringLiteral("Внешнее")});
    }
};

QTEST_MAIN(TestMessageWindow)
#include "tst_messagewindow.moc"
