/*
 * Makes a folder below the given one after a chain of checks, each of which can end the call with
 * an empty result: first the parent, then the name the user types, then whether it is taken, and
 * last mkdir itself.
 */
#include "connect/filemanager/subfoldercreation.h"

#include <sys/stat.h>

#include "model/archivefolders.h"
#include "model/messagebox.h"
#include "model/pathnames.h"
#include "services/editstringinputs.h"
#include "storage/albumfolders.h"
#include "storage/nativepaths.h"
#include "storage/pathtexts.h"
#include "storage/transfertofolder.h"
#include "texts/catalogue_texts.h"

QString create_subfolder(const QString &folder)
{
    QString parent = clean_path(folder);
    while (parent.size() > 1 && parent.endsWith(QLatin1Char('/')))
        parent.chop(1);
    if (parent.isEmpty())
        return QString();
    if (path_is_inside_library_folder(as_folder_text(parent))) {
        show_message(t_v_sluzhebnoj_papke_operacii_zaprescheny + archive_folders().library_folder);
        return QString();
    }
    QString name;
    if (!input_file_or_folder_name(0, name))
        return QString();
    name = name.trimmed();
    if (name.isEmpty()) {
        show_message(t_net_nazvaniya_dlya_novoj_papki);
        return QString();
    }
    const QString made = as_folder_text(parent) + name;
    // The disk check can miss a name that differs in letter case, so the parent's names are
    // compared too.
    if (entry_exists_on_disk(made) || FolderNameKeys(as_folder_text(parent)).contains(name)) {
        show_message(t_takaya_papka_uzhe_suschestvuet + path_display_text(made));
        return QString();
    }
    // In the parent by its real name, when its shown name is no valid text.
    if (::mkdir(native_path_of(made).constData(), 0777) != 0) {
        // mkdir also fails when the entry appeared after the check above, so an existing folder is
        // not returned as made.
        show_message(t_ne_udalos_sozdat_papku + path_display_text(made));
        return QString();
    }
    return as_folder_text(made);
}
