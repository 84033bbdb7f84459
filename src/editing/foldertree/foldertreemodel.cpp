/*
 * Keeps a tree of Node objects that grows as it is asked for: a view through fetchMore, or a path
 * lookup through index(path), has read_children list a folder once and put a watch on it. From
 * then on changes reach the tree through the watcher, which gathers paths in changed until the
 * timer has read_again merge each folder with the disk and tells folder_read. A model index
 * carries the pointer of its Node; node_of and index_of turn one into the other, with the invalid
 * index standing for top. Full paths are not stored but put together from the names on the way up.
 */
#include "editing/foldertree/foldertreemodel.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <utility>

#include "storage/folderlisting.h"
#include "storage/nativepaths.h"

namespace {

// Changes of a folder closer together than this are read once.
constexpr int change_pause_ms = 100;

// The roles a file-system model gives beside the name and icon.
constexpr int folder_path_role = Qt::UserRole + 1;
constexpr int folder_name_role = Qt::UserRole + 2;

} // namespace

FolderTreeModel::FolderTreeModel(QObject *parent)
    : QAbstractItemModel(parent)
    , top(std::make_unique<Node>())
{
    // No insert signals here: nothing can be attached to the model while it is being constructed.
    auto root = std::make_unique<Node>();
    root->name = QStringLiteral("/");
    root->parent = top.get();
    top->children.push_back(std::move(root));
    // Marked as read so that canFetchMore is false for the invalid index and read_children never
    // lists top, for which path_of has no answer.
    top->read = true;
    // With numbers taken by value "2" comes before "10"; compared as text it would come after.
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    change_pause.setSingleShot(true);
    change_pause.setInterval(change_pause_ms);
    connect(&watcher, &QFileSystemWatcher::directoryChanged, this, [this](const QString &path) {
        changed.insert(path);
        // Counted from the first change: a folder that never rests holds back no other's.
        if (!change_pause.isActive())
            change_pause.start();
    });
    connect(&change_pause, &QTimer::timeout, this, [this] {
        // The set is emptied before the reading: a handler of folder_read may call
        // subfolder_count, which takes paths out of changed, and that must not touch the set being
        // walked.
        const QSet<QString> paths = std::exchange(changed, {});
        for (const QString &path : paths) {
            read_again(path);
            // Told for each path, also where read_again left the tree as it was because the folder
            // is gone or not in it.
            emit folder_read(path);
        }
    });
}

FolderTreeModel::~FolderTreeModel() = default;

bool FolderTreeModel::less(const QString &a, const QString &b) const
{
    // As the file dialogs order names: the collator of the user's language.
    const int c = collator.compare(a, b);
    // Names the collator holds equal, such as "Foto" and "foto", are put in order by their
    // characters. So two different names never tie, and lower_bound in read_again finds the place
    // the sort of read_children would have given.
    return c != 0 ? c < 0 : a < b;
}

FolderTreeModel::Node *FolderTreeModel::node_of(const QModelIndex &index) const
{
    return index.isValid() ? static_cast<Node *>(index.internalPointer()) : top.get();
}

QModelIndex FolderTreeModel::index_of(Node *node) const
{
    if (node == top.get())
        return QModelIndex();
    // The row is searched for, not kept in the node, since each insertion or removal before it
    // would shift it. The node must still be among its parent's children.
    const auto &siblings = node->parent->children;
    const auto at = std::find_if(siblings.cbegin(), siblings.cend(),
                                 [node](const std::unique_ptr<Node> &sibling) { return sibling.get() == node; });
    return createIndex(int(at - siblings.cbegin()), 0, node);
}

QString FolderTreeModel::path_of(const Node *node) const
{
    // The recursion ends at the root, whose name already is "/": "a" below it gives "/a", not
    // "//a", and "b" below that gives "/a/b". Must not be called for top, which has no parent.
    if (node->parent == top.get())
        return node->name;
    const QString above = path_of(node->parent);
    return above.endsWith(QLatin1Char('/')) ? above + node->name : above + QLatin1Char('/') + node->name;
}

