#include "shell/commandwindows.h"

#include "model/messagebox.h"
#include "services/dropdownmenu.h"
#include "texts/catalogue_texts.h"

void report_window_not_built(const QString &caption)
{
    // Captions of menu lines may hold line breaks of their own; the message shows one line.
    QString name = caption.simplified();
    show_message_captioned(QLatin1Char('"') + name + QLatin1Char('"') + t_eta_chast_programmy_esche_ne_gotova,
                           t_vnimanie);
}

QString chosen_menu1_caption(int id)
{
    if (id == 0)
        return QString();
    for (const MENU1 &line : menu1_lines)
        if (line.id == id)
            return line.caption;
    return QString();
}
