/*
 * Fills three linked lists for browsing disks: mounted volumes, a folder with its ancestors and
 * sub-folders, and the files of one folder. The folder list leads: its set_directory rebuilds its
 * own lines, passes the folder to the attached file list and then emits directory_changed. The
 * free functions tie the volume list to it by comparing mount roots, and so depend on folder texts
 * ending with '/'. Selecting a volume in code does not move the folder list; go_to_selected_drive
 * does that.
 */
#include "services/drivefolderboxes.h"

#include <QApplication>
#include <QDir>
#include <QStyle>

#include <algorithm>

#include "model/messagebox.h"
#include "model/waitwindow.h"
#include "storage/folderlisting.h"
#include "storage/folderscan.h"
#include "storage/pathtexts.h"
#include "texts/catalogue_texts.h"

namespace {

// Null until an editor installs its own lister; there is one for the whole program, and a later
// installation replaces it.
RecursiveFileLister recursive_file_lister = nullptr;

QString name_of_folder(const QString &folder)
{
    QString f = folder;
    // The trailing slash goes first, since the name is what follows the last remaining one:
    // "/media/USB/" becomes "/media/USB" and gives "USB". The size check keeps a lone "/" whole.
    while (f.size() > 1 && f.endsWith(QLatin1Char('/')))
        f.chop(1);
    if (f == QLatin1String("/") || f.isEmpty())
        return QStringLiteral("/");
    return name_part_of(f);
}

// The volume of the combo's list that holds the path, by the longest mount root.
QString root_holding(const DriveComboBox *drives, const QString &path)
{
    return drives ? volume_root_of(as_folder_text(path), drives->volumes) : QString();
}

} // namespace

// ---------------------------------------------------------------- file list

FileListBox::FileListBox(QWidget *parent)
    : QListWidget(parent)
{
}

// An empty folder stays empty instead of going through as_folder_text, because update_files takes
// an empty directory to mean an empty list.
void FileListBox::set_directory(const QString &folder)
{
    directory = folder.isEmpty() ? QString() : as_folder_text(folder);
    update_files();
}

void FileListBox::update_files()
{
    clear();
    if (directory.isEmpty())
        return;
    // The mask is passed as a single name pattern. Hidden files are listed too, and sub-folders
    // are left out.
    const QStringList names = QDir(directory).entryList(QStringList{mask}, QDir::Files | QDir::Hidden,
                                                        QDir::Name | QDir::IgnoreCase);
    addItems(names);
}

// ---------------------------------------------------------------- folder list

DirectoryListBox::DirectoryListBox(QWidget *parent)
    : QListWidget(parent)
{
    // The path is copied out of the item before the call, because set_directory clears the list
    // and so destroys the activated item.
    connect(this, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *item) { set_directory(item->data(path_role).toString()); });
}

QString DirectoryListBox::line_path(int line) const
{
    const QListWidgetItem *it = item(line);
    return it ? it->data(path_role).toString() : QString();
}

