/*
 * Turns a folder index into a path by way of one shared string: fill_special_folder_path
 * overwrites special_folder_buffer, and special_folder_path calls it and returns the text, so the
 * buffer holds the answer to the latest index only.
 */
#include "storage/specialfolders.h"

#include <QStandardPaths>

QString special_folder_buffer;

void fill_special_folder_path(int index)
{
    using SP = QStandardPaths;
    switch (index) {
    case 0:
        special_folder_buffer = SP::writableLocation(SP::DesktopLocation);
        break;
    case 1:
        special_folder_buffer = SP::writableLocation(SP::DocumentsLocation);
        break;
    case 2:
        special_folder_buffer = QStringLiteral("/");
        break;
    case 3:
    case 7:
        special_folder_buffer = SP::writableLocation(SP::PicturesLocation);
        break;
    case 5:
    case 8:
        special_folder_buffer = SP::writableLocation(SP::MoviesLocation);
        break;
    case 6:
        special_folder_buffer = SP::writableLocation(SP::MusicLocation);
        break;
    case 4:
    case 9:
        special_folder_buffer = SP::writableLocation(SP::HomeLocation);
        break;
    default:
        // The buffer outlives the call: without clearing it, an unknown index would give the path
        // of the index asked before it.
        special_folder_buffer.clear();
        break;
    }
}

QString special_folder_path(int index)
{
    fill_special_folder_path(index);
    return special_folder_buffer;
}
