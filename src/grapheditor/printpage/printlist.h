#pragma once

#include <QString>

class PrintPictureView;

// One picture on the print page, in the order of placing.
struct PRINT_LIST
{
    int width = 0; // the working-set picture's size in pixels when it was placed
    int height = 0;
    int scale = 100; // percent of its true size on the page, at least 5
    int item = 0; // the working-set item whose picture it is
    int angle = 0; // 0..359, the quarter turns applied, counter-clockwise
    QString name; // its view's name: "Z" and a running number
    PrintPictureView *view = nullptr; // owned by the page's preview; freed when the record is removed
};