QString FolderTreeModel::filePath(const QModelIndex &index) const
{
    return index.isValid() ? path_of(node_of(index)) : QString();
}

FolderTreeModel::Node *FolderTreeModel::find_node(const QString &path) const
{
    // "/a/b" is walked as "a", then "b"; "/" has no parts and gives the root itself. Below a
    // folder not read there are no children, so the answer is null there.
    Node *node = top->children.front().get();
    for (const QString &name : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        const auto at = std::find_if(node->children.cbegin(), node->children.cend(),
                                     [&name](const std::unique_ptr<Node> &child) { return child->name == name; });
        if (at == node->children.cend())
            return nullptr;
        node = at->get();
    }
    return node;
}

QModelIndex FolderTreeModel::index(const QString &path) const
{
    // An empty path would otherwise become the current directory, which is what QDir takes it for.
    if (path.isEmpty())
        return QModelIndex();
    // Relative paths, "." and ".." are resolved before the walk, which compares plain names:
    // "/a/./b/" is looked up as "/a/b".
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    // Reading folders changes the model, as looking a path up in any file-system model may.
    auto *self = const_cast<FolderTreeModel *>(this);
    Node *node = top->children.front().get();
    for (const QString &name : clean.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (!node->read)
            self->read_children(node);
        const auto named = [&name](const std::unique_ptr<Node> &child) { return child->name == name; };
        auto at = std::find_if(node->children.cbegin(), node->children.cend(), named);
        if (at == node->children.cend()) {
            // Made since the folder was read, and its change not told yet.
            const QString above = path_of(node);
            // The disk is asked about this one name first, so that a path that does not exist does
            // not cost a new listing of the whole folder above.
            if (!is_folder_on_disk(above.endsWith(QLatin1Char('/')) ? above + name : above + QLatin1Char('/') + name))
                return QModelIndex();
            self->read_again(above);
            // Searched anew: the insertion may have moved the children, and the old iterator is no
            // longer good.
            at = std::find_if(node->children.cbegin(), node->children.cend(), named);
            if (at == node->children.cend())
                return QModelIndex();
        }
        node = at->get();
    }
    return index_of(node);
}

int FolderTreeModel::subfolder_count(const QString &path)
{
    const QModelIndex at = index(path);
    if (!at.isValid())
        return 0;
    // index has read the folders above this one, but not the folder itself.
    Node *node = node_of(at);
    const QString own = path_of(node);
    if (!node->read) {
        // The changed set is asked for the path as the tree spells it, which is how the watch was
        // set. Taking it out spares the timer a second reading, so folder_read has to be told
        // here.
        read_children(node);
    } else if (changed.remove(own)) {
        read_again(own);
        emit folder_read(own);
    }
    return int(node->children.size());
}

void FolderTreeModel::read_children(Node *node)
{
    if (node->read)
        return;
    const QString path = path_of(node);
    QStringList names = subfolder_names(path);
    std::sort(names.begin(), names.end(), [this](const QString &a, const QString &b) { return less(a, b); });
    // Set before the rows are announced, so that a view calling fetchMore in answer does not list
    // the folder twice, and set for an empty folder too, so that it is not asked for again.
    node->read = true;
    // The watcher would look for the shown name of a folder whose name is no valid text: such a
    // folder is read again when a folder in it that the tree does not know yet is looked up.
    if (!path_shows_undecodable_name(path))
        watcher.addPath(path);
    // Without names the range would be 0 to -1, which beginInsertRows does not accept.
    if (names.isEmpty())
        return;
    beginInsertRows(index_of(node), 0, int(names.size()) - 1);
    node->children.reserve(std::size_t(names.size()));
    for (const QString &name : names) {
        auto child = std::make_unique<Node>();
        child->name = name;
        child->parent = node;
        node->children.push_back(std::move(child));
    }
    endInsertRows();
}

