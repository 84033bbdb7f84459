#include "fileservice/autocopy/nonreplacingcopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>

#include "model/pathnames.h"
#include "model/textutils.h"
#include "storage/filecopy.h"

namespace {

constexpr int rename_tries = 1000;

QSet<QString> name_keys_of(const QString &folder)
{
    QSet<QString> keys;
    const QStringList names
        = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QString &name : names)
        keys.insert(upper_text(name));
    return keys;
}

QString numbered_name(const QString &name, int n)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0)
        return name + QLatin1Char('_') + QString::number(n);
    return name.left(dot) + QLatin1Char('_') + QString::number(n) + name.mid(dot);
}

} // namespace

QString free_name_in_folder(const QString &folder, const QString &name)
{
    const QSet<QString> keys = name_keys_of(folder);
    if (!keys.contains(upper_text(name)))
        return name;
    for (int n = 1;; ++n) {
        const QString candidate = numbered_name(name, n);
        if (!keys.contains(upper_text(candidate)))
            return candidate;
    }
}

QString copy_file_without_replacing(const QString &source, const QString &folder, const QString &name)
{
    if (name.isEmpty() || !QFileInfo(source).isFile())
        return QString();
    const QString base = as_folder_text(folder);
    const QString temporary = base + QStringLiteral(".kelvara-copy-")
        + QString::number(QRandomGenerator::global()->generate64(), 36);
    if (!copy_file_keeping_time(source, temporary)) {
        QFile::remove(temporary);
        return QString();
    }
    // Another program may take the free name between the look and the rename: the rename then
    // refuses, and the next free name is tried.
    for (int attempt = 0; attempt < rename_tries; ++attempt) {
        const QString target = base + free_name_in_folder(base, name);
        if (move_file_no_replace(temporary, target))
            return target;
        if (!QFileInfo::exists(target))
            break;
    }
    QFile::remove(temporary);
    return QString();
}
