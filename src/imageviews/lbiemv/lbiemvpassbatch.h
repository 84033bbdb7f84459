#pragma once

#include "imageviews/lbiemv/lbiemv.h"

// While one lives, the widget's lazy-loading passes are held; when the outermost ends, the
// thumbnails are read if any pass was asked for meanwhile. An operation that lays out, builds or
// shows thumbnails in several steps so reads what is in sight once, after its last step: with
// one pass, what is in sight and never more unseen thumbnails than one pass allows; in sight
// only, nothing nobody sees (an owner opening on a long set; the heartbeat's passes bring the
// others in later). Lines added meanwhile are measured together at the end too: the widest of
// many is found from their characters' advances, not by laying out each one.
class LBIEMV::PassBatch
{
public:
    enum class Reading { one_pass, in_sight_only };

    explicit PassBatch(LBIEMV &widget, Reading reading = Reading::one_pass)
        : widget(widget)
        , reading(reading)
    {
        ++widget.pass_hold;
    }
    ~PassBatch()
    {
        if (--widget.pass_hold != 0)
            return;
        widget.measure_held_lines();
        if (!widget.pass_wanted)
            return;
        widget.pass_wanted = false;
        if (reading == Reading::in_sight_only)
            widget.load_thumbnails_in_sight();
        else
            widget.load_visible_thumbnails();
    }
    PassBatch(const PassBatch &) = delete;
    PassBatch &operator=(const PassBatch &) = delete;

private:
    LBIEMV &widget;
    Reading reading;
};

// A pass batch during which the added entries' lines are kept aside and given to the list
// together at its end, measured once, and the panel shown then when it has entries: a list of
// many thousand entries is not told of each line alone. The entries are there at once; only
// the list's lines wait, so nothing is deleted or selected during the batch. Batches do not
// nest.
class LBIEMV::FillBatch
{
public:
    explicit FillBatch(LBIEMV &widget)
        : widget(widget)
        , passes(widget)
    {
        widget.begin_fill();
    }
    ~FillBatch()
    {
        widget.end_fill();
        if (widget.count() > 0)
            widget.show();
    }
    FillBatch(const FillBatch &) = delete;
    FillBatch &operator=(const FillBatch &) = delete;

private:
    LBIEMV &widget;
    PassBatch passes;
};
