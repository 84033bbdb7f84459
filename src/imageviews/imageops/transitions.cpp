#include "imageviews/imageops/transitions.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr int blind_count = 8; // bands of the blinds
constexpr int square_count = 8; // squares across the shorter side of the random squares

QImage frame_of(const QImage &picture, const QSize &size)
{
    if (picture.isNull()) {
        QImage black(size, QImage::Format_RGB32);
        black.fill(Qt::black);
        return black;
    }
    QImage frame = picture.convertToFormat(QImage::Format_RGB32);
    if (frame.size() != size)
        frame = frame.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return frame;
}

// weight 0 gives a, 256 gives b.
QImage blended(const QImage &a, const QImage &b, int weight)
{
    QImage out(a.size(), QImage::Format_RGB32);
    for (int y = 0; y < a.height(); ++y) {
        const QRgb *pa = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const QRgb *pb = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        QRgb *po = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const auto mix = [weight](int u, int v) { return u + ((v - u) * weight) / 256; };
            po[x] = qRgb(mix(qRed(pa[x]), qRed(pb[x])), mix(qGreen(pa[x]), qGreen(pb[x])),
                         mix(qBlue(pa[x]), qBlue(pb[x])));
        }
    }
    return out;
}

// a where shows_new(x, y) is false, b where it is true.
template<class Predicate> QImage masked(const QImage &a, const QImage &b, Predicate shows_new)
{
    QImage out = a.copy();
    for (int y = 0; y < a.height(); ++y) {
        const QRgb *pb = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        QRgb *po = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < a.width(); ++x)
            if (shows_new(x, y))
                po[x] = pb[x];
    }
    return out;
}

// The pictures drawn at their offsets on a black frame, the second one over the first.
QImage painted(const QImage &first, QPoint first_at, const QImage &second, QPoint second_at)
{
    QImage out(first.size(), QImage::Format_RGB32);
    out.fill(Qt::black);
    QPainter painter(&out);
    painter.drawImage(first_at, first);
    painter.drawImage(second_at, second);
    return out;
}

// A fixed scatter of 0..65535 over the points, the same for every frame, so that a point once
// shown new stays new.
int scatter(int x, int y)
{
    std::uint32_t h = std::uint32_t(x) * 73856093u ^ std::uint32_t(y) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return int(h & 0xFFFFu);
}

