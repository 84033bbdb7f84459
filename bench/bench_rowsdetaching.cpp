// The rows of marked connected files taken out of a large Album, as the connection editor's
// «Отключить от Альбома» and «Удалить файлы» take them: each list's rows in one pass over the
// archive (delete_rows_together, and delete_rows_of_gone_files, which first looks whether each
// file is gone), against the same rows deleted one by one, each walking every row, as the editor
// took them before. The records end the same either way (tests/archive/tst_rowsofgonefiles).
//
//   bench_rowsdetaching [--rows N] [--files K]
//   (or BENCH_ROWS, BENCH_FILES; defaults 100000 rows, 5000 files; 500 and K rows are taken)

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

#include "archive/archiverows.h"
#include "archive/rowsofgonefiles.h"
#include "manyrowsalbum.h"
#include "model/currentarchive.h"
#include "model/listbox.h"

using namespace many_rows_album;

namespace {

double seconds_of(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return seconds_since(timer);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    Shape shape;
    shape.rows = setting(args, "--rows", "BENCH_ROWS", shape.rows);
    shape.connected = setting(args, "--files", "BENCH_FILES", shape.connected);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const QString album = dir.path() + QStringLiteral("/Album/");
    VIC2_BASE built;
    std::vector<ConnectedFile> files;
    build(built, album, shape, QStringLiteral("Фото/block/"), false, files);
    std::printf("%d rows, the files of the block not on disk (every row's file gone)\n", shape.rows);

    for (const int taken : {std::min(500, shape.connected), shape.connected}) {
        LIST_BOX rows;
        for (int i = 0; i < taken; ++i)
            rows.add(files[std::size_t(i)].list, files[std::size_t(i)].row);

        make_current(built, album);
        const double one_by_one = seconds_of([&] {
            std::vector<std::pair<int, int>> order;
            for (int i = 0; i < rows.count(); ++i)
                order.emplace_back(rows.item_at(i), rows.list_at(i));
            std::sort(order.begin(), order.end(), std::greater<>());
            for (const auto &[row, list] : order)
                delete_row(current_archive(), list, row);
        });
        make_current(built, album);
        const double together = seconds_of([&] { delete_rows_together(rows); });
        make_current(built, album);
        const double gone = seconds_of([&] { delete_rows_of_gone_files(rows); });
        std::printf("%5d rows: one by one %.3f s, «Отключить от Альбома» %.3f s, "
                    "«Удалить файлы» (each file looked at) %.3f s\n",
                    taken, one_by_one, together, gone);
    }
    return 0;
}
