/*
 * Keeps the entries of the widget: fills, adds, replaces, deletes, swaps, finds and copies them.
 * An entry is one index shared by paths, lists, rows, marks and loaded, by its line in list_box
 * and, once thumbnails are built, by its picture in thumbnail_view, so a change of order or number
 * must reach them all. A list above 0 ties an entry to an archive row; at 0 or below the entry is
 * a free file known by its path. When archive rows are deleted, the entries' row numbers are put
 * right before entries are taken out, because the stored numbers are positions that shift.
 */
#include "imageviews/lbiemv/lbiemv.h"

#include <algorithm>
#include <utility>

#include "imageviews/lbiemv/lbiemvcontrols.h"
#include "imageviews/lbiemv/lbiemvlinemodel.h"
#include "imageviews/lbiemv/lbiemvlinewidths.h"
#include "imageviews/lbiemv/lbiemvpassbatch.h"
#include "imageviews/thumbnailview.h"
#include "imageviews/thumbnailviewtools.h"
#include "model/accessors.h"
#include "model/archiverecords.h"
#include "model/listnumbers.h"
#include "model/listoperations.h"
#include "model/messagebox.h"
#include "model/textutils.h"
#include "model/waitcursor.h"
#include "model/waitwindow.h"
#include "services/textwidth.h"
#include "services/timerstatescope.h"
#include "storage/archivepaths.h"
#include "storage/filekinds.h"
#include "storage/pageprefault.h"
#include "storage/pathtexts.h"
#include "texts/catalogue_texts.h"

namespace {

// Once widest_line has reached this width, measuring stops: a still wider line could not change
// the columns.
constexpr int widest_line_limit = 250;

bool is_free(int list)
{
    return list <= 0;
}

// Null stands for no archive, a row the archive does not have, or one past the end of the stored
// rows; callers then use an empty title. The pointer leads into the archive's own row storage, so
// it is used at once and not kept.
const VIC2_ELEMENT *row_of(const VIC2_BASE *archive, int list, int row)
{
    if (!archive || !archive->row_exists(list, row) || row >= archive->lists[list].rows.size())
        return nullptr;
    return &archive->lists[list].rows[row];
}

QString tidy_path(const QString &path)
{
    return tidied_entry_path(path);
}

} // namespace

// Gives the kind of prefix, not its text. Without prefix_mode the list makes no difference and
// each line gets the same kind.
LbiemvLinePrefix LBIEMV::line_prefix_of(int list) const
{
    if (prefix_mode)
        return list > free_entry_list ? LbiemvLinePrefix::plus : LbiemvLinePrefix::spaces;
    return LbiemvLinePrefix::space;
}

bool LBIEMV::row_exists(int list, int row) const
{
    return row_of(archive, list, row) != nullptr;
}

QString LBIEMV::row_file_path_of(int list, int row) const
{
    return row_exists(list, row) ? tidy_path(full_file_path(*archive, list, row)) : QString();
}

// A free file is titled by the file name in its path, a row by the title the archive holds now.
// The result can therefore differ from the text of the line, which was set when the entry was
// added or last changed.
QString LBIEMV::entry_title(int index) const
{
    if (!valid(index))
        return {};
    if (is_free(lists[index]))
        return file_name_of_path(paths[index]);
    const VIC2_ELEMENT *element = row_of(archive, lists[index], rows[index]);
    return element ? element->title : QString();
}

void LBIEMV::measure_line(const QString &line)
{
    if (widest_line >= widest_line_limit)
        return;
    const int width = text_width_of(line, list_box->font());
    if (width > widest_line) {
        widest_line = std::min(width, widest_line_limit);
        set_list_columns(0);
    }
}

// Makes up for the measuring that add_entry puts off while pass_hold is above 0: the lines from
// unmeasured_from to the end are measured in one go.
void LBIEMV::measure_held_lines()
{
    if (unmeasured_from < 0)
        return;
    const auto from = std::size_t(unmeasured_from);
    // Put back to -1 before the check below, so the mark is gone even when the widget is not
    // created.
    unmeasured_from = -1;
    if (is_created())
        measure_filled_lines(from);
}

void LBIEMV::measure_filled_lines(std::size_t from)
{
    // The widest line as measuring each one would find it, from the texts at once.
    if (widest_line >= widest_line_limit)
        return;
    const int width
        = widest_line_width(*list_box->lines(), from, list_box->font(), widest_line_limit);
    if (width > widest_line) {
        widest_line = width;
        set_list_columns(0);
    }
}

