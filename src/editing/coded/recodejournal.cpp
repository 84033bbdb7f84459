#include "editing/coded/recodejournal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

#include "editing/coded/stagedcodedfiles.h"
#include "model/currentarchive.h"
#include "storage/filecopy.h"
#include "storage/filedeletion.h"
#include "storage/foldertransfer.h"

namespace {

const QLatin1String sources_line("sources");
const QLatin1String plain_line("plain");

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
    return append_line({sources_line, sources_folder}, true);
}

bool note_plain_staged(const QString &coded, const QString &plain, const QString &small_photo)
{
    return append_line({plain_line, coded, plain, small_photo}, false);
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
        if (fields.size() == 2 && fields[0] == sources_line)
            return fields[1];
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
        if (fields.size() == 2 && fields[0] == sources_line)
            folder = fields[1];
        else if (fields.size() == 4 && fields[0] == plain_line)
            entries.append({fields[1], fields[2], fields[3]});
    }
    if (entries.isEmpty())
        return false;
    // The information file tells whether the removal reached its commit.
    const bool committed = current_archive().access_check_a == 0;
    for (const PlainEntry &entry : std::as_const(entries)) {
        const QString staged_small = entry.small_photo.isEmpty() ? QString() : staged_coded_path(entry.small_photo);
        if (!committed) {
            QFile::remove(entry.plain);
            if (!staged_small.isEmpty())
                QFile::remove(staged_small);
            continue;
        }
        if (!staged_small.isEmpty() && QFileInfo(staged_small).isFile())
            rename_over(staged_small, entry.small_photo);
        if (QFileInfo(entry.coded).isFile()) {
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
