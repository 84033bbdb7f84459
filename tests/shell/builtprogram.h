#pragma once

#include <QTemporaryDir>

#include <memory>

#include "app/program.h"

// The program as main() builds it, started in an empty folder with its splash closed, for the
// test programs that open its windows over fixture Albums of their own. A test starts it once
// for its whole run and ends it last; ending it sets the heartbeat back.
class BuiltProgram
{
public:
    void start();
    void end();

    Program *operator->() const { return program.get(); }
    Program &operator*() const { return *program; }
    Program *get() const { return program.get(); }

private:
    QTemporaryDir start_folder;
    std::unique_ptr<Program> program;
};
