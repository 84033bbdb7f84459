/*
 * Hands the shared on-demand creation a factory for the rotate window and deletes the window with
 * its holder.
 */
#include "grapheditor/rotate/rotateondemand.h"

#include "grapheditor/rotate/rotateform.h"

RotateOnDemand::~RotateOnDemand()
{
    delete made;
}

int RotateOnDemand::ensure_form()
{
    return ensure_form_instance<TFormRotatePic>(rotate_window_number, made, global, true,
                                                [](QWidget *) { return new TFormRotatePic; });
}
