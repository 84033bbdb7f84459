/*
 * Routes internal error numbers and plain messages to whichever handler is installed, and to Qt's
 * warning log while there is none. Each kind has its own pointer, and installing null brings the
 * log back.
 */
#include "model/notices.h"

#include <QDebug>

namespace {
InternalErrorHandler internal_error_handler = nullptr;
PlainMessageHandler plain_message_handler = nullptr;
}

void install_internal_error_handler(InternalErrorHandler handler)
{
    internal_error_handler = handler;
}

void install_plain_message_handler(PlainMessageHandler handler)
{
    plain_message_handler = handler;
}

void report_internal_error(int number)
{
    if (internal_error_handler)
        internal_error_handler(number);
    else
        qWarning("internal error %d", number);
}

void report_plain_message(const QString &text)
{
    // noquote() keeps the text as written; QDebug would otherwise quote it and escape its line
    // breaks.
    if (plain_message_handler)
        plain_message_handler(text);
    else
        qWarning().noquote() << text;
}
