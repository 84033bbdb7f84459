// libFuzzer target of the archive stream reader. Whatever the bytes, decoding stays inside the
// buffer, counts never run beyond the bytes left, and the substitution stays its own inverse.
// The first byte chooses the order of the reads, the rest is the stream.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QList>
#include <QStringList>

#include "storage/archivestream.h"

namespace {
void require(bool condition)
{
    if (!condition)
        abort();
}

void read_step(int op)
{
    const qsizetype left = stream_buffer.size() - read_position;
    switch (op % 7) {
    case 0:
        read_number();
        break;
    case 1: {
        QString text;
        read_text(text);
        require(text.size() <= left);
        break;
    }
    case 2: {
        QList<int> values{1, 2};
        const int n = read_int_list(values);
        require(values.size() == n && n <= left);
        break;
    }
    case 3: {
        QStringList texts{QStringLiteral("x")};
        const int n = read_text_list(texts);
        require(texts.size() == n && n <= left);
        break;
    }
    case 4: {
        QString items[3];
        read_text_array(items, 3);
        break;
    }
    case 5:
        read_length_digit();
        break;
    default:
        require(read_chars(op % 13).size() <= left);
        break;
    }
    require(read_position >= 0 && read_position <= stream_buffer.size());
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const unsigned order = data[0];
    // An exact copy, so that the sanitizer sees a read past the stream's end.
    stream_buffer = QByteArray(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    read_position = 0;
    for (int step = 0; step < 48; ++step)
        read_step(int(order + unsigned(step) * (order | 1u)));
    // Past the end every read is 0 or empty.
    read_position = stream_buffer.size();
    require(read_number() == 0);

    QByteArray twice = stream_buffer;
    if (!twice.isEmpty() && !twice.contains('\0')) {
        substitute_bytes(twice, 0, 0, 0);
        substitute_bytes(twice, 0, 0, 1);
        require(twice == stream_buffer);
    }
    return 0;
}
