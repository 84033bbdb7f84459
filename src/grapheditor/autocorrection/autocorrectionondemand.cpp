/*
 * Creates the preview form on request through the shared on-demand helper and deletes it together
 * with this object.
 */
#include "grapheditor/autocorrection/autocorrectionondemand.h"

#include "grapheditor/autocorrection/geautoform.h"

AutoCorrectionOnDemand::~AutoCorrectionOnDemand()
{
    delete made;
}

int AutoCorrectionOnDemand::ensure_form()
{
    // The offered parent is ignored, so the form's lifetime rests on the delete in the destructor.
    return ensure_form_instance<TFormGEAuto>(auto_correction_window_number, made, global, true,
                                             [](QWidget *) { return new TFormGEAuto; });
}
