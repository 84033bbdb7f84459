#pragma once

#include <QString>

// Texts of the long runs that make the pictures of a thumbnail set.

// "Создание набора картинок (" + count + ") ... "
QString picture_set_wait_text(int count);
// The message after Esc broke off a run: how many of the entries are kept.
QString interrupted_loading_text(int made, int total);
