#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The one boundary between the program's texts (QString) and the single-byte Windows-1251
// bytes of the information file, its backups and the text files of comments and lists.

QString cp1251_to_text(QByteArrayView bytes);

// The same over raw memory, for the archive stream's texts: n bytes into room for n characters;
// and n characters into room for n bytes up to the first zero character, giving how many were
// encoded, or -1 when one has no byte.
void cp1251_decode(const char *bytes, qsizetype n, char16_t *out);
qsizetype cp1251_encode_until_zero(const char16_t *chars, qsizetype n, char *out);

// The byte of one character, -1 when Windows-1251 has none. ASCII and the Cyrillic letters, most
// of every text, are told here; the rest is looked up.
int cp1251_byte_of_other(char16_t ch);
inline int cp1251_byte(char16_t ch)
{
    if (ch < 0x80)
        return ch;
    if (ch >= 0x0410 && ch <= 0x044F)
        return 0xC0 + (ch - 0x0410);
    return cp1251_byte_of_other(ch);
}

// False (and *bytes untouched) when some character has no Windows-1251 byte; such texts
// are refused where they enter the program, never stored mangled.
bool text_to_cp1251(const QString &text, QByteArray *bytes);
// The same, appended to out; on false out is as it was.
bool append_cp1251(QStringView text, QByteArray &out);

// Only for texts already known to be encodable; an unencodable character becomes '?'.
QByteArray text_to_cp1251_lossy(const QString &text);

bool is_cp1251_text(const QString &text);
