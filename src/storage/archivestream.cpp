#include "storage/archivestream.h"

#include <QFile>

#include "model/messagebox.h"
#include "model/splashprogress.h"
#include "model/waitwindow.h"
#include "storage/cp1251.h"
#include "storage/pageprefault.h"
#include "storage/readingsteps.h"
#include "storage/safefilewrite.h"
#include "texts/catalogue_texts.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <utility>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

QByteArray stream_buffer;
qsizetype read_position = 0;
QByteArray output_stream;
int stream_error = stream_ok;
const QByteArray stream_trailer("No_210000");
int progress_step = 0;

namespace {
bool output_unencodable = false;
// The bytes load_stream made, and how far from their start the pages were given back.
const char *loaded_bytes = nullptr;
qsizetype let_go_until = 0;
constexpr qint64 max_stream_file_size = qint64(1) << 30;
// The loaded stream is made and decoded this much at a time.
constexpr qint64 load_stretch = qint64(2) << 20;
// The file is read into the buffer this much at a time, a piece that stays in the processor's
// cache until it is passed through the substitution.
constexpr qint64 read_stretch = qint64(256) << 10;

qsizetype bytes_left()
{
    return read_position < stream_buffer.size() ? stream_buffer.size() - read_position : 0;
}

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

// A count read from the stream, kept within what the remaining bytes can hold: every item takes
// at least one byte, so a damaged count never drives a long loop or a large allocation.
int bounded_count(int count)
{
    if (count <= 0)
        return 0;
    return int(std::min<qsizetype>(count, bytes_left()));
}

template<typename Vec> int read_int_list_into(Vec &values)
{
    STREAM_CURSOR cursor;
    const int n = cursor.int_list(values);
    cursor.store();
    return n;
}

template<typename Vec> int read_text_list_into(Vec &texts)
{
    texts.clear();
    const int n = bounded_count(read_number());
    texts.reserve(n);
    for (int i = 0; i < n; ++i) {
        QString text;
        read_text(text);
        texts.push_back(text);
    }
    return n;
}

template<typename Vec> void write_int_list_from(const Vec &values)
{
    write_number(int(values.size()));
    for (int v : values)
        write_number(v);
}

template<typename Vec> int write_text_list_from(const Vec &texts)
{
    const int n = int(texts.size());
    write_number(n);
    for (const QString &t : texts)
        write_text(t);
    return n;
}

std::array<unsigned char, 256> made_substitution_table()
{
    std::array<unsigned char, 256> table{};
    // A fixed shuffle of the bytes 1..255 (xorshift32 from a constant seed), taken in pairs that
    // swap with each other; the odd one out maps to itself, as does 0.
    std::array<unsigned char, 255> order{};
    for (int i = 0; i < 255; ++i)
        order[i] = static_cast<unsigned char>(i + 1);
    quint32 state = 0x4B4C5641u;
    for (int i = 254; i > 0; --i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const int j = int(state % quint32(i + 1));
        std::swap(order[i], order[j]);
    }
    table[0] = 0;
    for (int i = 0; i + 1 < 255; i += 2) {
        table[order[i]] = order[i + 1];
        table[order[i + 1]] = order[i];
    }
    table[order[254]] = order[254];
    return table;
}

} // namespace

void build_substitution_table()
{
    substitution_table();
}

const std::array<unsigned char, 256> &substitution_table()
{
    // Made on first use and never changed afterwards.
    static const std::array<unsigned char, 256> table = made_substitution_table();
    return table;
}

// ---------------------------------------------------------------- reading

int read_length_digit()
{
    if (bytes_left() <= 0)
        return 0;
    const char c = stream_buffer.at(read_position++);
    return is_digit(c) ? c - '0' : 0;
}

QByteArray read_chars(int count)
{
    const qsizetype n = std::min<qsizetype>(std::max(count, 0), bytes_left());
    QByteArray chars = stream_buffer.mid(read_position, n);
    read_position += n;
    return chars;
}

int read_number_in_full()
{
    const qsizetype end = stream_buffer.size();
    qsizetype at = read_position;
    if (at >= end)
        return 0;
    const char *data = stream_buffer.constData();
    const char digit = data[at++];
    // "0" and anything that is not a length digit read as 0.
    if (digit < '1' || digit > '9') {
        read_position = at;
        return 0;
    }
    // The number's characters, as many as the length digit says (fewer where the data ends); the
    // value stops at the first one that is not a digit.
    const qsizetype stop = std::min<qsizetype>(at + (digit - '0'), end);
    read_position = stop;
    const bool negative = at < stop && data[at] == '-';
    if (negative)
        ++at;
    unsigned int value = 0; // at most 9 digits: no overflow
    for (; at < stop; ++at) {
        const unsigned int d = unsigned(static_cast<unsigned char>(data[at])) - unsigned('0');
        if (d > 9)
            break;
        value = value * 10 + d;
    }
    return negative ? -int(value) : int(value);
}

