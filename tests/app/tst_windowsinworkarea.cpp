#include <QtTest>

#include <QDialog>
#include <QTimer>

#include <functional>
#include <memory>

#include "connect/addeimage/addeimageform.h"
#include "connect/connecttab/connecttab.h"
#include "connect/connectmodule.h"
#include "mainwindowfixture.h"
#include "model/accessors.h"
#include "model/inexactdate.h"
#include "model/listbox.h"
#include "model/listnumbers.h"
#include "storage/archivepaths.h"
#include "services/editstringwindow.h"
#include "services/formplacement.h"
#include "services/screenarea.h"
#include "shell/maincommands.h"
#include "shell/mainwindow.h"
#include "shell/windows/albumwindows.h"
#include "shell/windows/connectwindows.h"
#include "shell/windows/fileservicewindows.h"
#include "shell/windows/grapheditorwindows.h"
#include "shell/windows/listeditwindows.h"
#include "shell/windows/shellwindows.h"
#include "testscreens.h"
#include "windowqueue.h"
#include "windowshots.h"

namespace {

// The windows the test opens, each as a user reaches it.
enum class Window {
    main_window,
    connection_editor,
    connect_page,
    connect_page_properties,
    service_page,
    settings_page,
    comment_editor,
    coding_window,
    file_service_lists,
    file_service_search,
    file_service_connect,
    file_service_references,
    batch_connect,
    list_editor,
    date_editor,
    references_and_dates,
    all_dates,
    row_picker,
    album_editor,
    graphic_editor,
    rotate_window,
    photo_viewer,
    search_window,
    memorable_dates,
    small_information,
    small_view,
};

struct NamedWindow
{
    Window window;
    const char *name;
};

constexpr NamedWindow program_windows[] = {
    {Window::main_window, "main window"},
    {Window::connection_editor, "connection editor"},
    {Window::connect_page, "connection editor, connect page"},
    {Window::connect_page_properties, "connection editor, connect page, further"},
    {Window::service_page, "connection editor, service page"},
    {Window::settings_page, "connection editor, settings page"},
    {Window::comment_editor, "comment editor"},
    {Window::coding_window, "coding window"},
    {Window::file_service_lists, "file service, lists"},
    {Window::file_service_search, "file service, search"},
    {Window::file_service_connect, "file service, connect"},
    {Window::file_service_references, "file service, references"},
    {Window::batch_connect, "batch connect"},
    {Window::list_editor, "list editor"},
    {Window::date_editor, "date editor"},
    {Window::references_and_dates, "references and dates"},
    {Window::all_dates, "all dates"},
    {Window::row_picker, "row picker"},
    {Window::album_editor, "album editor"},
    {Window::graphic_editor, "graphic editor"},
    {Window::rotate_window, "rotate window"},
    {Window::photo_viewer, "photo viewer"},
    {Window::search_window, "search window"},
    {Window::memorable_dates, "memorable dates"},
    {Window::small_information, "small information"},
    {Window::small_view, "small view"},
};

// The shown windows of the program that the system does not place itself (pop-ups, hints,
// maximised and full-screen windows), each as its class and frame when the frame leaves the area.
QStringList windows_outside(const QRect &area)
{
    QStringList outside;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip)
            continue;
        if (window->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
            continue;
        const QRect frame = window->frameGeometry();
        if (!area.contains(frame))
            outside << QStringLiteral("%1 at (%2, %3) %4x%5")
                           .arg(QLatin1String(window->metaObject()->className()))
                           .arg(frame.x())
                           .arg(frame.y())
                           .arg(frame.width())
                           .arg(frame.height());
    }
    return outside;
}

// The layouts of pages just shown are applied, as the event loop would (a layout applied may ask
// its window for more room, which is applied in turn).
void settle_layouts()
{
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
}

// While a window opened by the test runs its own modal loop: every modal window that shows
// is looked at, its pages laid out, and then closed, so that the opening returns.
class ModalWindowsSeen : public QObject
{
public:
    explicit ModalWindowsSeen(QRect area)
        : area(area)
    {
        QTimer::singleShot(5, this, [this] { poll(); });
    }
    ~ModalWindowsSeen() override { stopped = true; }

    int seen = 0;
    QStringList outside;

private:
    void poll()
    {
        if (stopped)
            return;
        if (QWidget *modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
            ++seen;
            settle_layouts();
            outside << windows_outside(area);
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
            else
                modal->close();
        }
        if (++polls < 2000)
            QTimer::singleShot(5, this, [this] { poll(); });
    }

    QRect area;
    int polls = 0;
    bool stopped = false;
};

} // namespace

Q_DECLARE_METATYPE(Window)

// Every window of the program opens inside the screen's work area, and stays there when a page
// with more controls is shown: on a laptop screen of 1366 by 768 pixels with a panel at the top
// (a small screen by the program's rule) and on a screen of 1600 by 1000 with a dock at the left.
// The offscreen platform gives every window a frame, which counts.
class TestWindowsInWorkArea : public QObject
{
    Q_OBJECT

    std::unique_ptr<WindowQueue> menus; // made once the application exists

private slots:
    void initTestCase() { menus = std::make_unique<WindowQueue>(); }
    void cleanupTestCase() { clear_screen_geometry_override(); }

