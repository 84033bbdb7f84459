#pragma once

#include <QPointer>
#include <QString>

#include <vector>

#include "model/listbox.h"

class ThumbnailView;

// The data of a thumbnail set (IEMV_STD): a plain struct, so that a reset gives every field its
// first value.
struct ThumbnailSetData
{
    QPointer<ThumbnailView> view; // none after a reset; also none once the window dropped its view
    int done = 0; // every thumbnail has been loaded
    int selected = 0;
    int cursor = 0;
    int count = 0;
    int current_list = 0;
    int current_row = 0;
    QString work_path;
    LIST_BOX rows; // the rows the set shows
    std::vector<QString> titles; // per entry: the row's title
    std::vector<QString> date_texts; // per entry: its first date's text (empty when undefined)
    std::vector<int> loaded; // per entry: 1 once loaded, or found to have no picture
};

// A thumbnail set over a LIST_BOX of archive rows, shown in a thumbnail view that belongs to a
// window (the photo viewer's strip). Filling puts a placeholder in every slot; the real
// thumbnails come a few at a time on the heartbeat, visible ones first. Each thumbnail can carry
// the row's title above it and the text of its first date below it.
class IEMV_STD : public ThumbnailSetData
{
public:
    IEMV_STD();
    ~IEMV_STD();
    IEMV_STD(const IEMV_STD &) = delete;
    IEMV_STD &operator=(const IEMV_STD &) = delete;

    void reset();
    // Fills the set; the view's thumbnails are 140 wide with standard_size, else the size the
    // photo viewer last used. Returns the count (after Esc: the entries kept).
    int fill(ThumbnailView *target, const LIST_BOX &set, int standard_size);
    // 1 when the entry was loaded before, has no row, or got its picture; 0 when neither its
    // small photo nor its main photo file exists.
    int load_thumbnail(int index);
    int load_visible_thumbnails(); // one lazy pass; returns done
    // The pictures in sight that a bounded hold let go without keeping their bytes are read
    // again as they were read.
    void bring_back_pictures_in_sight();
    int load_pending_thumbnails(); // the heartbeat's step; returns done
    void select_item(int index);
    void set_thumb_size(int size);
    int show_captions(bool on);
};

// The thumbnail size the photo viewer last used (140 at start).
extern int viewer_thumbnail_size;

// The program's one shared set.
extern IEMV_STD standard_thumbnail_set;

// The heartbeat's step over the shared set; true while thumbnails are still pending.
bool continue_thumbnail_loading();
