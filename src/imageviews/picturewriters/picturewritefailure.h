#pragma once

#include <QString>

#include "storage/safefilewrite.h"

// What a failed picture write tells the user: "Проблемы с записью файла", the file, and the
// system's reason when it gave one ("диск заполнен" for a full disk).
QString picture_write_failure_text(const QString &path, const FileWriteResult &result);
