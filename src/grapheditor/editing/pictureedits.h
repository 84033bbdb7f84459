#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

#include "imageviews/imageops/opresult.h"

class ImageView;

// The edits of the graphic editor's edit page, one operation class per kind of edit, kept on the
// page's one undo stack (PictureEditStack). Each is made from the view's picture before it and the
// image operation's result; pushed, it shows the result in the view, and undone it shows the
// picture before. An edit whose operation failed (ok() false) is not pushed: its failure says
// why, or is empty when there was nothing to do.
class PictureEdit
{
public:
    virtual ~PictureEdit() = default;
    PictureEdit(const PictureEdit &) = delete;
    PictureEdit &operator=(const PictureEdit &) = delete;

    void redo();
    void undo();
    bool ok() const { return !after.isNull(); }
    const QString &failure() const { return failed; }
    const QImage &picture_before() const { return before; }
    const QImage &result() const { return after; }

protected:
    explicit PictureEdit(ImageView *view);
    void take(const ImageOpResult &outcome);

    ImageView *view;
    QImage before;
    QImage after;
    QString failed;
};

// A crop to a rectangle of the picture.
class CropEdit final : public PictureEdit
{
public:
    CropEdit(ImageView *view, const QRect &rect);
};

// A crop to the ellipse inscribed in a rectangle, the corners in the oval colour.
class OvalCropEdit final : public PictureEdit
{
public:
    OvalCropEdit(ImageView *view, const QRect &rect, const QColor &outside);
};

// A turn by an angle in degrees, positive counter-clockwise; quarters are exact.
class TurnEdit final : public PictureEdit
{
public:
    TurnEdit(ImageView *view, double degrees);
};

// Red eyes removed inside the ellipse of a rectangle.
class RedEyeEdit final : public PictureEdit
{
public:
    RedEyeEdit(ImageView *view, const QRect &rect);
};

// The picture resampled to a percentage of its size (Lanczos3).
class SizeEdit final : public PictureEdit
{
public:
    SizeEdit(ImageView *view, int percent);
};

// The picture at another resolution (bilinear), keeping its size on paper.
class ResolutionEdit final : public PictureEdit
{
public:
    ResolutionEdit(ImageView *view, int dpi, int new_dpi);
};

// An automatic correction the preview window applied to the view: the picture it had before
// and the corrected one it holds now.
class CorrectionEdit final : public PictureEdit
{
public:
    CorrectionEdit(ImageView *view, const QImage &uncorrected);
};

// An effect of the effect dialog, its result given.
class EffectEdit final : public PictureEdit
{
public:
    EffectEdit(ImageView *view, const QImage &changed);
};
