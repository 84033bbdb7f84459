/*
 * Builds the edits as pairs of whole pictures, before and after, worked out while the edit is
 * constructed. The base constructor copies the view's picture into before, a subclass fills in the
 * result, mostly by handing an image operation's outcome to take(), and the view stays as it was
 * until redo() puts the result there. undo() puts the earlier picture back the same way, so
 * neither repeats the image operation.
 */
#include "grapheditor/editing/pictureedits.h"

#include "imageviews/imageops/crops.h"
#include "imageviews/imageops/redeye.h"
#include "imageviews/imageops/sizing.h"
#include "imageviews/imageops/turns.h"
#include "imageviews/imageview.h"

PictureEdit::PictureEdit(ImageView *view)
    : view(view)
    , before(view->image())
{
}

void PictureEdit::take(const ImageOpResult &outcome)
{
    // A failed outcome leaves after null, and that null is what ok() reads as failure.
    after = outcome.ok() ? outcome.picture : QImage();
    failed = outcome.failure;
}

void PictureEdit::redo()
{
    view->set_image_keeping_zoom(after);
}

void PictureEdit::undo()
{
    view->set_image_keeping_zoom(before);
}

CropEdit::CropEdit(ImageView *view, const QRect &rect)
    : PictureEdit(view)
{
    ImageOpResult outcome;
    outcome.picture = cropped_to_rectangle(before, rect);
    take(outcome);
}

OvalCropEdit::OvalCropEdit(ImageView *view, const QRect &rect, const QColor &outside)
    : PictureEdit(view)
{
    ImageOpResult outcome;
    outcome.picture = cropped_to_ellipse(before, rect, outside);
    take(outcome);
}

TurnEdit::TurnEdit(ImageView *view, double degrees)
    : PictureEdit(view)
{
    take(rotated_by(before, degrees, view->background()));
}

RedEyeEdit::RedEyeEdit(ImageView *view, const QRect &rect)
    : PictureEdit(view)
{
    take(red_eyes_removed(before, rect));
}

SizeEdit::SizeEdit(ImageView *view, int percent)
    : PictureEdit(view)
{
    take(resized_to(before, size_at_percent(before.size(), percent), ResampleFilter::lanczos3));
    // A resampled picture keeps the resolution its file gave.
    if (ok()) {
        after.setDotsPerMeterX(before.dotsPerMeterX());
        after.setDotsPerMeterY(before.dotsPerMeterY());
    }
}

ResolutionEdit::ResolutionEdit(ImageView *view, int dpi, int new_dpi)
    : PictureEdit(view)
{
    take(with_resolution(before, dpi, new_dpi));
}

CorrectionEdit::CorrectionEdit(ImageView *view, const QImage &uncorrected)
    : PictureEdit(view)
{
    // The view already shows the corrected picture here, so the copy the base constructor took is
    // the result; the picture before must come from the caller.
    before = uncorrected;
    after = view->image();
}

EffectEdit::EffectEdit(ImageView *view, const QImage &changed)
    : PictureEdit(view)
{
    after = changed;
}
