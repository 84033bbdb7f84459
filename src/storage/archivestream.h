#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include "storage/cp1251.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <vector>

class QIODevice;

// The archive stream: the byte encoding of the information file. Numbers and texts stand back to
// back without separators; a reader must know the layout. Reading walks stream_buffer, writing
// appends to output_stream. One stream is read or written at a time.
//
// Encodings: 0 -> "0"; any other number -> one digit (the length of its decimal text, sign
// included), then the text: 7 -> "17", -3 -> "2-3", 350 -> "3350". A text -> its cp1251 byte
// count as a number, then the bytes ("" -> "0", "abc" -> "13abc"). Int and text lists -> a count,
// then the items; a text array -> exactly N texts without a count.

// Reading side: the loaded bytes after the substitution. The data ends at size(); QByteArray keeps
// one zero byte after it. Decoding never goes past the end: beyond it numbers read 0 and texts "".
extern QByteArray stream_buffer;
extern qsizetype read_position;

// Writing side.
extern QByteArray output_stream;

// Code of the last load or store step, see StreamError.
extern int stream_error;

enum StreamError {
    stream_ok = 0,
    stream_error_substitution = 1, // nothing to substitute (no data, bad bounds, empty range)
    stream_error_open_read = 2,
    stream_error_read = 3,
    stream_error_no_buffer = 4,
    stream_error_open_write = 5,
    stream_error_too_short = 6,
    stream_error_encoding = 7, // substitution or trailer check failed
    stream_error_short_write = 8, // the file was not written whole (the old file is kept)
    stream_error_trailer = 9, // reported in the end as 7
    stream_error_unencodable_text = 10, // a text with a letter cp1251 cannot hold reached the writer
};

extern const QByteArray stream_trailer; // "No_210000"

// Overall step counter of the progress of archive reads and writes; never reset.
extern int progress_step;
constexpr int progress_total = 26;

// The largest value a number can carry; larger ones are written as this.
constexpr int stream_number_max = 999999999;
// The smallest: its decimal text still has 9 characters.
constexpr int stream_number_min = -99999999;

// Substitution: one self-inverse byte table applied to the whole stored stream. It maps 0 to 0
// and no other byte to 0. The table is made on first use; building it early only saves that
// moment later.
void build_substitution_table();
const std::array<unsigned char, 256> &substitution_table();

// Reading
int read_length_digit();
QByteArray read_chars(int count);
int read_number_in_full();

// The number at data[at] of bytes that end at end, and at moved past it, as read_number reads
// it. Numbers are most of the stream: those of up to seven digits are read here, in one
// eight-byte word where the bytes allow, the rest (and any that is not a plain run of digits) by
// a loop.
Q_ALWAYS_INLINE int decode_number(const char *data, qsizetype &at, qsizetype end)
{
    if (at >= end)
        return 0;
    const char length = data[at];
    if (length < '1' || length > '9') {
        ++at; // "0", and anything that is not a length digit, read as 0
        return 0;
    }
    const int count = length - '0';
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    if (count <= 7 && at + 9 <= end) {
        quint64 word;
        std::memcpy(&word, data + at + 1, sizeof word);
        // The digits to the top bytes, leading '0's below them: eight digits to check at once.
        word = (word << (8 * (8 - count))) | (0x3030303030303030ull >> (8 * count));
        if (((word & 0xF0F0F0F0F0F0F0F0ull) | (((word + 0x0606060606060606ull) & 0xF0F0F0F0F0F0F0F0ull) >> 4))
            == 0x3333333333333333ull) {
            word -= 0x3030303030303030ull;
            word = word * 10 + (word >> 8);
            word = ((word & 0x000000FF000000FFull) * (100 + (1000000ull << 32))
                    + ((word >> 16) & 0x000000FF000000FFull) * (1 + (10000ull << 32)))
                >> 32;
            at += 1 + count;
            return int(word);
        }
    }
#endif
    // The number's characters, as many as the length digit says (fewer where the data ends); the
    // value stops at the first one that is not a digit.
    qsizetype from = at + 1;
    const qsizetype stop = std::min<qsizetype>(from + count, end);
    at = stop;
    const bool negative = from < stop && data[from] == '-';
    if (negative)
        ++from;
    unsigned int value = 0; // at most 9 digits: no overflow
    for (; from < stop; ++from) {
        const unsigned int d = unsigned(static_cast<unsigned char>(data[from])) - unsigned('0');
        if (d > 9)
            break;
        value = value * 10 + d;
    }
    return negative ? -int(value) : int(value);
}