// Until end_fill, add_entry gathers lines in filled_lines instead of giving them to the list.
// During that time list_box->count() stays at fill_first_line while lists already grows, so code
// that needs an entry's line has to wait for end_fill.
void LBIEMV::begin_fill()
{
    if (!is_created())
        return;
    filling = true;
    fill_first_line = std::size_t(list_box->count());
    // At the limit no collector is made; add_entry and end_fill both take a null filled_widths to
    // mean that no width is needed.
    if (widest_line < widest_line_limit)
        filled_widths = std::make_unique<LbiemvWidestLines>(list_box->font());
}

void LBIEMV::end_fill()
{
    if (!is_created())
        return;
    // The lines go to the list at once, and the widest of those estimated is measured once.
    list_box->lines()->append(std::move(filled_lines), std::move(filled_prefixes));
    // A moved-from vector has no promised content, so fresh ones are assigned to make sure that
    // the next fill starts empty.
    filled_lines = std::vector<QString>();
    filled_prefixes = std::vector<LbiemvLinePrefix>();
    if (filled_widths) {
        // Asked after the append above, because the indexes add_entry gave to the collector are
        // positions in the list, counted on from fill_first_line.
        const int width = filled_widths->widest(*list_box->lines(), widest_line_limit);
        filled_widths.reset();
        if (width > widest_line) {
            widest_line = width;
            set_list_columns(0);
        }
    }
    filling = false;
}

// Replaces the whole content with the rows of box, in its order. A row the archive does not have
// still gets an entry, with an empty title, so the numbering follows box.
int LBIEMV::fill_from_list_box(const LIST_BOX &box, int make_thumbnails)
{
    if (!is_created())
        return 0;
    const TimerStateScope quiet(timer_slot_lbiemv_fill);
    {
        // The inner block ends the pass and the wait cursor before close_wait and the final count
        // below.
        const PassBatch one_pass(*this);
        CursorWait wait;
        reset(nullptr);
        // add_entry does not show the widget while filling is set, so it stays hidden until show()
        // at the end of the block.
        hide();
        begin_fill();
        const int n = box.count();
        // Given wait_texts, the window appears whenever pictures are made, otherwise from 201
        // entries on; 200 without pictures show none.
        if (wait_texts && (make_thumbnails || n > 200))
            show_list_building_wait(n);
        thumbnail_view->store_type = ThumbnailView::StoreType::thumb;
        filled_lines.reserve(std::size_t(n));
        filled_prefixes.reserve(std::size_t(n));
        paths.reserve(std::size_t(n));
        lists.reserve(std::size_t(n));
        rows.reserve(std::size_t(n));
        marks.reserve(std::size_t(n));
        loaded.reserve(std::size_t(n));
        for (int i = 0; i < n; ++i) {
            const int list = box.list_at(i);
            const int row = box.item_at(i);
            const VIC2_ELEMENT *element = row_of(archive, list, row);
            add_entry(element ? element->title : QString(), list, row, QString(), 0);
        }
        // This has to come before the pictures and select_entry(0): until then the lines are still
        // in filled_lines and entry 0 has no line to select.
        end_fill();
        if (make_thumbnails)
            build_thumbnails();
        apply_view_command(view_list_only);
        select_entry(0);
        apply_thumb_size();
        show();
        update();
    }
    close_wait();
    // After an Esc while the pictures were made, fewer entries than asked for are left.
    return count();
}

void LBIEMV::reserve_entries(int n)
{
    // A long list's room is made in large pages: far fewer faults than one each 4 KB.
    const auto size = std::size_t(std::max(0, n));
    // size is n with negative values raised to 0, since a negative number turned into size_t would
    // ask for an enormous room.
    paths.reserve(size);
    reserve_on_large_pages(lists, size);
    reserve_on_large_pages(marks, size);
    reserve_on_large_pages(rows, size);
    reserve_on_large_pages(loaded, size);
    // During a fill the new lines gather in the two vectors, so the room is made there and the
    // list is left alone.
    if (filling) {
        reserve_on_large_pages(filled_lines, size);
        reserve_on_large_pages(filled_prefixes, size);
    } else if (list_box)
        list_box->lines()->reserve(n);
}

