#pragma once

#include <QByteArray>
#include <QImage>

#include <turbojpeg.h>

#include <array>
#include <vector>

// A JPEG picture at an eighth of its size, made from its coefficients while libjpeg-turbo's
// lossless transform has them at hand: the small copy that a decode at scale 1/8 gives, pixel for
// pixel, without decoding the compressed data a second time. Such a decode takes each luminance
// block's mean (its DC coefficient); a chroma plane sampled at half the luminance's rate in both
// directions it reduces to 2 x 2 samples a block, which then need no enlarging.

// One component's samples at the reduced scale, filled block row by block row.
struct EighthPlane {
    int block_side = 1; // samples a block gives across and down: 1 or 2
    std::array<int, 64> quant {}; // its quantisation table, in natural order
    int across = 0; // samples across and down, once the first block row came
    int down = 0;
    std::vector<unsigned char> samples;
};

// The planes of a grey or YCbCr picture, set up from the picture's header before the transform.
struct EighthPlanes {
    int components = 0;
    std::array<EighthPlane, 3> planes;
    bool refused = false; // the transform handed over rows that do not fit
};

// Sets up the planes for the JPEG; false when the picture is not one whose reduced decode this
// can match (another colour space or precision, more than three components, a sampling a decode
// at 1/8 would enlarge unevenly, tables missing).
bool prepare_eighth_planes(EighthPlanes &planes, const QByteArray &jpeg);

// The transform's coefficient filter (tjtransform::customFilter) that fills the EighthPlanes its
// data points to; the coefficients are left as they are. The transform's coefficients are those
// of the turned picture, so the planes are too.
int collect_eighth_planes(short *coeffs, tjregion array_region, tjregion plane_region, int component,
                          int transform_index, tjtransform *transform);

// The picture the collected planes make, RGB888 with the rows as the turned JPEG stores them:
// what the JPEG reader gives for that JPEG and a box of decode_box pixels (read_jpeg_data, rows as
// stored). Null when the reader would choose another scale for that box, or the planes do not fit
// the JPEG's frame; the caller then decodes it.
QImage picture_from_eighth_planes(const EighthPlanes &planes, const QByteArray &turned_jpeg, int decode_box);
