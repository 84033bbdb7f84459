/*
 * Decides which collected files the main list shows and which filter buttons are worth offering. A
 * file is tested first by connection, then by kind, and only then by its references, which need
 * its archive row. The functions keep no state of their own and change nothing in the collection.
 */
#include "connect/filemanager/filelistfilters.h"

#include "editing/filelists/sef.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/rowrecords.h"

int counted_references(int list, int row)
{
    // A missing row counts as unreferenced, so the filter for no references lets it pass.
    VIC2_ELEMENT *element = archive_row(list, row);
    if (!element)
        return 0;
    const int total = element->total_reference_count();
    // A photo with 5 references, 4 of them into the photo list, counts as 1.
    return list == photo_list ? total - element->reference_count(photo_list) : total;
}

bool passes_list_filters(const SEF &collected, int i, const FileListFilters &filters)
{
    const int list = collected.lists[size_t(i)];
    const int kind = collected.kinds[size_t(i)];
    if (filters.connection == ConnectionFilter::connected && list == 0)
        return false;
    if (filters.connection == ConnectionFilter::free && list != 0)
        return false;
    if (filters.kind == KindFilter::photos && kind != 1)
        return false;
    if (filters.kind == KindFilter::not_photos && kind == 1)
        return false;
    if (filters.references == ReferenceFilter::all)
        return true;
    if (list == 0)
        return false;
    const int references = counted_references(list, collected.rows[size_t(i)]);
    return filters.references == ReferenceFilter::none ? references == 0 : references == 1;
}

FilterChoices filter_choices(const SEF &collected, int connected_at_build, int total_at_build)
{
    FilterChoices choices;
    choices.kinds = collected.photos > 0 && collected.count > collected.photos;
    choices.references = collected.connected > 0;
    choices.all = connected_at_build > 0;
    // With 3 of 10 files connected, all three connection buttons are on; with 10 of 10, only the
    // one for all.
    choices.free = connected_at_build > 0 && connected_at_build < total_at_build;
    choices.connected = connected_at_build > 0 && choices.free;
    return choices;
}