void read_text(QString &text)
{
    STREAM_CURSOR cursor;
    cursor.text(text);
    cursor.store();
}

int read_int_list(QList<int> &values)
{
    return read_int_list_into(values);
}

int read_int_list(std::vector<int> &values)
{
    return read_int_list_into(values);
}

int read_text_list(QStringList &texts)
{
    return read_text_list_into(texts);
}

int read_text_list(std::vector<QString> &texts)
{
    return read_text_list_into(texts);
}

void read_text_array(QString *items, int count)
{
    for (int i = 0; i < count; ++i)
        read_text(items[i]);
}

// ---------------------------------------------------------------- writing

void write_number(int value)
{
    char text[12];
    output_stream.append(text, encode_number(text, value));
}

qsizetype encode_text(char *out, QStringView text)
{
    // One byte a letter: the length goes first, for the whole text; a zero character met on the
    // way ends the text there, and the length in front is made again.
    const qsizetype n = text.size();
    const int prefix = encode_number(out, int(n));
    char *to = out + prefix;
    const qsizetype encoded = cp1251_encode_until_zero(text.utf16(), n, to);
    if (encoded < 0)
        return -1;
    if (encoded < n) {
        char shorter[12];
        const int shorter_prefix = encode_number(shorter, int(encoded));
        std::memmove(out + shorter_prefix, to, std::size_t(encoded));
        std::memcpy(out, shorter, std::size_t(shorter_prefix));
        return shorter_prefix + encoded;
    }
    return prefix + n;
}

void STREAM_ENCODER::text(QStringView text)
{
    const qsizetype size = encode_text(room(11 + text.size()), text);
    if (size < 0) {
        // Not written mangled: written empty, and the whole output is refused when stored.
        mark_output_unencodable();
        number(0);
        return;
    }
    used += size;
}

void STREAM_ENCODER::flush()
{
    output_stream.append(bytes.data(), used);
    used = 0;
}

void append_bytes(const char *bytes, qsizetype count)
{
    if (count > 0)
        output_stream.append(bytes, count);
}

void write_counted_bytes(int length, const char *bytes)
{
    write_number(length);
    append_bytes(bytes, length);
}

void write_text(const QString &text)
{
    const qsizetype start = output_stream.size();
    output_stream.resize(start + 11 + text.size());
    const qsizetype size = encode_text(output_stream.data() + start, text);
    if (size < 0) {
        // Not written mangled: written empty, and the whole output is refused when stored.
        output_unencodable = true;
        output_stream.truncate(start);
        write_number(0);
        return;
    }
    output_stream.truncate(start + size);
}

void write_int_list(const QList<int> &values)
{
    write_int_list_from(values);
}

void write_int_list(const std::vector<int> &values)
{
    write_int_list_from(values);
}

int write_text_list(const QStringList &texts)
{
    return write_text_list_from(texts);
}

int write_text_list(const std::vector<QString> &texts)
{
    return write_text_list_from(texts);
}

void write_text_array(const QString *items, int count)
{
    for (int i = 0; i < count; ++i)
        write_text(items[i]);
}

bool output_stream_has_unencodable_text()
{
    return output_unencodable;
}

void mark_output_unencodable()
{
    output_unencodable = true;
}

// ---------------------------------------------------------------- files

