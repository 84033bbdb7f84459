#pragma once

#include <QString>

// Writes a SANE configuration into folder for a test to name in SANE_CONFIG_DIR: a dll.conf that
// names SANE's test backend (or nothing, for a system without a scanner) and the test backend's
// own settings, with a small page (20 x 25 mm) in colour so that scans are quick.
bool write_test_scanner_configuration(const QString &folder, bool with_test_backend);

// Loads SANE's test backend for the rest of the process, so that SANE's own unloading at each
// fresh start leaves what the backend keeps named by its library (a scan cancelled while its
// reader runs leaves that reader's buffer). False when the backend is not found.
bool keep_test_backend_loaded();
