#pragma once

#include <QString>

class AccessKey;

// A change of the access code re-enciphers every coded photo and coded small photo into a
// staged file beside it, under a fixed name, before the information file takes the new check
// values; only then are the staged files renamed into place. A run that stopped in between
// (a crash, a power cut) leaves staged files behind, and the next entered code settles them.

// The archive version the check values of an access code are made for.
constexpr int album_code_check_version = 350;

// True when the key's check values are the current archive's: the key is the Album's code.
bool key_is_album_code(const AccessKey &key);

// The staged file of a coded file: beside it, its name followed by ".recode".
QString staged_coded_path(const QString &path);

// Renames the staged file over the file when it opens under the key, else deletes it; with keep_in
// the file replaced is first copied into that folder. True when it was renamed into place.
bool settle_staged_coded_file(const QString &path, const AccessKey &key, const QString &keep_in = QString());

// Every coded photo row's file and small photo with a staged file beside it, settled under the
// key of the code just entered: staged under that code (the information file already holds it)
// they take their places, staged under another they go. Nothing happens under a key that is not
// the Album's code (a mistyped code must not throw away what the right one would settle). A
// removal of the code cut short is finished first (finish_plain_journal). The coded photos
// replaced are kept where the change's journal keeps them (recodejournal.h), the copies a kill
// left half written there are removed, and the journal goes. The number renamed into place.
int settle_staged_coded_files(const AccessKey &key);
