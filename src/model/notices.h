#pragma once

#include <QString>

// The data model reports internal faults and plain notices without knowing about windows:
// the shell installs handlers that show them in the program's message window. Until then
// they go to the log.
using InternalErrorHandler = void (*)(int number);
using PlainMessageHandler = void (*)(const QString &text);

void install_internal_error_handler(InternalErrorHandler handler);
void install_plain_message_handler(PlainMessageHandler handler);

// "Внутренняя ошибка программы No " followed by the number, shown by the installed handler.
void report_internal_error(int number);
// A message in the plain message window.
void report_plain_message(const QString &text);
