#pragma once

class LBIEMV;
class QString;
class QWidget;

// The plain widgets the list editor's pages are made of, made by code.

// An empty panel (or a tab's sheet before its page comes) carrying its name.
QWidget *make_editor_panel(QWidget *parent, const QString &name);

// Makes list widget `kind` of the list editor inside its panel: 0 the rows of the lists page,
// 1 the main photos, 2 the rows of a list and 3 the rows of a page for the pages of rows. Its
// keys go to the editor window the panel lies in.
LBIEMV *make_editor_view(QWidget *panel, int kind);
