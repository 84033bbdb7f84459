#pragma once

#include <QString>

// "Создать папку" of either tree: a new folder in the folder, named by the user, refused in the
// library folder and for a name that is empty or taken (in any letter case). The folder made
// (ending with '/'), or "" when none was.
QString create_subfolder(const QString &folder);
