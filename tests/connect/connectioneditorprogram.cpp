#include "connectioneditorprogram.h"

#include <QtTest>

#include "connect/addeimage/addeimageform.h"
#include "connect/connectmodule.h"
#include "editing/drives/drivewatch.h"
#include "services/menulinechoice.h"
#include "services/modaldriver.h"
#include "shell/maincommands.h"
#include "shell/mainwindow.h"

namespace {

constexpr int more_editors_line = 10;
constexpr int full_connection_editor_line = 83;

} // namespace

void ConnectionEditorProgram::start(MountTable &mounts)
{
    built.start();
    built->drive_watch().set_mount_table(mounts);
}

TFormADD_EImage *ConnectionEditorProgram::editor() const
{
    return built->connect_part->editor.get();
}

bool ConnectionEditorProgram::open_from_editors_menu()
{
    // The full editors are offered on the menu only while the developer switch is on.
    built->main->commands->show_full_editors = 1;
    ModalDriver<TFormMenu1> first;
    ModalDriver<TFormMenu1> second;
    choose_menu_line(first, more_editors_line, [&] { choose_menu_line(second, full_connection_editor_line); });
    built->main->commands->editors_menu_command();
    const bool chosen = QTest::qWaitFor([&] { return second.did_run(); });
    built->main->commands->show_full_editors = 0;
    return chosen && editor()->isVisible();
}
