#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

class AccessKey;

// Changing the access code without ever leaving a photo under two keys: every coded photo and
// coded small photo is first re-enciphered into a staged file beside it (stage), then the
// information file takes the new check values (commit), then the staged files are renamed into
// place (swap). Until the commit the old code opens everything; after it, the new one, and a
// crash between the two is settled when a code is next entered (editing/coded).

enum class RecodeStage { staged, unreadable, unwritable };

// The coded photo row (an index in list 1) re-enciphered from old_key to new_key: its file at
// the PNG compression, its small photo (re-enciphered, or made afresh from the photo when it does
// not open) at the small photos' own. Each staged file is read back under the new key before it
// counts; the files staged are added to staged (by the paths they replace). unreadable: the photo
// does not open under the old key; unwritable: a staged file could not be written whole.
// picture, when given, receives the deciphered photo.
RecodeStage stage_recoded_row(int row, const AccessKey &old_key, const AccessKey &new_key, int compression,
                              QStringList &staged, QImage *picture = nullptr);

// The same for a coded photo file and its coded small photo (none when small_path is empty),
// without the archive.
RecodeStage stage_recoded_files(const QString &path, const QString &small_path, const AccessKey &old_key,
                                const AccessKey &new_key, int compression, QStringList &staged,
                                QImage *picture = nullptr);

// The staged files of the paths are deleted and the list emptied.
void drop_staged_files(QStringList &staged);

// The current archive takes the check values and is written, after the next rolling backup.
// A failed write gives the archive back its old values: false.
bool commit_access_check_values(int a, int b);

// Each staged file renamed over the file it replaces; with a sources folder each replaced coded
// photo (not its small photo) is first copied there, and the copies are added to copied. The
// number of files renamed into place.
int swap_staged_files(const QStringList &staged, const QStringList &photos, const QString &sources_folder,
                      QStringList &copied);
