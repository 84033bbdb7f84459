/*
 * Prepares SANE's test backend for a test in two independent steps: one function writes the two
 * configuration files, the other loads the backend's library into the process. Both report failure
 * by returning false.
 */
#include "testscanner.h"

#include <QFile>
#include <QLibrary>

// SANE's test backend as the only scanner: a dll.conf naming it and its own configuration, with
// a small page (20 x 25 mm) so that scans are quick.
bool write_test_scanner_configuration(const QString &folder, bool with_test_backend)
{
    // Opening for writing empties an existing file but creates no folder, so the folder has to
    // exist already.
    QFile dll(folder + QStringLiteral("/dll.conf"));
    if (!dll.open(QIODevice::WriteOnly))
        return false;
    // Without the backend dll.conf is still created, but stays empty; test.conf is written either
    // way.
    if (with_test_backend)
        dll.write("test\n");
    QFile test(folder + QStringLiteral("/test.conf"));
    if (!test.open(QIODevice::WriteOnly))
        return false;
    // The corners at 0, 0 and 20, 25 mm set the page. At a resolution of 50 dpi that is roughly 39
    // x 49 pixels.
    test.write("number_of_devices 2\n"
               "mode Gray\n"
               "depth 8\n"
               "hand-scanner false\n"
               "three-pass false\n"
               "three-pass-order RGB\n"
               "resolution_min 1.0\n"
               "resolution_max 1200.0\n"
               "resolution_quant 1.0\n"
               "resolution 50.0\n"
               "test-picture \"Color pattern\"\n"
               "invert-endianess false\n"
               "read-limit false\n"
               "read-limit-size 1\n"
               "read-delay false\n"
               "read-delay-duration 1000\n"
               "read-status-code \"Default\"\n"
               "fuzzy-parameters false\n"
               "ppl-loss 0\n"
               "non-blocking false\n"
               "select-fd false\n"
               "enable-test-options false\n"
               "geometry_min 0.0\n"
               "geometry_max 200.0\n"
               "geometry_quant 1.0\n"
               "tl_x 0.0\n"
               "tl_y 0.0\n"
               "br_x 20.0\n"
               "br_y 25.0\n");
    return test.error() == QFileDevice::NoError;
}

bool keep_test_backend_loaded()
{
    // The folders are tried in order and the first library that loads ends the search; a failed
    // load just moves on to the next.
    for (const char *folder : {"/usr/lib/x86_64-linux-gnu/sane", "/usr/lib/aarch64-linux-gnu/sane", "/usr/lib/sane",
                               "/usr/local/lib/sane", "/usr/lib64/sane"}) {
        // Never unloaded: the QLibrary object goes, the library stays.
        QLibrary backend(QString::fromLatin1(folder) + QStringLiteral("/libsane-test.so.1"));
        if (backend.load())
            return true;
    }
    return false;
}
