#pragma once

#include <QString>

// Copying and moving files into a folder, through the file-transfer engine (filetransfer.h). The
// target is compose_target_path: the folder, the source's name and its upper-case extension.
// Copies keep the source's modification time and overwrite an existing target once they are
// whole; a move never replaces an existing target, and across file systems it is a copy, a check
// of the copy, then the removal of the source.

QString compose_target_path(const QString &folder, const QString &source, bool make_unique);

// True when both names lead to one existing file (links followed).
bool same_file(const QString &a, const QString &b);

// The copy that overwrites (copy_file_over); true on success.
bool copy_file_keeping_time(const QString &source, const QString &target);

bool copy_or_move_file_to_folder(bool move, const QString &file, const QString &folder, bool unique,
                                 bool create, QString &target);
bool copy_file_to_folder(bool move, const QString &file, const QString &folder, QString &target);
bool copy_file_creating_folder(const QString &file, const QString &folder, bool unique, bool create,
                               const QString &ignored, const QString &caller_text, QString &target);
bool copy_file_to_new_folder(const QString &file, const QString &folder, bool unique, QString &target);
