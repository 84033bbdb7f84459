#pragma once

#include <QList>
#include <QString>

#include <array>

class QLabel;

// One picture layer of the page shown: entry i of the picture-layer list is layer i + 1. The
// numbers are the page record's own (a slot code or a default size stays as stored until the
// user moves or resizes the picture); where the layer stands on the page is the layer's.
struct LAYERS_SRC
{
    int list = 0;
    int row = 0;
    int x = 0; // position or slot code
    int y = 0;
    int width = 0; // 0: the default size
    int height = 0;
    int rotation = 0; // whole degrees
    double aspect = 1.0; // height / width of the layer
    int spare_number = 0; // the source's eighth number, handed back unchanged
};

// One text label of the page shown: entry n is the label "X" + n. x and y are the stored page
// units (codes and all) until the user drags the label; the lines are the block's own, so that a
// trailing empty line survives.
struct LAYERS_TXT
{
    QLabel *label = nullptr;
    int x = 0;
    int y = 0;
    QList<QString> lines;
    std::array<int, 3> reserved_numbers{};
    bool caption = false; // a caption under a picture, not a text block of the page
};
