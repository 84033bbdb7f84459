#include "archive/archivelisteners.h"

#include "archive/filejournal.h"
#include "model/archiveevents.h"
#include "model/archivefolders.h"
#include "model/currentarchive.h"
#include "storage/archiveopening.h"
#include "storage/attachedfileindex.h"
#include "storage/foldertransfer.h"
#include "storage/infofile.h"

namespace {

// What copies ended with the program left in the Album's folders goes once the Album may be
// changed: when it is read without an access code, else when its code is entered.
void install_copy_leftover_clearing()
{
    static QMetaObject::Connection connection;
    if (connection)
        return;
    connection = QObject::connect(&archive_events(), &ArchiveEvents::unlocked, [](const VIC2_BASE *archive) {
        if (archive == &current_archive())
            remove_stale_parts_in_tree(archive_folders().album_folder);
    });
}

} // namespace

void install_archive_listeners()
{
    install_attached_file_index();
    install_common_utilities();
    install_info_file_version_reset();
    install_copy_leftover_clearing();
    install_file_journal_settling();
}
