#pragma once

#include <QString>

// The Album folder and its library folder ("___Lib"), as the program's path set-up keeps them:
// folder texts in their real case, ending with '/'. Most paths are built from them.
extern QString album_folder;
extern QString library_folder;
