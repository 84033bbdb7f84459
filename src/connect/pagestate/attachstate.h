#pragma once

#include <QString>

#include <vector>

// What connecting files keeps for the run besides the editor's options (which hold whether small
// photos are written, whether a video's main photo is asked for and whether files outside the
// Album are warned of: the settings page shows those).
struct AttachState
{
    // The question about small photos comes before the first batch of a run only, and not at all
    // once any time estimate was shown.
    bool ask_small_photos = true;
    // The answer used while the main-photo question is switched off: make it.
    bool video_main_photo_answer = true;
    // The marked free files of the main file list, in list order.
    std::vector<QString> unattached_marked_paths;
};

// The two attach buttons of the connect tab as the marks of the main file list ask for them: the
// one file's button with its caption (kept while hidden), the whole set's button with its caption.
struct AttachButtons
{
    bool list_has_entries = false;
    bool one_file = false;
    QString one_file_text;
    bool all_files = false;
    QString all_files_text;
};
