/*
 * Starts the program for tests and brings up the connection editor or the coding window through
 * its menus, as a user would. start must come first, because the other members reach into the
 * running program. The free functions at the end prepare a mount table and look up drive buttons.
 */
#include "connectioneditorprogram.h"

#include <QtTest>

#include <QDir>
#include <QToolButton>

#include "connect/addeimage/addeimageform.h"
#include "connect/coding/codingwindow.h"
#include "connect/connectmodule.h"
#include "drivefakes.h"
#include "editing/drives/drivewatch.h"
#include "fixturealbum.h"
#include "model/currentarchive.h"
#include "sourcefolders.h"
#include "services/menulinechoice.h"
#include "services/modaldriver.h"
#include "shell/maincommands.h"
#include "shell/mainwindow.h"
#include "storage/attachedfileindex.h"
#include "storage/infofile.h"

namespace {

// The first number picks a line of the first menu, the other two lines of the menu it opens.
constexpr int more_editors_line = 10;
constexpr int full_connection_editor_line = 83;
constexpr int coding_window_line = 81;

} // namespace

void ConnectionEditorProgram::start(MountTable &mounts)
{
    built.start();
    built->drive_watch().set_mount_table(mounts);
}

// The table is filled after being handed over, so the drive watch must read it afterwards to see
// the root.
void ConnectionEditorProgram::start_on_root(FakeMountTable &mounts)
{
    start(mounts);
    mount_root_only(mounts);
}

// The editor object survives closing, which is why its state can still be cleared afterwards.
void ConnectionEditorProgram::close_editor(bool forget_file)
{
    if (editor()->isVisible())
        editor()->close();
    if (forget_file)
        editor()->state.current_file_path.clear();
}

TFormADD_EImage *ConnectionEditorProgram::editor() const
{
    return built->connect_part->editor.get();
}

bool ConnectionEditorProgram::open_from_editors_menu()
{
    // The full editors are offered on the menu only while the developer switch is on.
    built->main->commands->show_full_editors = 1;
    // Both drivers must outlive the wait below, since the nested callback refers to second. That
    // one is armed from the first menu's callback, before the second menu is handled.
    ModalDriver<TFormMenu1> first;
    ModalDriver<TFormMenu1> second;
    choose_menu_line(first, more_editors_line, [&] { choose_menu_line(second, full_connection_editor_line); });
    built->main->commands->editors_menu_command();
    const bool chosen = QTest::qWaitFor([&] { return second.did_run(); });
    built->main->commands->show_full_editors = 0;
    return chosen && editor()->isVisible();
}

TFormCPic *ConnectionEditorProgram::open_coding_window_from_editors_menu()
{
    built->main->commands->show_full_editors = 1;
    ModalDriver<TFormMenu1> first;
    ModalDriver<TFormMenu1> second;
    choose_menu_line(first, more_editors_line, [&] { choose_menu_line(second, coding_window_line); });
    built->main->commands->editors_menu_command();
    const bool chosen = QTest::qWaitFor([&] { return second.did_run(); });
    built->main->commands->show_full_editors = 0;
    TFormCPic *window = built->connect_part->coding_window.form();
    // Null covers a menu line not reached in time, a form not created and a window not shown.
    return chosen && window && window->isVisible() ? window : nullptr;
}

void mount_root_only(FakeMountTable &mounts)
{
    mounts.mountinfo.clear();
    mounts.add(QStringLiteral("/"), QStringLiteral("ext4"), QStringLiteral("/dev/sda1"));
}

// Slots 0 to 5 stand for C to H; a slot is null when the editor has no button named prefix plus
// letter.
std::array<QToolButton *, 6> drive_buttons(const QObject *editor, const QString &prefix)
{
    std::array<QToolButton *, 6> buttons{};
    static const char letters[] = "CDEFGH";
    for (std::size_t i = 0; i < buttons.size(); ++i)
        buttons[i] = editor->findChild<QToolButton *>(prefix + QLatin1Char(letters[i]));
    return buttons;
}