namespace {
// Passes bytes through the table. Whole files go through here on every read and write, so
// where the processor can look up 64 bytes at once (AVX-512 VBMI) it does.
void translate_scalar(const unsigned char *in, unsigned char *out, qsizetype n)
{
    const std::array<unsigned char, 256> &table = substitution_table();
    for (qsizetype i = 0; i < n; ++i)
        out[i] = table[in[i]];
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) void translate_vbmi(const unsigned char *in,
                                                                           unsigned char *out, qsizetype n)
{
    const unsigned char *table = substitution_table().data();
    const __m512i t0 = _mm512_loadu_si512(table);
    const __m512i t1 = _mm512_loadu_si512(table + 64);
    const __m512i t2 = _mm512_loadu_si512(table + 128);
    const __m512i t3 = _mm512_loadu_si512(table + 192);
    qsizetype i = 0;
    for (; i + 64 <= n; i += 64) {
        const __m512i x = _mm512_loadu_si512(in + i);
        // The low seven bits choose among 128 entries; the high bit chooses the half.
        const __m512i low = _mm512_permutex2var_epi8(t0, x, t1);
        const __m512i high = _mm512_permutex2var_epi8(t2, x, t3);
        _mm512_storeu_si512(out + i, _mm512_mask_blend_epi8(_mm512_movepi8_mask(x), low, high));
    }
    translate_scalar(in + i, out + i, n - i);
}

bool has_vbmi()
{
    static const bool has = __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512bw");
    return has;
}
#endif

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// As translate_vbmi up to the first zero byte; its position, or n when there is none.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) qsizetype
translate_vbmi_to_zero(const unsigned char *in, unsigned char *out, qsizetype n)
{
    const unsigned char *table = substitution_table().data();
    const __m512i t0 = _mm512_loadu_si512(table);
    const __m512i t1 = _mm512_loadu_si512(table + 64);
    const __m512i t2 = _mm512_loadu_si512(table + 128);
    const __m512i t3 = _mm512_loadu_si512(table + 192);
    qsizetype i = 0;
    for (; i + 64 <= n; i += 64) {
        const __m512i x = _mm512_loadu_si512(in + i);
        if (_mm512_test_epi8_mask(x, x) != ~__mmask64(0))
            break; // a zero byte in these 64: the rest goes byte by byte
        const __m512i low = _mm512_permutex2var_epi8(t0, x, t1);
        const __m512i high = _mm512_permutex2var_epi8(t2, x, t3);
        _mm512_storeu_si512(out + i, _mm512_mask_blend_epi8(_mm512_movepi8_mask(x), low, high));
    }
    for (; i < n && in[i] != 0; ++i)
        out[i] = table[in[i]];
    return i;
}
#endif

qsizetype translate_scalar_to_zero(const unsigned char *in, unsigned char *out, qsizetype n)
{
    const std::array<unsigned char, 256> &table = substitution_table();
    qsizetype i = 0;
    for (; i < n && in[i] != 0; ++i)
        out[i] = table[in[i]];
    return i;
}

// Passes bytes through the table up to the first zero byte, which the stream never holds;
// returns how many there were before it.
qsizetype translate_to_zero(const unsigned char *in, unsigned char *out, qsizetype n)
{
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    if (has_vbmi())
        return translate_vbmi_to_zero(in, out, n);
#endif
    return translate_scalar_to_zero(in, out, n);
}

void translate(const unsigned char *in, unsigned char *out, qsizetype n)
{
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    if (has_vbmi()) {
        translate_vbmi(in, out, n);
        return;
    }
#endif
    translate_scalar(in, out, n);
}
} // namespace

void substitute_bytes(QByteArray &buffer, qsizetype from, qsizetype to, int direction)
{
    Q_UNUSED(direction);
    const qsizetype zero = buffer.indexOf('\0');
    const qsizetype length = zero < 0 ? buffer.size() : zero;
    if (buffer.isNull() || from < 0 || to < 0 || from > length || to > length) {
        stream_error = stream_error_substitution;
        return;
    }
    if (to == 0)
        to = length;
    if (from >= to) {
        stream_error = stream_error_substitution;
        return;
    }
    report_archive_progress(100, 1, 100, 1);
    unsigned char *data = reinterpret_cast<unsigned char *>(buffer.data());
    translate(data + from, data + from, to - from);
}

qint64 read_block(QIODevice &file, char *buffer, qint64 count)
{
    return file.read(buffer, count);
}

int write_block(QIODevice &file, const char *bytes, qint64 count)
{
    return file.write(bytes, count) == count ? 1 : 0;
}

