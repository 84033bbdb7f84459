#pragma once

#include <QByteArray>
#include <QString>

// The Album's access salt as the information file keeps it: one header text of hex digits.
QString access_salt_text(const QByteArray &salt);
// The salt of a stored text; empty when the text is not the hex of a salt (an older or damaged
// entry leaves the Album without one rather than with a wrong one).
QByteArray access_salt_from_text(const QString &text);
