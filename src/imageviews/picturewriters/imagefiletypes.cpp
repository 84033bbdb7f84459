/*
 * Ties file extensions to the numbered picture types through one constant table, searched in both
 * directions: from an extension to its type and from a type to its extensions. The path helpers
 * cut the extension out of a name or replace it.
 */
#include "imageviews/picturewriters/imagefiletypes.h"

#include <QFileInfo>

#include <array>

namespace {

struct TypeExtensions
{
    int type;
    // Six slots, because the TARGA row needs that many; shorter rows end in nulls, which the
    // searches have to skip.
    std::array<const char *, 6> extensions; // lower case, unused entries null
};

// The table of the writer; a type's first extension is its default.
constexpr std::array<TypeExtensions, image_type_count> type_table{{
    {image_type_tiff, {"tif", "tiff", "fax"}},
    {image_type_gif, {"gif"}},
    {image_type_jpeg, {"jpg", "jpeg", "jpe"}},
    {image_type_pcx, {"pcx"}},
    {image_type_bmp, {"bmp", "dib", "rle"}},
    {image_type_ico, {"ico"}},
    {image_type_png, {"png", "eim"}},
    {image_type_tga, {"tga", "vda", "vst", "icb", "pix", "targa"}},
    {image_type_pxm, {"pxm", "ppm", "pgm", "pbm"}},
    {image_type_jp2, {"jp2"}},
    {image_type_j2k, {"j2k"}},
}};

} // namespace

int image_file_type_of_extension(const QString &extension)
{
    QString wanted = extension.toLower();
    // One leading dot is dropped: ".JPG" finds the JPEG type, "..jpg" finds none.
    if (wanted.startsWith(QLatin1Char('.')))
        wanted.remove(0, 1);
    if (wanted.isEmpty())
        return image_type_unsupported;
    for (const TypeExtensions &entry : type_table)
        for (const char *known : entry.extensions)
            if (known && wanted == QLatin1String(known))
                return entry.type;
    return image_type_unsupported;
}

// QFileInfo strips the folders first, so their dots do not count. "a.tar.gz" gives "GZ", and
// "photo." gives an empty text.
QString upper_extension_of(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1).toUpper();
}

int image_file_type_of_path(const QString &path)
{
    return image_file_type_of_extension(upper_extension_of(path));
}

// The type table files "eim" under PNG, so the type alone cannot tell a coded picture from a plain
// one.
bool is_coded_extension(const QString &extension)
{
    QString wanted = extension.toUpper();
    if (wanted.startsWith(QLatin1Char('.')))
        wanted.remove(0, 1);
    return wanted == QLatin1String("EIM");
}

QStringList image_type_extensions(int type)
{
    QStringList extensions;
    for (const TypeExtensions &entry : type_table)
        if (entry.type == type)
            for (const char *known : entry.extensions)
                if (known)
                    extensions.append(QLatin1String(known));
    return extensions;
}

QString path_with_extension(const QString &path, const QString &extension)
{
    // Only the name's own dot counts: a dot in a folder name is no extension.
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // With "a.b/c" the dot at 1 lies before the slash at 3, so the whole path is kept and "png"
    // gives "a.b/c.png". With neither present both are -1, and the extension is simply added.
    const QString stem = dot > slash ? path.left(dot) : path;
    return stem + QLatin1Char('.') + extension;
}
