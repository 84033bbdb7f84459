#include "storage/infofileblocks.h"

#include "model/currentarchive.h"
#include "model/listbuttons.h"
#include "storage/archivestream.h"
#include "storage/cp1251.h"
#include "storage/derivedrepair.h"
#include "storage/infofile.h"
#include "storage/pageprefault.h"
#include "storage/pathtexts.h"
#include "storage/rowtextblocks.h"

#include <algorithm>
#include <new>
#include <optional>

qsizetype info_content_end = 0;
int info_stream_damaged = 0;
QString info_damage_reason;
int large_list_progress = 0;
int address_form_lines_read = 0;
int read_allocation_failure_after_rows = -1;

namespace {
// Version limits of the layout: an item is present from the version named.
constexpr int version_row_flags = 230; // coded, status, external player, map points
constexpr int version_list_tail = 280; // the second reserved value of a list
constexpr int version_row_pages = 290; // the pages of a multi-page row
constexpr int version_list_names = 300; // names of lists without rows; no dates in list blocks
constexpr int version_address_list = 301; // addresses as a counted list
constexpr int version_packed_flags = 322; // flags packed as a * 100 + b

constexpr int old_address_fill_lines = 14;
// Rows whose block's pages are asked for at once while a list is read (about 2 MB).
constexpr int prefault_rows = int((qsizetype(2) << 20) / qsizetype(sizeof(VIC2_ELEMENT)));
// Rows read between two looks at whether the heap has grown (a look costs a few nanoseconds;
// the rows between two take a few kilobytes of it).
constexpr int heap_check_rows = 64;
// A row reads at least this many bytes besides its reference lists.
constexpr int row_min_bytes = 10;
constexpr int date_min_bytes = 2;
constexpr int map_point_numbers = 7;
// Group references take no room in the stream; a marker asking for more is not a real one.
constexpr int max_group_refs = 1000;
constexpr int year_not_given = -1;
constexpr int year_read_when_not_given = 2000;

void report_row_progress(int n, int i)
{
    if (large_list_progress && i % 100 == 0)
        report_archive_progress(progress_total, progress_step, n, i);
}

void start_large_list(int n)
{
    if (n <= 100)
        return;
    large_list_progress = 1;
    ++progress_step;
    report_archive_progress(progress_total, progress_step, list_count, 0);
}

// Looked for in every stored path, in its bytes before the text is made ('/' is one byte).
bool has_doubled_slash(QByteArrayView path)
{
    return path.size() > 1 && path.contains(QByteArrayView("//", 2));
}

void unpack_pair(int packed, int &high, int &low)
{
    high = 0;
    low = 0;
    if (packed != 0) {
        high = packed / 100;
        low = packed % 100;
    }
}
} // namespace

// ---------------------------------------------------------------- bounds of the stream

namespace {
int rows_read = 0; // rows read since the stream checks started
} // namespace

void start_info_stream_checks(qsizetype content_end)
{
    info_content_end = content_end;
    info_stream_damaged = 0;
    info_damage_reason.clear();
    large_list_progress = 0;
    address_form_lines_read = 0;
    rows_read = 0;
}

void check_read_allocation()
{
    ++rows_read;
    if (read_allocation_failure_after_rows >= 0 && rows_read >= read_allocation_failure_after_rows)
        throw std::bad_alloc();
}

void mark_info_stream_damaged(const QString &reason)
{
    if (info_stream_damaged)
        return;
    info_stream_damaged = 1;
    info_damage_reason = reason;
}

qsizetype info_bytes_left()
{
    return read_position < info_content_end ? info_content_end - read_position : 0;
}

int read_item_count(int min_item_bytes)
{
    const int n = read_number();
    if (n < 0 || qint64(n) * std::max(min_item_bytes, 1) > info_bytes_left()) {
        mark_info_stream_damaged(
            QStringLiteral("число элементов (%1) больше, чем может вместить остаток файла").arg(n));
        return 0;
    }
    return n;
}

bool info_stream_intact()
{
    if (read_position > info_content_end)
        mark_info_stream_damaged(QStringLiteral("данные обрываются раньше, чем кончается их описание"));
    return info_stream_damaged == 0;
}

// ---------------------------------------------------------------- dates

