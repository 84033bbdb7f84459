#pragma once

#include <functional>
#include <vector>

class ThumbnailView;

// The lazy loading that the list widget's thumbnails and the shared thumbnail set both use: the
// view gets a placeholder for every entry at once, and the real pictures come a few per pass,
// the ones in sight first.

// What the progress wait window shows after every hundredth placeholder.
enum class PlaceholderCount {
    made, // how many are made; no update after the last one, when nothing is left to break off
    last_index, // the index of the last one made, after the last one too
};

// Appends count placeholders to the view while the heartbeat's idle polling is suppressed. Above
// 297 the progress wait window shows, updated after every hundredth; Esc there stops the run and
// a message says how many of count are kept. Returns how many were made.
int append_placeholders(ThumbnailView *view, int count, PlaceholderCount counting);

// Loads the entries among the first n whose loaded flag is 0, from the first on, counting each
// in loads and stopping once loads reaches until; with in_sight_of, only the entries whose
// thumbnail that view shows. Returns loads.
int load_unloaded_thumbnails(const std::vector<int> &loaded, int n, int loads, int until,
                             const ThumbnailView *in_sight_of, const std::function<void(int)> &load);
