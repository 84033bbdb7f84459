#pragma once

#include <QByteArray>
#include <QByteArrayView>

// The SHA-256 checksum of the bytes in lower-case hex digits, as the file journal's closing lines
// hold it (QCryptographicHash gives the same). A batch of many files is long: where the processor
// has SHA instructions, they make it.
QByteArray sha256_hex(QByteArrayView bytes);