namespace {
// A number kept within the range of the field it goes into (a packed field of the records).
Q_ALWAYS_INLINE int number_within(STREAM_CURSOR &in, int lowest, int highest)
{
    return std::clamp(in.number(), lowest, highest);
}

// The date readers over a cursor: every row holds two dates, read where the row's cursor is
// kept (in registers, when nothing takes its address). Each point is put together from its
// numbers and stored whole: its fields share one word.
Q_ALWAYS_INLINE int read_date_point_at(STREAM_CURSOR &in, VIC2_ONE_DATE &point)
{
    const int year = in.number();
    const int precision = number_within(in, date_flag_field_min, date_flag_field_max);
    if (year == 0) {
        point = VIC2_ONE_DATE{.precision = precision};
        return 0;
    }
    const int day = number_within(in, date_day_field_min, date_day_field_max);
    const int month = number_within(in, date_day_field_min, date_day_field_max);
    const int old_style = number_within(in, date_flag_field_min, date_flag_field_max);
    const int qualifier = number_within(in, date_flag_field_min, date_flag_field_max);
    const bool not_given = year == year_not_given;
    point = VIC2_ONE_DATE{.day = day,
                          .month = month,
                          .year = not_given ? year_read_when_not_given
                                            : std::clamp(year, date_year_field_min, date_year_field_max),
                          .old_style = old_style,
                          .precision = precision,
                          .qualifier = qualifier,
                          .no_year = not_given ? 1 : 0};
    return 1;
}

Q_ALWAYS_INLINE int read_date_at(STREAM_CURSOR &in, VIC2_DATE &date)
{
    date.name.clear();
    if (!read_date_point_at(in, date.from)) {
        date.to = VIC2_ONE_DATE{};
        date.is_range = 0;
        date.time_seconds = -1;
        date.reserved = 0;
        return 0;
    }
    read_date_point_at(in, date.to);
    const int is_range = number_within(in, date_range_field_min, date_range_field_max);
    const int time_seconds = number_within(in, date_time_field_min, date_time_field_max);
    date.is_range = is_range;
    date.time_seconds = time_seconds;
    date.reserved = in.number();
    // Most dates have no name: nothing is made for an empty one.
    if (!in.skip_zero())
        in.text(date.name.edit());
    if (date.name.isEmpty())
        date.name.clear();
    return 1;
}
} // namespace

int read_date_point(VIC2_ONE_DATE &point)
{
    STREAM_CURSOR in;
    const int result = read_date_point_at(in, point);
    in.store();
    return result;
}

namespace {
// The rows are encoded here and go into the stream one whole row at a time.
STREAM_ENCODER &row_encoder()
{
    static STREAM_ENCODER encoder;
    return encoder;
}

// The reference lists a row being written holds (kept, so that no row makes its own).
std::vector<std::pair<int, const VIC2_REFERENCE *>> &kept_references()
{
    static std::vector<std::pair<int, const VIC2_REFERENCE *>> kept;
    return kept;
}

int encode_date_point(STREAM_ENCODER &out, const VIC2_ONE_DATE &point)
{
    // The year that is not given is stored as -1; the point in memory keeps its own year.
    const int year = point.no_year ? year_not_given : point.year;
    out.number(year);
    out.number(point.precision);
    if (year == 0)
        return 0;
    out.number(point.day);
    out.number(point.month);
    out.number(point.old_style);
    out.number(point.qualifier);
    return 1;
}

void encode_date(STREAM_ENCODER &out, const VIC2_DATE &date)
{
    if (!encode_date_point(out, date.from))
        return;
    encode_date_point(out, date.to);
    out.number(date.is_range);
    out.number(date.time_seconds);
    out.number(date.reserved);
    out.text(date.name.text());
}

void encode_map_point(STREAM_ENCODER &out, const MAP_POINT &point)
{
    out.number(point.list);
    out.number(point.row);
    for (int value : point.values)
        out.number(value);
}

void encode_text_list(STREAM_ENCODER &out, const QList<QString> &lines)
{
    out.number(int(lines.size()));
    for (const QString &line : lines)
        out.text(line);
}

void encode_address(STREAM_ENCODER &out, const VIC2_ADDRESS &address)
{
    const int c = int(address.lines.size());
    out.number(c);
    if (c != 0)
        encode_text_list(out, address.lines);
}
} // namespace

