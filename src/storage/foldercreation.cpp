/*
 * Makes one folder level with mkdir and, where asked, tells the user why it failed. The public
 * creation functions share one helper and differ in the message they show. A folder already there
 * counts as success; a missing parent is a failure, since parents are not made.
 */
#include "storage/foldercreation.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>

#include "model/messagebox.h"
#include "storage/pathtexts.h"
#include "storage/systemerrors.h"
#include "texts/catalogue_texts.h"

namespace {
// One folder level; on failure error holds the system's error number, for the message.
bool make_folder(const QString &folder, int &error)
{
    // Stays 0 for an empty name, which fails without a system call.
    error = 0;
    if (folder.isEmpty())
        return false;
    if (QFileInfo(folder).isDir())
        return true;
    // mkdir itself, so that its errno reaches the message untouched.
    if (::mkdir(QFile::encodeName(folder).constData(), 0777) == 0)
        return true;
    // Kept before isDir() below, whose own system calls may change errno.
    error = errno;
    // If another process made the folder after the first check, mkdir gives EEXIST yet this is
    // true; a plain file of that name gives false.
    return QFileInfo(folder).isDir();
}

bool make_folder_with_message(const QString &folder, bool message, int &error)
{
    if (make_folder(folder, error))
        return true;
    if (message)
        show_message(t_ne_mogu_sozdat_papku_dlya_zapisi_fajlov + folder
                     + system_error_reason_paragraph(error));
    return false;
}
} // namespace

bool create_small_photo_folder(const QString &folder)
{
    int error = 0;
    if (make_folder(folder, error))
        return true;
    show_message(t_ne_mogu_sozdat_papku_sph + system_error_reason_paragraph(error));
    return false;
}

bool create_folder_for_writing(const QString &folder)
{
    return ensure_folder_exists(folder, true);
}

bool create_folder_with_message(const QString &folder, const QString &ignored, const QString &caller_text)
{
    Q_UNUSED(ignored);
    int error = 0;
    if (make_folder_with_message(folder, true, error))
        return true;
    // The general message was shown already; a caller's text adds a second with the same error.
    if (!caller_text.isEmpty())
        show_message(caller_text + folder + system_error_reason_paragraph(error));
    return false;
}

bool ensure_folder_exists(const QString &folder, bool message)
{
    int error = 0;
    return make_folder_with_message(folder, message, error);
}

bool warn_if_root_folder(const QString &folder, bool warn)
{
    if (folder.isEmpty())
        return false;
    const QString f = folder_part_of(as_folder_text(folder));
    if (f != QLatin1String("/"))
        return false;
    // The flag governs only the message, not the result.
    if (warn)
        show_message(t_vozmozhny_problemy_pri_zapisi_v_kornevoj_katalog + f);
    return true;
}
