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

namespace {

// The real folder of the Album that holds the information file, as a lock names it.
QString album_of(const QString &information_file)
{
    return album_lock_folder(archive_root_of(information_file));
}

QString shown_folder(const QString &folder)
{
    QString shown = folder;
    while (shown.size() > 1 && shown.endsWith(QLatin1Char('/')))
        shown.chop(1);
    return QDir::toNativeSeparators(shown);
}

} // namespace

QString start_album_folder(const QStringList &arguments)
{
    const StartFolders start = start_folders_from_arguments(arguments, QDir::currentPath());
    if (start.info_file_named && !start.named_info_file.isEmpty())
        return archive_root_of(start.named_info_file);
    return album_folder_from_start_path(start.start_folder);
}

QString album_held_elsewhere_text(const QString &folder)
{
    return t_etot_albom_uzhe_otkryt_drugoj_kopiej_programmy + shown_folder(folder);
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

QString album_write_refused_text(const QString &information_file, const QString &folder)
{
    return t_fajl_albuma_ne_zapisan + QDir::toNativeSeparators(information_file) + t_albom_v_papke
        + shown_folder(folder) + t_otkryt_drugoj_kopiej_programmy_kelvara;
}

bool AlbumHold::may_open(const QString &information_file)
{
    pending.release();
    const QString real = album_of(information_file);
    if (real.isEmpty() || real == held.folder() || real == other.folder())
        return true; // a backup of an Album held, or its own file again
    if (pending.hold(real) != AlbumLockResult::held_elsewhere)
        return true;
    refused = real;
    tell_album_held_elsewhere(real);
    return false;
}

void AlbumHold::opening_ended(const QString &information_file, bool read)
{
    // The first Album stays held: its library and «Записать файл Альбома» still write there. The
    // Album read is the one saves write now; an Album read before that is let go.
    if (read) {
        const QString real = album_of(information_file);
        if (real.isEmpty() || real == held.folder())
            other.release();
        else if (real != other.folder())
            other = std::move(pending);
    }
    pending.release();
}

bool AlbumHold::may_write(const QString &information_file)
{
    const QString real = album_of(information_file);
    if (real.isEmpty() || real == held.folder() || real == other.folder())
        return true;
    // A folder this program does not hold: written only when no other program holds it.
    AlbumLock trial;
    if (trial.hold(real) != AlbumLockResult::held_elsewhere)
        return true;
    show_message(album_write_refused_text(information_file, real));
    return false;
}

void AlbumHold::saved_to(const QString &information_file)
{
    const QString real = album_of(information_file);
    if (real.isEmpty() || real == held.folder())
        other.release();
    else if (real != other.folder())
        other.hold(real);
}
