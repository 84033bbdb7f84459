#pragma once

// The cells of a file dialog's list of details that are narrower than their texts: each file's
// or folder's name, size, type and date in sight must fit its column. Header-only.

#include <QFileDialog>
#include <QHeaderView>
#include <QSettings>
#include <QStringList>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTreeView>

// The file dialogs keep the widths of their columns in the user's settings, which every test
// program shares: a test that measures the columns keeps them in a folder of its own, so that what
// another dialog stored cannot make the columns fit.
inline void keep_file_dialog_settings_in(const QString &folder)
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
}

// The texts of the cells in sight that their columns cut, once the dialog lists at least
// `entries` lines; a word of what is missing when it shows no list of details or lists too few.
inline QStringList cut_file_dialog_cells(QFileDialog *dialog, int entries)
{
    auto *details = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
    if (!details || !details->isVisible())
        return {QStringLiteral("no list of details")};
    // The dialog reads its folder in the background, and sizes its columns as the lines come.
    const QAbstractItemModel *model = details->model();
    if (!QTest::qWaitFor([&] { return model->rowCount(details->rootIndex()) >= entries; }))
        return {QStringLiteral("too few lines")};
    QTest::qWait(50);
    const QHeaderView *header = details->header();
    QStringList cut;
    for (int row = 0; row < model->rowCount(details->rootIndex()); ++row) {
        for (int column = 0; column < header->count(); ++column) {
            const QModelIndex cell = model->index(row, column, details->rootIndex());
            if (header->isSectionHidden(column)
                || !details->viewport()->rect().intersects(details->visualRect(cell)))
                continue;
            QStyleOptionViewItem option;
            option.initFrom(details);
            option.font = details->font();
            option.decorationSize = details->iconSize().isValid() ? details->iconSize() : QSize(16, 16);
            const int wanted = details->itemDelegateForIndex(cell)->sizeHint(option, cell).width()
                + (column == 0 && details->rootIsDecorated() ? details->indentation() : 0);
            if (wanted > header->sectionSize(column))
                cut << cell.data().toString();
        }
    }
    return cut;
}
