#include "model/currentarchive.h"

QString coded_image_extension = QStringLiteral("EIM");
QString companion_image_extension = QStringLiteral("THM");
int relocated_file_rows = 0;
std::array<int, list_slot_count> list_enabled{};
LIST_BOX possible_references;

VIC2_BASE &current_archive()
{
    static VIC2_BASE archive;
    return archive;
}

VIC2_OBJECT *archive_list(int list)
{
    VIC2_BASE &archive = current_archive();
    if (list < 0 || list >= list_count || list >= archive.lists.size())
        return nullptr;
    return &archive.lists[list];
}

VIC2_ELEMENT *archive_row(int list, int row)
{
    VIC2_OBJECT *object = archive_list(list);
    if (!object || row < 0 || row >= object->rows.size())
        return nullptr;
    return &object->rows[row];
}
