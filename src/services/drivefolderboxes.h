#pragma once

#include <QComboBox>
#include <QList>
#include <QListWidget>
#include <QString>
#include <QStringList>

#include "storage/drives.h"

// Drive, folder and file lists for the windows that browse disks. A drive is a mounted volume,
// named by its mount root ("/", "/media/anna/USB/"); where a window spoke of a drive letter it
// now names the volume's root. Folder texts keep their real case and end with '/'.

// The files of one folder (names only), matching a mask.
class FileListBox : public QListWidget
{
    Q_OBJECT
public:
    explicit FileListBox(QWidget *parent = nullptr);

    QString directory; // ends with '/'
    QString mask = QStringLiteral("*");

    void set_directory(const QString &folder);
    void update_files(); // reads the folder again
};

// A folder and its place in the tree: one line for the volume root and each folder down to
// the current one, then one line per sub-folder of the current folder. Each line keeps its
// folder path; activating a line goes there. An attached file list follows the folder.
class DirectoryListBox : public QListWidget
{
    Q_OBJECT
public:
    explicit DirectoryListBox(QWidget *parent = nullptr);

    static constexpr int path_role = Qt::UserRole;

    FileListBox *file_list = nullptr;

    QString directory() const { return current_folder; }
    void set_directory(const QString &folder);
    QString line_path(int line) const;

signals:
    void directory_changed(const QString &folder);

private:
    QString current_folder;
};

// The mounted volumes, one entry each (the volume's name, its root kept with it).
class DriveComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit DriveComboBox(QWidget *parent = nullptr);

    static constexpr int root_role = Qt::UserRole;

    void refresh_drives(); // the mount table as it is now
    void set_volumes(const QList<MountedVolume> &volumes);
    QString root_at(int index) const;
    QList<MountedVolume> volumes;
};

// The drive list (made anew with recreate, the old one destroyed) placed on the panel: named
// "DCB" + owner's name + panel's name, 90 wide, at top, at left or, for a negative left, at
// left + panel width - its width. Returns the index of the volume holding the folder list's
// folder, -1 when none (the selection is left alone).
int create_drive_folder_boxes(DriveComboBox *&drives, const DirectoryListBox *folders, QWidget *owner,
                              QWidget *panel, bool visible, bool recreate, int left, int top);
// Selects the volume that holds the path; nothing when none does.
void select_drive_letter(DriveComboBox *drives, const QString &path);
// The selected volume's root; empty when nothing is selected or there is no list.
QString selected_drive_letter(const DriveComboBox *drives);
// The entry of the volume with that root (-1 none), which also becomes the selection.
int drive_combo_index(DriveComboBox *drives, const QString &root);
// The folder list goes to the selected volume's root; a volume no longer mounted is reported
// ("Пожалуйста, вставьте диск в дисковод") and the volume of the folder list's folder is
// selected again.
void go_to_selected_drive(DriveComboBox *drives, DirectoryListBox *folders);
// The sub-folders shown under the current folder, each ending with '/'. Returns their count.
int selected_folder_paths(const DirectoryListBox *folders, QStringList &paths);
// With show_wait every file in the folder and below it (through the installed lister, which
// shows its own progress); without, the files the folder list's file list shows. Returns the
// count.
int collect_folder_files(DirectoryListBox *folders, bool show_wait, const QString &folder,
                         QStringList &paths);

// The file connection editor's recursive listing, which collect_folder_files uses; installed
// by that editor. Without it the plain walk of every sub-folder (list_files_recursive) is used.
using RecursiveFileLister = void (*)(const QString &folder, QStringList &paths);
void install_recursive_file_lister(RecursiveFileLister lister);
