#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// Picture files whose headers claim far more than their bytes hold, for the readers' tests and
// the benchmark of what such a file costs (bench/bench_hostilepictures): a tiny picture made by
// libjpeg (or Qt's PNG writer) whose frame header is then made to claim a huge size, so that a
// reader that believed it would reserve gigabytes and decode for many seconds from nothing.
namespace hostile_pictures {

struct HostilePicture
{
    QString name; // a row name, also usable in a file name
    QByteArray bytes;
};

// Progressive and baseline JPEGs (colour 4:2:0 and 4:4:4, grey) claiming up to 65000 x 65000
// with a few hundred bytes of data, a progressive JPEG repeating one scan thousands of times, and
// a PNG claiming 30000 x 30000.
std::vector<HostilePicture> hostile_pictures();

// Coded pictures (".EIM") whose few bytes stand for far more: a 1-bit 16000 x 16000 PNG of about
// 30 KB carrying the coded chunk, which a reader that converted it to 24 bits before asking would
// blow up to 768 MB, and a 160-byte PNG whose coded text chunk claims 512 MB.
std::vector<HostilePicture> hostile_coded_pictures();

// A real photo of width x height pixels (a smooth picture with some texture), progressive or
// baseline, encoded row by row so that no picture of that size is ever held; true when written.
bool write_large_jpeg(const QString &path, int width, int height, bool progressive);

} // namespace hostile_pictures