int write_date_point(const VIC2_ONE_DATE &point)
{
    STREAM_ENCODER &out = row_encoder();
    const int result = encode_date_point(out, point);
    out.flush();
    return result;
}

int read_date(VIC2_DATE &date)
{
    STREAM_CURSOR in;
    const int result = read_date_at(in, date);
    in.store();
    return result;
}

void write_date(const VIC2_DATE &date)
{
    STREAM_ENCODER &out = row_encoder();
    encode_date(out, date);
    out.flush();
}

// ---------------------------------------------------------------- parts of a row

void read_map_point(MAP_POINT &point)
{
    point.clear();
    point.list = read_number();
    point.row = read_number();
    for (int &value : point.values)
        value = read_number();
}

void write_map_point(const MAP_POINT &point)
{
    STREAM_ENCODER &out = row_encoder();
    encode_map_point(out, point);
    out.flush();
}

int read_map_points(VIC2_ELEMENT &row)
{
    row.map_points.clear();
    const int n = read_item_count(map_point_numbers);
    if (n == 0)
        return 0;
    QList<MAP_POINT> &points = row.map_points.edit();
    points.reserve(n);
    for (int i = 0; i < n; ++i) {
        MAP_POINT point;
        read_map_point(point);
        points.append(point);
    }
    return n;
}

void write_map_points(const VIC2_ELEMENT &row)
{
    const QList<MAP_POINT> &points = row.map_points;
    write_number(int(points.size()));
    for (const MAP_POINT &point : points)
        write_map_point(point);
}

int read_comment(VIC2_COMMENT &comment)
{
    read_text_list(comment.lines);
    return comment.line_count();
}

void write_comment(const VIC2_COMMENT &comment)
{
    write_text_list(comment.lines);
}

int read_reference(VIC2_REFERENCE &reference)
{
    read_int_list(reference.ids);
    return reference.count();
}

void write_reference(const VIC2_REFERENCE &reference)
{
    write_int_list(reference.ids);
}

int read_address(VIC2_ADDRESS &address, int &form_line_count)
{
    form_line_count = 0;
    address.clear();
    const int c = read_number();
    if (c == 0)
        return 0;
    if (c < 0) {
        mark_info_stream_damaged(QStringLiteral("отрицательное число строк адреса"));
        return 0;
    }
    if (info_file_version >= version_address_list) {
        const int n = read_text_list(address.lines);
        // The writer stores the line count twice; two different counts are not its work.
        if (n != c)
            mark_info_stream_damaged(QStringLiteral("число строк адреса не совпадает с его строками"));
        form_line_count = c;
        return n;
    }
    // The old form: 14 fill lines, then the further lines. A file of this form names no line
    // count of its own, so nothing from an earlier read decides how many lines it gets.
    address.lines.resize(old_address_fill_lines);
    for (int i = 0; i < old_address_fill_lines; ++i)
        read_text(address.lines[i]);
    QList<QString> more;
    read_text_list(more);
    address.lines.append(more);
    return int(address.lines.size());
}

void write_address(const VIC2_ADDRESS &address)
{
    const int c = int(address.lines.size());
    write_number(c);
    if (c != 0)
        write_text_list(address.lines);
}

// ---------------------------------------------------------------- rows