// Appends one element to each parallel store and returns the new number of entries, or 0 when the
// widget is not created. During a fill the line goes to filled_lines and its width to the
// collector; otherwise it goes straight to the list and is measured now or at the end of the pass.
int LBIEMV::add_entry(const QString &text, int list, int row, const QString &path, int load_now)
{
    if (!is_created())
        return 0;
    // The line and the path are kept as given and made when first needed (a long fill shows a
    // few lines only); a row's path is kept as the row stores it now.
    const LbiemvLinePrefix prefix = line_prefix_of(list);
    if (filling) {
        if (filled_widths)
            filled_widths->add(fill_first_line + filled_lines.size(), prefix, text);
        filled_lines.push_back(text);
        filled_prefixes.push_back(prefix);
    } else {
        list_box->lines()->append(prefix, text);
    }
    // A path that is given wins over the row's own. Without one, an existing row supplies its
    // stored path. What is left gets an empty path, which entry_text tries to make later for an
    // entry that has a list.
    if (!path.isEmpty())
        paths.push_back(LbiemvStoredPath{path, {}, LbiemvPathWay::tidied});
    else if (list > 0 && row_exists(list, row))
        paths.push_back(stored_row_path(*archive, list, row));
    else
        paths.push_back(QString());
    lists.push_back(list);
    marks.push_back(0);
    rows.push_back(row);
    loaded.push_back(0);
    if (is_free(list))
        ++free_count;
    // Called for its effect: it brings entry_count and timer_count up to date, and entry_count is
    // read further down.
    count();
    if (!filling && pass_hold > 0) {
        const int added = list_box->count() - 1;
        unmeasured_from = unmeasured_from < 0 ? added : std::min(unmeasured_from, added);
    } else if (!filling) {
        measure_line(line_text(list_box->count() - 1));
    }
    if (load_now) {
        const int before = thumbnail_count;
        if (thumbnails_built)
            append_thumbnail(1);
        select_entry(before);
    } else if (thumbnails_built) {
        append_thumbnail(0);
        // A picture that is still to come: the loader must look again.
        all_loaded = 0;
    }
    // Pictures wanted keeps the pictures-only view; none wanted is the list alone.
    if (!pictures_shown)
        view_mode = 0;
    else if (view_mode == 0)
        view_mode = 1;
    // Shown only when hidden: asking the platform for the window state per entry tells in a
    // long fill.
    if (button_panel->isHidden())
        button_panel->show();
    // A fill is left out because its caller shows the widget once all entries are in.
    if (entry_count > 0 && !filling && isHidden())
        show();
    return entry_count;
}

int LBIEMV::add_item_ex(int list, int row, int load_now)
{
    if (!is_created())
        return 0;
    // The entry keeps the row's path as the row stores it; it is made when first needed.
    const VIC2_ELEMENT *element = row_of(archive, list, row);
    return add_entry(element ? element->title : QString(), list, row, QString(), load_now);
}

int LBIEMV::add_item(int list, int row)
{
    return add_item_ex(list, row, 1);
}

// A photo with pages is added page by page, a photo without pages as itself. A row of another list
// is stood in for by its main photo, and adds nothing when it has none. The result is the widget's
// whole count, not the number added here.
int add_item_photos_to_lbiemv(int list, int row, int with_row, LBIEMV &widget)
{
    if (list == photo_list) {
        std::vector<int> pages;
        if (photo_page_count(list, row) > 0) {
            collect_photo_pages(list, row, with_row != 0, pages);
            for (const int page : pages)
                widget.add_item(photo_list, page);
        } else {
            widget.add_item(photo_list, row);
        }
    } else {
        const int photo = row_main_photo(list, row);
        if (photo >= 0)
            widget.add_item(photo_list, photo);
    }
    return widget.count();
}

// The caption is refreshed apart from the change itself, so that forget_rows_and_files can change
// many entries and make the caption once.
void LBIEMV::set_entry(int index, int list, int row, const QString &path)
{
    if (set_entry_keeping_caption(index, list, row, path))
        refresh_caption();
}

