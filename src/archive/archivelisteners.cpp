#include "archive/archivelisteners.h"

#include "storage/archiveopening.h"
#include "storage/attachedfileindex.h"
#include "storage/infofile.h"

void install_archive_listeners()
{
    install_attached_file_index();
    install_common_utilities();
    install_info_file_version_reset();
}
