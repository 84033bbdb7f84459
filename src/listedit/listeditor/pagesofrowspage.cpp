#include "listedit/listeditor/pagesofrowspage.h"

#include <QHBoxLayout>

#include "imageviews/lbiemv/lbiemv.h"
#include "listedit/listeditor/editorwidgets.h"
#include "services/namedwidgets.h"

ListEditorPagesOfRowsPage::ListEditorPagesOfRowsPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TS_CreateFolders"));
    PanelListToFolder = make_holder(this, QStringLiteral("PanelListToFolder"));
    PanelFolderList = make_holder(this, QStringLiteral("PanelFolderList"));
    auto *panels = new QHBoxLayout(this);
    panels->addWidget(PanelListToFolder);
    panels->addWidget(PanelFolderList);
}

void ListEditorPagesOfRowsPage::ensure_list_rows_view()
{
    if (!list_rows_view)
        list_rows_view = make_editor_view(PanelListToFolder, 2);
}

void ListEditorPagesOfRowsPage::ensure_page_rows_view()
{
    if (!page_rows_view)
        page_rows_view = make_editor_view(PanelFolderList, 3);
}
