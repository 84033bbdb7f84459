#include "shell/viewerfilekind.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include "imageviews/picturefiles/jpeg2000reader.h"
#include "imageviews/picturefiles/jpegreader.h"
#include "model/userinterface.h"
#include "storage/filekinds.h"

namespace {

constexpr int kind_photo = 1;
constexpr int kind_other = 4;
constexpr qint64 head_size = 16;

// Told by the content, as the readers choose their decoder.
bool is_picture_content(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(head_size);
    file.close();
    if (is_jpeg_data(head) || is_jp2_data(head) || is_j2k_data(head))
        return true;
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.canRead();
}

QString image_file_filter()
{
    QStringList patterns;
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    patterns << QStringLiteral("*.jp2") << QStringLiteral("*.j2k") << QStringLiteral("*.jpc")
             << QStringLiteral("*.eim");
    // The picture dialog also offers AVI videos: a video row's file is replaced through it.
    patterns << QStringLiteral("*.avi");
    // File names keep their case on Linux: "PHOTO.JPG" must match as well. The patterns are
    // separated as the program's open dialog reads them.
    const QStringList lower = patterns;
    for (const QString &pattern : lower)
        patterns << pattern.toUpper();
    patterns.removeDuplicates();
    return patterns.join(QLatin1Char(';'));
}

} // namespace

int viewer_kind_of_file(const QString &path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return -1;
    const int kind = file_kind_of_path(path);
    if (kind == kind_other && is_picture_content(path))
        return kind_photo;
    return kind;
}

int ViewerFileKindProbe::viewer_kind_of_file(const QString &path)
{
    return ::viewer_kind_of_file(path);
}

ViewerFileKindProbe &viewer_file_kind_probe()
{
    static ViewerFileKindProbe probe;
    return probe;
}

int choose_image_file(const QString &path, const QString &title, QString &file_name)
{
    // Through the program's dialogs, so that whoever asks can be answered in tests as well.
    UserInterface *ui = installed_user_interface();
    if (!ui)
        return 0;
    QString folder;
    if (!path.isEmpty())
        folder = QFileInfo(path).isDir() ? path : QFileInfo(path).absolutePath();
    QString chosen;
    if (!ui->run_open_dialog(folder, file_name, title + QLatin1Char('|') + image_file_filter(), &chosen)
        || chosen.isEmpty())
        return 0;
    file_name = chosen;
    return 1;
}
