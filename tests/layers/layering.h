#pragma once

#include <QList>
#include <QString>

// The layers of the source tree, bottom to top. A file of a layer may include its own layer and
// the layers below; an include that points up, or sideways from one subsystem's folder into
// another's, breaks the structure.

struct IncludeBreak
{
    QString file; // relative to the tree's root, e.g. "model/rowfiles.cpp"
    int line = 0;
    QString included; // as written between the quotes
};

// The layer's rank of a path relative to src/ ("model/x.h"), -1 for a folder the table does
// not know. What several subsystems share (editing) ranks above the shell; the subsystems above
// it share one rank and never include each other; the composition root (app) ranks above them
// all.
int layer_rank(const QString &relative_path);
QString layer_name(const QString &relative_path);

// True when a file at from may include the file at to (both relative to src/).
bool include_allowed(const QString &from, const QString &to);

// Every include of every .h/.cpp under root that breaks the rule, quoted or in angle brackets
// (<model/x.h>; an angle-bracket name outside the tree's folders is the system's), and every file in a
// folder the table does not know (reported with line 0).
QList<IncludeBreak> find_include_breaks(const QString &root);
