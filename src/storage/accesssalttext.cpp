/*
 * Turns a salt into lower-case hex and back, accepting only a text of exactly 32 hex digits.
 */
#include "storage/accesssalttext.h"

namespace {
// The size of the salts the key derivation takes.
constexpr qsizetype salt_bytes = 16;

bool is_hex_digit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}
} // namespace

QString access_salt_text(const QByteArray &salt)
{
    return QString::fromLatin1(salt.toHex());
}

QByteArray access_salt_from_text(const QString &text)
{
    if (text.size() != 2 * salt_bytes)
        return {};
    // QByteArray::fromHex skips characters that are not hex digits, so a damaged text would
    // otherwise give a shorter salt.
    for (QChar c : text)
        if (!is_hex_digit(c))
            return {};
    return QByteArray::fromHex(text.toLatin1());
}
