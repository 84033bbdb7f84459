/*
 * Lookups in the camera notes and in the format names answer a missing key or an index out of
 * range with 0 or an empty string, so callers can ask for any tag without testing for it first.
 */
#include "imageviews/exif/imageparams.h"

#include <QLatin1StringView>

#include <array>

long MakerNoteTags::GetIntegerIndexed(int tag, int index) const
{
    const auto found = arrays.find(tag);
    // The negative test must come before the cast: -1 turned into size_t would be a huge index.
    if (found == arrays.end() || index < 0 || std::size_t(index) >= found->second.size())
        return 0;
    return found->second[std::size_t(index)];
}

QString MakerNoteTags::GetString(int tag) const
{
    const auto found = strings.find(tag);
    return found == strings.end() ? QString() : found->second;
}

long MakerNoteTags::GetInteger(int tag) const
{
    const auto found = integers.find(tag);
    return found == integers.end() ? 0 : found->second;
}

QString file_type_name(int file_type)
{
    // The position is the file type number, so the empty entry at 15 has to stay: without it WBMP,
    // PS and PDF would each move down by one.
    static const std::array<QLatin1StringView, 19> names = {
        QLatin1StringView(""),    QLatin1StringView("TIFF"), QLatin1StringView("GIF"),
        QLatin1StringView("JPG"), QLatin1StringView("PCX"),  QLatin1StringView("BMP"),
        QLatin1StringView("ICO"), QLatin1StringView("CUR"),  QLatin1StringView("PNG"),
        QLatin1StringView("WMF"), QLatin1StringView("EMF"),  QLatin1StringView("TGA"),
        QLatin1StringView("PXM"), QLatin1StringView("JP2"),  QLatin1StringView("J2K"),
        QLatin1StringView(""),    QLatin1StringView("WBMP"), QLatin1StringView("PS"),
        QLatin1StringView("PDF"),
    };
    if (file_type < 0 || file_type >= int(names.size()))
        return QString();
    return QString(names[std::size_t(file_type)]);
}
