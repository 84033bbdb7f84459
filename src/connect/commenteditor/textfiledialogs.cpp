/*
 * Asks for text files through the installed user interface and moves lines between those files and
 * a comment. A dialog only settles a path, which text_file_path_for can shape for writing; the
 * read and write functions take the path as given. Both dialogs return false when no user
 * interface is installed or nothing is chosen. Reading replaces the lines only after the file has
 * proved readable, and writing begins only after all lines have passed the cp1251 check.
 */
#include "connect/commenteditor/textfiledialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "model/messagebox.h"
#include "model/textlines.h"
#include "model/userinterface.h"
#include "storage/archivefiles.h"
#include "storage/cp1251.h"
#include "storage/textfiles.h"
#include "texts/catalogue_texts.h"

namespace {

QString collapse_doubles(QString path)
{
    static const QRegularExpression separators(QStringLiteral("/{2,}"));
    static const QRegularExpression dots(QStringLiteral("\\.{2,}"));
    path.replace(separators, QStringLiteral("/"));
    path.replace(dots, QStringLiteral("."));
    return path;
}

// The extension with its dot of a name or a mask ("*.txt" gives ".txt"); empty without one.
QString dotted_suffix(const QString &name)
{
    const QString file = QFileInfo(name).fileName();
    const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : file.mid(dot);
}

} // namespace

bool choose_text_file_to_read(const QString &folder, const QString &name, QString *chosen)
{
    UserInterface *ui = installed_user_interface();
    if (!ui)
        return false;
    // A name that is an existing folder is not proposed as a file name.
    const QString proposed = QFileInfo(name).isDir() ? QString() : QFileInfo(name).fileName();
    return ui->run_open_dialog(folder, proposed, t_tekstovyj_fajl + QStringLiteral("|*.txt"), chosen)
           && !chosen->isEmpty();
}

bool choose_file_to_save(const QString &folder, const QString &filter_name, const QString &filter_mask,
                         QString &path)
{
    UserInterface *ui = installed_user_interface();
    if (!ui)
        return false;
    QString mask = filter_mask;
    QString name = filter_name;
    if (mask.isEmpty()) {
        // With no mask given, the old path supplies it: "notes.txt" gives "*.txt", and a path
        // without an extension gives "*".
        mask = QLatin1Char('*') + dotted_suffix(path);
        if (name.isEmpty())
            name = mask;
    }
    // The slash added first makes path() return the folder itself instead of its parent, so
    // "D:/Album" starts the dialog in "D:/Album/".
    const QString start = folder.isEmpty() ? QString() : collapse_doubles(QFileInfo(folder + QLatin1Char('/')).path() + QLatin1Char('/'));
    QString chosen = path.isEmpty() ? QString() : QFileInfo(path).fileName();
    if (!ui->choose_save_file(start, name, mask + QLatin1Char(';'), chosen) || chosen.isEmpty())
        return false;
    if (dotted_suffix(chosen).size() < 3) {
        // "notes" and "notes.a" are not text file names yet: the filter's extension follows.
        chosen = QFileInfo(chosen).path() + QLatin1Char('/') + QFileInfo(chosen).fileName() + dotted_suffix(mask);
    }
    path = collapse_doubles(chosen);
    return true;
}

QString text_file_path_for(const QString &chosen)
{
    const QFileInfo file(chosen);
    QString base = file.fileName();
    // Only the last extension goes: "notes.v2.txt" becomes "NOTES.V2.TXT". A name whose only dot
    // comes first is kept whole before ".TXT" is added.
    const qsizetype dot = base.lastIndexOf(QLatin1Char('.'));
    if (dot > 0)
        base.truncate(dot);
    return collapse_doubles(file.path() + QLatin1Char('/') + base.toUpper() + QStringLiteral(".TXT"));
}

int read_text_file_as_lines(const QString &path, VIC2_COMMENT &lines)
{
    // Opened only to find out whether it can be read; on failure lines keep their old content.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        show_message(t_oshibka_chteniya_fajla + QDir::toNativeSeparators(path));
        return -1;
    }
    file.close();
    QStringList read;
    read_text_file_lines(path, read);
    lines.clear();
    for (const QString &line : std::as_const(read))
        lines.add_line(line);
    return lines.line_count();
}

bool lines_fit_text_files(const QStringList &lines)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!is_cp1251_text(lines[i])) {
            show_message(t_v_tekste_est_bukvy_vne_cp1251 + QString::number(i + 1) + QStringLiteral(":\n") + lines[i]);
            return false;
        }
    }
    return true;
}

int write_text_file_lines(const QString &path, const VIC2_COMMENT &lines)
{
    if (!lines_fit_text_files(lines.lines))
        return 0;
    const int written = write_lines_to_file(path, lines.lines);
    // Zero is also the right count for an empty text, so only a zero for a text with lines is
    // reported.
    if (written == 0 && !lines.lines.isEmpty())
        show_message(t_ne_udaetsya_zapisat_fajl + QStringLiteral("\n\n") + QDir::toNativeSeparators(path));
    return written;
}
