#pragma once

#include <QByteArray>
#include <QString>

#include "editing/coded/stagedcodedfiles.h"
#include "model/archiveoperations.h"

// The check values of an access code, made from the key the code gives under the archive's salt
// (the same derivation that gives the run its key). The composition root installs one.
class AccessCodeKeyChecks final : public AccessCodeDeriver
{
public:
    int derive_check_values(const VIC2_BASE *archive, int version, const QString &code, int &a, int &b) override;
};

// The version the coding window stores check values for.
constexpr int access_code_check_version = album_code_check_version;

// The typed code against the current archive's check values, with one derivation: the right
// code becomes the run's key (access_code_entered 1, secret rows and photos shown); a wrong one leaves no key at all, the run's
// key wiped too, so that nothing coded is read or written until the right code. The secret-view
// permissions are recomputed either way. The right code also tells that the Album may now be
// changed (ArchiveEvents::unlocked), and what runs ended half way left is settled. True for the
// right code.
bool enter_access_code_text(const QString &code);

// The current archive gets the code: its salt (made now when it has none, or the salt that a
// coded photo of the Album names when the code opens that photo), the check values of the key,
// the run's key, access_code_entered 1, both secret views allowed and start_lock_setting 0.
// Counts a change. False, with nothing changed, when no key came of the code.
bool set_new_access_code_text(const QString &code);

// The code entered or set in this run shows what it hides: both secret views allowed, and the
// secret filters open, so that view flags derived from them again (a save, a refresh) keep the
// secret rows shown. Each derivation closes the filter of a group without secret rows: whatever
// makes a group's first secret rows under the code opens them again.
void show_what_the_code_hides();

// A new Album's salt: the salt a coded photo of the photo list names when the code opens it
// (coded before the information file kept a salt), else a new one.
QByteArray salt_for_new_code(const QString &code);

// An information file was read into the current archive: the key of the archive before goes,
// and an archive with a code counts as locked until its code is entered.
void reset_access_code_for_read_archive();
