/*
 * Builds the program on a temporary folder, and destroys it before resetting the program state.
 */
#include "builtprogram.h"

#include "programstate.h"
#include "shell/splashwindow.h"

void BuiltProgram::start()
{
    program = build_program({QStringLiteral("kelvara"), start_folder.path()});
    program->splash->close_splash();
}

void BuiltProgram::end()
{
    program.reset();
    reset_program_state();
}
