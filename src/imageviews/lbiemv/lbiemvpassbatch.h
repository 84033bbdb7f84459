#pragma once

#include "imageviews/lbiemv/lbiemv.h"

// While one lives, the widget's lazy-loading passes are held; when the outermost ends, one pass
// runs if any was asked for meanwhile. An operation that lays out, builds or shows thumbnails in
// several steps so reads what is in sight once, after its last step, and never more unseen
// thumbnails than one pass allows.
class LBIEMV::PassBatch
{
public:
    explicit PassBatch(LBIEMV &widget)
        : widget(widget)
    {
        ++widget.pass_hold;
    }
    ~PassBatch()
    {
        if (--widget.pass_hold == 0 && widget.pass_wanted) {
            widget.pass_wanted = false;
            widget.load_visible_thumbnails();
        }
    }
    PassBatch(const PassBatch &) = delete;
    PassBatch &operator=(const PassBatch &) = delete;

private:
    LBIEMV &widget;
};
