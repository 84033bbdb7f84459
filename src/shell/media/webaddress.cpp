/*
 * Turns an address into a URL and hands it to the desktop, with a message naming the address for
 * each refusal. An address without a scheme is judged by the W letters among its first three
 * characters.
 */
#include "shell/media/webaddress.h"

#include <QUrl>

#include "model/messagebox.h"
#include "services/shellopen.h"
#include "texts/catalogue_texts.h"

namespace {

constexpr int shortest_refused_length = 7;

int leading_w_count(const QString &address)
{
    int count = 0;
    for (int i = 0; i < 3 && i < address.size(); ++i)
        if (address[i].toUpper() == u'W')
            ++count;
    if (count == 3 && (address.size() < 4 || address[3] != u'.'))
        count = 2;
    return count;
}

} // namespace

int open_web_address(const QString &address)
{
    if (address.size() <= shortest_refused_length) {
        show_message(t_slishkom_korotkij_adres_sajta + address);
        return 0;
    }
    QUrl url;
    if (address.contains(QLatin1String("://"))) {
        // A full address keeps its scheme; "www." in front of it would break it.
        url = QUrl(address, QUrl::TolerantMode);
    } else {
        const int w_count = leading_w_count(address);
        if (w_count == 1 || w_count == 2) {
            show_message(t_oshibka_adresa_sajta + address);
            return 0;
        }
        // fromUserInput also supplies the scheme that the address lacks.
        url = QUrl::fromUserInput(w_count == 0 ? QStringLiteral("www.") + address : address);
    }
    if (!url.isValid()) {
        show_message(t_oshibka_adresa_sajta + address);
        return 0;
    }
    if (!open_url_quietly(url)) {
        show_message(t_ne_mogu_vypolnit_prosmotr_sajta + address);
        return 0;
    }
    return 1;
}
