#pragma once

struct SEF;

// The three filters of the connection editor's main file list. The reference filter lets only
// connected files pass.
enum class ConnectionFilter { all, connected, free };
enum class KindFilter { all, photos, not_photos };
enum class ReferenceFilter { all, none, one };

struct FileListFilters
{
    ConnectionFilter connection = ConnectionFilter::all;
    KindFilter kind = KindFilter::all;
    ReferenceFilter references = ReferenceFilter::all;
};

// The references of a row that the filter counts: a photo's references into the photo list are
// the pages of a multipage photo, not uses of it.
int counted_references(int list, int row);

// Whether collected file i passes.
bool passes_list_filters(const SEF &collected, int i, const FileListFilters &filters);

// Which filter choices make sense for what was collected. The connection choices follow the
// last build (its connected files and its total), not the entries added or removed since.
struct FilterChoices
{
    bool kinds = false; // RB_only_photo, RB_only_no_photo: photos and other files both
    bool references = false; // RB_files_no_ref, RB_files_1_ref: some file connected
    bool all = false; // SB_ff_all
    bool connected = false; // SB_ff_added
    bool free = false; // SB_ff_not_added
};
FilterChoices filter_choices(const SEF &collected, int connected_at_build, int total_at_build);
