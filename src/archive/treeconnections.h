#pragma once

#include <QString>

#include "storage/attachedfileindex.h"
#include "storage/connectedfileplaces.h"

// Which files of a folder tree are connected to the current archive: each file of the tree is
// asked of the index of connected files (a row of any file list), each folder's place and the
// mount table read once for the whole tree. A row outside the Album whose path reaches its file
// another way than the tree's (a link above the one or the other) is found by where the file lies.
// A file beside the tree is not asked after.
class TreeConnections
{
public:
    explicit TreeConnections(const QString &folder);

    // The row of the file (list 1..5), or false with both 0.
    bool find(const QString &path, int kind, int &list, int &row);

private:
    AttachedFileLookup lookup;
    ConnectedFilePlaces places;
    QString tree_key; // the tree's folder as the Album names it, as a key
};
