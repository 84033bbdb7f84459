#pragma once

class HomeMosaic;
class TFormMain_v3;

// The home mosaic in the main window: made over the window's strip PP_SPH with its panels and
// views, driven by the heartbeat, laid out and rebuilt through the window's hooks, its cancel
// button SpeedButton1 shown while background creation of small photos is on, and a double click
// opening the quick viewer on the picture's photo.
void install_main_window_mosaic(TFormMain_v3 *window);
// The mosaic of the main window (none before it is installed or after the window is gone).
HomeMosaic *main_window_mosaic();
