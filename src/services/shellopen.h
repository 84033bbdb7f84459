#pragma once

#include <QString>
#include <QUrl>

// Opening a file with its associated program, or a web address, through the desktop's
// handler (QDesktopServices::openUrl). A failure is reported in the message window.

// The handler itself; tests put one of their own in its place. Null restores the desktop's.
using UrlOpener = bool (*)(const QUrl &url);
void install_url_opener(UrlOpener opener);

// True when the handler took the file; otherwise the user is told and false comes back.
bool shell_open_file(const QString &path);
bool shell_open_url(const QUrl &url);
// The handler's answer alone, for callers that tell the user in their own words.
bool open_url_quietly(const QUrl &url);