inline int read_number()
{
    qsizetype at = read_position;
    const int value = decode_number(stream_buffer.constData(), at, stream_buffer.size());
    read_position = at;
    return value;
}

// The reading place held in a local while many items are read one after another (the rows): the
// same decoding as the functions above, without going through read_position for each item.
// store() gives the place back before any other reading function is called, and a cursor made
// afterwards starts from where that one left.
class STREAM_CURSOR
{
public:
    STREAM_CURSOR()
        : data(stream_buffer.constData())
        , at(read_position)
        , end(stream_buffer.size())
    {
    }
    Q_ALWAYS_INLINE int number() { return decode_number(data, at, end); }
    // An empty item (a "0"), which is then passed over.
    bool skip_zero()
    {
        if (at < end && data[at] == '0') {
            ++at;
            return true;
        }
        return false;
    }
    // Empty items one after another, at most `most` of them, passed over; gives how many. A
    // row's lists are mostly empty: their "0"s are looked at eight at a time.
    int skip_zeros(int most)
    {
        int skipped = 0;
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
        while (skipped < most && at + 8 <= end) {
            quint64 word;
            std::memcpy(&word, data + at, sizeof word);
            const quint64 other = word ^ 0x3030303030303030ull;
            const int zeros = std::min(other ? std::countr_zero(other) / 8 : 8, most - skipped);
            at += zeros;
            skipped += zeros;
            if (zeros < 8)
                return skipped;
        }
#endif
        while (skipped < most && at < end && data[at] == '0') {
            ++at;
            ++skipped;
        }
        return skipped;
    }
    void text(QString &text)
    {
        text = cp1251_to_text(text_bytes());
    }
    // A text's bytes as they stand, without making the text.
    QByteArrayView text_bytes()
    {
        const int n = count();
        const QByteArrayView bytes(data + at, n);
        at += n;
        return bytes;
    }
    template<typename Vec> int int_list(Vec &values)
    {
        values.clear();
        const int n = count();
        values.resize(n);
        auto *out = values.data();
        for (int i = 0; i < n; ++i)
            out[i] = number();
        return n;
    }
    // A count kept within the bytes left, as a list's or a text's length is.
    int count()
    {
        const int n = number();
        if (n <= 0)
            return 0;
        return int(std::min<qsizetype>(n, at < end ? end - at : 0));
    }
    void store() const
    {
        read_position = at;
    }
    qsizetype place() const
    {
        return at;
    }

private:
    const char *data;
    qsizetype at;
    qsizetype end;
};
void read_text(QString &text);
int read_int_list(QList<int> &values);
int read_int_list(std::vector<int> &values);
int read_text_list(QStringList &texts);
int read_text_list(std::vector<QString> &texts);
void read_text_array(QString *items, int count);

// Writing

// The encodings themselves, into room the caller has: a number takes at most 11 bytes, a text at
// most 11 and its length. Each gives the number of bytes it wrote; encode_text gives -1 for a
// text with a letter cp1251 cannot hold. A text ends at its first zero character, as the stream
// finds lengths by the first zero byte.
inline int encode_number(char *out, int value)
{
    if (value == 0) {
        *out = '0';
        return 1;
    }
    value = value > stream_number_max ? stream_number_max
        : value < stream_number_min   ? stream_number_min
                                      : value;
    const int negative = value < 0 ? 1 : 0;
    unsigned int magnitude = negative ? 0u - unsigned(value) : unsigned(value);
    int count = 1;
    for (unsigned int rest = magnitude; rest >= 10; rest /= 10)
        ++count;
    const int size = 1 + negative + count;
    out[0] = char('0' + count + negative);
    if (negative)
        out[1] = '-';
    for (char *digit = out + size - 1; count > 0; --count, --digit) {
        *digit = char('0' + magnitude % 10);
        magnitude /= 10;
    }
    return size;
}
qsizetype encode_text(char *out, QStringView text);