// The path has three meanings: empty takes the main photo path of the row, a single space keeps
// the stored path, and anything else is tidied and stored. For a free entry an empty path has no
// row to draw on and stays empty. False means nothing was changed.
bool LBIEMV::set_entry_keeping_caption(int index, int list, int row, const QString &path)
{
    if (!is_created() || !valid(index))
        return false;
    // The free count is settled while lists[index] still holds the old list; after the assignment
    // below the two could no longer be compared.
    if (!is_free(lists[index]) && is_free(list))
        ++free_count;
    else if (is_free(lists[index]) && !is_free(list))
        --free_count;
    lists[index] = list;
    rows[index] = row;
    const bool keep_path = path == QStringLiteral(" ");
    if (!keep_path) {
        QString stored = path;
        if (stored.isEmpty() && !is_free(list) && archive)
            stored = main_photo_path(*archive, list, row);
        paths[index] = tidy_path(stored);
    }
    // There can be fewer pictures than entries, so having thumbnails built does not yet mean that
    // this entry has one.
    const bool has_picture = thumbnails_built && index < thumbnail_view->image_count();
    // The picture is replaced here only for a path given outright. An empty path or a single space
    // leaves it to load_thumbnail below, which runs for entries already loaded.
    if (!path.isEmpty() && !keep_path && has_picture) {
        if (!is_free(list) && archive) {
            thumbnail_view->set_image_file_name(index, archive->small_photo_path(list, row));
            const QString picture = list == photo_list ? paths[index] : main_photo_path(*archive, list, row);
            if (archive->small_photo_viewable(list, row))
                set_thumbnail_from_file(index, thumbnail_view, picture,
                                        archive->photo_is_coded(list, row) != 0);
            else
                thumbnail_view->set_image(index, QImage());
        } else {
            thumbnail_view->set_image_file_name(index, paths[index]);
            set_thumbnail_by_file_kind(index, thumbnail_view, paths[index]);
        }
    }
    const QString title = is_free(list) ? file_name_of_path(paths[index]) : entry_title(index);
    set_line_text(index, line_prefix(list) + title);
    if (loaded[index])
        load_thumbnail(index);
    return true;
}

// With list 0 the entry becomes a free file: its path is passed on as it stands, as it is all that
// will identify the entry. With another list the path is first made from the row, so set_entry
// gets a path given outright and renews the picture as well.
void LBIEMV::set_entry_item(int index, int list, int row)
{
    if (!is_created() || !valid(index))
        return;
    if (list != 0) {
        paths[index] = row_file_path_of(list, row);
        set_entry(index, list, row, paths[index]);
    } else {
        set_entry(index, list, row, paths[index]);
    }
}

void LBIEMV::set_current_item(int list, int row)
{
    set_entry_item(current, list, row);
}

void LBIEMV::set_entry_text(int index, const QString &text)
{
    if (!is_created() || !valid(index))
        return;
    set_line_text(index, line_prefix(lists[index]) + text);
}

void LBIEMV::set_current_entry_text(const QString &text)
{
    set_entry_text(current, text);
}

// The index is checked against the list's lines and not against the entries, because during a fill
// an entry exists before its line does.
bool LBIEMV::set_line_text(int index, const QString &text)
{
    if (!is_created() || index < 0 || index >= list_box->count())
        return false;
    // The line keeps its selection: only its text changes.
    list_box->item(index).setText(text);
    return true;
}

// Takes one entry out of the pictures, the list and the parallel stores, then settles the current
// entry. Returns the number of entries left; an invalid index changes nothing.
int LBIEMV::delete_entry(int index)
{
    if (!is_created() || !valid(index))
        return count();
    const int old_count = int(lists.size());
    const int old_current = current;
    if (thumbnails_built && index < thumbnail_view->image_count())
        thumbnail_view->remove_image(index);
    list_box->lines()->remove(index);
    // A line removed before the unmeasured ones moves them all up by one place. A mark of -1 stays
    // as it is, since a valid index is not below it.
    if (index < unmeasured_from)
        --unmeasured_from;
    if (is_free(lists[index]))
        --free_count;
    paths.erase(std::size_t(index));
    loaded.erase(loaded.begin() + index);
    marks.erase(marks.begin() + index);
    lists.erase(lists.begin() + index);
    rows.erase(rows.begin() + index);
    count();
    thumbnail_count = thumbnail_view->image_count();
    // Unless the current entry was the last, the selection goes to the entry that moved into the
    // gap, even when another one was deleted. With five entries and current 1, deleting 3 selects
    // the new 3, which was 4 before.
    if (old_current >= 0 && old_current < old_count - 1) {
        select_entry(index);
    } else if (old_current == index) {
        current = -1;
        list_box->set_item_index(-1);
    } else {
        current = list_box->currentRow();
    }
    if (thumbnails_built)
        load_visible_thumbnails();
    refresh_caption();
    if (entry_count == 0)
        clear();
    return entry_count;
}

