#pragma once

#include <QString>

// Why a write or a folder creation failed, in words for the user, from the system's error number
// (errno): the common causes in Russian, any other as the system's own text; empty for 0.
QString system_error_reason(int error_number);

// The reason as a paragraph to append to a failure message ("\n\nПричина: …"); empty for 0.
QString system_error_reason_paragraph(int error_number);

// Why a file or folder could not be removed, in words for the user (a busy file, a read-only disk,
// a file the system protects), any other cause as the system's own text; empty for 0.
QString removal_error_reason(int error_number);