namespace {
// The items of a row, read into a new row. Whatever most rows leave empty is read without
// making anything, so a row holds only what its file gives it. The row's own items are read
// through a cursor; the few parts most rows leave empty are read, when present, by their own
// readers, with the cursor's place handed over and taken back. The row's three texts go into
// the list's text blocks when it has them.
void read_row_items(VIC2_ELEMENT &row, int references_stored, RowTextBlocks *texts)
{
    const auto row_text = [texts](QByteArrayView bytes, int slot) {
        return texts ? texts->text(bytes, slot) : cp1251_to_text(bytes);
    };
    STREAM_CURSOR in;
    row.main_photo = in.number();
    const int path_kind = number_within(in, row_byte_field_min, row_byte_field_max);
    row.title = row_text(in.text_bytes(), 0);
    const QByteArrayView path = in.text_bytes();
    row.file_path = row_text(path, 1);
    // Paths keep their case; only doubled separators are collapsed.
    if (has_doubled_slash(path))
        row.file_path = clean_path(row.file_path);
    row.small_photo_name = row_text(in.text_bytes(), 2);
    if (!in.skip_zero()) {
        QString reserved;
        in.text(reserved);
        if (!reserved.isEmpty())
            row.reserved_text = reserved;
    }

    const int marker = in.number();
    const int group_refs = marker - 10;
    if (group_refs > max_group_refs) {
        in.store();
        row.path_kind = path_kind;
        row.group_ref_marker = std::clamp(marker, row_word_field_min, row_word_field_max);
        mark_info_stream_damaged(
            QStringLiteral("число групповых ссылок строки (%1) вне допустимых пределов").arg(group_refs));
        return;
    }
    // Nothing of a group reference is stored: they come back as empty ones, which cost a count.
    if (group_refs > 0)
        row.group_refs.edit().append_empty(group_refs);

    const int row_kind = number_within(in, row_word_field_min, row_word_field_max);
    const int illustration = in.number();
    int illustration_only = 0;
    int document_copy = 0;
    if (info_file_version >= version_packed_flags) {
        unpack_pair(illustration, illustration_only, document_copy);
    } else {
        illustration_only = illustration;
        if (illustration_only == 2) {
            document_copy = 1;
            illustration_only = 0;
        }
    }

    int status = row_status_ordinary;
    int coded = row.coded;
    int secret = row.secret;
    int external_player = row.external_player;
    int has_map_points = row.has_map_points;
    if (info_file_version >= version_row_flags) {
        coded = number_within(in, row_flag_field_min, row_flag_field_max);
        const int packed_status = in.number();
        secret = 0;
        if (info_file_version >= version_packed_flags) {
            unpack_pair(packed_status, status, secret);
        } else {
            status = packed_status;
            if (status == 6) {
                secret = 1;
                status = 0;
            }
        }
        secret = std::clamp(secret, row_flag_field_min, row_flag_field_max);
        external_player = number_within(in, row_flag_field_min, 1);
        const int map_points = in.number();
        has_map_points = std::clamp(map_points, row_flag_field_min, row_flag_field_max);
        if (map_points) {
            in.store();
            read_map_points(row);
            in = STREAM_CURSOR();
        }
    }
    // The small numbers share words of the row: set together, once each, in their order, those
    // the file does not give with the values they had (so that no word is read back while it is
    // being written).
    const int status_passes = row.status_passes;
    const int shown = row.shown;
    const int secret_passes = row.secret_passes;
    const int not_illustration = row.not_illustration;
    row.path_kind = path_kind;
    row.coded = coded;
    row.illustration_only = std::clamp(illustration_only, row_flag_field_min, row_flag_field_max);
    row.row_kind = row_kind;
    row.group_ref_marker = std::clamp(marker, row_word_field_min, row_word_field_max);
    row.document_copy = std::clamp(document_copy, row_flag_field_min, row_flag_field_max);
    row.secret = secret;
    // Special rows are read as optional ones; a status the program does not know is ordinary.
    row.status = status == row_status_special || status == row_status_optional ? row_status_optional
                                                                               : row_status_ordinary;
    row.status_passes = status_passes;
    row.shown = shown;
    row.secret_passes = secret_passes;
    row.not_illustration = not_illustration;
    row.has_map_points = has_map_points;
    row.external_player = external_player;

    read_date_at(in, row.first_date);
    read_date_at(in, row.second_date);
    // Further dates: an empty list is the one character "0".
    if (!in.skip_zero()) {
        in.store();
        const int date_total = read_item_count(date_min_bytes);
        if (date_total > 0) {
            QList<VIC2_DATE> &dates = row.dates.edit();
            dates.resize(date_total);
            for (VIC2_DATE &date : dates)
                read_date(date);
        }
        in = STREAM_CURSOR();
    }

    if (info_file_version >= version_row_pages && !in.skip_zero()) {
        std::vector<int> pages;
        in.int_list(pages);
        if (!pages.empty())
            row.pages = std::move(pages);
    }
    if (in.skip_zero()) {
        row.comment.lines.clear();
        row.comment.line_count();
    } else {
        in.store();
        read_comment(row.comment);
        in = STREAM_CURSOR();
    }
    // An address of no lines is the one character "0": nothing to make, no line count named.
    if (!in.skip_zero()) {
        in.store();
        VIC2_ADDRESS address;
        int form_lines = 0;
        read_address(address, form_lines);
        if (!address.lines.isEmpty())
            row.address = address;
        if (form_lines > 0)
            address_form_lines_read = form_lines;
        in = STREAM_CURSOR();
    }

    const int kept = std::min<int>(references_stored, int(row.references.size()));
    for (int k = 0; k < references_stored; ++k) {
        // An empty list is the one character "0": nothing to make.
        k += in.skip_zeros(references_stored - k);
        if (k >= references_stored)
            break;
        if (k < kept) {
            VIC2_REFERENCE &reference = row.references[k];
            in.int_list(reference.ids);
            reference.count();
        } else {
            std::vector<int> dropped;
            in.int_list(dropped);
        }
    }
    in.store();
}
} // namespace