// Does in one pass what delete_entry for each index would do, so the stores are compacted once
// instead of once per deleted entry. The indexes may come unsorted, repeated or out of range.
int LBIEMV::delete_entries(std::vector<int> indexes)
{
    if (!is_created())
        return count();
    // The steps below rely on ascending, distinct, valid indexes. With six entries, {4, 2, 2, 9}
    // becomes {2, 4}.
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    indexes.erase(std::remove_if(indexes.begin(), indexes.end(), [this](int index) { return !valid(index); }),
                  indexes.end());
    if (indexes.size() <= 1)
        return indexes.empty() ? count() : delete_entry(indexes.front());

    // The current entry as delete_entry of each, the highest first, would leave it: the entry
    // after the deleted one is selected while the current one was not the last, and the view's
    // own current row follows the removal otherwise.
    int left = int(lists.size());
    int now = current;
    // Six entries, current 1, deleting 2 and 4: for 4 the current one is not the last of six, so
    // now becomes 4. For 2, entry 4 is the last of the five left and lies above the gap, so now
    // becomes 3.
    for (auto index = indexes.rbegin(); index != indexes.rend(); ++index) {
        if (now >= 0 && now < left - 1)
            now = *index < left - 1 ? *index : -1;
        else if (now == *index)
            now = -1;
        else if (now > *index)
            --now;
        --left;
    }

    if (thumbnails_built)
        thumbnail_view->remove_images(indexes);
    list_box->lines()->remove_sorted(indexes);
    // Each deletion below the mark lowers it by one: a mark of 10 with 3 and 7 deleted becomes 8.
    // For -1 lower_bound finds nothing below, so it stays -1.
    const int below_unmeasured
        = int(std::lower_bound(indexes.begin(), indexes.end(), unmeasured_from) - indexes.begin());
    unmeasured_from -= below_unmeasured;
    std::size_t kept_count = 0;
    std::size_t next = 0;
    // Moves the kept entries forward within the same vectors. kept_count never passes i, so
    // nothing is overwritten before it has been read; next follows the sorted indexes alongside.
    for (std::size_t i = 0; i < lists.size(); ++i) {
        if (next < indexes.size() && std::size_t(indexes[next]) == i) {
            ++next;
            if (is_free(lists[i]))
                --free_count;
            continue;
        }
        loaded[kept_count] = loaded[i];
        marks[kept_count] = marks[i];
        lists[kept_count] = lists[i];
        rows[kept_count] = rows[i];
        ++kept_count;
    }
    paths.erase_sorted(indexes);
    loaded.resize(kept_count);
    marks.resize(kept_count);
    lists.resize(kept_count);
    rows.resize(kept_count);
    count();
    thumbnail_count = thumbnail_view->image_count();
    // The selection waits until the pictures, the lines and all stores have their new size, so
    // that now means the same entry in each of them.
    if (now >= 0) {
        select_entry(now);
    } else {
        current = -1;
        list_box->set_item_index(-1);
    }
    if (thumbnails_built)
        load_visible_thumbnails();
    refresh_caption();
    if (entry_count == 0)
        clear();
    return entry_count;
}

// Takes out the first entry of the row only; further entries of the same row stay.
int LBIEMV::remove_item_entry(int list, int row)
{
    const int index = find_item(list, row, 0);
    if (index >= 0)
        delete_entry(index);
    return count();
}

int LBIEMV::remove_file_entry(const QString &path)
{
    if (!is_created())
        return count();
    // The entry spelled as the path, as remove_file_entries takes it.
    const std::vector<int> found = entries_of_files(PathKeyCounts(std::vector<QString>{path}));
    if (!found.empty())
        delete_entry(found.front());
    return count();
}

int LBIEMV::remove_file_entries(const std::vector<QString> &texts)
{
    if (!is_created())
        return count();
    return remove_file_entries(PathKeyCounts(texts));
}

int LBIEMV::remove_file_entries(const PathKeyCounts &keys)
{
    if (!is_created())
        return count();
    return delete_entries(entries_of_files(keys));
}

// key is one buffer refilled for each entry, which spares a long list a new string each time. The
// spelling is handed over as a callback, so it is compared when FileEntriesTaken asks for it, and
// the loop ends early once nothing more is wanted.
std::vector<int> LBIEMV::entries_of_files(const PathKeyCounts &keys) const
{
    FileEntriesTaken taken(keys, true);
    QString key;
    for (int i = 0; i < int(paths.size()) && taken.wants_more(); ++i) {
        paths.key_into(std::size_t(i), key);
        taken.offer(i, key, [this, i](const QString &spelling) {
            return paths.is_spelled(std::size_t(i), spelling);
        });
    }
    return taken.entries();
}

int LBIEMV::remove_current_entry()
{
    if (is_created() && valid(current))
        delete_entry(current);
    return count();
}

