#pragma once

#include <QString>

// Copies into the Album that never replace a file already there. Names in a folder clash by
// their case-folded key, so "img_0001.jpg" and "IMG_0001.JPG" are one name; a clash gives the
// name "_" and the first free number from 1 before its extension. The copy is written under a
// temporary name and renamed into place without replacing, keeping the source's modification
// time, so that a broken copy never leaves a half file under the wanted name.

// The name itself when no entry of the folder has its key, else "<stem>_<n>.<ext>" for the first
// free n.
QString free_name_in_folder(const QString &folder, const QString &name);

// Copies source into the folder as name (or the first free name after it); the path of the copy,
// empty when the copy failed (nothing is left behind then).
QString copy_file_without_replacing(const QString &source, const QString &folder, const QString &name);