    void everyWindowOpensInside_data()
    {
        test_screens::add_screen_columns();
        QTest::addColumn<Window>("window");
        for (const test_screens::TestScreen &screen : test_screens::screens)
            for (const NamedWindow &window : program_windows)
                QTest::addRow("%s, %s", window.name, screen.name) << screen.screen << screen.area << window.window;
    }
    void everyWindowOpensInside()
    {
        QFETCH(Window, window);
        const auto [screen, area] = test_screens::put_screen_of_row();
        SampleAlbumStart start;
        QVERIFY(start.started());
        Program &program = *start.program;
        menus->actions.clear();

        ModalWindowsSeen modal(area);
        const QString caption = QStringLiteral("Окно");
        TFormADD_EImage *editor = program.connect_part->editor.get();
        bool modal_window = false;
        switch (window) {
        case Window::main_window:
            break;
        case Window::connection_editor:
        case Window::connect_page:
        case Window::connect_page_properties:
        case Window::service_page:
        case Window::settings_page:
            connect_windows().open_connection_editor_at(photo_list, 0, caption);
            QVERIFY(editor->isVisible());
            if (window == Window::connect_page || window == Window::connect_page_properties)
                editor->ShowPage(1);
            if (window == Window::connect_page_properties)
                editor->connect_tab()->show_entry_page(1);
            if (window == Window::service_page)
                editor->ShowPage(2);
            if (window == Window::settings_page)
                editor->N58Click();
            break;
        case Window::comment_editor:
            connect_windows().edit_row_comment(photo_list, 0, caption);
            modal_window = true;
            break;
        case Window::coding_window:
            connect_windows().show_coding_window_default(caption);
            break;
        case Window::file_service_lists:
            file_service_windows().open_file_service(sample_person_list, 0, 0, 1, 0, caption);
            break;
        case Window::file_service_search:
            file_service_windows().open_file_service(19, 0, 1, 0, 0, caption);
            break;
        case Window::file_service_connect:
            file_service_windows().open_file_service(19, 0, 2, 3, 0, caption);
            break;
        case Window::file_service_references:
            file_service_windows().open_file_service_at(sample_person_list, 0, 3, caption);
            break;
        case Window::batch_connect:
            file_service_windows().open_add_all({row_file_path(photo_list, 0)}, QString(), nullptr, caption);
            break;
        case Window::list_editor:
            list_edit_windows().open_list_editor(sample_person_list, 0, caption);
            break;
        case Window::date_editor: {
            VIC2_DATE date;
            list_edit_windows().edit_date(date, true, 0, caption);
            modal_window = true;
            break;
        }
        case Window::references_and_dates:
            list_edit_windows().edit_ref_and_date(sample_person_list, 0, true, caption);
            modal_window = true;
            break;
        case Window::all_dates:
            list_edit_windows().edit_all_dates(sample_person_list, 0, QString());
            modal_window = true;
            break;
        case Window::row_picker: {
            LIST_BOX rows;
            for (int row = 0; row < 5; ++row)
                rows.add(photo_list, row);
            LIST_BOX picked;
            list_edit_windows().pick_rows(caption, rows, false, 0, false, 0, picked);
            modal_window = true;
            break;
        }
        case Window::album_editor:
            // No album is chosen: the name of a new one is asked (and not given) first.
            album_windows().open_album_editor_for_row(19, 0, caption);
            break;
        case Window::graphic_editor:
            graphic_editor_windows().ge_open(1, 1, row_main_photo(19, 0), 1, caption);
            break;
        case Window::rotate_window: {
            QString written;
            graphic_editor_windows().rotate_row_image(0, written, caption);
            modal_window = true;
            break;
        }
        case Window::photo_viewer:
            menus->actions << choose(photo_list);
            start.main_window()->SB_all_photoClick();
            break;
        case Window::search_window: {
            LIST_BOX none;
            shell_windows().find_open(0, 300, 1, 0, none, start.main_window()->commands, QString(), QString());
            break;
        }
        case Window::memorable_dates:
            shell_windows().show_memorable_dates(0, caption);
            break;
        case Window::small_information:
            shell_windows().show_small_info(sample_person_list, 0);
            break;
        case Window::small_view:
            shell_windows().show_small_view_row(photo_list, 0);
            break;
        }
        if (modal_window)
            QVERIFY2(modal.seen > 0, "the window did not show");
        QVERIFY2(modal.outside.isEmpty(), qPrintable(modal.outside.join(QStringLiteral("; "))));
        settle_layouts();
        const QStringList outside = windows_outside(area);
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join(QStringLiteral("; "))));
        if (window == Window::connect_page)
            save_shot(editor, QStringLiteral("connection_editor_connect_page_%1x%2").arg(screen.width()).arg(screen.height()));
    }
};

int main(int argc, char *argv[])
{
    TestWindowsInWorkArea test;
    // The real screen is larger than either screen the test puts in its place: a window placed by
    // the real screen instead of the work area shows as outside.
    return run_tests_on_screen(test, 1920, 1200, argc, argv);
}

#include "tst_windowsinworkarea.moc"
