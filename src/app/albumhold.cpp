#include "app/albumhold.h"

#include <QDir>
#include <QFileInfo>

#include "model/messagebox.h"
#include "model/pathnames.h"
#include "model/userinterface.h"
#include "services/screenuserinterface.h"
#include "services/sharedservicewindows.h"
#include "storage/archivefiles.h"
#include "texts/catalogue_texts.h"

QString start_album_folder(const QStringList &arguments)
{
    const StartFolders start = start_folders_from_arguments(arguments, QDir::currentPath());
    if (start.info_file_named && !start.named_info_file.isEmpty())
        return archive_root_of(start.named_info_file);
    return album_folder_from_start_path(start.start_folder);
}

QString album_held_elsewhere_text(const QString &folder)
{
    QString shown = folder;
    while (shown.size() > 1 && shown.endsWith(QLatin1Char('/')))
        shown.chop(1);
    return t_etot_albom_uzhe_otkryt_drugoj_kopiej_programmy + QDir::toNativeSeparators(shown);
}

void tell_album_held_elsewhere(const QString &folder)
{
    if (installed_user_interface()) {
        show_message(album_held_elsewhere_text(folder));
        return;
    }
    SharedServiceWindows windows;
    windows.make_message_window();
    windows.install();
    install_user_interface(&screen_user_interface());
    show_message(album_held_elsewhere_text(folder));
    install_user_interface(nullptr);
}

bool AlbumHold::hold_for_start(const QStringList &arguments)
{
    const QString folder = start_album_folder(arguments);
    if (held.hold(folder) != AlbumLockResult::held_elsewhere)
        return true;
    refused = album_lock_folder(folder);
    return false;
}

bool AlbumHold::may_open(const QString &information_file)
{
    pending.release();
    const QString folder = archive_root_of(information_file);
    const QString real = album_lock_folder(folder);
    another_album = real.isEmpty() || real != held.folder();
    if (!another_album)
        return true; // a backup of the Album open, or its own file again
    if (pending.hold(folder) != AlbumLockResult::held_elsewhere)
        return true;
    refused = real;
    tell_album_held_elsewhere(real);
    return false;
}

void AlbumHold::opening_ended(const QString & /*information_file*/, bool read)
{
    // The Album before is let go once another one is read, also one that could not be held.
    if (read && another_album)
        held = std::move(pending);
    pending.release();
}
