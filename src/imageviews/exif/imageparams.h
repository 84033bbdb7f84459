#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <array>
#include <map>
#include <vector>

// The parameters of a picture file as they are read without its pixels: the detected file type
// and the EXIF fields the program shows and keeps, named as the picture tools have always named
// them. A window keeps one beside the view whose picture it describes; reading, the texts and
// the EXIF upkeep take it by reference. Missing values read as 0 or empty.

// File types by content, numbered as the program has always numbered them.
enum : int {
    file_type_unknown = 0,
    file_type_tiff = 1,
    file_type_gif = 2,
    file_type_jpeg = 3,
    file_type_pcx = 4,
    file_type_bmp = 5,
    file_type_ico = 6,
    file_type_cur = 7,
    file_type_png = 8,
    file_type_wmf = 9,
    file_type_emf = 10,
    file_type_tga = 11,
    file_type_pxm = 12,
    file_type_jp2 = 13,
    file_type_j2k = 14,
    file_type_wbmp = 16,
    file_type_ps = 17,
    file_type_pdf = 18,
};

// The camera's own notes in the layout the makers publish for their cameras: the camera
// settings (tag 1) and the shot information (tag 4) as arrays of 16-bit values, and single
// texts and numbers under their tags. Empty when the picture has no such notes.
struct MakerNoteTags
{
    std::map<int, std::vector<long>> arrays; // tag 1 and tag 4: values by index
    std::map<int, QString> strings; // by tag
    std::map<int, long> integers; // by tag

    bool has_data() const { return !arrays.empty() || !strings.empty() || !integers.empty(); }
    // The value at index of the array under tag; 0 when there is none.
    long GetIntegerIndexed(int tag, int index) const;
    QString GetString(int tag) const;
    long GetInteger(int tag) const;

    bool operator==(const MakerNoteTags &) const = default;
};

struct ImageParams
{
    int FileType = file_type_unknown;
    int Width = 0; // of the picture as stored (read from its header where the file tells)
    int Height = 0;

    bool EXIF_HasEXIFData = false;
    QString EXIF_Software;
    QString EXIF_Copyright;
    QString EXIF_DateTimeOriginal;
    QString EXIF_Model;
    QString EXIF_UserComment; // decoded by its character-set prefix
    QString EXIF_RelatedSoundFile;
    QString EXIF_ImageDescription;
    QString EXIF_ExifVersion; // "0230"
    QString EXIF_FlashPixVersion; // "0100"
    int EXIF_ExifImageWidth = 0;
    int EXIF_ExifImageHeight = 0;
    double EXIF_XResolution = 0;
    double EXIF_YResolution = 0;
    int EXIF_ResolutionUnit = 0; // 2 inches, 3 centimetres
    double EXIF_CompressedBitsPerPixel = 0;
    int EXIF_Orientation = 0;
    std::array<double, 6> EXIF_PrimaryChromaticities{};
    std::array<double, 2> EXIF_WhitePoint{};
    double EXIF_ExposureTime = 0;
    double EXIF_FNumber = 0;
    int EXIF_ExposureProgram = 0;
    std::array<int, 2> EXIF_ISOSpeedRatings{};
    double EXIF_ShutterSpeedValue = 0;
    double EXIF_ApertureValue = 0;
    double EXIF_BrightnessValue = 0;
    double EXIF_ExposureBiasValue = 0;
    double EXIF_MaxApertureValue = 0;
    double EXIF_SubjectDistance = 0;
    int EXIF_MeteringMode = 0;
    int EXIF_LightSource = 0;
    int EXIF_Flash = 0;
    double EXIF_FocalLength = 0;
    double EXIF_FocalPlaneXResolution = 0;
    double EXIF_FocalPlaneYResolution = 0;
    int EXIF_FocalPlaneResolutionUnit = 0;
    double EXIF_ExposureIndex = 0;
    int EXIF_SensingMethod = 0;
    int EXIF_SceneType = 0;
    MakerNoteTags EXIF_MakerNote;
    // The EXIF thumbnail as JPEG data (empty: none).
    QByteArray EXIF_Thumbnail;

    void reset() { *this = ImageParams(); }

    bool operator==(const ImageParams &) const = default;
};

// The format names of file types 1 to 18 ("" for 15 and any other number).
QString file_type_name(int file_type);
