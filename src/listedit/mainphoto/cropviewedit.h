#pragma once

#include <QImage>
#include <QPointer>
#include <QUndoCommand>

class ImageView;

// One edit of the main-photo page's crop view (a cut, a turn, a correction) as an operation
// that can be undone: it keeps the picture before and after, and puts either back into the view.
// The page's undo stack holds the last two.
class CropViewEdit : public QUndoCommand
{
public:
    CropViewEdit(ImageView *view, QImage before, QImage after);

    void redo() override;
    void undo() override;

private:
    QPointer<ImageView> view;
    QImage before;
    QImage after;
};

// How many edits of the crop view can be undone.
constexpr int crop_view_undo_limit = 2;