void DirectoryListBox::set_directory(const QString &folder)
{
    // A relative path is resolved against the working folder and "." and ".." are removed, so that
    // the climb below meets real parents only and ends at "/".
    current_folder = as_folder_text(QDir::cleanPath(QDir(folder).absolutePath()));
    clear();
    const QIcon open_icon = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed_icon = style()->standardIcon(QStyle::SP_DirClosedIcon);

    // The chain from the root down to the folder.
    QStringList chain;
    // Climbs by cutting the final slash and taking the folder part, prepending each step:
    // "/media/USB/" gives the chain "/", "/media/", "/media/USB/". The lines are then indented by
    // 0, 2 and 4 spaces, and the sub-folders by 6.
    QString step = current_folder;
    while (!step.isEmpty()) {
        chain.prepend(step);
        if (step == QLatin1String("/"))
            break;
        QString up = step;
        up.chop(1);
        step = folder_part_of(up);
    }
    int level = 0;
    for (const QString &path : chain) {
        auto *line = new QListWidgetItem(open_icon,
                                         QString(level * 2, QLatin1Char(' ')) + name_of_folder(path), this);
        line->setData(path_role, path);
        ++level;
    }
    // Taken before the sub-folders are added, while the last line is still the current folder's
    // own.
    const int current_line = count() - 1;
    // Read as the listings read, so that a folder whose name is no valid text has its line too.
    QStringList children = subfolder_names(current_folder);
    // Names that differ only in case are ordered by a second, exact comparison, so "Docs" and
    // "docs" keep a fixed order whatever order the disk gave them in.
    std::sort(children.begin(), children.end(), [](const QString &a, const QString &b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    for (const QString &child : children) {
        auto *line = new QListWidgetItem(closed_icon, QString(level * 2, QLatin1Char(' ')) + child, this);
        line->setData(path_role, current_folder + child + QLatin1Char('/'));
    }
    // The row, then the file list, then the signal: whoever listens to directory_changed finds
    // both lists already showing the new folder.
    setCurrentRow(current_line);
    if (file_list)
        file_list->set_directory(current_folder);
    emit directory_changed(current_folder);
}

// ---------------------------------------------------------------- drive list

DriveComboBox::DriveComboBox(QWidget *parent)
    : QComboBox(parent)
{
    refresh_drives();
}

void DriveComboBox::refresh_drives()
{
    set_volumes(mounted_volumes());
}

// The volumes member and the entries are replaced together. root_holding searches the member and
// its callers then look for the result among the entries, so the two must stay in step.
void DriveComboBox::set_volumes(const QList<MountedVolume> &given)
{
    volumes = given;
    clear();
    const QIcon icon = style()->standardIcon(QStyle::SP_DriveHDIcon);
    for (const MountedVolume &volume : volumes) {
        addItem(icon, name_of_folder(volume.root), volume.root);
        setItemData(count() - 1, volume.root, Qt::ToolTipRole);
    }
    // A combo box selects its first entry by itself when filled from empty; this leaves nothing
    // selected until a caller chooses.
    setCurrentIndex(-1);
}

QString DriveComboBox::root_at(int index) const
{
    // An index of -1, which stands for no selection, gives an empty text.
    return index >= 0 && index < count() ? itemData(index, root_role).toString() : QString();
}

// ---------------------------------------------------------------- operations

int create_drive_folder_boxes(DriveComboBox *&drives, const DirectoryListBox *folders, QWidget *owner,
                              QWidget *panel, bool visible, bool recreate, int left, int top)
{
    // The caller's pointer is passed by reference, so it follows the replacement. The new list
    // fills itself from the mount table in its constructor, while a reused one keeps its entries.
    if (recreate || !drives) {
        delete drives;
        drives = new DriveComboBox(panel);
    } else if (drives->parentWidget() != panel) {
        drives->setParent(panel);
    }
    drives->setObjectName(QStringLiteral("DCB") + (owner ? owner->objectName() : QString())
                          + (panel ? panel->objectName() : QString()));
    if (panel) {
        drives->setFont(panel->font());
        drives->setPalette(panel->palette());
    }
    drives->setCursor(Qt::PointingHandCursor);
    const int width = 90;
    // With left -5 on a panel 300 wide, x is -5 + 300 - 90 = 205, which leaves 5 pixels free at
    // the right. Without a panel a negative left is used as it is.
    const int x = left < 0 && panel ? left + panel->width() - width : left;
    drives->setGeometry(x, top, width, drives->height());
    // Set after any change of parent, because setParent hides the widget.
    drives->setVisible(visible);
    if (!folders)
        return -1;
    const QString root = root_holding(drives, folders->directory());
    if (root.isEmpty())
        return -1;
    for (int i = 0; i < drives->count(); ++i)
        if (drives->root_at(i) == root)
            return i;
    return -1;
}

void select_drive_letter(DriveComboBox *drives, const QString &path)
{
    if (!drives)
        return;
    const QString root = root_holding(drives, path);
    for (int i = 0; i < drives->count(); ++i)
        if (!root.isEmpty() && drives->root_at(i) == root) {
            drives->setCurrentIndex(i);
            return;
        }
}

QString selected_drive_letter(const DriveComboBox *drives)
{
    return drives ? drives->root_at(drives->currentIndex()) : QString();
}

// Unlike select_drive_letter, this wants the root itself, not a path somewhere on the volume, and
// clears the selection when no entry matches.
int drive_combo_index(DriveComboBox *drives, const QString &root)
{
    if (!drives)
        return -1;
    const QString wanted = root.isEmpty() ? QString() : as_folder_text(root);
    int found = -1;
    for (int i = 0; i < drives->count() && found < 0; ++i)
        if (drives->root_at(i) == wanted)
            found = i;
    drives->setCurrentIndex(found);
    return found;
}

void go_to_selected_drive(DriveComboBox *drives, DirectoryListBox *folders)
{
    const QString root = selected_drive_letter(drives);
    if (root.isEmpty() || !folders)
        return;
    // The combo's entries may be older than the mount table, so the volume is checked before the
    // folder list moves.
    if (drive_ready(root)) {
        folders->set_directory(root);
        return;
    }
    show_message(t_pozhalujsta_vstavte_disk_v_diskovod);
    // The way back is looked up in the mount table as it is now; if the old folder's volume is not
    // ready either, the selection stays on the volume that failed.
    const QString current_root = volume_root_of(folders->directory(), mounted_volumes());
    if (!current_root.isEmpty() && drive_ready(current_root))
        select_drive_letter(drives, folders->directory());
}

int selected_folder_paths(const DirectoryListBox *folders, QStringList &paths)
{
    paths.clear();
    if (!folders || folders->currentRow() < 0)
        return 0;
    // Lines up to and including the current folder are its ancestors and itself; whatever follows
    // is a sub-folder. The match is exact because set_directory stores the same text in the line
    // and in current_folder.
    bool passed = false;
    for (int i = 0; i < folders->count(); ++i) {
        const QString path = folders->line_path(i);
        if (passed)
            paths.append(as_folder_text(path));
        else if (path == folders->directory())
            passed = true;
    }
    return int(paths.size());
}

int collect_folder_files(DirectoryListBox *folders, bool show_wait_window, const QString &folder,
                         QStringList &paths)
{
    paths.clear();
    // This branch uses neither the folder list nor its mask; the lister gets the folder text as
    // given.
    if (show_wait_window) {
        show_wait(t_poisk_fajlov_v_papke + folder);
        if (recursive_file_lister)
            recursive_file_lister(folder, paths);
        else
            list_files_recursive(folder, paths);
        close_wait();
        return int(paths.size());
    }
    if (!folders || !folders->file_list)
        return 0;
    FileListBox *files = folders->file_list;
    files->update_files();
    // The names come from the file list's own directory and the folder argument only supplies the
    // prefix, so both must name the same folder.
    const QString base = as_folder_text(folder);
    for (int i = 0; i < files->count(); ++i)
        paths.append(base + files->item(i)->text());
    return int(paths.size());
}

void install_recursive_file_lister(RecursiveFileLister lister)
{
    recursive_file_lister = lister;
}
