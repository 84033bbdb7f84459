#pragma once

class AccessKey;

// The one way a typed access code that the program has checked opens the Album, wherever it was
// typed: at start, in the coding window, on the file service's code page. When the key's check
// values are the Album's, the key becomes the run's (the key is taken, the caller's is left
// empty), the code counts as entered (access_code_entered 1) and the secret-view permissions are
// recomputed, so that an Album viewed without its code may be changed from now on; that is told
// (ArchiveEvents::unlocked), and what runs ended half way left is settled under the key. False,
// with nothing changed and the key left to the caller, for a key that is not the Album's code.
bool enter_album_code(AccessKey &key);
