#pragma once

#include <QString>

#include "drivefakes.h"

// What the file service reads the machine through, made up by a test: the drive fakes, and
// folders of files.

// Makes count files "name<i>.<extension>" (i from 1) in the folder, each a few bytes; true when
// all were written.
bool make_files(const QString &folder, const QString &name, const QString &extension, int count);
