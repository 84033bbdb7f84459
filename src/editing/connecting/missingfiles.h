#pragma once

// The maintenance tasks of the service mode that look for what went missing since files were
// connected.

class BatchConnector;

// The stop button a run of small-photo writing shows while it runs (the small-photos page's).
class SmallPhotoStop
{
public:
    virtual ~SmallPhotoStop() = default;
    // Shown with no stop asked for yet, or hidden again.
    virtual void show_stop_button(bool shown) = 0;
    // Lets pending events run; 1 when the stop was asked for and the user confirms, else 0.
    virtual int small_photo_stop_requested() = 0;
};

// Writes the small photos that photo rows lack, with the stop button and Esc. 0 when nothing
// was written (none missing, or refused), else 1. The time estimate of a long run comes from the
// connector the batch connect dialog uses, so that showing it counts as any other estimate.
int write_missing_small_photos(SmallPhotoStop &stop, BatchConnector &estimates);
// Finds connected files that no longer exist and, after a question, deletes their rows (last to
// first). Rows of files on another removable volume are never deleted: they are only mentioned
// when nothing else is missing. Always 1.
int find_missing_files();
