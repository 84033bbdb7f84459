#pragma once

class LBIEMV;
class QWidget;

// The list widgets of the list editor's pages (their plain panels come from
// services/namedwidgets.h).

// Makes list widget `kind` of the list editor inside its panel: 0 the rows of the lists page,
// 1 the main photos, 2 the rows of a list and 3 the rows of a page for the pages of rows. Its
// keys go to the editor window the panel lies in.
LBIEMV *make_editor_view(QWidget *panel, int kind);
