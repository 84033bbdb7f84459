#include "mainwindowfixture.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryFile>
#include <QTest>

#include "shell/heartbeat.h"
#include "shell/mainwindow.h"
#include "shell/splashwindow.h"
#include "shell/startarchive.h"
#include "shell/startwindow.h"
#include "startfixture.h"

bool copy_folder_tree(const QString &from, const QString &to)
{
    QDir source(from);
    if (!source.exists() || !QDir().mkpath(to))
        return false;
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = to + QLatin1Char('/') + source.relativeFilePath(path);
        if (it.fileInfo().isDir()) {
            if (!QDir().mkpath(target))
                return false;
        } else if (!QFile::copy(path, target)) {
            return false;
        }
    }
    return true;
}

SampleAlbumStart::SampleAlbumStart()
{
    root = QDir(dir.path()).canonicalPath() + QStringLiteral("/album/");
    // The sample lies beside the tests in the source tree (cleaned by text: tests/data may not exist).
    const QString sample = QDir::cleanPath(QStringLiteral(KELVARA_TEST_DATA "/../../examples/class-album"));
    if (!copy_folder_tree(sample, root))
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
