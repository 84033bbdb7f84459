#include "mainwindowfixture.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryFile>
#include <QTest>

#include "shell/heartbeat.h"
#include "shell/mainwindow.h"
#include "shell/splashwindow.h"
#include "shell/startarchive.h"
#include "shell/startwindow.h"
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
    if (!album.is_valid())
        return;
    reset_start_globals();
    record_messages();
    read_start_path_from({QStringLiteral("kelvara"), root});
    start = std::make_unique<TFormStart>();
    create_splash_window();
    create_main_window();
    main_timer_enabled = 1;
    for (int tick = 1; tick <= 23; ++tick)
        heartbeat_tick();
    ok = FormMain && FormMain->isVisible() && heartbeat_counter == 0;
}

SampleAlbumStart::~SampleAlbumStart()
{
    stop_main_timer();
    destroy_main_window();
    heartbeat_hooks() = HeartbeatHooks{};
    start.reset();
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
    config.close();
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + config.fileName().toLocal8Bit());
    QApplication app(argc, argv);
    return QTest::qExec(&test, argc, argv);
}
