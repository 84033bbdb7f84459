#pragma once

#include <QString>

// The user's special folders, by the index the file service offers them as starting points:
// 0 desktop, 1 documents, 2 the computer (the file system's root), 3 common pictures,
// 4 common favourites, 5 common video, 6 music, 7 pictures, 8 video, 9 the home folder,
// 10 the control panel. Linux has no common or favourites folders: 3 and 5 give the user's own
// pictures and video, 4 the home folder; 10 and unknown indexes give "". Folders are not created.

extern QString special_folder_buffer;

void fill_special_folder_path(int index);
QString special_folder_path(int index);