void read_row(VIC2_ELEMENT &row, int references_stored)
{
    row.clear();
    read_row_items(row, references_stored, nullptr);
}

void write_row(VIC2_ELEMENT &row, int references_stored)
{
    const VIC2_ELEMENT &stored = row;
    const GROUP_REF_LIST &group_refs = stored.group_refs;
    const QList<MAP_POINT> &map_points = stored.map_points;
    row.group_ref_marker = 10 + int(group_refs.size());
    row.has_map_points = map_points.isEmpty() ? 0 : 1;

    STREAM_ENCODER &out = row_encoder();
    out.number(row.main_photo);
    out.number(row.path_kind);
    out.text(row.title);
    out.text(row.file_path);
    out.text(row.small_photo_name);
    out.text(stored.reserved_text.get());
    out.number(10 + int(group_refs.size())); // the group references themselves take no room
    out.number(row.row_kind);
    out.number(row.illustration_only * 100 + row.document_copy);
    out.number(row.coded);
    out.number(row.status * 100 + row.secret);
    out.number(row.external_player);
    out.number(row.has_map_points);
    if (row.has_map_points) {
        out.number(int(map_points.size()));
        for (const MAP_POINT &point : map_points)
            encode_map_point(out, point);
    }
    encode_date(out, row.first_date);
    encode_date(out, row.second_date);
    const QList<VIC2_DATE> &dates = stored.dates;
    out.number(int(dates.size()));
    for (const VIC2_DATE &date : dates)
        encode_date(out, date);
    out.int_list(stored.pages.get());
    encode_text_list(out, row.comment.lines);
    encode_address(out, stored.address);
    // Most of a row's 21 reference lists are empty, each written as "0": only the lists the row
    // keeps references for are looked at, in list order, and the runs between them go into the
    // stream at once.
    const ROW_REFERENCES &references = stored.references;
    std::vector<std::pair<int, const VIC2_REFERENCE *>> &kept = kept_references();
    kept.clear();
    const int slot_total = std::min<int>(references_stored, int(references.size()));
    references.for_each_kept([&kept, slot_total](int list, const VIC2_REFERENCE &reference) {
        if (list < slot_total && !reference.ids.empty())
            kept.emplace_back(list, &reference);
    });
    if (kept.size() > 1)
        std::sort(kept.begin(), kept.end());
    int next = 0;
    for (const auto &[list, reference] : kept) {
        out.zeros(list - next);
        out.int_list(reference->ids);
        next = list + 1;
    }
    out.zeros(references_stored - next);
    out.flush();
}

// ---------------------------------------------------------------- lists

