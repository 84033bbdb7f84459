#include "editing/coded/recodejournal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

#include "editing/coded/stagedcodedfiles.h"
#include "model/currentarchive.h"
#include "model/pathnames.h"
#include "storage/filecopy.h"
#include "storage/filedeletion.h"
#include "storage/foldertransfer.h"

namespace {

// Paths are kept relative to the Album folder, so that a copy of the Album (a backup, a new disk)
// finishes its own run and never the original's.
const QLatin1String sources_line("album-sources");
const QLatin1String plain_line("album-plain");
// Lines of journals that named whole paths; read as the lines above, an entry outside the
// Album ignored.
const QLatin1String whole_path_sources_line("sources");
const QLatin1String whole_path_plain_line("plain");

// The Album folder the journal lies in (the information file's), ending with '/'; empty when
// there is none.
QString journal_album_folder()
{
    const QString root = current_archive().root_dir;
    return root.isEmpty() ? QString() : as_folder_text(root);
}

bool steps_up(const QString &clean)
{
    return clean.split(QLatin1Char('/')).contains(QStringLiteral(".."));
}

// The journal's text of a path in the Album: the part below the Album folder; empty for a path
// outside it, which the journal does not name.
QString album_relative_text(const QString &path)
{
    const QString album = journal_album_folder();
    const QString clean = clean_path(path);
    if (album.isEmpty() || clean.size() <= album.size() || !clean.startsWith(album) || steps_up(clean))
        return {};
    return clean.mid(album.size());
}

// The path a journal's text names in the Album: a relative text below the Album folder, a whole
// path only when it lies in it; empty for anything else (outside the Album, or stepping up out of
// a folder with ".."), which is then left alone.
QString album_path_of_text(const QString &text)
{
    const QString album = journal_album_folder();
    const QString clean = clean_path(text);
    if (album.isEmpty() || clean.isEmpty() || steps_up(clean))
        return {};
    if (!clean.startsWith(QLatin1Char('/')))
        return album + clean;
    return clean.size() > album.size() && clean.startsWith(album) ? clean : QString();
}

bool is_sources_line(const QStringList &fields)
{
    return fields.size() == 2 && (fields[0] == sources_line || fields[0] == whole_path_sources_line);
}

bool is_plain_line(const QStringList &fields)
{
    return fields.size() == 4 && (fields[0] == plain_line || fields[0] == whole_path_plain_line);
}

struct PlainEntry
{
    QString coded;
    QString plain;
    QString small_photo;
};

QStringList journal_lines()
{
    QFile file(recode_journal_path());
    if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool append_line(const QStringList &fields, bool fresh)
{
    QFile file(recode_journal_path());
    if (file.fileName().isEmpty()
        || !file.open(fresh ? QIODevice::WriteOnly | QIODevice::Truncate : QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const QByteArray line = fields.join(QLatin1Char('\t')).toUtf8() + '\n';
    return file.write(line) == line.size() && file.flush();
}

bool rename_over(const QString &from, const QString &to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

} // namespace

QString recode_journal_path()
{
    const QString info = current_archive().info_file_path;
    return info.isEmpty() ? QString() : info + QStringLiteral(".coderun");
}

bool begin_recode_journal(const QString &sources_folder)
{
    return append_line({sources_line, album_relative_text(sources_folder)}, true);
}

bool note_plain_staged(const QString &coded, const QString &plain, const QString &small_photo)
{
    return append_line(
        {plain_line, album_relative_text(coded), album_relative_text(plain), album_relative_text(small_photo)},
        false);
}

void end_recode_journal()
{
    const QString path = recode_journal_path();
    if (!path.isEmpty())
        QFile::remove(path);
}

QString journal_sources_folder()
{
    for (const QString &line : journal_lines()) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (is_sources_line(fields))
            return album_path_of_text(fields[1]);
    }
    return {};
}

bool swap_staged_keeping(const QString &path, bool is_photo, const QString &sources_folder, QString *copy)
{
    if (copy)
        copy->clear();
    const QString staged = staged_coded_path(path);
    if (!QFileInfo(staged).isFile())
        return false;
    if (is_photo && !sources_folder.isEmpty() && QFileInfo(path).isFile()) {
        QDir().mkpath(sources_folder);
        QString made;
        if (copy_file_to_new_folder(path, sources_folder, true, made) && copy)
            *copy = made;
    }
    return rename_over(staged, path);
}

void remove_copy_leftovers(const QString &folder)
{
    remove_stale_parts(folder);
}

bool finish_plain_journal()
{
    QString folder;
    QList<PlainEntry> entries;
    for (const QString &line : journal_lines()) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (is_sources_line(fields))
            folder = album_path_of_text(fields[1]);
        else if (is_plain_line(fields))
            entries.append(
                {album_path_of_text(fields[1]), album_path_of_text(fields[2]), album_path_of_text(fields[3])});
    }
    if (entries.isEmpty())
        return false;
    // The information file tells whether the removal reached its commit.
    const bool committed = current_archive().access_check_a == 0;
    for (const PlainEntry &entry : std::as_const(entries)) {
        const QString staged_small = entry.small_photo.isEmpty() ? QString() : staged_coded_path(entry.small_photo);
        if (!committed) {
            if (!entry.plain.isEmpty())
                QFile::remove(entry.plain);
            if (!staged_small.isEmpty())
                QFile::remove(staged_small);
            continue;
        }
        if (!staged_small.isEmpty() && QFileInfo(staged_small).isFile())
            rename_over(staged_small, entry.small_photo);
        if (!entry.coded.isEmpty() && QFileInfo(entry.coded).isFile()) {
            if (!folder.isEmpty()) {
                QDir().mkpath(folder);
                QString copy;
                copy_file_to_new_folder(entry.coded, folder, true, copy);
            }
            delete_file_with_companion(entry.coded);
        }
    }
    remove_copy_leftovers(folder);
    end_recode_journal();
    return true;
}
