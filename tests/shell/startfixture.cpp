#include "startfixture.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

#include "archive/archivefolders.h"
#include "fixturemessages.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listoperations.h"
#include "model/messagebox.h"
#include "shell/startarchive.h"
#include "storage/archivefiles.h"
#include "storage/infofile.h"

QStringList shown_messages;

namespace {
// Only the messages: waits, menus and dialogs go on to the program's own windows.
std::optional<fixture::MessageRecorder> recording;
} // namespace

void record_messages()
{
    shown_messages.clear();
    recording.reset();
    recording.emplace();
    // Every text also goes to shown_messages, which the tests read and clear.
    recording->answer_message = [](const FakeUserInterface::Message &message, int *) {
        shown_messages << message.text;
        return true;
    };
}

int write_fixture_archive(const QString &path, const QString &title, int persons)
{
    VIC2_BASE archive;
    reset_to_folder(archive, QFileInfo(path).absolutePath() + QLatin1Char('/'));
    archive.name = title;
    archive.add_row(19, title, 19, 1);
    for (int i = 0; i < persons; ++i) {
        archive.add_row(7, QStringLiteral("Ученик %1").arg(i + 1), 1, 1);
        archive.add_row(1, QStringLiteral("ФОТО %1").arg(i + 1), 1, 1);
        archive.set_mutual_reference(7, i, 1, i, true);
        archive.set_mutual_reference(7, i, 19, 0, true);
    }
    return write_archive_file(archive, path) ? persons : -1;
}
