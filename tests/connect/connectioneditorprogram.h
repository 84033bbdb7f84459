#pragma once

#include "builtprogram.h"

class MountTable;
class TFormADD_EImage;

// The program as main() builds it, for the connection editor's tests: started once for a test
// run over a mount table the test sets, the editor opened the way a user opens it.
class ConnectionEditorProgram
{
public:
    void start(MountTable &mounts);
    void end() { built.end(); }

    Program *operator->() const { return built.get(); }
    TFormADD_EImage *editor() const;
    // The editors menu, its "more editors" line and the full connection editor's line: true once
    // the editor is shown.
    bool open_from_editors_menu();

private:
    BuiltProgram built;
};
