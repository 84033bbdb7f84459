/*
 * Converts between Windows-1251 bytes and UTF-16, one byte to one code unit, so lengths match in
 * both directions. Decoding is a table lookup that cannot fail; encoding uses arithmetic for ASCII
 * and the main Cyrillic letters and a sorted table for the rest. Texts of 8 or more units take
 * AVX-512 paths where the processor has them, with the scalar loops as fallback and for blocks
 * holding other characters. The encoders differ in how they treat a character without a byte:
 * refuse, undo the append, or write '?'.
 */
#include "storage/cp1251.h"

#include <algorithm>
#include <array>
#include <utility>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {
// Unicode of the bytes 0x80..0xFF of Windows-1251. The one byte the code page leaves unassigned
// (0x98) reads as U+0098, as Windows itself converts it, so that every byte a stored text holds
// is written back as it was read.
constexpr std::array<char16_t, 128> high_half = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, 0x0410,
    0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D,
    0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A,
    0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444,
    0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

// Every byte's character, looked up without a branch: texts are decoded for every row read.
constexpr std::array<char16_t, 256> make_decode_table()
{
    std::array<char16_t, 256> all{};
    for (int b = 0; b < 0x80; ++b)
        all[std::size_t(b)] = char16_t(b);
    for (int b = 0x80; b < 0x100; ++b) {
        const char16_t ch = high_half[std::size_t(b - 0x80)];
        all[std::size_t(b)] = ch ? ch : char16_t(0xFFFD);
    }
    return all;
}
constexpr std::array<char16_t, 256> decode_table = make_decode_table();

// Bytes of the characters of the high half, by their position in a sorted copy of it.
struct EncodeTable
{
    // The two arrays run in parallel: bytes[i] belongs to chars[i]. The lowest character, U+0098,
    // comes first with byte 0x98.
    std::array<char16_t, 128> chars{};
    std::array<unsigned char, 128> bytes{};
    EncodeTable()
    {
        std::array<std::pair<char16_t, unsigned char>, 128> pairs{};
        for (int i = 0; i < 128; ++i)
            pairs[i] = {high_half[i], static_cast<unsigned char>(0x80 + i)};
        // Pairs sort by character first, which the binary search in encode_char relies on; the
        // byte travels along with it.
        std::sort(pairs.begin(), pairs.end());
        for (int i = 0; i < 128; ++i) {
            chars[i] = pairs[i].first;
            bytes[i] = pairs[i].second;
        }
    }
};

// Gives the byte 0..255, or -1 when the code page lacks the character. U+0416 is computed as 0xC0
// + 6 = 0xC6, while U+20AC is looked up and gives 0x88.
int encode_char(char16_t ch)
{
    if (ch < 0x80)
        return ch;
    // Cyrillic letters а..я and А..Я are the bytes 0xC0..0xFF in order.
    if (ch >= 0x0410 && ch <= 0x044F)
        return 0xC0 + (ch - 0x0410);
    static const EncodeTable table;
    // lower_bound stops at the first character not below ch, so a hit still has to be tested for
    // equality.
    const auto found = std::lower_bound(table.chars.begin(), table.chars.end(), ch);
    if (found == table.chars.end() || *found != ch || ch == 0)
        return -1;
    return table.bytes[std::size_t(found - table.chars.begin())];
}
} // namespace

int cp1251_byte_of_other(char16_t ch)
{
    return encode_char(ch);
}

