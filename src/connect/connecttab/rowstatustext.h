#pragma once

#include <QString>

// The status marks of a row: "[секретн.]", "[иллюстр.]", "[необязат.]", "[особ.]" as they apply.
QString row_status_text(int list, int row);
