// The connection editor's group operations over a large list: 20,000 photo rows (or --rows N),
// their files in one folder, all marked on the connect tab, in the program as build_program
// makes it, on the offscreen screen. A text is added before every title (operation 5), and every
// row is given one set of three persons (operation 1: its subject references removed, the set's
// added both ways).
//
// Against them, in the same run, filling the main file list with those rows (the folder's files
// collected, looked up among the connected files and shown).
//
// Target: each operation within the fill's time.
//
//   bench_groupoperations [--rows N]

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

#include "agreeingscreen.h"
#include "app/program.h"
#include "connect/addeimage/addeimageform.h"
#include "connect/connecttab/connecttab.h"
#include "connect/connectmodule.h"
#include "connect/filemanager/filelisttab.h"
#include "connect/filemanager/filemanagerpage.h"
#include "connectedphotosarchive.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "model/accessors.h"
#include "model/listnumbers.h"
#include "model/rowrecords.h"
#include "model/userinterface.h"
#include "programalbum.h"
#include "shell/windows/connectwindows.h"
#include "storage/filekinds.h"

namespace {

bool make_folder(const QString &folder, int files, QStringList &paths)
{
    if (!QDir().mkpath(folder))
        return false;
    for (int i = 0; i < files; ++i) {
        const QString path = folder + QStringLiteral("IMG_%1.JPG").arg(i, 5, 10, QLatin1Char('0'));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write("kelvara") != 7)
            return false;
        paths << path;
    }
    return true;
}

double time_ms(const std::function<void()> &work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    return double(clock.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    use_offscreen_screen_unless_set();
    QApplication app(argc, argv);
    const int rows = count_argument(app.arguments(), QStringLiteral("--rows"), 20000);

    const ProgramAlbum album_folder;
    const QString &album = album_folder.path;
    const QString folder = album + QStringLiteral("photos/");
    QStringList paths;
    if (!album_folder.is_valid() || !make_folder(folder, rows, paths)) {
        std::fprintf(stderr, "cannot make the Album in %s\n", qPrintable(album_folder.temporary_path()));
        return 1;
    }
    std::unique_ptr<Program> program = album_folder.start_program();
    build_extension_tables();
    make_connected_photos_archive(album, paths);
    VIC2_BASE &archive = current_archive();
    for (int i = 0; i < 4; ++i) {
        VIC2_ELEMENT person;
        person.reset_as(QStringLiteral("Одноклассник %1").arg(i + 1), 1);
        // Through the archive, so that the kinship matrix grows with the persons.
        archive.append_row(person_list, person);
    }
    // Every photo shows the fourth person, whom the set leaves out.
    for (int row = 0; row < rows; ++row)
        archive.set_mutual_reference(photo_list, row, person_list, 3, true);
    AgreeingScreen screen;
    UserInterface *program_screen = installed_user_interface();
    install_user_interface(&screen);

    connect_windows().open_connection_editor_at(0, 0, QString());
    TFormADD_EImage &editor = *program->connect_part->editor;
    ConnectTab &page = *editor.connect_tab();
    LBIEMV &entries = *editor.findChild<LBIEMV *>(QStringLiteral("M1"));
    editor.state.options.offer_mark_all = false;
    editor.file_manager()->set_left_tree(folder);
    editor.ShowPage(1);
    QApplication::processEvents();
    std::printf("%d photo rows, their files in %s; offscreen\n\n", rows, qPrintable(folder));
    std::printf("%-36s  %9s  %6s\n", "", "ms", "ratio");

    int missed = 0;
    for (int turn = 1; turn <= 2; ++turn) {
        const double fill = time_ms([&] { editor.file_list_tab()->BuildFileList(0, true); });
        std::printf("%-36s  %9.1f  (%d entries)\n", qPrintable(QStringLiteral("fill the main file list, turn %1").arg(turn)),
                    fill, entries.count());
        const auto report = [&](const char *what, double ms) {
            const double ratio = ms / std::max(0.001, fill);
            std::printf("%-36s  %9.1f  %5.2fx%s\n", what, ms, ratio, ratio > 1 ? "  MISSED" : "");
            if (ratio > 1)
                ++missed;
        };
        entries.mark_all();
        editor.findChild<QLineEdit *>(QStringLiteral("Edit1"))->setText(QStringLiteral("2005"));
        report("operation 5: text before the titles", time_ms([&] { page.GroupEditMarkedRows(5); }));
        page.group_reference_set.clear();
        for (int person = 0; person < 3; ++person)
            page.group_reference_set.add(person_list, person);
        entries.mark_all();
        report("operation 1: one set of three persons", time_ms([&] { page.GroupEditMarkedRows(1); }));
        if (row_reference_count(photo_list, rows - 1, person_list) != 3 || !row_title(photo_list, 0).startsWith(QStringLiteral("2005 "))) {
            std::fprintf(stderr, "the operations did not reach the rows\n");
            return 1;
        }
        // The next turn starts from the fourth person again.
        for (int row = 0; row < rows; ++row)
            archive.set_mutual_reference(photo_list, row, person_list, 3, true);
    }
    editor.close();
    install_user_interface(program_screen);
    return missed == 0 ? 0 : 1;
}
