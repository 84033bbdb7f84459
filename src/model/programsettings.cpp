/*
 * Holds the settings in a function-local static and hands out a reference, so changes reach every
 * caller.
 */
#include "model/programsettings.h"

ProgramSettings &program_settings()
{
    static ProgramSettings settings;
    return settings;
}