// For a current entry whose row has just been deleted. Higher rows of the same list moved down by
// one, so the other entries must follow: after row 5 went, an entry of row 8 becomes row 7, and
// another entry of row 5 becomes a free file.
int LBIEMV::remove_current_deleted_item()
{
    if (!is_created() || !valid(current))
        return count();
    const int list = lists[current];
    const int row = rows[current];
    // A free file has no row in a list, so its removal shifts no numbers.
    if (list > 0) {
        for (int i = 0; i < int(lists.size()); ++i) {
            if (i == current || lists[i] != list)
                continue;
            if (rows[i] == row)
                set_entry_item(i, 0, row); // another entry of the deleted row: only its file is left
            else if (rows[i] > row)
                --rows[i];
        }
    }
    // Comes last, because it changes current and the indexes that the loop above works with.
    delete_entry(current);
    return count();
}

// Returns the first entry the row had before the change, or -1 when it had none or the widget is
// not created. Without delete_flag the entries stay as free files.
int LBIEMV::on_item_deleted(int list, int row, int delete_flag)
{
    if (!is_created())
        return -1;
    const int first = find_item(list, row, 0);
    // Every entry of the deleted row loses its row (not only the first one, which would leave
    // the others pointing at the row that moved into its place).
    std::vector<int> of_row;
    for (int i = 0; i < int(lists.size()); ++i)
        if (lists[i] == list && rows[i] == row)
            of_row.push_back(i);
    for (const int i : of_row)
        set_entry_item(i, 0, rows[i]);
    // The entries of the deleted row have list 0 by now, so what matches here are later rows of
    // the list, each one place lower than before.
    for (int i = 0; i < int(lists.size()); ++i)
        if (lists[i] == list && rows[i] > row)
            --rows[i];
    // Goes from the highest index down, so the lower ones still to come keep their meaning.
    if (delete_flag)
        for (auto it = of_row.rbegin(); it != of_row.rend(); ++it)
            delete_entry(*it);
    return first;
}

namespace {

// The rows deleted from each list, read as each list's rows before any went: how many of an
// entry's list went below its row, and whether its row is one of them.
class DeletedRows
{
public:
    // Each pair is expected once, since below counts pairs and not distinct rows.
    explicit DeletedRows(const std::vector<std::pair<int, int>> &deleted)
    {
        for (const auto &[list, row] : deleted) {
            if (list < 0)
                continue;
            if (std::size_t(list) >= gone.size())
                gone.resize(std::size_t(list) + 1);
            gone[std::size_t(list)].push_back(row);
        }
        // Sorted for the binary search in below.
        for (std::vector<int> &list_rows : gone)
            std::sort(list_rows.begin(), list_rows.end());
    }

    // With rows 2, 5 and 9 gone, row 7 gives 2 and so becomes row 5; row 5 gives 1 and sets
    // row_gone. A list without deletions gives 0.
    int below(int list, int row, bool &row_gone) const
    {
        row_gone = false;
        if (list < 0 || std::size_t(list) >= gone.size())
            return 0;
        const std::vector<int> &list_rows = gone[std::size_t(list)];
        const auto at = std::lower_bound(list_rows.begin(), list_rows.end(), row);
        row_gone = at != list_rows.end() && *at == row;
        return int(at - list_rows.begin());
    }

private:
    std::vector<std::vector<int>> gone; // by list
};

} // namespace

// The entries of the deleted rows stay in the widget as free files.
void LBIEMV::on_items_deleted(const std::vector<std::pair<int, int>> &deleted)
{
    if (is_created())
        forget_rows_and_files(deleted, nullptr);
}

// Also takes out the entries of the files in keys, after the row numbers have been put right, and
// returns how many entries are left.
int LBIEMV::on_items_deleted(const std::vector<std::pair<int, int>> &deleted, const PathKeyCounts &keys)
{
    if (!is_created())
        return count();
    return delete_entries(forget_rows_and_files(deleted, &keys));
}

