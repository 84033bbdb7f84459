#pragma once

#include <QObject>

#include "listedit/listeditor/listeditorstate.h"

class QAction;
class QMenu;
class QWidget;

// The menu of the lists page's button "Чтение/запись списка" (PopupMenuLists): rows of the
// edited list read from a text file or the clipboard through the comment editor, and the titles
// of its rows written to a text file.
class ListEditorListFiles : public QObject
{
    Q_OBJECT
public:
    ListEditorListFiles(ListEditorState &state, QWidget *menu_parent);

    void set_captions();
    // The menu opened near the mouse pointer.
    void popup();

    // ---- Items
    void NLIST_1Click(); // "Чтение списка": a text file
    void NLIST_2Click(); // "Добавить строки из буфера обмена"
    void NLIST_3Click(); // "Записать список в текстовый файл"

    QMenu *PopupMenuLists;
    QAction *NLIST_1;
    QAction *NLIST_2;
    QAction *NLIST_3;

signals:
    // Rows were added to the edited list: its rows are shown again.
    void rows_added();

private:
    ListEditorState &state;

    void add_rows(int mode);
};
