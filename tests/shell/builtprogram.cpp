#include "builtprogram.h"

#include "shell/heartbeat.h"
#include "shell/splashwindow.h"

void BuiltProgram::start()
{
    program = build_program({QStringLiteral("kelvara"), start_folder.path()});
    program->splash->close_splash();
}

void BuiltProgram::end()
{
    program.reset();
    reset_heartbeat_for_tests();
}
