#include "imageviews/picturewriters/pcxwriter.h"

#include <QtEndian>

namespace {

constexpr int pcx_header_size = 128;
constexpr int pcx_max_side = 0xFFFF;
constexpr uchar pcx_run_mark = 0xC0;
constexpr int pcx_longest_run = 63;

// One plane line, run-length coded: a run (or a single byte that looks like a run count) is
// stored as a count byte and the value.
void append_runs(QByteArray &out, const uchar *samples, int count)
{
    int i = 0;
    while (i < count) {
        const uchar value = samples[i];
        int run = 1;
        while (i + run < count && run < pcx_longest_run && samples[i + run] == value)
            ++run;
        if (run > 1 || (value & pcx_run_mark) == pcx_run_mark)
            out.append(char(pcx_run_mark | run));
        out.append(char(value));
        i += run;
    }
}

} // namespace

QByteArray encode_pcx(const QImage &picture)
{
    if (picture.isNull() || picture.width() > pcx_max_side || picture.height() > pcx_max_side)
        return {};
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    const int width = rgb.width();
    const int height = rgb.height();
    // Every plane line holds an even number of bytes.
    const int bytes_per_line = width + (width % 2);

    QByteArray bytes(pcx_header_size, '\0');
    uchar *header = reinterpret_cast<uchar *>(bytes.data());
    header[0] = 0x0A; // the PCX mark
    header[1] = 5; // version 3.0 and later: 24-bit pictures allowed
    header[2] = 1; // run-length coding
    header[3] = 8; // bits per sample and plane
    qToLittleEndian<quint16>(0, header + 4); // window: x min, y min, x max, y max
    qToLittleEndian<quint16>(0, header + 6);
    qToLittleEndian<quint16>(quint16(width - 1), header + 8);
    qToLittleEndian<quint16>(quint16(height - 1), header + 10);
    qToLittleEndian<quint16>(96, header + 12); // dots per inch
    qToLittleEndian<quint16>(96, header + 14);
    header[65] = 3; // planes: red, green, blue
    qToLittleEndian<quint16>(quint16(bytes_per_line), header + 66);
    qToLittleEndian<quint16>(1, header + 68); // colour palette
    bytes.reserve(pcx_header_size + qsizetype(bytes_per_line) * 3 * height);

    QByteArray plane(bytes_per_line, '\0');
    uchar *samples = reinterpret_cast<uchar *>(plane.data());
    for (int y = 0; y < height; ++y) {
        const uchar *line = rgb.constScanLine(y);
        for (int channel = 0; channel < 3; ++channel) {
            for (int x = 0; x < width; ++x)
                samples[x] = line[x * 3 + channel];
            append_runs(bytes, samples, bytes_per_line);
        }
    }
    return bytes;
}
