#pragma once

#include <QString>

// Where coded photos, their decoded copies and the plain sources of coded photos go.

// The folder of plain source copies in the Album folder, as the design names it.
extern const char secret_sources_folder_name[]; // "_____Secret SRC"

// The sources folder of the open Album: an existing folder of that name in any case of its
// letters, else the name as it is written; ends with '/'. Empty without an Album folder.
QString secret_sources_folder();

// True when the folder holds an entry of that name in any case of its letters.
bool name_taken_in_any_case(const QString &folder, const QString &name);

// The coded file of a source: beside it, its name upper-cased with the extension "EIM"
// ("img_1.jpg" -> "IMG_1.EIM"). A name another file has already, in any case, gets "_1", "_2",
// ... ("IMG_1_1.EIM"): a coded file never takes the place of another.
QString coded_name_beside(const QString &source);
// The first "<n>.EIM" (n = 1, 2, ...) that no entry of the folder has, in any case.
QString numbered_coded_name_in(const QString &folder);

// The plain file a coded one is decoded to: beside it, named after it in upper case with the
// extension "png" or "jpg" ("IMG_1.EIM" -> "IMG_1.jpg").
QString decoded_name_beside(const QString &coded, bool png);
