#pragma once

#include <QString>

// The standard pictures the program brings for its Albums. An installed program finds them under
// share/kelvara beside its bin folder; a program or test built in the build folder finds those
// the build made under the build folder's share/kelvara.

// The folder of the pictures as seen from the folder that holds the program; empty when none
// of the places holds them.
QString program_pictures_folder_from(const QString &program_folder);

// The same from the running program's own folder.
QString program_pictures_folder();
