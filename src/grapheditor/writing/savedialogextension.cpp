/*
 * Picks the file name a save dialog opens with: a name that already fits the chosen type passes
 * through untouched, and any other gets its extension from the type's switch.
 */
#include "grapheditor/writing/savedialogextension.h"

#include "imageviews/picturewriters/imagefiletypes.h"

QString save_dialog_extension(int file_type)
{
    switch (file_type) {
    case image_type_tiff:
        return QStringLiteral(".tif");
    case image_type_gif:
        return QStringLiteral(".GIF");
    case image_type_pcx:
        return QStringLiteral(".PCX");
    case image_type_bmp:
        return QStringLiteral(".BMP");
    case image_type_ico:
        return QStringLiteral(".ICO");
    case image_type_png:
        return QStringLiteral(".PNG");
    case image_type_tga:
        return QStringLiteral(".TGA");
    case image_type_pxm:
        return QStringLiteral(".PXM");
    case image_type_jp2:
        return QStringLiteral(".JP2");
    case image_type_j2k:
        return QStringLiteral(".J2K");
    default:
        return QStringLiteral(".jpg");
    }
}

QString save_dialog_proposal(const QString &path, int file_type)
{
    // With no name to start from, the result stays empty instead of becoming a bare extension.
    if (path.isEmpty())
        return path;
    // A coded picture's extension is never proposed for a plain picture.
    const QString own = upper_extension_of(path);
    // All three tests must hold, so a name without an extension falls through and gets one.
    if (!own.isEmpty() && !is_coded_extension(own) && image_file_type_of_path(path) == file_type)
        return path;
    // The switch's text starts with a dot, which mid(1) drops: ".tif" is passed on as "tif".
    return path_with_extension(path, save_dialog_extension(file_type).mid(1));
}
