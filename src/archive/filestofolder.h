#pragma once

#include <QString>

#include <vector>

// Copying or moving a run of files into one folder, the rows of the connected ones following
// them. Each file goes through the file-transfer engine under its own name or the first free
// numbered name after it (transfertofolder.h): nothing is ever replaced. A name the folder
// has already is asked about once for the run. More than two files, or many bytes, go under the
// wait window, whose Esc breaks the run off; a file that cannot go ends the run with a message.
// A move names each file's old and new place in the journal first (filejournal.h) and writes
// the information file once, at the run's end, so that a run cut short (the program killed, the
// machine gone) is settled at the next read: every moved file's row at the file's new path and
// every other row where it was. A connected file whose new path the information file
// cannot hold does not go and keeps its row; such files are told once, at the run's end.

// One file of the run and the row it is connected to (list 0: none).
struct FileToFolder
{
    QString path;
    int list = 0;
    int row = 0;
};

struct FilesToFolderRun
{
    int copied = 0; // files that reached the folder
    int rows_repointed = 0; // rows whose path followed their file
};

// Told of each file of a run once it reached the folder and its row, if any, follows it (after a
// move: in the information file too).
class FilesToFolderSteps
{
public:
    virtual ~FilesToFolderSteps() = default;
    virtual void file_done(int index, const QString &new_path) = 0;
    // A file's name is taken in the folder (plain_target is the path it would have had): true
    // goes on under the first free numbered name, false ends the run. Without it (answers_name_clash
    // false) the user is asked once for the run.
    virtual bool answers_name_clash() const { return false; }
    virtual bool go_on_under_free_name(const QString & /*plain_target*/, bool /*move*/) { return true; }
};

FilesToFolderRun transfer_files_to_folder(bool move, const std::vector<FileToFolder> &files,
                                          const QString &folder, FilesToFolderSteps *steps = nullptr);

// Before a move of a tree from source into new_folder (or, with source empty, of each file by
// its name): true when the information file can hold the new path of every connected file among
// files; else false after telling the user those files, and nothing must move.
bool rows_can_follow_or_told(const std::vector<FileToFolder> &files, const QString &source,
                             const QString &new_folder);

// After files went into new_folder, a whole tree from source (its files keep their places below
// it) or, with source empty, each file by its name: the rows of the connected files that are
// there now follow them; the others keep their paths, as do those whose new path the information
// file cannot hold (told to the user). Marks the archive changed, and after a move
// (moved) that changed rows writes the information file.
void repoint_rows_to_folder(const std::vector<FileToFolder> &files, const QString &source,
                            const QString &new_folder, bool moved);

// Renames the folder to new_folder (beside it), the rows of its connected files among files
// following: the journal names the folder's old and new place first, then the folder is renamed,
// then the information file is written once (when rows followed), then the journal goes. 0 when
// renamed; -1 when the journal could not be written (the user told); else the rename's error,
// nothing changed.
int rename_folder_taking_rows(const QString &folder, const QString &new_folder,
                              const std::vector<FileToFolder> &files);
