// The album viewer turning the pages of a row's automatic album, against plainly decoding each
// page's two photos at full size with libjpeg-turbo; and the album editor's grid of all pages
// drawing its thumbnails, against one such decode.
//
// The benchmark makes 200 photos of 6000 x 4000 (camera-like JPEG) with their small photos, a
// person row referring to all of them and an album of the archive of 100 pages showing them two a
// page, in the program as build_program makes it, on the offscreen screen. It opens the person's
// automatic album and turns all 100 pages, each turn painted once; in the same run it decodes
// each page's two photos. Then it draws the 15 thumbnails of the grid of the archive album.
//
// Targets (the run fails when one is missed):
//   the page turns together within 0.5x the decodes of their photos
//   the 15 grid thumbnails in less time than one full decode
//
//   bench_albumviewer [--photos N] [--keep]

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImageWriter>
#include <QPixmap>
#include <QToolButton>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <limits>
#include <thread>
#include <vector>

#include "albums/albumsmodule.h"
#include "albums/editor/albumeditorform.h"
#include "albums/pagelayers/albumpageview.h"
#include "albums/viewer/albumviewerform.h"
#include "imageviews/picturefiles/jpegreader.h"
#include "model/albumrecords.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "photopicture.h"
#include "photorowsalbum.h"
#include "programalbum.h"

namespace {

constexpr int photo_width = 6000;
constexpr int photo_height = 4000;
constexpr double turn_target = 0.5;

bool make_photos(const QString &folder, int count)
{
    std::atomic<bool> ok{true};
    std::atomic<int> next{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < 3; ++w)
        workers.emplace_back([&] {
            for (int i = next++; i < count; i = next++) {
                QImageWriter writer(QStringLiteral("%1/P%2.JPG").arg(folder).arg(i + 1), "jpeg");
                writer.setQuality(90);
                if (!writer.write(make_photo(photo_width, photo_height, 5000u + quint32(i))))
                    ok = false;
            }
        });
    for (auto &worker : workers)
        worker.join();
    return ok;
}

double decode_ms(const QString &path)
{
    QElapsedTimer timer;
    timer.start();
    const PictureRead read = read_jpeg_file(path, 0);
    if (!read.ok() || read.image.width() != photo_width)
        return -1;
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    use_offscreen_screen_unless_set();
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int photos = count_argument(args, QStringLiteral("--photos"), 200) / 2 * 2;
    ProgramAlbum album(args.contains(QStringLiteral("--keep")));
    if (!album.is_valid())
        return 1;
    std::unique_ptr<Program> program = album.start_program();
    const QString folder = album.path + QStringLiteral("PHOTOS");
    QImage background(1600, 1200, QImage::Format_RGB32);
    background.fill(QColor(236, 224, 196));
    if (!QDir().mkpath(folder) || !background.save(album.path + QStringLiteral("___Lib/_STD_/A.frv"), "JPEG"))
        return 1;
    std::printf("making %d photos of %d x %d in %s\n", photos, photo_width, photo_height, qPrintable(album.path));
    if (!make_photos(folder, photos))
        return 1;
    photo_rows_album::make_archive(album.path, photos);
    if (!photo_rows_album::write_small_photos(album.small_photos(), photos))
        return 1;
    VIC2_BASE &archive = current_archive();
    VIC2_ELEMENT person;
    person.reset_as(QStringLiteral("Весь класс"), 7);
    archive.lists[7].append_row(person);
    const int person_row = archive.lists[7].row_count() - 1;
    ALBUM_3 stored;
    stored.album_type = 1;
    stored.title = QStringLiteral("Все фото");
    for (int i = 0; i < photos; ++i) {
        archive.set_mutual_reference(7, person_row, photo_list, i, true);
        if (i % 2 == 0)
            stored.append_page();
        ALBUM_PAGE_SRC_3 source;
        source.left = i % 2 == 0 ? album_first_slot : album_second_slot;
        source.list = photo_list;
        source.row = i;
        stored.pages.last().sources.append(source);
    }
    archive.albums.append(stored);
    archive.rebuild_album_rows();

    // The automatic album: every page turned once, against decoding its two photos.
    AlbumsModule &albums = *program->albums;
    albums.show_album_of_row(7, person_row, nullptr, QString());
    TFormHistory3 *viewer = albums.viewer();
    if (!viewer || !viewer->is_open() || viewer->viewed.page_count() != photos / 2)
        return 2;
    double turns = 0;
    double decodes = 0;
    for (int page = 0; page < photos / 2; ++page) {
        QElapsedTimer timer;
        timer.start();
        viewer->show_album_page(page);
        const QPixmap painted = viewer->grab();
        turns += timer.nsecsElapsed() / 1e6;
        if (painted.isNull() || viewer->current_page != page)
            return 2;
        for (int k = 0; k < 2; ++k) {
            const double ms = decode_ms(QStringLiteral("%1/P%2.JPG").arg(folder).arg(2 * page + k + 1));
            if (ms < 0)
                return 2;
            decodes += ms;
        }
    }
    viewer->close_album_viewer();
    const int pages = photos / 2;

    // The grid of the archive album: 15 thumbnails from small photos, against one decode.
    if (!albums.ensure_album_editor_form())
        return 2;
    TFormAlbom3Editor *editor = albums.editor();
    editor->open_album_editor(0, -1);
    // A window of three rows of five cells.
    editor->resize(1024, 620);
    editor->menu_buttons[1]->click();
    const int cells = editor->grid_shape.cells();
    double best_grid = std::numeric_limits<double>::max();
    double best_decode = std::numeric_limits<double>::max();
    for (int round = 0; round < 3; ++round) {
        QElapsedTimer timer;
        timer.start();
        editor->render_page_thumbnails();
        best_grid = std::min(best_grid, timer.nsecsElapsed() / 1e6);
        best_decode = std::min(best_decode, decode_ms(QStringLiteral("%1/P%2.JPG").arg(folder).arg(round + 1)));
    }
    const int editor_columns = editor->grid_shape.columns;
    const int editor_rows = editor->grid_shape.rows;
    editor->close();

    const double ratio = turns / decodes;
    std::printf("%d page turns (painted):                  %9.1f ms (%.1f ms a page)\n", pages, turns, turns / pages);
    std::printf("plain full-size decodes of their photos:  %9.1f ms (%.1f ms a page)\n", decodes, decodes / pages);
    std::printf("turns / decodes: %.3fx (at most %.1fx wanted) %s\n", ratio, turn_target,
                ratio <= turn_target ? "ok" : "TOO SLOW");
    std::printf("grid of %d thumbnails (%d x %d):          %9.1f ms\n", cells, editor_columns, editor_rows, best_grid);
    std::printf("one plain full-size decode:               %9.1f ms %s\n", best_decode,
                best_grid < best_decode ? "ok" : "TOO SLOW");
    return ratio <= turn_target && best_grid < best_decode ? 0 : 3;
}
