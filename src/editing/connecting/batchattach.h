#pragma once

// Whether the batch connect dialog is attaching files right now. The connection editor's
// changing commands refuse while it is: the dialog runs its loop on the one thread and lets the
// editor's events through between files.
bool batch_attach_running();

// Marks the attaching for a scope; nested scopes keep it marked until the outermost ends.
class BatchAttachRun
{
public:
    BatchAttachRun();
    ~BatchAttachRun();
    BatchAttachRun(const BatchAttachRun &) = delete;
    BatchAttachRun &operator=(const BatchAttachRun &) = delete;
};
