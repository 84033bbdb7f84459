/*
 * Sorts files into kinds by their extension. The first question asked builds six upper-case lists
 * and, from them, one hash from extension to kind. file_kind_of_path answers from the hash, while
 * the is_..._extension functions search one list each. The playable-video functions ask the
 * external video list alone.
 */
#include "storage/filekinds.h"

#include <QHash>

#include <utility>

#include "model/accessors.h"
#include "model/textutils.h"
#include "storage/archivepaths.h"
#include "storage/pathtexts.h"

QStringList photo_extensions;
QStringList player_video_extensions;
QStringList external_video_extensions;
QStringList audio_extensions;
QStringList text_extensions;
QStringList skip_extensions;

namespace {
// The lists and the hash are empty until build_extension_tables has run, so code that reads the
// extern lists directly has to call it first.
bool tables_built = false;
// The kind of every extension of the tables, made with them: a folder listing asks it per file.
QHash<QString, int> kind_of_extension;

QStringList upper_all(const QStringList &list)
{
    QStringList out;
    for (const QString &e : list)
        out << upper_text(e);
    return out;
}

// The comparison is exact: the caller passes the extension in upper case, as "jpg" would not match
// "JPG".
int in_list(const QStringList &list, const QString &upper_extension)
{
    build_extension_tables();
    return list.contains(upper_extension) ? 1 : 0;
}
} // namespace

void build_extension_tables()
{
    if (tables_built)
        return;
    tables_built = true;
    photo_extensions = upper_all(
        QStringLiteral(
            "BMP JPG JPEG JPE J2K JP2 JPC J2C TIF TIFF FAX G3N G3F DIB RLE PCX PNG WMF EMF TGA "
            "TAR TARGA GA WBMP VDA ICB VST PIX PXM PPM PGM PBM ICO CUR GIF RAW MRW CR2 CRW DCX EIM")
            .split(QLatin1Char(' ')));
    // Cameras of old wrote AVI and MPG; phones and later cameras write these containers, which
    // the video decoder plays just the same. Rows already connected keep the list they are in.
    player_video_extensions
        = upper_all(QStringLiteral("AVI MPG MP4 M4V 3GP MKV WEBM MTS").split(QLatin1Char(' ')));
    external_video_extensions
        = upper_all({QStringLiteral("VOB"), QStringLiteral("MOV"), QStringLiteral("WMV")});
    audio_extensions = upper_all(
        {QStringLiteral("MP3"), QStringLiteral("WAV"), QStringLiteral("WMA"), QStringLiteral("MID")});
    text_extensions = upper_all({QStringLiteral("DOC"), QStringLiteral("TXT"), QStringLiteral("RTF"),
                                 QStringLiteral("PDF"), QStringLiteral("PND")});
    skip_extensions
        = QStringLiteral(
              "INF INFO SPH FRV KLV BAT EXE COM BAK DLL BIN GID SFX INC BAR LNG MNU DAT INI LOG SYS LNK")
              .split(QLatin1Char(' '));
    // Three blanks are an entry of their own, added apart from the others because splitting at
    // blanks would have torn it into empty texts.
    skip_extensions << QStringLiteral("   ");
    skip_extensions
        << QStringLiteral("DB CAB ZIP RAR CFG THM OBJ TDS PIF LKS OLD TMP").split(QLatin1Char(' '));
    // Earlier tables win, in the order file_kind_of_path tests them.
    const std::pair<const QStringList *, int> kinds[] = {
        {&skip_extensions, -1}, {&photo_extensions, 1}, {&player_video_extensions, 2},
        {&external_video_extensions, 2}, {&audio_extensions, 3}, {&text_extensions, 5}};
    kind_of_extension.clear();
    // value() gives back the kind already stored, or this table's kind when there is none, so a
    // repeated extension is written again with its first kind. One put in both the skipped and the
    // photo list would stay -1.
    for (const auto &[extensions, kind] : kinds)
        for (const QString &extension : *extensions)
            kind_of_extension.insert(extension, kind_of_extension.value(extension, kind));
}

int is_photo_extension(const QString &upper_extension)
{
    return in_list(photo_extensions, upper_extension);
}

int is_player_video_extension(const QString &upper_extension)
{
    return in_list(player_video_extensions, upper_extension);
}

int is_external_video_extension(const QString &upper_extension)
{
    return in_list(external_video_extensions, upper_extension);
}

int is_audio_extension(const QString &upper_extension)
{
    return in_list(audio_extensions, upper_extension);
}

int is_text_extension(const QString &upper_extension)
{
    return in_list(text_extensions, upper_extension);
}

int is_skipped_extension(const QString &upper_extension)
{
    return in_list(skip_extensions, upper_extension);
}

// "a.jpg" gives 1 and "a.mov" 2; an extension that no list holds gives 4.
int file_kind_of_path(const QString &path)
{
    const QString ext = upper_extension_of_path(path);
    // Has to come before the lookup, since the hash is empty until the tables are built.
    build_extension_tables();
    if (const auto known = kind_of_extension.constFind(ext); known != kind_of_extension.cend())
        return *known;
    // Reached only by extensions the hash lacks. An entry added to one of the lists after the
    // build is still found here, whereas one taken out of a list keeps its kind through the hash.
    if (is_skipped_extension(ext))
        return -1;
    if (is_photo_extension(ext))
        return 1;
    if (is_player_video_extension(ext) || is_external_video_extension(ext))
        return 2;
    if (is_audio_extension(ext))
        return 3;
    if (is_text_extension(ext))
        return 5;
    return 4;
}

// Only VOB, MOV and WMV give 1 from the lists as built; an MP4 gives 0 although its kind is 2 as
// well.
int is_playable_video_file(const QString &path)
{
    return is_external_video_extension(upper_extension_of_path(path));
}

int is_playable_video_row(int list, int row)
{
    // The other lists are turned away before the row's path is asked for.
    if (list != 2)
        return 0;
    return is_playable_video_file(row_file_path(list, row));
}
