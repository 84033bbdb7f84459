#pragma once

#include <QWidget>

class LBIEMV;

// The list editor's page "Распределение строк" (TS_CreateFolders): the rows of a list on
// PanelListToFolder beside the rows of one of its pages on PanelFolderList.
class ListEditorPagesOfRowsPage : public QWidget
{
    Q_OBJECT
public:
    explicit ListEditorPagesOfRowsPage(QWidget *parent = nullptr);

    // Make the two rows widgets inside their panels unless they exist.
    void ensure_list_rows_view();
    void ensure_page_rows_view();

private:
    QWidget *PanelListToFolder;
    QWidget *PanelFolderList;
    LBIEMV *list_rows_view = nullptr; // made on first use
    LBIEMV *page_rows_view = nullptr;
};
