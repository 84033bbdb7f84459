/*
 * Shows and keeps edits in a deque with the newest at the back, recounting the bytes held after a
 * push, an undo or a new budget.
 */
#include "grapheditor/editing/pictureeditstack.h"

#include <QImage>

#include <set>

#include "grapheditor/editing/pictureedits.h"

PictureEditStack::PictureEditStack(qsizetype budget)
    : limit(budget)
{
}

PictureEditStack::~PictureEditStack() = default;

void PictureEditStack::push(std::unique_ptr<PictureEdit> edit)
{
    edit->redo();
    edits.push_back(std::move(edit));
    keep_within_budget();
}

void PictureEditStack::undo()
{
    if (edits.empty())
        return;
    edits.back()->undo();
    edits.pop_back();
    count_bytes();
}

void PictureEditStack::clear()
{
    edits.clear();
    held = 0;
}

void PictureEditStack::set_budget(qsizetype bytes)
{
    limit = bytes;
    keep_within_budget();
}

void PictureEditStack::keep_within_budget()
{
    count_bytes();
    // Three chained edits of 72 MB pictures hold four different pictures, 288 MB, so under the
    // default 256 MB the oldest goes and 216 MB stay; a lone edit is kept however large.
    while (held > limit && edits.size() > 1) {
        edits.pop_front();
        count_bytes();
    }
}

void PictureEditStack::count_bytes()
{
    // A copy of a QImage shares its pixels until either is changed, and shares its cache key.
    std::set<qint64> counted;
    held = 0;
    for (const std::unique_ptr<PictureEdit> &edit : edits)
        for (const QImage *picture : {&edit->picture_before(), &edit->result()})
            if (!picture->isNull() && counted.insert(picture->cacheKey()).second)
                held += picture->sizeInBytes();
}