// Works out all shifts from the old row numbers first and applies them afterwards, so the order of
// the entries does not matter. Returns the entries that keys take out, still in place, for the
// caller to delete; without keys the result is empty.
std::vector<int> LBIEMV::forget_rows_and_files(const std::vector<std::pair<int, int>> &deleted,
                                               const PathKeyCounts *keys)
{
    const DeletedRows gone(deleted);
    const int n = int(lists.size());
    // Of each entry: how many rows of its list went below its row, or -1 when its row went.
    std::vector<int> below(std::size_t(n), 0);
    int last_freed = -1;
    for (int i = 0; i < n; ++i) {
        bool row_gone = false;
        below[std::size_t(i)] = gone.below(lists[i], rows[i], row_gone);
        if (row_gone) {
            below[std::size_t(i)] = -1;
            last_freed = i;
        }
    }

    // The entries the files take out, as remove_file_entries finds them once the deleted rows'
    // entries are free files (a path tidied as set_entry leaves it keeps its key and its spelling);
    // those are not made free files on the way.
    std::vector<int> leaving;
    // Stays empty without keys, and the tests below read that as no entry leaving.
    std::vector<char> leaves;
    if (keys) {
        leaving = entries_of_files(*keys);
        leaves.assign(std::size_t(n), 0);
        for (const int i : leaving)
            leaves[std::size_t(i)] = 1;
    }

    // An entry of a deleted row that stays keeps only its file. The caption is made once, where
    // the last of the deleted rows' entries would make it after each of them; when that one
    // leaves, taking the entries out makes it.
    if (last_freed >= 0 && !leaves.empty() && leaves[std::size_t(last_freed)])
        last_freed = -1;
    for (int i = 0; i < n; ++i) {
        // A row that is still there drops by the number of deleted rows before it; a value of -1
        // marks an entry whose own row went.
        if (below[std::size_t(i)] >= 0)
            rows[i] -= below[std::size_t(i)];
        else if (!leaves.empty() && leaves[std::size_t(i)])
            continue;
        else if (i == last_freed)
            set_entry_item(i, 0, rows[i]);
        else
            set_entry_keeping_caption(i, 0, rows[i], paths[i]);
    }
    return leaving;
}

// More than a getter: it sets entry_count and timer_count from lists, so it has to run after each
// change in the number of entries.
int LBIEMV::count()
{
    entry_count = int(lists.size());
    timer_count = entry_count;
    return entry_count;
}

// Finds the first entry of the row. With select_mode 1 a hit is selected; with 2 the result is
// selected even when it is -1; other values only look.
int LBIEMV::find_item(int list, int row, int select_mode)
{
    int found = -1;
    for (int i = 0; i < int(lists.size()); ++i) {
        if (lists[i] == list && rows[i] == row) {
            found = i;
            break;
        }
    }
    if ((select_mode == 1 && found >= 0) || select_mode == 2)
        select_entry(found);
    return found;
}

int LBIEMV::find_path(const QString &path, int select)
{
    if (!is_created())
        return -1;
    // A folder can hold names that differ only in case: the entry spelled as the path first.
    QString entry_key;
    const int found = first_entry_of_path(
        int(paths.size()), path,
        [this, &entry_key](int i, const QString &key) {
            paths.key_into(std::size_t(i), entry_key);
            return entry_key == key;
        },
        [this](int i, const QString &spelling) { return paths.is_spelled(std::size_t(i), spelling); });
    if (found >= 0 && select)
        select_entry(found);
    return found;
}

// Returns 0 for an invalid index and leaves the outputs untouched, 1 for an archive row and 2 for
// a free file.
int LBIEMV::entry_at(int index, int &list, int &row, QString &path) const
{
    if (!valid(index))
        return 0;
    list = lists[index];
    row = rows[index];
    path = paths[index];
    return is_free(list) ? 2 : 1;
}

int LBIEMV::entry_item_at(int index, int &list, int &row) const
{
    QString path;
    return entry_at(index, list, row, path);
}

QString LBIEMV::entry_name(int index) const
{
    return entry_title(index);
}

// Not const, because a path still missing is made from the row and stored, so that the next call
// finds it. It stays empty when the row does not exist.
QString LBIEMV::entry_text(int index)
{
    if (!valid(index))
        return {};
    if (paths[index].isEmpty() && !is_free(lists[index]) && archive)
        paths[index] = row_file_path_of(lists[index], rows[index]);
    return paths[index];
}

QString LBIEMV::current_entry_text()
{
    return entry_text(current);
}

// The line as shown, prefix included, whereas entry_title gives the bare title.
QString LBIEMV::line_text(int index) const
{
    if (!is_created() || index < 0 || index >= list_box->count())
        return {};
    return list_box->item(index).text();
}

QString LBIEMV::control_name(int which) const
{
    if (!is_created())
        return {};
    if (which == 0)
        return list_box->objectName();
    if (which == 1)
        return thumbnail_view->objectName();
    return {};
}

