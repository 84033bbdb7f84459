/*
 * Computes SHA-256 in one of two ways that give the same hex digits: with the processor's SHA
 * instructions where the build and the running machine have them, else through Qt. The instruction
 * path feeds the whole 64-byte blocks straight from the input, then one or two padded blocks built
 * on the stack. Both calls work on the same eight state words, so their order matters.
 */
#include "archive/batchchecksum.h"

#include <QCryptographicHash>

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <cpuid.h>
#include <immintrin.h>
#define KELVARA_SHA_INSTRUCTIONS 1
#endif

namespace {

#ifdef KELVARA_SHA_INSTRUCTIONS

// The alignment is required: the rounds read this table with an aligned load, four words at a
// time.
alignas(16) constexpr std::uint32_t sha256_round_constants[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

bool has_sha_instructions()
{
    // The processor is asked once and the answer kept. All three features have to be there, since
    // compress_blocks is built for them and would stop the program with an illegal instruction on
    // a machine without one.
    static const bool has = [] {
        unsigned int a = 0, b = 0, c = 0, d = 0;
        if (!__get_cpuid(1, &a, &b, &c, &d) || (c & bit_SSSE3) == 0 || (c & bit_SSE4_1) == 0)
            return false;
        return __get_cpuid_count(7, 0, &a, &b, &c, &d) && (b & bit_SHA) != 0;
    }();
    return has;
}

// The state after the 64-byte blocks, four rounds a step; the message words of the steps after
// the fourth are made from those of the four steps before, as the instructions expect.
__attribute__((target("sha,sse4.1,ssse3"))) void
compress_blocks(std::uint32_t state[8], const unsigned char *data, std::size_t blocks)
{
    // Reverses the bytes within each word, as SHA-256 reads words high byte first: bytes 01 02 03
    // 04 become 0x01020304.
    const __m128i big_endian = _mm_set_epi64x(0x0c0d0e0f08090a0bLL, 0x0405060700010203LL);
    // The eight words as the round instructions hold them: A, B, E, F in one register, C, D, G, H
    // in the other.
    __m128i swapped = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(state)), 0xB1);
    const __m128i efgh
        = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(state + 4)), 0x1B);
    // From the lowest lane up, swapped holds B, A, D, C and efgh holds H, G, F, E. Joining their
    // halves gives F, E, B, A here and H, G, D, C below.
    __m128i abef = _mm_alignr_epi8(swapped, efgh, 8);
    __m128i cdgh = _mm_blend_epi16(efgh, swapped, 0xF0);
    for (; blocks > 0; --blocks, data += 64) {
        const __m128i abef_before = abef;
        const __m128i cdgh_before = cdgh;
        __m128i message[4];
        for (int step = 0; step < 16; ++step) {
            if (step < 4)
                message[step] = _mm_shuffle_epi8(
                    _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + 16 * step)), big_endian);
            __m128i words = _mm_add_epi32(
                message[step & 3],
                _mm_load_si128(reinterpret_cast<const __m128i *>(sha256_round_constants + 4 * step)));
            // Two rounds a call. The result is the new A, B, E, F, and the old abef serves as the
            // new C, D, G, H; so the two variables trade roles here and trade back in the second
            // call.
            cdgh = _mm_sha256rnds2_epu32(cdgh, abef, words);
            // Finishes the words of the next step. Those of step 4 lie in message[0]: begun at
            // step 1, completed here at step 3. This must come before the sha256msg1 below, which
            // overwrites message[(step + 3) & 3], still needed here as it was.
            if (step >= 3 && step <= 14) {
                const __m128i carried = _mm_alignr_epi8(message[step & 3], message[(step + 3) & 3], 4);
                message[(step + 1) & 3] = _mm_sha256msg2_epu32(
                    _mm_add_epi32(message[(step + 1) & 3], carried), message[step & 3]);
            }
            // The instruction reads only the two low words, so the upper two are brought down for
            // rounds three and four.
            words = _mm_shuffle_epi32(words, 0x0E);
            abef = _mm_sha256rnds2_epu32(abef, cdgh, words);
            if (step >= 1 && step <= 12)
                message[(step + 3) & 3] = _mm_sha256msg1_epu32(message[(step + 3) & 3], message[step & 3]);
        }
        // Each block's result is added to the state before it, as SHA-256 chains its blocks.
        abef = _mm_add_epi32(abef, abef_before);
        cdgh = _mm_add_epi32(cdgh, cdgh_before);
    }
    // Back to the words in their order.
    swapped = _mm_shuffle_epi32(abef, 0x1B);
    // Now swapped holds A, B, E, F and cdgh holds G, H, C, D from the lowest lane up, so the
    // halves join to A to D and E to H.
    cdgh = _mm_shuffle_epi32(cdgh, 0xB1);
    _mm_storeu_si128(reinterpret_cast<__m128i *>(state), _mm_blend_epi16(swapped, cdgh, 0xF0));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(state + 4), _mm_alignr_epi8(cdgh, swapped, 8));
}

QByteArray sha256_by_instructions(QByteArrayView bytes)
{
    std::uint32_t state[8]
        = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.data());
    const std::size_t size = std::size_t(bytes.size());
    compress_blocks(state, data, size / 64);
    // The last bytes, the bit after them, and the count of bits at the end of a block.
    unsigned char tail[128] = {};
    const std::size_t rest = size % 64;
    // An empty input may have a null pointer, which memcpy must not be given even for no bytes.
    if (rest > 0)
        std::memcpy(tail, data + size - rest, rest);
    tail[rest] = 0x80;
    // The closing bit takes one byte and the count eight: 55 left-over bytes just fill one block,
    // 56 need a second.
    const std::size_t tail_blocks = rest < 56 ? 1 : 2;
    const std::uint64_t bits = std::uint64_t(size) * 8;
    // Written from the last byte backwards, low byte first: 200 bytes are 1600 bits, 0x0640, so
    // the block ends in 06 40.
    for (int i = 0; i < 8; ++i)
        tail[tail_blocks * 64 - 1 - std::size_t(i)] = static_cast<unsigned char>(bits >> (8 * i));
    compress_blocks(state, tail, tail_blocks);
    QByteArray digest(32, Qt::Uninitialized);
    // Each word goes out high byte first, whatever the machine's own order.
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 4; ++j)
            digest[4 * i + j] = char(state[i] >> (24 - 8 * j));
    return digest.toHex();
}

#endif

} // namespace

QByteArray sha256_hex(QByteArrayView bytes)
{
#ifdef KELVARA_SHA_INSTRUCTIONS
    if (has_sha_instructions())
        return sha256_by_instructions(bytes);
#endif
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}
