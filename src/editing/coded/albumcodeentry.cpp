#include "editing/coded/albumcodeentry.h"

#include <utility>

#include "editing/coded/stagedcodedfiles.h"
#include "imageviews/coded/accesskey.h"
#include "model/archiveevents.h"
#include "model/currentarchive.h"
#include "model/secretview.h"

bool enter_album_code(AccessKey &key)
{
    if (!key_is_album_code(key))
        return false;
    VIC2_BASE &archive = current_archive();
    set_access_key(std::move(key));
    access_code_entered = 1;
    update_secret_view_flags();
    // What runs ended half way left waited for the code: a removal of the code cut short is
    // finished first, then a change of it is settled under the code that opens.
    emit archive_events().unlocked(&archive);
    settle_staged_coded_files(access_code_key());
    return true;
}