namespace {

// The cast to unsigned char matters: where char is signed, bytes from 0x80 up would index before
// the table.
void decode_scalar(const char *bytes, qsizetype n, char16_t *out)
{
    for (qsizetype i = 0; i < n; ++i)
        out[i] = decode_table[static_cast<unsigned char>(bytes[i])];
}

// Returns the count of bytes written before the first zero, n when there is none, or -1 at a
// character without a byte. 'A', 'B', 0, 'C' gives 2, and nothing after the zero is examined. On
// -1 the bytes already written stay in out.
qsizetype encode_scalar(const char16_t *chars, qsizetype n, char *out)
{
    for (qsizetype i = 0; i < n; ++i) {
        if (chars[i] == 0)
            return i;
        const int b = cp1251_byte(chars[i]);
        if (b < 0)
            return -1;
        out[i] = char(b);
    }
    return n;
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// Every text of an archive is decoded when it is read and encoded when it is written: 32 letters
// at a time where they are ASCII or Cyrillic, which most are, one at a time where not.
constexpr char16_t cyrillic_shift = 0x0410 - 0xC0;

// Bytes below 0x80 keep their value and those from 0xC0 up gain 0x350, so 0xC6 becomes U+0416. A
// block with a byte in 0x80..0xBF goes to the table alone, and the next block is vectorized again.
// The target attribute lets these instructions be compiled without a global flag, so
// has_avx512bw_vl must be asked before the call.
__attribute__((target("avx512f,avx512bw,avx512vl"))) void decode_avx512(const char *bytes, qsizetype n,
                                                                        char16_t *out)
{
    const __m512i high_start = _mm512_set1_epi16(0xC0);
    const __m512i low_end = _mm512_set1_epi16(0x80);
    const __m512i shift = _mm512_set1_epi16(cyrillic_shift);
    for (qsizetype i = 0; i < n; i += 32) {
        // The last letters, fewer than 32, are loaded and stored under a mask.
        const qsizetype count = std::min<qsizetype>(32, n - i);
        // Shifting a 32-bit mask by 32 is undefined, hence the separate case for a full block.
        // Five remaining bytes give the mask 0x1F, and lanes outside it are neither read nor
        // written, which keeps access within both buffers.
        const __mmask32 lanes = count == 32 ? ~__mmask32(0) : (__mmask32(1) << count) - 1;
        const __m512i x = _mm512_cvtepu8_epi16(_mm256_maskz_loadu_epi8(lanes, bytes + i));
        const __mmask32 low = _mm512_cmplt_epu16_mask(x, low_end);
        const __mmask32 high = _mm512_cmpge_epu16_mask(x, high_start);
        if (((low | high) & lanes) != lanes) {
            decode_scalar(bytes + i, count, out + i);
            continue;
        }
        _mm512_mask_storeu_epi16(out + i, lanes, _mm512_mask_add_epi16(x, high, x, shift));
    }
}

// Returns the same values as encode_scalar. Unlike the decoder it does not resume vector work
// after a block it cannot handle.
__attribute__((target("avx512f,avx512bw,avx512vl"))) qsizetype encode_avx512(const char16_t *chars,
                                                                             qsizetype n, char *out)
{
    const __m512i low_end = _mm512_set1_epi16(0x80);
    const __m512i cyrillic_start = _mm512_set1_epi16(0x0410);
    const __m512i cyrillic_count = _mm512_set1_epi16(0x40);
    const __m512i shift = _mm512_set1_epi16(cyrillic_shift);
    const __m512i zero = _mm512_setzero_si512();
    for (qsizetype i = 0; i < n; i += 32) {
        const qsizetype count = std::min<qsizetype>(32, n - i);
        const __mmask32 lanes = count == 32 ? ~__mmask32(0) : (__mmask32(1) << count) - 1;
        const __m512i x = _mm512_maskz_loadu_epi16(lanes, chars + i);
        // Zero is kept out of the low class so that a block holding one reaches the scalar loop,
        // which finds where the text ends.
        const __mmask32 low = _mm512_cmplt_epu16_mask(x, low_end) & _mm512_cmpneq_epu16_mask(x, zero);
        // One unsigned comparison checks both ends of the range: U+044F gives 0x3F and passes,
        // U+0450 gives 0x40 and fails, and 0x41 wraps round to 0xFC31 and fails.
        const __mmask32 cyrillic
            = _mm512_cmplt_epu16_mask(_mm512_sub_epi16(x, cyrillic_start), cyrillic_count);
        // Lanes past the end are loaded as zero and belong to neither class, so they must be
        // masked out of the test.
        if (((low | cyrillic) & lanes) != lanes) {
            // A zero, or a letter of another kind, among these: one at a time from here.
            const qsizetype rest = encode_scalar(chars + i, n - i, out + i);
            // rest counts from i: a zero at position 40 found from i = 32 gives 8, returned as 40.
            return rest < 0 ? -1 : i + rest;
        }
        // Each lane is below 0x100 by now, so narrowing to the low byte loses nothing.
        _mm256_mask_storeu_epi8(
            out + i, lanes,
            _mm512_maskz_cvtepi16_epi8(~__mmask32(0), _mm512_mask_sub_epi16(x, cyrillic, x, shift)));
    }
    return n;
}

bool has_avx512bw_vl()
{
    // The processor is asked once; later calls read the stored answer.
    static const bool has = __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl");
    return has;
}
#endif

} // namespace

// out needs room for n units, and no terminating zero is added.
void cp1251_decode(const char *bytes, qsizetype n, char16_t *out)
{
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    if (n >= 8 && has_avx512bw_vl()) {
        decode_avx512(bytes, n, out);
        return;
    }
#endif
    decode_scalar(bytes, n, out);
}

// out needs room for n bytes even when a zero ends the text earlier; the result is the length in
// use, or -1.
qsizetype cp1251_encode_until_zero(const char16_t *chars, qsizetype n, char *out)
{
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    if (n >= 8 && has_avx512bw_vl())
        return encode_avx512(chars, n, out);
#endif
    return encode_scalar(chars, n, out);
}

QString cp1251_to_text(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    cp1251_decode(bytes.data(), bytes.size(), reinterpret_cast<char16_t *>(text.data()));
    return text;
}

// A zero character is encoded like any other here and does not end the text. The bytes are built
// in a local array, so on failure the caller's array is untouched; a null pointer asks only for
// the check.
bool text_to_cp1251(const QString &text, QByteArray *bytes)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        int b = encode_char(text[i].unicode());
        if (b < 0)
            return false;
        out[i] = char(b);
    }
    if (bytes)
        *bytes = out;
    return true;
}

bool append_cp1251(QStringView text, QByteArray &out)
{
    const qsizetype start = out.size();
    out.resize(start + text.size());
    // Taken after the resize, which may move the buffer.
    char *to = out.data() + start;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int b = cp1251_byte(text[i].unicode());
        if (b < 0) {
            // Cuts off the whole attempt, so what out held before the call remains as it was.
            out.truncate(start);
            return false;
        }
        to[i] = char(b);
    }
    return true;
}

// Works by UTF-16 unit, so a character stored as a surrogate pair becomes two '?'.
QByteArray text_to_cp1251_lossy(const QString &text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        int b = encode_char(text[i].unicode());
        out[i] = b < 0 ? '?' : char(b);
    }
    return out;
}

bool is_cp1251_text(const QString &text)
{
    return text_to_cp1251(text, nullptr);
}
