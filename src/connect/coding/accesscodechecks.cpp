/*
 * Checks, sets and resets the archive's access code. A code and a salt give a key, and the key
 * gives two check values, which are what the archive keeps besides the salt. Each change of the
 * entered state is followed by a new derivation of the secret-view flags.
 */
#include "connect/coding/accesscodechecks.h"

#include <utility>

#include "editing/coded/albumcodeentry.h"
#include "editing/coded/stagedcodedfiles.h"
#include "imageviews/coded/accesskey.h"
#include "imageviews/coded/codedpicture.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/programsettings.h"
#include "model/secretview.h"
#include "storage/archivepaths.h"

int AccessCodeKeyChecks::derive_check_values(const VIC2_BASE *archive, int version, const QString &code, int &a,
                                             int &b)
{
    // A null archive stands for the current one.
    const VIC2_BASE &checked = archive ? *archive : current_archive();
    const AccessKey key = AccessKey::derive(code, checked.access_salt);
    return key.check_values(version, a, b) ? 1 : 0;
}

bool enter_access_code_text(const QString &code)
{
    AccessKey key = AccessKey::derive(code, current_archive().access_salt);
    const bool right = enter_album_code(key);
    if (right) {
        show_what_the_code_hides();
    } else {
        // A rejected key is still held here, so it is wiped along with the run's key.
        key.wipe();
        remove_access_code();
        access_code_entered = 0;
        update_secret_view_flags();
    }
    return right;
}

QByteArray salt_for_new_code(const QString &code)
{
    const int rows = row_count(photo_list);
    for (int row = 0; row < rows; ++row) {
        const VIC2_ELEMENT *element = archive_row(photo_list, row);
        if (!element || element->coded == 0)
            continue;
        const QString path = photo_file_path(row);
        const QByteArray salt = coded_picture_file_salt(path);
        if (salt.isEmpty())
            continue;
        // A salt counts only if the code really opens the photo; taking it over lets one key serve
        // both that photo and the archive.
        if (read_coded_picture_file(path, AccessKey::derive(code, salt)).deciphered)
            return salt;
    }
    return make_access_salt();
}

bool set_new_access_code_text(const QString &code)
{
    VIC2_BASE &archive = current_archive();
    QByteArray salt = archive.access_salt;
    // A salt of any other length, including none, is replaced.
    if (salt.size() != AccessKey::salt_bytes)
        salt = salt_for_new_code(code);
    AccessKey key = AccessKey::derive(code, salt);
    int a = 0;
    int b = 0;
    // Up to here only locals have changed, so a failure leaves the archive untouched.
    if (!key.check_values(access_code_check_version, a, b))
        return false;
    archive.access_salt = salt;
    archive.access_check_a = a;
    archive.access_check_b = b;
    archive.secret_option = 0;
    count_archive_change(0);
    set_access_key(std::move(key));
    access_code_entered = 1;
    update_secret_view_flags();
    // Follows the derivation, which can close the filters that this call opens.
    show_what_the_code_hides();
    return true;
}

void show_what_the_code_hides()
{
    ProgramSettings &settings = program_settings();
    settings.show_secret_files = 1;
    settings.show_secret_references = 1;
    settings.secret_filter_files = 0;
    settings.secret_filter_subjects = 0;
}

void reset_access_code_for_read_archive()
{
    remove_access_code();
    // A first check value of 0 marks an archive without a code, which counts as entered at once.
    access_code_entered = current_archive().access_check_a == 0 ? 1 : 0;
    update_secret_view_flags();
}
