#pragma once

#include <QString>

#include "storage/attachedfileindex.h"

// The quick viewer's kind of a file: 1 photo, 2 video, 3 sound, 4 other, 5 text, -1 left out
// (file_kind_of_path), except that a folder is always -1 and a file of the other kind whose
// content is a picture format the program reads counts as a photo.
int viewer_kind_of_file(const QString &path);

// The same kind for the index of connected files, which asks it of a file it is given.
class ViewerFileKindProbe : public FileKindProbe
{
public:
    int viewer_kind_of_file(const QString &path) override;
};
ViewerFileKindProbe &viewer_file_kind_probe();

// The open-picture dialog of the program's user interface, starting in the folder of path (when
// path is not empty) with file_name proposed; on OK file_name becomes the chosen file and the
// result is 1, else 0 (also when no user interface is installed).
int choose_image_file(const QString &path, const QString &title, QString &file_name);
