#pragma once

#include <QAbstractFileIconProvider>
#include <QAbstractItemModel>
#include <QCollator>
#include <QFileSystemWatcher>
#include <QIcon>
#include <QSet>
#include <QString>
#include <QTimer>

#include <memory>
#include <vector>

// The folders of the file system as a tree, from "/", folders only: hidden folders and links to
// folders too. A folder's sub-folders are read when the view first asks for them (the folder is
// expanded) or when a path through it is looked up, and read again when the folder changes on
// disk. Lines are ordered as the file dialogs order them (case not regarded, numbers by their
// value), with the icons and names they show.
//
// A general file-system model keeps an object for every file of each folder it has read: in a
// folder of a million photos that is more than a gigabyte for a tree that shows none of them.
class FolderTreeModel final : public QAbstractItemModel
{
    Q_OBJECT

public:
    explicit FolderTreeModel(QObject *parent = nullptr);
    ~FolderTreeModel() override;

    // The line of a folder ("/a/b" or "/a/b/"), the folders on the way read as needed; invalid
    // when there is no such folder.
    QModelIndex index(const QString &path) const;
    QString filePath(const QModelIndex &index) const; // "/a/b", "/" for the root
    // The sub-folders of a folder: read now unless the tree holds them and no change of the folder
    // waits to be read; 0 when there is no such folder.
    int subfolder_count(const QString &path);

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

signals:
    // A folder was read again after it changed on disk; lines may have come or gone.
    void folder_read(const QString &path);

private:
    struct Node
    {
        QString name; // "/" for the root
        Node *parent = nullptr;
        std::vector<std::unique_ptr<Node>> children; // in the tree's order once read
        bool read = false;
        mutable bool icon_made = false;
        mutable QIcon icon;
    };

    Node *node_of(const QModelIndex &index) const;
    QModelIndex index_of(Node *node) const;
    QString path_of(const Node *node) const;
    Node *find_node(const QString &path) const; // among the folders read, nothing read
    void read_children(Node *node);
    void read_again(const QString &path);
    void forget_watches(const Node *node);
    bool less(const QString &a, const QString &b) const;

    std::unique_ptr<Node> top; // above the root: holds the one line "/"
    QFileSystemWatcher watcher;
    QAbstractFileIconProvider icons;
    QCollator collator;
    // Changes come in bursts (a copy writes many files): each folder is read again once after one.
    QSet<QString> changed;
    QTimer change_pause;
};