QImage frame_between(const QImage &a, const QImage &b, TransitionEffect effect, double p)
{
    const int w = a.width();
    const int h = a.height();
    const double cx = w / 2.0;
    const double cy = h / 2.0;
    const int edge_x = int(std::lround(p * w));
    const int edge_y = int(std::lround(p * h));
    switch (effect) {
    case TransitionEffect::none:
        return b;
    case TransitionEffect::cross_dissolve:
        return blended(a, b, int(std::lround(p * 256)));
    case TransitionEffect::fade_out_in: {
        QImage black(a.size(), QImage::Format_RGB32);
        black.fill(Qt::black);
        if (p < 0.5)
            return blended(a, black, int(std::lround(p * 2 * 256)));
        return blended(black, b, int(std::lround((p - 0.5) * 2 * 256)));
    }
    case TransitionEffect::wipe_left_right:
        return masked(a, b, [&](int x, int) { return x < edge_x; });
    case TransitionEffect::wipe_right_left:
        return masked(a, b, [&](int x, int) { return x >= w - edge_x; });
    case TransitionEffect::wipe_top_down:
        return masked(a, b, [&](int, int y) { return y < edge_y; });
    case TransitionEffect::wipe_bottom_up:
        return masked(a, b, [&](int, int y) { return y >= h - edge_y; });
    case TransitionEffect::slide_from_top_left:
        return painted(a, {0, 0}, b, {edge_x - w, edge_y - h});
    case TransitionEffect::slide_from_top_right:
        return painted(a, {0, 0}, b, {w - edge_x, edge_y - h});
    case TransitionEffect::slide_from_bottom_left:
        return painted(a, {0, 0}, b, {edge_x - w, h - edge_y});
    case TransitionEffect::slide_from_bottom_right:
        return painted(a, {0, 0}, b, {w - edge_x, h - edge_y});
    case TransitionEffect::push_left_right:
        return painted(a, {edge_x, 0}, b, {edge_x - w, 0});
    case TransitionEffect::slide_left_right:
        return painted(a, {0, 0}, b, {edge_x - w, 0});
    case TransitionEffect::random_points: {
        const int limit = int(std::lround(p * 65536));
        return masked(a, b, [&](int x, int y) { return scatter(x, y) < limit; });
    }
    case TransitionEffect::expanding_rectangle:
        return masked(a, b, [&](int x, int y) {
            return std::abs(x + 0.5 - cx) < p * cx && std::abs(y + 0.5 - cy) < p * cy;
        });
    case TransitionEffect::expanding_circle: {
        const double radius_squared = p * p * (cx * cx + cy * cy);
        return masked(a, b, [&](int x, int y) {
            const double dx = x + 0.5 - cx;
            const double dy = y + 0.5 - cy;
            return dx * dx + dy * dy < radius_squared;
        });
    }
    case TransitionEffect::expanding_diamond:
        return masked(a, b, [&](int x, int y) {
            return std::abs(x + 0.5 - cx) / cx + std::abs(y + 0.5 - cy) / cy < 2 * p;
        });
    case TransitionEffect::horizontal_blinds: {
        const int band = std::max(1, (h + blind_count - 1) / blind_count);
        const double open = p * band;
        return masked(a, b, [&](int, int y) { return y % band < open; });
    }
    case TransitionEffect::vertical_blinds: {
        const int band = std::max(1, (w + blind_count - 1) / blind_count);
        const double open = p * band;
        return masked(a, b, [&](int x, int) { return x % band < open; });
    }
    case TransitionEffect::random_squares: {
        const int side = std::max(1, std::min(w, h) / square_count);
        const int limit = int(std::lround(p * 65536));
        return masked(a, b, [&](int x, int y) { return scatter(x / side, y / side) < limit; });
    }
    }
    return b;
}

} // namespace

const QList<TransitionEffect> &transition_effects()
{
    static const QList<TransitionEffect> effects = {
        TransitionEffect::cross_dissolve,         TransitionEffect::fade_out_in,
        TransitionEffect::wipe_left_right,        TransitionEffect::wipe_right_left,
        TransitionEffect::wipe_top_down,          TransitionEffect::wipe_bottom_up,
        TransitionEffect::slide_from_top_left,    TransitionEffect::slide_from_top_right,
        TransitionEffect::slide_from_bottom_left, TransitionEffect::slide_from_bottom_right,
        TransitionEffect::push_left_right,        TransitionEffect::slide_left_right,
        TransitionEffect::random_points,          TransitionEffect::expanding_rectangle,
        TransitionEffect::expanding_circle,       TransitionEffect::expanding_diamond,
        TransitionEffect::horizontal_blinds,      TransitionEffect::vertical_blinds,
        TransitionEffect::random_squares,
    };
    return effects;
}

TransitionEffect transition_effect_of_number(int number)
{
    for (TransitionEffect effect : transition_effects())
        if (int(effect) == number)
            return effect;
    return TransitionEffect::none;
}

QImage transition_frame(const QImage &from, const QImage &to, TransitionEffect effect, int elapsed,
                        int duration)
{
    if (from.isNull() && to.isNull())
        return QImage();
    const QSize size = to.isNull() ? from.size() : to.size();
    const QImage b = frame_of(to, size);
    if (duration <= 0 || elapsed >= duration)
        return b;
    const QImage a = frame_of(from, size);
    if (elapsed <= 0)
        return a;
    return frame_between(a, b, effect, double(elapsed) / duration);
}
