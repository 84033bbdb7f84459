// Linked into every test program: the program gets a home folder of its own in the temporary
// folder before main runs, removed when it ends. Files the tests delete go to the trash under that
// home instead of the user's real trash, which would grow with every run and which test programs
// running at the same time (or in other build trees) would share. The home lies on the volume of
// the tests' temporary files, so the trash never falls back to a ".Trash-<uid>" folder at the top
// of that volume either. The cache and configuration folders stay the user's own: font caches and
// sound-server settings are read from there.

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

namespace {

QByteArray original_folder(const char *variable, const QByteArray &home, const char *below_home)
{
    const QByteArray set = qgetenv(variable);
    return set.isEmpty() ? home + below_home : set;
}

class PrivateHome
{
public:
    PrivateHome()
        : folder(QDir::tempPath() + QStringLiteral("/kelvara-test-home-XXXXXX"))
    {
        if (!folder.isValid())
            return;
        const QByteArray real_home = qgetenv("HOME");
        if (!real_home.isEmpty()) {
            qputenv("XDG_CACHE_HOME", original_folder("XDG_CACHE_HOME", real_home, "/.cache"));
            qputenv("XDG_CONFIG_HOME", original_folder("XDG_CONFIG_HOME", real_home, "/.config"));
        }
        const QByteArray home = QFile::encodeName(folder.path());
        qputenv("HOME", home);
        qputenv("XDG_DATA_HOME", home + "/.local/share");
    }

private:
    QTemporaryDir folder;
};

const PrivateHome private_home;

} // namespace
