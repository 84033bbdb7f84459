#include "editing/connecting/batchattach.h"

namespace {

// The design's one program-wide flag of the batch attach, as a count of the scopes that hold it.
int attach_runs = 0;

} // namespace

bool batch_attach_running()
{
    return attach_runs > 0;
}

BatchAttachRun::BatchAttachRun()
{
    ++attach_runs;
}

BatchAttachRun::~BatchAttachRun()
{
    --attach_runs;
}
