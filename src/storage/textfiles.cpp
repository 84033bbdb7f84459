/*
 * Reads cp1251 text line by line: read_text_line strips the line end and decodes,
 * read_text_file_lines repeats it until the end of the file, and load_text_file_into_lines passes
 * the result through the shared buffer. file_opens stands apart and only tries an opening.
 */
#include "storage/textfiles.h"

#include <QFile>

#include "storage/cp1251.h"

QStringList text_file_line_buffer;

bool read_text_line(QIODevice &file, QString &line)
{
    line.clear();
    if (file.atEnd())
        return false;
    QByteArray bytes = file.readLine();
    // LF goes first, as the CR of a CRLF is last only after that. A blank line gives empty text
    // with true, which tells it from the end of the file.
    if (bytes.endsWith('\n'))
        bytes.chop(1);
    if (bytes.endsWith('\r'))
        bytes.chop(1);
    line = cp1251_to_text(bytes);
    return true;
}

int read_text_file_lines(const QString &path, QStringList &lines)
{
    lines.clear();
    QFile file(path);
    // A file that cannot be opened gives 0 and no lines, the same as an empty one.
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    QString line;
    while (read_text_line(file, line))
        lines.append(line);
    return int(lines.size());
}

int load_text_file_into_lines(const QString &path, QStringList &control_lines)
{
    control_lines.clear();
    const int n = read_text_file_lines(path, text_file_line_buffer);
    control_lines.append(text_file_line_buffer);
    return n;
}

bool file_opens(const QString &path, int mode)
{
    if (path.isEmpty())
        return false;
    QFile file(path);
    const QIODevice::OpenMode how = mode == 0 ? QIODevice::OpenMode(QIODevice::ReadOnly)
        : mode == 1                           ? QIODevice::WriteOnly | QIODevice::Truncate
                                              : QIODevice::ReadWrite | QIODevice::Truncate;
    const bool opened = file.open(how);
    file.close();
    return opened;
}
