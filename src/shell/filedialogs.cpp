/*
 * Asks the user for a file path with a Qt dialog, for opening or for saving. Both entry points set
 * the mode and the name filter, then hand the dialog to one helper that sets the folder and the
 * proposed name, runs it and takes the first selected path. When the user cancels, the caller's
 * string stays as it was.
 */
#include "shell/filedialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

namespace {

// "caption|*.a;*.b" as Qt's "caption (*.a *.b)"; a pattern without caption stands alone.
QString name_filter(const QString &caption, const QString &patterns)
{
    // Empty parts are dropped, so "*.a;;*.b;" also gives "*.a *.b"; with no pattern left, the
    // caption alone is the filter.
    const QStringList masks = patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    const QString joined = masks.join(QLatin1Char(' '));
    if (joined.isEmpty())
        return caption;
    return caption.isEmpty() ? joined : caption + QStringLiteral(" (") + joined + QLatin1Char(')');
}

bool run_dialog(QFileDialog &dialog, const QString &folder, const QString &file_name, QString &chosen)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (!folder.isEmpty())
        dialog.setDirectory(folder);
    // Only the last part of file_name is proposed, so a folder inside it does not replace the one
    // set above.
    if (!file_name.isEmpty())
        dialog.selectFile(QFileInfo(file_name).fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    chosen = dialog.selectedFiles().first();
    return true;
}

} // namespace

bool run_open_dialog(const QString &start_folder, const QString &file_name, const QString &filter,
                     QString *chosen)
{
    // Without a bar the whole filter counts as patterns and the caption is empty, so "*.a" goes to
    // the dialog as it stands.
    const qsizetype bar = filter.indexOf(QLatin1Char('|'));
    const QString caption = bar < 0 ? QString() : filter.left(bar);
    const QString patterns = bar < 0 ? filter : filter.mid(bar + 1);
    QFileDialog dialog(nullptr, caption);
    dialog.setObjectName(QStringLiteral("OpenDialog"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilter(name_filter(caption, patterns));
    QString path;
    if (!run_dialog(dialog, start_folder, file_name, path))
        return false;
    if (chosen)
        *chosen = path;
    return true;
}

bool choose_save_file(const QString &folder, const QString &caption, const QString &mask, QString &name)
{
    QFileDialog dialog(nullptr, caption);
    dialog.setObjectName(QStringLiteral("SaveDialog"));
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(name_filter(caption, mask));
    QString path;
    if (!run_dialog(dialog, folder, name, path))
        return false;
    name = path;
    return true;
}
