/*
 * Turns the EXIF values of a picture into labelled lines and appends them to the caller's list in
 * a fixed order. Small lookup functions translate EXIF codes into words and return an empty string
 * for a code they do not list. Some lines are left out when their value is blank, zero or unknown;
 * others are written regardless, so a missing value shows there as zero or as a label with nothing
 * after it. Values stored in APEX units, which are logarithmic, are converted to shutter fractions
 * and f-numbers on the way.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "imageviews/exif/exifinfolines.h"
#include "imageviews/exif/imageparams.h"
#include "model/textutils.h"
#include "texts/catalogue_texts.h"

namespace {

constexpr double aperture_base = 1.4142; // the lens's f-number for an APEX aperture value
constexpr double shutter_limit = 20; // APEX shutter values above this are no camera's

// EXIF counts resolution per inch (2) or per centimetre (3). The text is put straight behind the
// numbers, so another code simply adds nothing. The same codes serve the focal plane resolution.
QString resolution_unit_text(int unit)
{
    if (unit == 2)
        return t_dyujmy;
    if (unit == 3)
        return t_santimetry;
    return QString();
}

// The code names the sides of the scene on which the first row and first column of stored pixels
// lie; 1 is an upright picture. A missing tag is read as 0, which gives an empty text and so no
// line.
QString orientation_text(int orientation)
{
    switch (orientation) {
    case 1:
        return t_levaya_verhnyaya_storona;
    case 2:
        return t_verhnyaya_pravaya_storona;
    case 3:
        return t_pravaya_nizhnyaya_storona;
    case 4:
        return t_levaya_nizhnyaya_storona;
    case 5:
        return t_naverhu_sleva;
    case 6:
        return t_naverhu_sprava;
    case 7:
        return t_vnizu_sprava;
    case 8:
        return t_vnizu_sleva;
    default:
        return QString();
    }
}

// Unlike the orientation, metering, light and flash texts, an empty result here does not drop the
// line: the label is written alone.
QString exposure_program_text(int program)
{
    switch (program) {
    case 1:
        return t_ruchnoj_kontrol;
    case 2:
        return t_standartnaya_programma;
    case 3:
        return t_prioritet_diafragmy;
    case 4:
        return t_prioritet_vyderzhki;
    case 5:
        return t_tvorcheskaya_programma_zamedlennaya_programma;
    case 6:
        return t_programma_dejstvij_vysokoskorostnaya_programma;
    case 7:
        return t_portretnyj_rezhim;
    case 8:
        return t_landshaftnyj_rezhim;
    default:
        return QString();
    }
}

// Code 0 (unknown) and codes above 6 give an empty text, and the caller then omits the line.
QString metering_text(int mode)
{
    switch (mode) {
    case 1:
        return t_srednee;
    case 2:
        return t_srednee_po_centru;
    case 3:
        return t_tochechnoe;
    case 4:
        return t_multitochechnoe;
    case 5:
        return t_multisegmentnoe;
    case 6:
        return t_chastichnoe;
    default:
        return QString();
    }
}

// The codes are not consecutive, and one that is not listed here leaves the line out.
QString light_source_text(int source)
{
    switch (source) {
    case 1:
        return t_dnevnoe_osveschenie;
    case 2:
        return t_lampa_dnevnogo_sveta;
    case 3:
        return t_obychnaya_lampa;
    case 10:
        return t_vspyshka;
    case 17:
        return t_standartnoe_osveschenie_a;
    case 18:
        return t_standartnoe_osveschenie_v;
    case 19:
        return t_standartnoe_osveschenie_s;
    case 20:
        return t_d55;
    case 21:
        return t_d65;
    case 22:
        return t_d75;
    default:
        return QString();
    }
}

// The EXIF value is a set of bits, matched here as a whole number: 1 means fired, 5 is 1 + 4
// (fired, no return light seen) and 7 is 1 + 2 + 4 (return light seen). A value with further bits
// set, such as 16, matches no case and gives no line.
QString flash_text(int flash)
{
    switch (flash) {
    case 0:
        return t_vspyshka_ne_srabotala;
    case 1:
        return t_vspyshka_srabotala;
    case 5:
        return t_vspyshka_srabotala_no_signal_ob_obratnom_svete_ne;
    case 7:
        return t_vspyshka_srabotala_i_signal_ob_obratnom_svete_poluchen;
    default:
        return QString();
    }
}

// An APEX shutter value v means an exposure of 1 / 2^v seconds: 7 gives 1/128, and -1 gives 1/0.5,
// which is two seconds. A missing tag arrives as 0 and reads as 1/1.
QString shutter_text(double value)
{
    if (value > shutter_limit)
        return t_exif_shutterspeedvalue_error;
    return QStringLiteral("1/") + hundredths_text(std::pow(2.0, value));
}

} // namespace

// The 'g' format changes to an exponent for very large and very small values.
QString real_number_text(double value)
{
    return QString::number(value, 'g', 15);
}

// NaN is handled first because std::clamp would let it through, and std::lround has no defined
// result for it or for numbers out of range. Halves round away from zero, so 2.5 becomes 3; an
// infinity ends at the int limit.
QString whole_number_text(double value)
{
    if (std::isnan(value))
        return QStringLiteral("0");
    const double clamped
        = std::clamp(value, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max()));
    return QString::number(std::lround(clamped));
}

void add_full_exif_lines(const ImageParams &p, VIC2_COMMENT &lines)
{
    // This range test relies on the order of the file type constants: the types from TIFF to PDF
    // must stay together.
    if (p.FileType >= file_type_tiff && p.FileType <= file_type_pdf)
        lines.add_line(t_format + file_type_name(p.FileType));
    if (p.FileType == file_type_jpeg)
        lines.add_line(t_srednyaya_stepen_szhatiya_dlya_jpeg_priblizitelnyj_podschet
                       + hundredths_text(p.EXIF_CompressedBitsPerPixel));
    if (!is_blank_text(p.EXIF_ImageDescription))
        lines.add_line(t_opisanie_izobrazheniya + p.EXIF_ImageDescription);
    // The size comes from the EXIF tags and not from the picture's header, so it is 0 x 0 when the
    // tags are missing.
    lines.add_line(t_razmer_izobrazheniya + QString::number(p.EXIF_ExifImageWidth) + QStringLiteral(" x ")
                   + QString::number(p.EXIF_ExifImageHeight));
    const QString orientation = orientation_text(p.EXIF_Orientation);
    if (!orientation.isEmpty())
        lines.add_line(t_orientaciya_kamery + QStringLiteral("  ") + orientation);
    lines.add_line(t_razreshenie_po_x_i_po_y + real_number_text(p.EXIF_XResolution) + QStringLiteral(" x ")
                   + real_number_text(p.EXIF_YResolution) + resolution_unit_text(p.EXIF_ResolutionUnit));
    lines.add_line(t_programmnoe_obespechenie + p.EXIF_Software);
    QString chromaticities = t_nasyschennost_osnovnyh_cvetov_izobrazheniya_0;
    for (double value : p.EXIF_PrimaryChromaticities)
        chromaticities += QStringLiteral(" | ") + hundredths_text(value);
    lines.add_line(chromaticities);
    if (p.EXIF_WhitePoint[0] != 0 && p.EXIF_WhitePoint[1] != 0)
        lines.add_line(t_nasyschennost_beloj_tochki_izobrazheniya_0 + whole_number_text(p.EXIF_WhitePoint[0])
                       + t_belaya_tochka_1 + whole_number_text(p.EXIF_WhitePoint[1]));
    lines.add_line(t_avtorskie_prava + p.EXIF_Copyright);
    lines.add_line(t_vremya_ekspozicii_ravnoe_skorosti_zatvora_kamery + hundredths_text(p.EXIF_ExposureTime)
                   + t_sekund);
    lines.add_line(t_fakticheskij_indeks_diafragmy_obektiva_vo_vremya_semki
                   + hundredths_text(p.EXIF_FNumber));
    lines.add_line(t_programma_ekspozicii + exposure_program_text(p.EXIF_ExposureProgram));
    // The tag may hold one number or two; the second is 0 when there is only one.
    lines.add_line(t_chuvstvitelnost_pzs_ravnaya_velichine_skorosti_ag_hr
                   + QString::number(p.EXIF_ISOSpeedRatings[0]) + t_iso_mezhdu
                   + QString::number(p.EXIF_ISOSpeedRatings[1]) + QLatin1Char(']'));
    // A version is normally four characters, such as 0232; a text longer than five is dropped and
    // the label stays.
    lines.add_line(t_nomer_versii_exif + (p.EXIF_ExifVersion.size() > 5 ? QString() : p.EXIF_ExifVersion));
    lines.add_line(t_prioritet_vyderzhki_po_apex + shutter_text(p.EXIF_ShutterSpeedValue));
    // An APEX aperture value v stands for the f-number 1.4142^v: 4 gives about f/4 and 5 about
    // f/5.66.
    lines.add_line(t_fakticheskoe_znachenie_diafragmy_obektiva
                   + hundredths_text(std::pow(aperture_base, p.EXIF_ApertureValue)));
    lines.add_line(t_yarkost_snyatogo_obekta_parametry_yarkosti + hundredths_text(p.EXIF_BrightnessValue)
                   + t_apex);
    lines.add_line(t_velichina_iskazheniya_kompensacii_ekspozicii + hundredths_text(p.EXIF_ExposureBiasValue)
                   + t_apex_ev);
    // The maximum is shown twice, as the APEX value and as the f-number made from it: 3 is
    // followed by about 2.83.
    lines.add_line(t_maksimalnaya_velichina_diafragmy_obektiva + hundredths_text(p.EXIF_MaxApertureValue)
                   + t_f_chislo + hundredths_text(std::pow(aperture_base, p.EXIF_MaxApertureValue))
                   + QStringLiteral(" )"));
    lines.add_line(t_rasstoyanie_do_fokusnoj_tochki + hundredths_text(p.EXIF_SubjectDistance) + t_metry);
    const QString metering = metering_text(p.EXIF_MeteringMode);
    if (!metering.isEmpty())
        lines.add_line(t_metod_izmereniya_ekspozicii + metering);
    const QString light = light_source_text(p.EXIF_LightSource);
    if (!light.isEmpty())
        lines.add_line(t_istochnik_sveta + light);
    const QString flash = flash_text(p.EXIF_Flash);
    if (!flash.isEmpty())
        lines.add_line(t_vspyshka_2 + flash);
    lines.add_line(t_fokusnoe_rasstoyanie_obektiva + hundredths_text(p.EXIF_FocalLength) + t_mm);
    lines.add_line(t_versiya_flashpix + p.EXIF_FlashPixVersion);
    // The X value alone decides whether both are shown.
    if (p.EXIF_FocalPlaneXResolution != 0)
        lines.add_line(t_plotnost_elementov_izobrazheniya_v_polozhenii_pzs
                       + hundredths_text(p.EXIF_FocalPlaneXResolution) + QStringLiteral(" x ")
                       + hundredths_text(p.EXIF_FocalPlaneYResolution)
                       + resolution_unit_text(p.EXIF_FocalPlaneResolutionUnit));
    if (p.EXIF_ExposureIndex != 0)
        lines.add_line(t_indeks_ekspozicii + hundredths_text(p.EXIF_ExposureIndex));
    if (p.EXIF_SensingMethod != 0)
        lines.add_line(t_tip_datchika_izobrazheniya + QString::number(p.EXIF_SensingMethod));
    // EXIF defines only the value 1, a directly photographed scene; anything else is shown as its
    // number.
    lines.add_line(
        t_tip_semochnogo_plana
        + (p.EXIF_SceneType == 1 ? t_sfotografirovan_napryamuyu : QString::number(p.EXIF_SceneType)));
}
