/*
 * Makes a candidate whose eight condition scores start at 1 when or_mode is 0 and at 0 otherwise;
 * other fields keep their defaults.
 */
#include "shell/search/engine/findconditions.h"

FIND_POS FIND_POS::template_for(int or_mode)
{
    const int absent = or_mode ? 0 : 1;
    FIND_POS position;
    position.time = absent;
    position.weekday = absent;
    position.reference_count = absent;
    position.status = absent;
    position.references = absent;
    position.date = absent;
    position.text = absent;
    position.type = absent;
    return position;
}