int load_stream(const QString &path, bool header_only)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        stream_error = stream_error_open_read;
        return 0;
    }
    stream_buffer = QByteArray();
    read_position = 0;
    stream_error = stream_ok;

    qint64 size = file.size();
    if (header_only && size > 1000)
        size = 1000;
    if (size <= 20) {
        file.close();
        show_message_plain(t_oshibka_chteniya_dannyh_slishkom_malenkij_razmer_fajla);
        return 0;
    }
    // No information file comes near this; a larger one is not an archive to hold in memory.
    if (size > max_stream_file_size) {
        stream_error = stream_error_read;
        return 0;
    }

    // The file is read a stretch at a time straight into the buffer and passed through the
    // substitution there while the stretch is still in the cache: the system copies the bytes
    // from its cache without making a page of the program's for each 4 KB of the file, as a
    // mapping of the file would.
    // The buffer lies on large pages: it is written whole at once and let go after the read.
    QByteArray bytes(storage_on_large_pages<char>(size + 1, true));
    bytes.resize(size);
    unsigned char *out = reinterpret_cast<unsigned char *>(bytes.data());
    // The stream never holds a zero byte: the data ends at the first one, and nothing after it
    // is ever decoded.
    qint64 got = 0;
    {
        // The pages of the stretches after the first are made by a second thread meanwhile.
        PageReadier readier;
        prefault_pages(out, std::min<qint64>(load_stretch, size));
        if (size > load_stretch)
            readier.ready(out + load_stretch, size - load_stretch);
        while (got < size) {
            const qint64 count
                = read_block(file, bytes.data() + got, std::min<qint64>(read_stretch, size - got));
            if (count < 0) {
                stream_error = stream_error_read;
                return 0;
            }
            if (count == 0)
                break; // the file ended sooner than its size said
            const qint64 kept = translate_to_zero(out + got, out + got, count);
            got += kept;
            if (kept < count)
                break;
        }
    }
    file.close();
    if (got == 0) {
        stream_error = stream_error_substitution;
        return 0;
    }
    bytes.truncate(got);
    report_archive_progress(100, 1, 100, 1);
    stream_buffer = std::move(bytes);
    loaded_bytes = stream_buffer.constData();
    let_go_until = 0;
    return 1;
}

void let_go_of_bytes_before(qsizetype offset)
{
    const qsizetype page = large_page_bytes();
    if (page <= 0 || !loaded_bytes || stream_buffer.constData() != loaded_bytes)
        return;
    // Whole large pages only: the bytes before the first and after the last stay.
    const std::uintptr_t base = reinterpret_cast<std::uintptr_t>(loaded_bytes);
    const std::uintptr_t from = base + std::uintptr_t(let_go_until);
    const std::uintptr_t to
        = (base + std::uintptr_t(std::min(offset, stream_buffer.size()))) & ~(std::uintptr_t(page) - 1);
    if (to <= from)
        return;
    give_back_large_pages(reinterpret_cast<void *>(from), qsizetype(to - from));
    let_go_until = qsizetype(to - base);
}

void release_stream_buffer()
{
    stream_buffer = QByteArray();
    loaded_bytes = nullptr;
    let_go_until = 0;
    read_position = 0;
}

void clear_output_stream()
{
    output_stream.clear();
    output_unencodable = false;
}

int flush_output_stream(const QString &path, int *system_error)
{
    // Handed on whole: the trailer and the substitution then work in the written bytes' own
    // buffer instead of a copy of the whole stream.
    QByteArray content = std::move(output_stream);
    const bool unencodable = output_unencodable;
    clear_output_stream();
    if (unencodable) {
        stream_error = stream_error_unencodable_text;
        return 0;
    }
    return store_stream(path, std::move(content), system_error);
}

int store_stream(const QString &path, QByteArray content, int *system_error)
{
    stream_error = stream_ok;
    if (system_error)
        *system_error = 0;
    // Written beside the old file and renamed over it only when whole: a failed write never
    // leaves a damaged information file behind.
    SafeFile file(path);
    const FileWriteResult opened = file.open();
    if (!opened) {
        stream_error = stream_error_open_write;
        if (system_error)
            *system_error = opened.system_error;
        return 0;
    }

    // The content goes through the substitution where it stands, in one pass that also finds
    // where it ends (at its first zero byte, if it has one); the trailer follows, substituted too.
    QByteArray buffer = std::move(content);
    unsigned char *data = reinterpret_cast<unsigned char *>(buffer.data());
    const qsizetype body_size = translate_to_zero(data, data, buffer.size());
    buffer.truncate(body_size);
    buffer.append(stream_trailer);
    if (buffer.size() != body_size + stream_trailer.size())
        stream_error = stream_error_trailer;
    if (buffer.size() < 2) {
        stream_error = stream_error_too_short;
        file.cancel();
        return 0;
    }
    report_archive_progress(100, 1, 100, 1);
    if (stream_error == stream_ok) {
        data = reinterpret_cast<unsigned char *>(buffer.data());
        translate(data + body_size, data + body_size, buffer.size() - body_size);
    }
    if (stream_error != stream_ok) {
        stream_error = stream_error_encoding;
        file.cancel();
        return 0;
    }

    FileWriteResult written = file.write(buffer.constData(), buffer.size());
    if (written)
        written = file.commit();
    if (!written) {
        stream_error = stream_error_short_write;
        if (system_error)
            *system_error = written.system_error;
        return 0;
    }
    return 1;
}

// ---------------------------------------------------------------- a stream written as it is made

