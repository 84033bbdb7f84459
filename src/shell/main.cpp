#include <QApplication>

#include "archive/archivelisteners.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/thumbnailset.h"
#include "model/albumkind.h"
#include "model/splashprogress.h"
#include "services/programstyle.h"
#include "services/sharedservices.h"
#include "shell/exitsequence.h"
#include "shell/heartbeat.h"
#include "shell/mainwindow.h"
#include "shell/media/mediawindow.h"
#include "shell/quickviewer.h"
#include "shell/smallinfowindow.h"
#include "shell/splashwindow.h"
#include "shell/startwindow.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The program ends only through its exit sequence, which asks and writes first: closing the
    // last shown window (a viewer while the main window is hidden) must not end it unasked.
    QApplication::setQuitOnLastWindowClosed(false);
    app.setApplicationName(QStringLiteral("Kelvara"));
    apply_program_style(app);
    QApplication::setApplicationDisplayName(QStringLiteral("Kelvara"));

    // The windows in their fixed order: the start window first (it fixes the Album folder
    // from the arguments Qt left), then the splash, the wait and message windows, the main
    // window.
    TFormStart start;
    FormStart = &start;
    create_splash_window();
    install_shared_services();
    install_archive_listeners();
    splash_step(); // the message window's creation
    create_main_window();
    // Closing the main window leaves the way the exit button does.
    install_exit_on_close(FormMain);
    create_media_window(); // previews, F5 and the storage stops play through it from now on
    create_small_view_window(); // double clicks in the lists show here from now on
    create_small_info_window();
    // The heartbeat's idle work loads thumbnails of the shared set and of the list widgets.
    heartbeat_hooks().continue_thumbnail_loading = continue_thumbnail_loading;
    heartbeat_hooks().lbiemv_timer_step = lbiemv_timer_step;

    start.form_show();
    const int result = app.exec();
    FormStart = nullptr;
    destroy_main_window();
    destroy_media_window();
    delete FormLoadProcess;
    FormLoadProcess = nullptr;
    return result;
}
