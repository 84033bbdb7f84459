/*
 * Starts the program on a copy of the sample album, and runs a test object on an offscreen screen
 * of a chosen size. SampleAlbumStart resets the program state, builds the program and ticks the
 * heartbeat by hand; its destructor destroys the program before resetting the state again.
 */
#include "mainwindowfixture.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryFile>
#include <QTest>

#include "programstate.h"
#include "shell/heartbeat.h"
#include "shell/mainwindow.h"
#include "shell/startarchive.h"
#include "sourcefolders.h"
#include "startfixture.h"

namespace {

fixture::AlbumOptions sample_album_copy()
{
    fixture::AlbumOptions options;
    // The sample lies beside the tests in the source tree (cleaned by text: tests/data may not exist).
    options.copy_of = QDir::cleanPath(QStringLiteral(KELVARA_TEST_DATA "/../../examples/class-album"));
    return options;
}

} // namespace

SampleAlbumStart::SampleAlbumStart()
    : album(sample_album_copy())
{
    root = album.album();
    // Without a valid copy the program stays null, so started() is false and main_window() gives
    // null.
    if (!album.is_valid())
        return;
    reset_program_state();
    program = build_program({QStringLiteral("kelvara"), root});
    // The program's own message window stands aside: the tests read what would have been shown.
    record_messages();
    heartbeat().main_timer_enabled = 1;
    for (int tick = 1; tick <= 23; ++tick)
        heartbeat_tick();
    // The start counts as done only if these ticks left the main window visible and the counter
    // back at 0.
    ok = program->main->isVisible() && heartbeat().counter == 0;
}

SampleAlbumStart::~SampleAlbumStart()
{
    program.reset();
    reset_program_state();
}

int run_tests_on_screen(QObject &test, int width, int height, int argc, char *argv[])
{
    QTemporaryFile config;
    if (!config.open())
        return 1;
    config.write(QStringLiteral(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": %1, "height": %2,
                     "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                     .arg(width)
                     .arg(height)
                     .toUtf8());
    // Closing writes the buffered text out before QApplication reads the file; the file itself is
    // removed only when config goes, after app.
    config.close();
    // Must be set before QApplication is constructed, which is when the platform is chosen.
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + config.fileName().toLocal8Bit());
    QApplication app(argc, argv);
    return QTest::qExec(&test, argc, argv);
}
