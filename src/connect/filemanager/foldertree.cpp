#include "connect/filemanager/foldertree.h"

#include <QDir>
#include <QHeaderView>

#include "editing/foldertree/foldertreemodel.h"
#include "model/pathnames.h"
#include "storage/folderlisting.h"
#include "storage/nativepaths.h"

namespace {

// One folder is read in long steps: the busy window of the caller stands meanwhile.
constexpr int folder_names_step_ms = 200;
constexpr int folder_names_step_entries = 100000;

// The model names folders without their closing separator, the root excepted.
QString model_path(const QString &folder)
{
    QString path = folder;
    if (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

} // namespace

FolderTree::FolderTree(QWidget *parent)
    : QTreeView(parent)
    , folders(new FolderTreeModel(this))
{
    // A folder that vanishes under the tree (deleted by another program, a card pulled) makes the
    // view move its current line to a neighbour while the model removes it: that is no choice of
    // the user's. Connected before the view's own handlers, so the flag is up while they run.
    connect(folders, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this] { model_moving = true; });
    connect(folders, &QAbstractItemModel::rowsRemoved, this, [this] { model_moving = false; });
    connect(folders, &QAbstractItemModel::modelAboutToBeReset, this, [this] { model_moving = true; });
    connect(folders, &QAbstractItemModel::modelReset, this, [this] { model_moving = false; });
    setModel(folders);
    for (int column = 1; column < folders->columnCount(); ++column)
        hideColumn(column);
    header()->hide();
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &index) { take_clicked(index); });
    // A folder read again above the chosen one may put lines before it.
    connect(folders, &FolderTreeModel::folder_read, this, [this](const QString &path) {
        if (!current.isEmpty() && current.startsWith(as_folder_text(path)))
            reveal_current();
    });
}

void FolderTree::set_folder(const QString &folder, const QString &root)
{
    const QString chosen = as_folder_text(folder);
    drive_root = as_folder_text(root.isEmpty() ? QStringLiteral("/") : root);
    setRootIndex(folders->index(model_path(drive_root)));
    const QModelIndex at = folders->index(model_path(chosen));
    if (at.isValid()) {
        choosing = true;
        setCurrentIndex(at);
        choosing = false;
        expand(at);
    }
    const bool changed = chosen != current;
    current = chosen;
    reveal_current();
    if (changed)
        emit folder_changed();
}

bool FolderTree::folder_has_subfolders() const
{
    return !current.isEmpty() && folders->subfolder_count(model_path(current)) > 0;
}

void FolderTree::reveal_current()
{
    const QModelIndex at = folders->index(model_path(current));
    if (!at.isValid())
        return;
    choosing = true;
    setCurrentIndex(at);
    choosing = false;
    scrollTo(at);
}

void FolderTree::showEvent(QShowEvent *event)
{
    QTreeView::showEvent(event);
    reveal_current();
}

void FolderTree::take_clicked(const QModelIndex &index)
{
    if (choosing || model_moving || !index.isValid())
        return;
    const QString chosen = as_folder_text(folders->filePath(index));
    if (chosen == current)
        return;
    current = chosen;
    expand(index);
    emit folder_changed();
}

QStringList FolderTree::file_names() const
{
    if (current.isEmpty())
        return {};
    return folder_file_names(current);
}

QStringList folder_file_names(const QString &folder)
{
    // Read as the listing with sub-folders reads, so that a name that is no valid text is listed
    // here too; the folder's names come in the same order.
    FolderListing listing(folder, false);
    while (!listing.step(folder_names_step_ms, folder_names_step_entries)) {
    }
    QStringList names;
    names.reserve(listing.paths().size());
    for (const QString &path : listing.paths())
        names.append(name_part_of(path));
    return names;
}

QString folder_above(const QString &folder)
{
    QString path = as_folder_text(folder);
    if (path.size() <= 1)
        return QString();
    path.chop(1);
    return folder_part_of(path);
}

QString select_nearest_existing_folder(FolderTree &tree, const QList<MountedVolume> &volumes)
{
    QString folder = as_folder_text(tree.folder());
    while (folder.size() > 1 && !is_folder_on_disk(folder))
        folder = as_folder_text(folder_above(folder));
    if (folder.isEmpty())
        folder = QStringLiteral("/");
    tree.set_folder(folder, volume_root_of(folder, volumes));
    return folder;
}