void FolderTreeModel::read_again(const QString &path)
{
    // The differences are merged in, not the children rebuilt, so that folders still there keep
    // their nodes with all that was read below them, and views keep their open lines. With a, b, c
    // in the tree and a, c, d on disk, b goes from row 1 and d comes in at row 2.
    Node *node = find_node(path);
    // A folder gone is taken away when its parent is read again.
    if (!node || !node->read || !is_folder_on_disk(path))
        return;
    const QStringList names = subfolder_names(path);
    const QSet<QString> now(names.cbegin(), names.cend());
    const QModelIndex at = index_of(node);
    QSet<QString> before;
    // From the last row up, so that a removal does not shift the rows still to be looked at.
    for (int row = int(node->children.size()) - 1; row >= 0; --row) {
        const Node *child = node->children[std::size_t(row)].get();
        if (now.contains(child->name)) {
            before.insert(child->name);
            continue;
        }
        beginRemoveRows(at, row, row);
        // Before the erase, since the watched paths are put together from the nodes about to be
        // destroyed.
        forget_watches(child);
        node->children.erase(node->children.begin() + row);
        endRemoveRows();
    }
    for (const QString &name : names) {
        if (before.contains(name))
            continue;
        // The names come unsorted here; each is placed among the children present by then, those
        // just inserted included.
        const auto place = std::lower_bound(
            node->children.cbegin(), node->children.cend(), name,
            [this](const std::unique_ptr<Node> &child, const QString &text) { return less(child->name, text); });
        const int row = int(place - node->children.cbegin());
        beginInsertRows(at, row, row);
        auto child = std::make_unique<Node>();
        child->name = name;
        child->parent = node;
        node->children.insert(node->children.begin() + row, std::move(child));
        endInsertRows();
    }
}

void FolderTreeModel::forget_watches(const Node *node)
{
    // A folder not read has neither a watch nor children, so the whole branch can be left.
    if (!node->read)
        return;
    watcher.removePath(path_of(node));
    for (const auto &child : node->children)
        forget_watches(child.get());
}

QModelIndex FolderTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    const Node *above = node_of(parent);
    if (row < 0 || column != 0 || row >= int(above->children.size()))
        return QModelIndex();
    return createIndex(row, column, above->children[std::size_t(row)].get());
}

QModelIndex FolderTreeModel::parent(const QModelIndex &child) const
{
    if (!child.isValid())
        return QModelIndex();
    // For "/" the node above is top, which index_of turns into the invalid index, as Qt expects of
    // a top line.
    return index_of(node_of(child)->parent);
}

int FolderTreeModel::rowCount(const QModelIndex &parent) const
{
    if (parent.column() > 0)
        return 0;
    // 0 for a folder not read yet; the rows are announced when fetchMore has read it.
    return int(node_of(parent)->children.size());
}

int FolderTreeModel::columnCount(const QModelIndex &parent) const
{
    return parent.column() > 0 ? 0 : 1;
}

bool FolderTreeModel::hasChildren(const QModelIndex &parent) const
{
    // Every folder may hold folders until it is opened.
    return parent.column() <= 0;
}

bool FolderTreeModel::canFetchMore(const QModelIndex &parent) const
{
    return parent.column() <= 0 && !node_of(parent)->read;
}

void FolderTreeModel::fetchMore(const QModelIndex &parent)
{
    if (parent.column() <= 0)
        read_children(node_of(parent));
}

QVariant FolderTreeModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() != 0)
        return QVariant();
    const Node *node = node_of(index);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case folder_name_role:
        return node->name;
    case folder_path_role:
        return path_of(node);
    case Qt::DecorationRole:
        // Made when a line is first drawn, not when the folder is read, so folders never scrolled
        // to cost no icon. icon_made is kept apart from the icon so that even a null icon is not
        // asked for again.
        if (!node->icon_made) {
            node->icon = icons.icon(QFileInfo(path_of(node)));
            if (node->icon.isNull())
                node->icon = icons.icon(QAbstractFileIconProvider::Folder);
            node->icon_made = true;
        }
        return node->icon;
    default:
        return QVariant();
    }
}

Qt::ItemFlags FolderTreeModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QAbstractItemModel::flags(index);
    if (index.isValid())
        flags |= Qt::ItemIsDragEnabled;
    return flags;
}
