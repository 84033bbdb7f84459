#pragma once

#include <QString>

// Why a write or a folder creation failed, in words for the user, from the system's error number
// (errno): the common causes in Russian, any other as the system's own text; empty for 0.
QString system_error_reason(int error_number);

// The reason as a paragraph to append to a failure message ("\n\nПричина: …"); empty for 0.
QString system_error_reason_paragraph(int error_number);
