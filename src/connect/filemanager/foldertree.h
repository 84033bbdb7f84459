#pragma once

#include <QString>
#include <QStringList>
#include <QTreeView>

#include "storage/drives.h"

class FolderTreeModel;

// One folder tree of the file manager: the folders of one volume, from its root, with one folder
// chosen. The tree shows folders only; a folder's file names are read when asked for.
// Choosing a folder, by the user or by code, tells the owner once through folder_changed. The
// chosen folder is kept in sight: the model reads a folder again when it changes on disk, so the
// tree scrolls to it again when folders above it are read again, and when it is shown.
class FolderTree final : public QTreeView
{
    Q_OBJECT

public:
    explicit FolderTree(QWidget *parent = nullptr);

    QString folder() const { return current; } // ends with '/'; empty before the first choice
    QString drive() const { return drive_root; }
    // Shows the volume whose root is given and chooses the folder; a folder that differs from the
    // one chosen before is told.
    void set_folder(const QString &folder, const QString &root);
    // The files of the chosen folder by name, hidden ones too: names only.
    QStringList file_names() const;
    // Whether the chosen folder holds folders, as the tree shows them (read for it when it did
    // not yet).
    bool folder_has_subfolders() const;

signals:
    void folder_changed();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void take_clicked(const QModelIndex &index);
    void reveal_current();

    FolderTreeModel *folders;
    QString current;
    QString drive_root;
    bool choosing = false; // code sets the view's current line
    bool model_moving = false; // the model is removing lines
};

// The files of a folder by name, hidden ones too, and those whose names are no valid text (a
// replacement character for each such byte): names only, sorted without regard to case, numbers
// by their value.
QStringList folder_file_names(const QString &folder);

// The folder above, in its real case: folder keys compare, a real path opens. "" above "/".
QString folder_above(const QString &folder);

// The tree goes to its folder, or to the nearest folder above it that exists ("/" at worst): a
// missing folder is never left chosen. The folder chosen.
QString select_nearest_existing_folder(FolderTree &tree, const QList<MountedVolume> &volumes);
