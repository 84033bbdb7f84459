// The graphic editor's writing and print page on 24-megapixel pictures the benchmark makes:
//
//   (a) the editor's write of its scan view as a marked JPEG with an EXIF thumbnail
//       (ge_write_view_to_file) against a plain libjpeg-turbo encode at the same quality written
//       the same way (synced), over twice --runs rounds in which each side goes first in turn,
//       after an untimed round of both that leaves neither side the cold first write;
//   (b) the print page rendered at 600 dpi with four pictures at 50 % (render_print_page)
//       against libvips called in this process composing the same page from the same four
//       decoded pictures: a white page with each picture resized by 0.5 with the cubic kernel
//       (the same support as the render's B-spline) inserted at the same corner, evaluated into
//       memory on one thread (bench/vipsreference); and, in a child of its own, the render's
//       peak memory against the page and two pictures.
//
//   bench_geprintpage [--runs N] [--write-only | --render-only]   prints the figures
//   bench_geprintpage render FOLDER     (child) renders the page from FOLDER's four pictures

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "childrun.h"
#include "grapheditor/grapheditormodule.h"
#include "grapheditor/printpage/pagerender.h"
#include "grapheditor/printpage/printgeometry.h"
#include "grapheditor/setpanel/setpanel.h"
#include "grapheditor/window/geform.h"
#include "grapheditor/writing/exifmarking.h"
#include "grapheditor/workingset/scanlist.h"
#include "imageviews/imageview.h"
#include "imageviews/picturefiles/jpegwriter.h"
#include "imageviews/picturefiles/wholefile.h"
#include "photorowsalbum.h"
#include "programalbum.h"
#include "vipsreference/vipsreference.h"

namespace {

using photo_rows_album::mb;
using photo_rows_album::status_kb;

constexpr int picture_width = 6000;
constexpr int picture_height = 4000;
constexpr int page_pictures = 4;
constexpr int render_dpi = 600;

QImage photo_like(int seed)
{
    QImage picture(picture_width, picture_height, QImage::Format_RGB888);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, picture_width, picture_height);
    gradient.setColorAt(0, QColor::fromHsv(seed * 40 % 360, 200, 230));
    gradient.setColorAt(1, QColor::fromHsv((seed * 40 + 120) % 360, 180, 60));
    painter.fillRect(picture.rect(), gradient);
    for (int i = 0; i < 400; ++i) {
        painter.setBrush(QColor::fromHsv((i * 37 + seed * 11) % 360, 160, 40 + (i * 13) % 200));
        painter.drawEllipse((i * 811) % picture_width, (i * 467) % picture_height, 60 + i % 300, 40 + (i * 7) % 250);
    }
    painter.end();
    return picture;
}

