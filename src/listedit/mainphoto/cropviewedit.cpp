/*
 * Puts the stored before or after picture back into the view and refits it.
 */
#include "listedit/mainphoto/cropviewedit.h"

#include <utility>

#include "imageviews/imageview.h"
#include "imageviews/viewfit.h"

CropViewEdit::CropViewEdit(ImageView *target, QImage picture_before, QImage picture_after)
    : view(target)
    , before(std::move(picture_before))
    , after(std::move(picture_after))
{
}

// Pushing the command on a QUndoStack runs this at once; once the view is destroyed the QPointer
// is null and nothing happens.
void CropViewEdit::redo()
{
    if (view) {
        view->set_image(after);
        fit_view_capped(view);
    }
}

void CropViewEdit::undo()
{
    if (view) {
        view->set_image(before);
        fit_view_capped(view);
    }
}
