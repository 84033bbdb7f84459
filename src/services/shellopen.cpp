/*
 * Sends open requests through one replaceable function pointer; shell_open_file() and
 * shell_open_url() share open_url_quietly() and add the message on failure.
 */
#include "services/shellopen.h"

#include <QDesktopServices>

#include "model/messagebox.h"

namespace {

bool desktop_open(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

UrlOpener url_opener = desktop_open;

} // namespace

void install_url_opener(UrlOpener opener)
{
    // The pointer is never left null, so open_url_quietly() calls it unchecked.
    url_opener = opener ? opener : desktop_open;
}

bool open_url_quietly(const QUrl &url)
{
    return url_opener(url);
}

bool shell_open_url(const QUrl &url)
{
    if (open_url_quietly(url))
        return true;
    show_message(QStringLiteral("Не удалось открыть\n")
                 + (url.isLocalFile() ? url.toLocalFile() : url.toString()));
    return false;
}

bool shell_open_file(const QString &path)
{
    return shell_open_url(QUrl::fromLocalFile(path));
}
