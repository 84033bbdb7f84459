#include "services/filedialogcolumns.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QTreeView>

void size_file_dialog_columns_to_contents(QFileDialog &dialog)
{
    // The list of details is the dialog's own tree view, by its name in the dialog.
    auto *details = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    if (!details)
        return;
    QHeaderView *header = details->header();
    header->setStretchLastSection(false);
    for (int column = 0; column < header->count(); ++column)
        header->setSectionResizeMode(column,
                                     column == 0 ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
}
