#include "storage/readingsteps.h"

#include <QScopedValueRollback>

#include "storage/windowrequests.h"

namespace {
int open_reading_steps = 0; // the reads now between their start and the archive's replacement
bool in_reading_step = false; // a turn taken at a step does not take another inside it
} // namespace

ReadingSteps::ReadingSteps()
{
    ++open_reading_steps;
}

ReadingSteps::~ReadingSteps()
{
    --open_reading_steps;
}

void report_reading_step()
{
    if (open_reading_steps <= 0 || in_reading_step)
        return;
    const QScopedValueRollback<bool> turn(in_reading_step, true);
    emit storage_window_requests().reading_step();
}
