#pragma once

#include <QObject>
#include <QString>
#include <QWidget>

#include <array>
#include <memory>

#include "builtprogram.h"
#include "fixturealbum.h"

class FakeMountTable;
class QToolButton;
class MountTable;
class TFormADD_EImage;
class TFormCPic;

// The program as main() builds it, for the connection editor's tests: started once for a test
// run over a mount table the test sets, the editor opened the way a user opens it.
class ConnectionEditorProgram
{
public:
    void start(MountTable &mounts);
    // Started over a mount table that holds the root file system alone.
    void start_on_root(FakeMountTable &mounts);
    void end() { built.end(); }

    Program *operator->() const { return built.get(); }
    TFormADD_EImage *editor() const;
    // The editors menu, its "more editors" line and the full connection editor's line: true once
    // the editor is shown.
    bool open_from_editors_menu();
    // The editors menu, its "more editors" line and the coding window's line: the coding window
    // once it is shown, else null.
    TFormCPic *open_coding_window_from_editors_menu();
    // The editor closed when it is shown; forget_file also forgets the file it would open at.
    void close_editor(bool forget_file = true);

private:
    BuiltProgram built;
};

using fixture::load_sample_album;

// The mount table holds the root file system alone.
void mount_root_only(FakeMountTable &mounts);

// A control of the connection editor found by its object name, on whichever page holds it.
template<class W = QWidget> W *control_of(const QObject *editor, const char *name)
{
    return editor->findChild<W *>(QLatin1String(name));
}

// The six drive buttons of a tree by their prefix: "SB" the left tree's, "SD" the copy panel's.
std::array<QToolButton *, 6> drive_buttons(const QObject *editor, const QString &prefix);