QString picture_path(const QString &folder, int i)
{
    return QStringLiteral("%1/picture%2.ppm").arg(folder).arg(i);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The four pictures as the page takes them: at half their size, two by two.
std::vector<PagePiece> page_pieces(const std::vector<QImage> &pictures)
{
    std::vector<PagePiece> pieces;
    for (int i = 0; i < int(pictures.size()); ++i) {
        PagePiece piece;
        piece.picture = pictures[std::size_t(i)];
        piece.size = piece.picture.size() / 2;
        piece.inches = QPointF(0.3 + 5.6 * (i % 2), 0.3 + 4.0 * (i / 2));
        pieces.push_back(piece);
    }
    return pieces;
}

// The same page composed by vips: each piece at its size and corner, as render_print_page
// places it.
QImage vips_page(const std::vector<PagePiece> &pieces)
{
    std::vector<vips_reference::PagePicture> pictures;
    for (const PagePiece &piece : pieces)
        pictures.push_back({&piece.picture, piece.size,
                            QPoint(int(render_dpi * piece.inches.x() + 0.5), int(render_dpi * piece.inches.y() + 0.5))});
    return vips_reference::composed_page(page_size_pixels(render_dpi), pictures);
}

// (b) in a child of its own: its peak memory is the render's alone beside the four pictures.
int render_child(const QString &folder)
{
    std::vector<QImage> pictures;
    for (int i = 0; i < page_pictures; ++i)
        pictures.push_back(QImage(picture_path(folder, i)).convertToFormat(QImage::Format_RGB888));
    const std::vector<PagePiece> pieces = page_pieces(pictures);
    const long before_kb = status_kb("VmRSS:");
    QElapsedTimer timer;
    timer.start();
    const PageRender page = render_print_page(pieces, render_dpi, false, -1);
    const double seconds = timer.nsecsElapsed() / 1e9;
    const long peak_kb = status_kb("VmHWM:");
    if (!page.ok())
        return 1;
    std::printf("render %.3f s; resident before %.0f MB, peak %.0f MB\n", seconds, mb(before_kb), mb(peak_kb));
    const double page_mb = double(page.page.sizeInBytes()) / (1024 * 1024);
    const double picture_mb = double(picture_width) * picture_height * 3 / (1024 * 1024);
    std::printf("RENDER_EXTRA_MB %.1f\nPAGE_MB %.1f\nPICTURE_MB %.1f\n",
                mb(peak_kb - before_kb), page_mb, picture_mb);
    return 0;
}

void bench_write(int runs, const QString &folder)
{
    ProgramAlbum album;
    std::unique_ptr<Program> program = album.start_program();
    TFormGE &editor = *program->graphic_editor->editor;
    const QImage picture = photo_like(1);
    editor.state.set.ge_add_set_item(0, 0, scan_kind_scanned, QString(), picture, 300);
    editor.state.set.current = 0;
    editor.scan_view().set_image(editor.state.set.items[0].picture);
    const int quality = editor.state.jpeg_quality;

    // The two writes of a round follow each other, and the second finds the disk and the page
    // cache as the first left them: each goes first in half of the rounds, so that neither side
    // is always the one that pays or saves for the other.
    const int rounds = 2 * runs;
    std::vector<double> marked;
    std::vector<double> plain;
    std::vector<double> marked_by_place[2]; // [0] when it went first, [1] second
    std::vector<double> plain_by_place[2];
    std::vector<double> bytes_marked;
    std::vector<double> bytes_plain;
    // Round -1 warms up: the first write of a run finds the file system and the encoder cold, and
    // is left out of the figures whichever side it falls on.
    for (int round = -1; round < rounds; ++round) {
        const bool timed = round >= 0;
        const bool marked_first = round % 2 == 0;
        // The bytes alone, without the file system.
        for (int turn = 0; turn < 2; ++turn) {
            QElapsedTimer bytes_timer;
            bytes_timer.start();
            if ((turn == 0) == marked_first) {
                JpegMarking marking;
                marking.digit = 1;
                marking.dpi = 300;
                marking.date_time_original = exif_date_time(QDateTime::currentDateTime());
                const QByteArray with_exif = marked_jpeg(picture, quality, marking);
                if (timed)
                    bytes_marked.push_back(bytes_timer.nsecsElapsed() / 1e9);
            } else {
                const QByteArray without = encode_jpeg(picture, quality);
                if (timed)
                    bytes_plain.push_back(bytes_timer.nsecsElapsed() / 1e9);
            }
        }

        for (int turn = 0; turn < 2; ++turn) {
            QElapsedTimer timer;
            timer.start();
            if ((turn == 0) == marked_first) {
                QString path = folder + QStringLiteral("/marked.jpg");
                if (!editor.writer().ge_write_view_to_file(path, 0, false))
                    std::printf("the editor's write failed\n");
                if (timed) {
                    marked.push_back(timer.nsecsElapsed() / 1e9);
                    marked_by_place[turn].push_back(marked.back());
                }
            } else {
                if (!write_whole_file(folder + QStringLiteral("/plain.jpg"), encode_jpeg(picture, quality)))
                    std::printf("the plain write failed\n");
                if (timed) {
                    plain.push_back(timer.nsecsElapsed() / 1e9);
                    plain_by_place[turn].push_back(plain.back());
                }
            }
        }
    }
    const double m = median(marked);
    const double p = median(plain);
    std::printf("(a) 6000x4000 JPEG at quality %d, median of %d rounds after an untimed one, each side first in half "
                "of them\n",
                quality, rounds);
    std::printf("    ge_write_view_to_file (EXIF, 160 px thumbnail)  %.3f s\n", m);
    std::printf("    libjpeg-turbo encode + whole-file write         %.3f s\n", p);
    std::printf("    ratio %.2f (bound 1.30)\n", m / p);
    std::printf("    going first: marked %.3f s, plain %.3f s; going second: marked %.3f s, plain %.3f s\n",
                median(marked_by_place[0]), median(plain_by_place[0]), median(marked_by_place[1]),
                median(plain_by_place[1]));
    std::printf("    the bytes alone: marked %.3f s, plain %.3f s, ratio %.2f\n", median(bytes_marked),
                median(bytes_plain), median(bytes_marked) / median(bytes_plain));
}

void bench_render(int runs, const QString &folder, const QString &self)
{
    std::vector<QImage> pictures;
    for (int i = 0; i < page_pictures; ++i)
        pictures.push_back(photo_like(i + 2));
    const std::vector<PagePiece> pieces = page_pieces(pictures);
    std::vector<double> ours;
    std::vector<double> vips;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        const PageRender page = render_print_page(pieces, render_dpi, false, -1);
        ours.push_back(timer.nsecsElapsed() / 1e9);
        timer.restart();
        const QImage theirs = vips_page(pieces);
        vips.push_back(timer.nsecsElapsed() / 1e9);
        if (!page.ok() || theirs.size() != page.page.size()) {
            std::printf("the page was not made alike: Kelvara %d x %d, vips %d x %d\n", page.page.width(),
                        page.page.height(), theirs.width(), theirs.height());
            return;
        }
    }
    const double o = median(ours);
    const double v = median(vips);
    std::printf("(b) page at %d dpi, four 6000x4000 pictures at 50 %%, median of %d, both in this process\n",
                render_dpi, runs);
    std::printf("    render_print_page                                %.3f s\n", o);
    std::printf("    vips: resize 0.5 cubic, insert, into memory (x4)  %.3f s\n", v);
    std::printf("    ratio %.2f (bound 2.00)\n", o / v);

    // The memory: the render alone in a child that has read the four pictures.
    for (int i = 0; i < page_pictures; ++i)
        pictures[std::size_t(i)].save(picture_path(folder, i));
    QTemporaryFile out;
    out.open();
    const QByteArray command = QStringLiteral("'%1' render '%2' > '%3'").arg(self, folder, out.fileName()).toUtf8();
    const ChildRun child = run_child({"sh", "-c", command});
    const QByteArray figures = out.readAll();
    if (!child.ok) {
        std::printf("the render child failed\n");
        return;
    }
    double extra = 0;
    double page = 0;
    double picture = 0;
    for (const QByteArray &line : figures.split('\n')) {
        if (line.startsWith("RENDER_EXTRA_MB "))
            extra = line.mid(16).toDouble();
        else if (line.startsWith("PAGE_MB "))
            page = line.mid(8).toDouble();
        else if (line.startsWith("PICTURE_MB "))
            picture = line.mid(11).toDouble();
    }
    std::printf("    memory beyond the four pictures %.0f MB; page %.0f MB + two pictures %.0f MB = %.0f MB\n", extra,
                page, 2 * picture, page + 2 * picture);
}

} // namespace

int main(int argc, char **argv)
{
    use_offscreen_screen_unless_set();
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 3 && args[1] == QLatin1String("render"))
        return render_child(args[2]);
    const int runs = count_argument(args, QStringLiteral("--runs"), 3);
    if (!vips_reference::start(argv[0]))
        return 1;
    QTemporaryDir folder;
    if (!folder.isValid())
        return 1;
    if (!args.contains(QStringLiteral("--render-only")))
        bench_write(runs, folder.path());
    if (!args.contains(QStringLiteral("--write-only")))
        bench_render(runs, folder.path(), app.applicationFilePath());
    return 0;
}