int read_list(VIC2_OBJECT &list, int references_stored, DerivedRowPass *pass, int slot)
{
    // The name stays when an old file leaves it out: such a list keeps its default name.
    const QString name = list.name;
    list.clear();
    list.name = name;
    int result = 1;
    list.has_rows = read_number();
    if (info_file_version >= version_list_names || list.has_rows != 0)
        read_text(list.name);
    if (list.has_rows == 0)
        return result;
    list.reserved_values[0] = read_number();
    list.is_empty = read_number();
    if (list.is_empty != 0)
        return result;
    if (info_file_version < version_list_names) {
        VIC2_DATE dropped;
        if (!read_date(dropped))
            result = 0;
        if (!read_date(dropped))
            result = 0;
    }

    const int n = read_item_count(row_min_bytes + std::max(references_stored, 0));
    start_large_list(n);
    // A large list's block of rows lies on large pages: making its pages is most of what making
    // the rows costs.
    list.rows = QList<VIC2_ELEMENT>(storage_on_large_pages<VIC2_ELEMENT>(n));
    // The rows are made one after another through their block. Its pages are made a stretch
    // ahead of the rows read, never more than the rows read so far show the file holds: the
    // first stretch at once, each further one by a second thread while the stretch before it
    // is read. The rows' texts and reference lists come from the heap, whose pages a list of
    // more than one stretch has made a step ahead the same way.
    const bool more_than_a_stretch = n > prefault_rows;
    std::optional<HeapSteps> heap;
    if (more_than_a_stretch)
        heap.emplace();
    PageReadier readier;
    RowTextBlocks texts;
    const auto stretch_bytes = [n](int first) {
        return qsizetype(std::min(prefault_rows, n - first)) * qsizetype(sizeof(VIC2_ELEMENT));
    };
    if (n > 0)
        prefault_pages(list.rows.data(), stretch_bytes(0));
    for (int i = 0; i < n; ++i) {
        report_row_progress(n, i);
        // The heap's new steps get large pages before the records reach them.
        if (more_than_a_stretch && (i % heap_check_rows == 0 || i % prefault_rows == 0))
            heap->ask_for_large_pages_ahead();
        if (more_than_a_stretch && i % prefault_rows == 0 && i > 0) {
            // The file's bytes read so far have given their rows: their pages go back to the
            // system, and the rows and texts still to come are made in them.
            texts.forget_bytes_before(stream_buffer.constData() + read_position);
            let_go_of_bytes_before(read_position);
        }
        if (more_than_a_stretch && i % prefault_rows == 0 && i + prefault_rows < n) {
            readier.ready(list.rows.data() + i + prefault_rows, stretch_bytes(i + prefault_rows));
            const auto [room, room_bytes] = heap->fresh_room();
            readier.ready(room, room_bytes);
        }
        // Each row is made where it stays and read into there.
        read_row_items(list.rows.emplace_back(), references_stored, &texts);
        if (!info_stream_intact())
            break;
        check_read_allocation();
        if (pass)
            pass->row(slot, i);
    }
    list.row_count();
    if (info_file_version >= version_list_tail)
        list.reserved_values[1] = read_number();
    return result;
}

int write_list(VIC2_OBJECT &list, int references_stored)
{
    write_number(list.has_rows);
    write_text(list.name);
    if (list.has_rows == 0)
        return -1;
    write_number(list.reserved_values[0]);
    write_number(list.is_empty);
    if (list.is_empty != 0)
        return -1;
    const int n = list.row_count();
    write_number(n);
    start_large_list(n);
    int unencodable_row = -1;
    for (int i = 0; i < n; ++i) {
        report_row_progress(n, i);
        const bool unencodable_before = output_stream_has_unencodable_text();
        write_row(list.rows[i], references_stored);
        if (unencodable_row < 0 && !unencodable_before && output_stream_has_unencodable_text())
            unencodable_row = i;
        pass_output_to_stream_file();
    }
    write_number(list.reserved_values[1]);
    return unencodable_row;
}

// ---------------------------------------------------------------- list buttons

bool read_list_button_block()
{
    return read_list_button_block(current_archive());
}

bool read_list_button_block(const VIC2_BASE &archive)
{
    if (archive.lists.size() <= 19 || archive.lists[19].rows.isEmpty())
        return false;
    const int k = read_number();
    const int kept = int(list_button_table.size());
    for (int i = 0; i < k; ++i) {
        // A damaged count must not spin over the end of the data, where every number reads 0:
        // the buttons still unread take their defaults, as a 0 would give them.
        if (read_position >= stream_buffer.size()) {
            for (int j = i; j < kept && j < k; ++j)
                list_button_table[size_t(j)] = default_list_button_table[size_t(j)];
            break;
        }
        const int list = read_number();
        if (i < kept)
            list_button_table[size_t(i)]
                = (list >= 1 && list <= 18) ? list : default_list_button_table[size_t(i)];
    }
    read_number();
    read_number();
    return k == kept;
}

void write_list_button_block() { }