// Items encoded into a buffer of its own that goes into output_stream whole (flush): the writer
// of many small items (the rows) so spares the stream's growth checks on each. The encodings are
// those of write_number and write_text.
class STREAM_ENCODER
{
public:
    void number(int value) { used += encode_number(room(11), value); }
    void zeros(qsizetype n) // n empty items, "0" each
    {
        char *out = room(n);
        for (qsizetype i = 0; i < n; ++i)
            out[i] = '0';
        used += n;
    }
    void text(QStringView text);
    template<typename List> void int_list(const List &values)
    {
        number(int(values.size()));
        for (int value : values)
            number(value);
    }
    void flush(); // into output_stream; the encoder is empty again

private:
    char *room(qsizetype n)
    {
        if (qsizetype(bytes.size()) - used < n)
            bytes.resize(std::size_t(used + n) * 2);
        return bytes.data() + used;
    }

    std::vector<char> bytes;
    qsizetype used = 0;
};

void write_number(int value);
void append_bytes(const char *bytes, qsizetype count);
void write_counted_bytes(int length, const char *bytes);
// A text cp1251 cannot hold is not written mangled: it is written empty and marks the whole
// output (stream_error_unencodable_text), so that the following store refuses it.
void write_text(const QString &text);
void write_int_list(const QList<int> &values);
void write_int_list(const std::vector<int> &values);
int write_text_list(const QStringList &texts);
int write_text_list(const std::vector<QString> &texts);
void write_text_array(const QString *items, int count);
// True when some text given to the writer since clear_output_stream could not be encoded.
bool output_stream_has_unencodable_text();
void mark_output_unencodable();

// Files
int load_stream(const QString &path, bool header_only);
// Lets the loaded bytes go once they are decoded (read_position back to 0).
void release_stream_buffer();
// While a large stream is read, the pages of the bytes already decoded go back to the system, so
// that the records read from them are made in those pages instead of fresh ones: the whole large
// pages of the bytes load_stream made that lie before offset are given back. Those bytes then
// read as zero bytes, which end the data: nothing may read them again. Nothing for a buffer set
// otherwise than by load_stream.
void let_go_of_bytes_before(qsizetype offset);
void clear_output_stream();
// A failed store gives the system's error number (errno) in system_error when one is passed, so
// that the message can say why; 0 when the system gave none.
int flush_output_stream(const QString &path, int *system_error = nullptr);
int store_stream(const QString &path, QByteArray content, int *system_error = nullptr);
// A stream written to its file as it is made: whenever output_stream holds more than a chunk, its
// bytes go to the file through the substitution and output_stream starts again, so that writing
// never needs room for the whole file. As with store_stream, the file is written beside the old
// one and put in its place only by finish_stream_file when whole; a stream given a text cp1251
// cannot hold is refused there (stream_error_unencodable_text) and the old file stays, as it does
// after cancel_stream_file. One stream file at a time.
int start_stream_file(const QString &path, int *system_error = nullptr); // 1, or 0 (stream_error)
void pass_output_to_stream_file(); // only when a chunk is ready; nothing without a stream file
int finish_stream_file(int *system_error = nullptr); // 1, or 0 (stream_error as store_stream gives)
void cancel_stream_file();
// Passes buffer[from, to) through the table; to 0 means the whole buffer. The direction (1
// reading, 0 writing) does not change what is done: the table is its own inverse.
void substitute_bytes(QByteArray &buffer, qsizetype from, qsizetype to, int direction);
qint64 read_block(QIODevice &file, char *buffer, qint64 count);
int write_block(QIODevice &file, const char *bytes, qint64 count);

// Progress
void show_archive_wait(const QString &text);
void report_archive_progress(int total, int step, int n, int i);
