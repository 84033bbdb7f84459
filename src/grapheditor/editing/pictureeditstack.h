#pragma once

#include <QtGlobal>

#include <deque>
#include <memory>

class PictureEdit;

// The bytes of pictures the edit page's undo keeps: a few edits of a large photo (a 24-megapixel
// picture takes 72 MB as the editor holds it), so that a long run of edits stays within memory.
inline constexpr qsizetype edit_undo_budget = qsizetype(256) * 1024 * 1024;

// The edit page's undo stack: the edits of the current picture, oldest first, holding their
// pictures within a budget of bytes. A push that passes the budget drops the oldest edits until
// the rest fit, though never the newest one; the edits kept undo exactly, newest first. (Undoing
// every edit ends on the set's stored picture, so nothing the page offers is lost with them.) A
// picture two edits share, one's result being the next one's picture before, counts once.
class PictureEditStack
{
public:
    explicit PictureEditStack(qsizetype budget = edit_undo_budget);
    ~PictureEditStack();
    PictureEditStack(const PictureEditStack &) = delete;
    PictureEditStack &operator=(const PictureEditStack &) = delete;

    // Shows the edit's result in its view and keeps the edit.
    void push(std::unique_ptr<PictureEdit> edit);
    bool can_undo() const { return !edits.empty(); }
    // The newest edit is undone, its view showing the picture before it, and forgotten.
    void undo();
    void clear();
    int count() const { return int(edits.size()); }
    // The bytes of the pictures the kept edits hold, each shared picture once.
    qsizetype bytes() const { return held; }
    qsizetype budget() const { return limit; }
    // A new budget, which the edits kept are brought within at once.
    void set_budget(qsizetype bytes);

private:
    std::deque<std::unique_ptr<PictureEdit>> edits;
    qsizetype limit;
    qsizetype held = 0;

    void keep_within_budget();
    void count_bytes();
};
