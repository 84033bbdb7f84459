#pragma once

#include <QString>
#include <QStringList>

#include <vector>

#include "model/listbox.h"

// One slide of the slide show: the photo's file, and the title, first date and address of the
// row it stands for.
struct SSHOW_v2
{
    QString path;
    QString title;
    QString date_text; // the row's first date; empty when it has none
    int list = 0;
    int row = 0;

    bool operator==(const SSHOW_v2 &) const = default;
};

// The slides of a source set, in its order, under the wait cursor: for every entry the photo
// that the row's main photo names (a photo row is its own), with the row's title and first-date
// text; entries without a photo are left out. Each slide's path is also appended to paths.
std::vector<SSHOW_v2> build_slide_show_entries(const LIST_BOX &source, QStringList &paths);
