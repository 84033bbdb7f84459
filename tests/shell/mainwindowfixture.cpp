#include "mainwindowfixture.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryFile>
#include <QTest>

#include "shell/heartbeat.h"
#include "shell/mainwindow.h"
#include "shell/startarchive.h"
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
    program = build_program({QStringLiteral("kelvara"), root});
    // The program's own message window stands aside: the tests read what would have been shown.
    record_messages();
    heartbeat().main_timer_enabled = 1;
    for (int tick = 1; tick <= 23; ++tick)
        heartbeat_tick();
    ok = program->main->isVisible() && heartbeat().counter == 0;
}

SampleAlbumStart::~SampleAlbumStart()
{
    program.reset();
    reset_heartbeat_for_tests();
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
