#include "storage/foldercreation.h"

#include <QDir>
#include <QFileInfo>

#include "model/messagebox.h"
#include "storage/pathtexts.h"
#include "texts/catalogue_texts.h"

namespace {
bool make_folder(const QString &folder)
{
    if (folder.isEmpty())
        return false;
    if (QFileInfo(folder).isDir())
        return true;
    return QDir().mkdir(folder);
}
} // namespace

bool create_small_photo_folder(const QString &folder)
{
    if (make_folder(folder))
        return true;
    show_message(t_ne_mogu_sozdat_papku_sph);
    return false;
}

bool create_folder_for_writing(const QString &folder)
{
    return ensure_folder_exists(folder, true);
}

bool create_folder_with_message(const QString &folder, const QString &ignored, const QString &caller_text)
{
    Q_UNUSED(ignored);
    if (create_folder_for_writing(folder))
        return true;
    if (!caller_text.isEmpty())
        show_message(caller_text + folder);
    return false;
}

bool ensure_folder_exists(const QString &folder, bool message)
{
    if (make_folder(folder))
        return true;
    if (message)
        show_message(t_ne_mogu_sozdat_papku_dlya_zapisi_fajlov + folder);
    return false;
}

bool warn_if_root_folder(const QString &folder, bool warn)
{
    if (folder.isEmpty())
        return false;
    const QString f = folder_part_of(as_folder_text(folder));
    if (f != QLatin1String("/"))
        return false;
    if (warn)
        show_message(t_vozmozhny_problemy_pri_zapisi_v_kornevoj_katalog + f);
    return true;
}
