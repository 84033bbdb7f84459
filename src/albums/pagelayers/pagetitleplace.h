#pragma once

#include <QList>
#include <QRect>
#include <QSize>

// Where an album page's title stands on the view: at its place (the page's top-left corner, or
// its bottom-left corner when the page puts the title at the bottom) when no picture lies there;
// else at the free place nearest to it within the page, looked for row by row inward from that
// edge and along each row from the left. When pictures cover every place a title of that size
// could take, it stays at its place. All in the view's pixels.
QRect page_title_place(const QRect &page, QSize title, const QList<QRect> &pictures, bool bottom);
