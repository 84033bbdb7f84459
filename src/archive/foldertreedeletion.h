#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include "model/listbox.h"
#include "storage/filedeletion.h"

// Deleting a folder with everything below it from the disk, the rows connected to its files
// leaving the archive with them. Everything is listed and the user asked before anything goes.
// The journal (filejournal.h) names every file that goes and the read-only folders of the user's
// the deletion opens; then the files go (to the trash with their camera companions, or outright
// when the trash is off), then the rows of the files that went leave in one pass and the
// information file is written once, then the journal goes: the program ended at any moment leaves
// the next read to settle it, so that no row stays at a gone file. A file the trash refused keeps
// its row. A link to a folder is deleted as a link: what it leads to is no part of the tree, also
// when the folder to delete is itself a link.
class FolderTreeDeletion
{
public:
    FolderTreeDeletion() = default;
    // A run whose folders were never removed still gives the folders it opened their modes back.
    ~FolderTreeDeletion();
    FolderTreeDeletion(const FolderTreeDeletion &) = delete;
    FolderTreeDeletion &operator=(const FolderTreeDeletion &) = delete;

    // Mode 2, the statistics: the same summary, and on the user's wish the files' total size.
    // Mode 1, before a deletion: lists the folder tree, collects the connected rows, counts them
    // by list and asks whether to go on ("Продолжить" / "Отмена удаления"). False when the user
    // refused or the folder is the library folder or inside it.
    bool FolderSummary(int mode, const QString &folder);
    // The files whose extensions are never listed: they are no Album files, and when the
    // warning is on (*warning, which its check box clears) the user says whether they go too.
    bool confirm_unlisted_files(int *warning) const;
    // Every listed file that still exists goes (to the trash, or outright with the trash off); a
    // file that cannot go is asked about ("Продолжить удаление" / "Отмена"). Then the rows of the
    // files that went are deleted and the information file is written once. False when the user
    // stopped or the information file could not be written; the folders are left then. The
    // read-only folders of the user's in the tree (a copy from a CD) are opened first, as a file's
    // read-only attribute is cleared; a folder that stays gets its mode back, here when the run
    // stops, else once the folders are removed.
    bool delete_files();
    // The folders, deepest first, then the folder itself; a folder that still holds anything
    // stays. False, after telling the user, when the folder is still there.
    bool remove_folders();

    // The whole run after the questions: the files, then, unless stopped, the folders.
    bool DeleteFolderTree();

    // Without a closing separator, as the Album names it (storage/realfolders.h): a folder reached
    // through a link higher up its path is deleted as the folder itself, with its rows.
    QString folder;
    bool folder_is_link = false; // the folder is a link: it goes alone, as a link
    QStringList files; // every file below the folder, links included
    QStringList folders; // the folders below it, parents before their sub-folders
    LIST_BOX rows; // the connected rows of the files, in the order of the files
    QStringList row_files; // the file of each of them
    int rows_deleted = 0;
    int photos = 0;
    int videos = 0;
    int sounds = 0;
    int other_rows = 0;

private:
    OpenedFolders opened_folders; // by the deletion, to let their entries go
    bool journal_open = false; // the run's journal is written and not settled yet

    // gone_files: the files the run removed.
    bool forget_rows_of_gone_files(const QSet<QString> &gone_files);
    void end_journal(bool rows_written);
    void list_tree();
    QString summary_text() const;
    bool show_statistics() const;
};
