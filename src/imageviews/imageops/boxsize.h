#pragma once

#include <QSize>

// The size of a picture of width x height fitted into a square box of side box with its aspect
// kept: the longer side becomes box (smaller pictures are enlarged), the other side follows and is
// at least 1. An invalid size when width, height or box is not above 0.
QSize size_in_box(int width, int height, int box);