int LBIEMV::to_list_box_ex(LIST_BOX &box, int references_only) const
{
    box.clear();
    for (int i = 0; i < int(lists.size()); ++i)
        if (!references_only || !is_free(lists[i]))
            box.add(lists[i], rows[i]);
    return box.count();
}

// Gives the row of each entry in entry order, free files included, so the positions match the
// entry indexes.
int LBIEMV::item_indexes(std::vector<int> &indexes) const
{
    indexes.assign(rows.begin(), rows.end());
    return int(indexes.size());
}

// Without expand the entries are copied one to one. With it, a photo is followed by its pages, a
// free file is taken only when its kind is 1, and any other row is replaced by its main photo or
// dropped when it has none.
void LBIEMV::copy_entries_to(LBIEMV &target, int expand)
{
    if (!target.is_created())
        return;
    target.clear();
    const int source_current = current;
    int target_of_current = -1;
    for (int i = 0; i < int(lists.size()); ++i) {
        const int list = lists[i];
        const int row = rows[i];
        const QString path = paths[i];
        // The target puts its own prefix before the text.
        QString text = line_text(i);
        const QString prefix = line_prefix(list);
        if (text.startsWith(prefix))
            text = text.mid(prefix.size());
        // One source entry can add none, one or several. The count before it is the index of the
        // first one it adds, and that one becomes current in target when the source entry was
        // current.
        const int before = target.count();
        if (!expand) {
            target.add_entry(text, list, row, path, 0);
        } else if (list == photo_list) {
            target.add_entry(text, list, row, path, 0);
            if (archive && archive->multipage_page_count(photo_list, row) > 0) {
                const int pages = archive->reference_count(photo_list, row, photo_list);
                for (int p = 0; p < pages; ++p)
                    target.add_item(photo_list, archive->reference_at(photo_list, row, photo_list, p));
            }
        } else if (is_free(list)) {
            if (file_kind_of_path(path) == 1)
                target.add_entry(text, list, row, path, 0);
        } else if (archive) {
            const int photo = archive->main_photo(list, row);
            if (photo >= 0)
                target.add_entry(text, 1, photo, main_photo_path(*archive, list, row), 0);
        }
        if (i == source_current && target.count() > before)
            target_of_current = before;
    }
    if (target_of_current >= 0)
        target.select_entry(target_of_current);
    target.count();
}

// Exchanges two entries in full, including whether their lines are selected; the number of entries
// and of free files stays the same.
void LBIEMV::swap_entries(int a, int b, int select, int centre)
{
    if (!is_created() || !valid(a) || !valid(b) || a == b)
        return;
    if (thumbnails_built) {
        // Checked before anything is moved: when either picture does not exist yet, the message is
        // shown and both entries stay as they were.
        if (a >= thumbnail_count || b >= thumbnail_count) {
            show_message(t_peremeschenie_izobrazhenij_v_polnom_spiske_ssylok);
            return;
        }
        thumbnail_view->swap_images(a, b);
    }
    paths.swap_entries(std::size_t(a), std::size_t(b));
    std::swap(loaded[a], loaded[b]);
    std::swap(marks[a], marks[b]);
    std::swap(lists[a], lists[b]);
    std::swap(rows[a], rows[b]);
    const LbiemvLine line_a = list_box->item(a);
    const LbiemvLine line_b = list_box->item(b);
    // line_a and line_b are handles to the rows, not copies of them, so text and selection of a
    // must be saved before b's are written over them.
    const QString text_a = line_a.text();
    const bool selected_a = line_a.isSelected();
    line_a.setText(line_b.text());
    line_a.setSelected(line_b.isSelected());
    line_b.setText(text_a);
    line_b.setSelected(selected_a);
    if (select)
        select_entry(b);
    if (centre)
        center_current_thumbnail(thumbnail_view);
}

// A target of -2 moves the entry to the end and -1 to the start, by swapping neighbours so that
// the others keep their order: in A B C D, moving index 1 to the end gives A C D B. Any other
// target is a plain exchange: index 0 with 3 gives D B C A. Each swap selects the entry in its new
// place.
void LBIEMV::move_entry(int index, int target)
{
    if (!is_created() || !valid(index))
        return;
    if (target == -2 || target == -1) {
        CursorWait wait;
        if (target == -2)
            for (int i = index; i < int(lists.size()) - 1; ++i)
                swap_entries(i, i + 1, 1, 0);
        else
            for (int i = index; i > 0; --i)
                swap_entries(i, i - 1, 1, 0);
        return;
    }
    swap_entries(index, target, 1, 0);
}