namespace {
constexpr qsizetype stream_file_chunk = qsizetype(1) << 20;

struct StreamFile
{
    std::unique_ptr<SafeFile> file;
    bool ended = false; // a zero byte ended the content: nothing after it is written
    bool failed = false;
    int system_error = 0;
    qint64 written = 0; // bytes given to the file
    qint64 on_the_way = 0; // bytes the disk was asked to take already
};

// The chunk just written is sent on to the disk at once, without waiting for it: the disk then
// works while the next chunks are made, and the commit, which waits until the whole file is on
// the disk, finds little left to wait for. Where the system cannot, the commit does it all.
void start_writeback(StreamFile &to)
{
#if defined(__linux__) && defined(SYNC_FILE_RANGE_WRITE)
    // The safe file writes straight to the system: what was written is in the file already.
    if (to.written <= to.on_the_way)
        return;
    const int fd = to.file->handle();
    if (fd >= 0)
        sync_file_range(fd, to.on_the_way, to.written - to.on_the_way, SYNC_FILE_RANGE_WRITE);
    to.on_the_way = to.written;
#else
    Q_UNUSED(to);
#endif
}

StreamFile &stream_file()
{
    static StreamFile file;
    return file;
}

// The bytes of output_stream go to the file through the substitution, up to a zero byte, which
// would end the stream's content.
void pass_all_output()
{
    StreamFile &to = stream_file();
    if (!to.file || output_stream.isEmpty())
        return;
    if (!to.ended && !to.failed) {
        unsigned char *data = reinterpret_cast<unsigned char *>(output_stream.data());
        const qsizetype length = translate_to_zero(data, data, output_stream.size());
        to.ended = length < output_stream.size();
        if (length > 0) {
            const FileWriteResult written = to.file->write(output_stream.constData(), length);
            to.failed = !written;
            to.system_error = written.system_error;
        }
        to.written += length;
        if (!to.failed)
            start_writeback(to);
    }
    output_stream.truncate(0);
}
} // namespace

int start_stream_file(const QString &path, int *system_error)
{
    StreamFile &to = stream_file();
    to = StreamFile();
    stream_error = stream_ok;
    if (system_error)
        *system_error = 0;
    auto file = std::make_unique<SafeFile>(path);
    const FileWriteResult opened = file->open();
    if (!opened) {
        stream_error = stream_error_open_write;
        if (system_error)
            *system_error = opened.system_error;
        return 0;
    }
    to.file = std::move(file);
    output_stream.reserve(stream_file_chunk + stream_file_chunk / 4);
    return 1;
}

void pass_output_to_stream_file()
{
    if (output_stream.size() >= stream_file_chunk)
        pass_all_output();
}

int finish_stream_file(int *system_error)
{
    StreamFile &to = stream_file();
    if (system_error)
        *system_error = 0;
    if (!to.file)
        return 0;
    if (output_unencodable) {
        cancel_stream_file();
        clear_output_stream();
        stream_error = stream_error_unencodable_text;
        return 0;
    }
    pass_all_output();
    // The trailer follows the content, also when a zero byte ended the content early.
    QByteArray trailer = stream_trailer;
    unsigned char *data = reinterpret_cast<unsigned char *>(trailer.data());
    translate(data, data, trailer.size());
    report_archive_progress(100, 1, 100, 1);
    FileWriteResult written = {!to.failed, to.system_error};
    if (written)
        written = to.file->write(trailer.constData(), trailer.size());
    clear_output_stream();
    if (written)
        written = to.file->commit();
    if (!written) {
        stream_error = stream_error_short_write;
        if (system_error)
            *system_error = written.system_error;
        cancel_stream_file();
        return 0;
    }
    to = StreamFile();
    return 1;
}

void cancel_stream_file()
{
    StreamFile &to = stream_file();
    if (to.file)
        to.file->cancel();
    to = StreamFile();
}

// ---------------------------------------------------------------- progress

void show_archive_wait(const QString &text)
{
    if (!splash_showing)
        show_wait(text);
}

void report_archive_progress(int total, int step, int n, int i)
{
    const int overall = total > 0 ? std::min(100, int(qint64(step) * 100 / total)) : 100;
    const int share = n > 0 ? std::min(100, int(qint64(i) * 100 / n)) : 100;
    if (splash_showing)
        update_splash_progress(-1, std::max(overall, share));
    else
        update_wait(QString::number(overall) + QStringLiteral("%]  ...  ") + QStringLiteral("[")
                        + QString::number(share) + QStringLiteral("%"),
                    0, 0);
    // The progress just shown is painted in the turn a read's step may give the window.
    report_reading_step();
}
