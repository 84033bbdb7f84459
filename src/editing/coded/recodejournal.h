#pragma once

#include <QString>
#include <QStringList>

class AccessKey;

// A change or removal of the access code notes, beside the information file, what its end still
// has to do with files: the folder the replaced coded photos are kept in (when the user asked for
// it) and, for a removal, each coded photo written plain. A run that stopped in between (a kill,
// a power cut) is finished from the journal as the whole run would have finished it; a run that
// ended removes its journal. The journal names files by their paths below the Album folder, so
// that a copy of the Album finishes its own files; a file outside the Album is not named, and an
// entry that names a place outside the Album (a whole path elsewhere, or one stepping up with
// "..") is left alone.

// The journal of the current archive: its information file's path followed by ".coderun".
QString recode_journal_path();

// A new journal: the run keeps the files it replaces in sources_folder (none when empty).
bool begin_recode_journal(const QString &sources_folder);
// A removal wrote the coded photo's plain file and staged its plain small photo (or none).
bool note_plain_staged(const QString &coded, const QString &plain, const QString &small_photo);
void end_recode_journal();

// The folder the journal keeps replaced coded photos in; empty without a journal or a folder.
QString journal_sources_folder();

// The staged file of a change renamed over the coded photo path: first, when the journal keeps
// replaced files, the photo is copied into its folder (small photos are not kept). True when
// renamed; copy receives the copy's path (empty when none was made).
bool swap_staged_keeping(const QString &path, bool is_photo, const QString &sources_folder,
                         QString *copy = nullptr);

// Files a copy into the folder left half written by an end of the program (".~kelvara-….part").
void remove_copy_leftovers(const QString &folder);

// A removal of the code that stopped half way, finished from its journal when the Album is read:
// when the information file has no code any more, every staged plain small photo takes its place
// and every coded photo goes to the trash (kept in the journal's folder first); when it still has
// its code, the plain files and small photos written go. Then the journal goes. False when there
// was no removal journal to finish.
bool finish_plain_journal();
