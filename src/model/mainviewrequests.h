#pragma once

#include "model/listenedsignals.h"

// What the model asks of the main window after it changed what the window shows, as signals of
// one object; the composition root connects the main window to them. Nothing happens while
// nothing listens, as in tests that connect none.
class MainViewRequests : public ListenedSignals
{
    Q_OBJECT
public:
    using ListenedSignals::ListenedSignals;

signals:
    void show_main_home_view(); // the title row was made or renamed: back to the home view
    void apply_album_kind(); // current_album_kind changed: the header shows its picture
};

// The one object, made on first use.
MainViewRequests &main_view_requests();
