#include "layering.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

namespace {

struct Layer
{
    const char *folder;
    int rank;
};

// Bottom to top. What several subsystems embed or call (editing) sits above the shell; the
// subsystems sit side by side above it; the composition root (app) sits above them all and may
// include every one of them.
constexpr Layer layers[] = {
    {"texts", 0},      {"model", 1},   {"storage", 2},     {"archive", 3},  {"services", 4},
    {"imageviews", 5}, {"shell", 6},   {"editing", 7},     {"fileservice", 8}, {"listedit", 8},
    {"connect", 8},    {"albums", 8},  {"grapheditor", 8}, {"app", 9},
};
constexpr int subsystem_rank = 8;

} // namespace

QString layer_name(const QString &relative_path)
{
    return relative_path.section(QLatin1Char('/'), 0, 0);
}

int layer_rank(const QString &relative_path)
{
    const QString name = layer_name(relative_path);
    for (const Layer &layer : layers)
        if (name == QLatin1String(layer.folder))
            return layer.rank;
    return -1;
}

bool include_allowed(const QString &from, const QString &to)
{
    const int from_rank = layer_rank(from);
    const int to_rank = layer_rank(to);
    if (from_rank < 0 || to_rank < 0)
        return false;
    if (layer_name(from) == layer_name(to))
        return true;
    if (from_rank == subsystem_rank && to_rank == subsystem_rank)
        return false; // sideways between subsystems
    return to_rank < from_rank;
}

QList<IncludeBreak> find_include_breaks(const QString &root)
{
    // Both forms: "model/x.h" and <model/x.h>. An angle-bracket include counts only when it names
    // a folder of the tree (<QString> and <vector> are the system's).
    static const QRegularExpression include_line(
        QStringLiteral(R"re(^\s*#\s*include\s+(?:"([^"]+)"|<([^>]+)>))re"));
    const QDir base(root);
    QList<IncludeBreak> breaks;
    QDirIterator it(root, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = base.relativeFilePath(path);
        if (layer_rank(relative) < 0) {
            breaks.append({relative, 0, QString()});
            continue;
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            breaks.append({relative, 0, QStringLiteral("(unreadable)")});
            continue;
        }
        int number = 0;
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine());
            ++number;
            const QRegularExpressionMatch match = include_line.match(line);
            if (!match.hasMatch())
                continue;
            const bool quoted = match.capturedStart(1) >= 0;
            const QString included = quoted ? match.captured(1) : match.captured(2);
            if (!quoted && layer_rank(included) < 0)
                continue;
            // Includes are written from src/ ("model/x.h"); a bare quoted name is a file beside
            // the includer (a generated moc file or a local helper).
            QString target = included;
            if (quoted
                && (!included.contains(QLatin1Char('/')) || included.startsWith(QLatin1String("./"))
                    || included.startsWith(QLatin1String("../"))))
                target = QDir::cleanPath(QFileInfo(relative).path() + QLatin1Char('/') + included);
            if (!include_allowed(relative, target))
                breaks.append({relative, number, included});
        }
    }
    return breaks;
}
