/*
 * Holds the two halves of one table keyed by the correction number: correction_type describes how
 * a correction is offered, and corrected_by_type runs it. A caller sets its sliders from the first
 * and hands their positions to the second, which negates or scales some of them into what the
 * image operation takes. The two switches have to agree: a new number needs a case in both, and a
 * changed slider range changes what the operation receives.
 */
#include "grapheditor/autocorrection/correctiontypes.h"

#include "imageviews/imageops/corrections.h"
#include "texts/catalogue_texts.h"

bool correction_type(int type, CorrectionType &out)
{
    // Cleared first, so that a caller reusing its struct keeps no slider or point picking from an
    // earlier type. An unknown number leaves it blank.
    out = CorrectionType{};
    switch (type) {
    case correction_gain_offset:
        out.title = t_gain_offset;
        return true;
    case correction_white_at_point:
    case correction_auto_white:
        out.title = t_avtobalans_belogo;
        out.point_picking = true;
        return true;
    case correction_gray_world:
        out.title = t_avtobalans_belogo + t_seryj_mir;
        return true;
    case correction_contrast:
        out.title = t_izmenenie_kontrastnosti;
        out.tb1 = {true, -20, 20, 0};
        return true;
    case correction_contrast_2:
        out.title = t_izmenenie_kontrastnosti + QStringLiteral(" [2]");
        out.tb1 = {true, 0, 100, 30};
        return true;
    case correction_equalizer:
        out.title = t_ekvalajzer;
        out.tb1 = {true, 0, 255, 10};
        out.tb2 = {true, 0, 255, 245};
        return true;
    case correction_auto_equalize:
        out.title = t_avtovyravnivanie;
        return true;
    case correction_wallis:
        out.title = t_filtr_wallis;
        return true;
    case correction_contrast_3:
        // The change keeps its starting value: only the midpoint is offered.
        out.title = t_izmenenie_kontrastnosti + QStringLiteral(" [3]");
        // Though hidden, the bar still counts: its start of 2 is what contrast_about_level
        // receives as tb1.
        out.tb1 = {false, -10, 10, 2};
        out.tb2 = {true, -255, 0, -10};
        return true;
    case correction_auto_sharp:
        out.title = t_avtovyravnivanie;
        out.tb1 = {true, 0, 100, 68};
        out.tb2 = {true, 0, 1000, 35};
        return true;
    case correction_brightness_saturation:
        out.title = t_yarkost_nasyschennost;
        out.tb1 = {true, -100, 512, 0};
        out.tb2 = {true, 0, 512, 0};
        return true;
    default:
        return false;
    }
}

ImageOpResult corrected_by_type(int type, const QImage &picture, int tb1, int tb2, const QPoint &white_point)
{
    switch (type) {
    case correction_gain_offset:
        return gain_offset_adjusted(picture);
    case correction_white_at_point: {
        // A point at or beyond the picture's edge (a point picked on another picture) counts as 1.
        QPoint point = white_point;
        if (point.x() >= picture.width())
            point.setX(1);
        if (point.y() >= picture.height())
            point.setY(1);
        return white_balanced_at(picture, point);
    }
    case correction_auto_white:
        return white_balanced_auto(picture);
    case correction_gray_world:
        return white_balanced_gray_world(picture);
    case correction_contrast:
        // The sign is turned here: position -20 asks for a change of 20, and position 20 for -20.
        return contrast_changed(picture, -tb1);
    case correction_contrast_2:
        // The start position 30 gives a factor of 0.7; the ends 0 and 100 give 1.0 and 0.0.
        return contrast_about_mean(picture, 1.0 - tb1 * 0.01);
    case correction_equalizer:
        return histogram_stretched(picture, tb1, tb2);
    case correction_auto_equalize:
        return histogram_equalized(picture);
    case correction_wallis:
        return wallis_filtered(picture, WallisSettings{});
    case correction_contrast_3:
        return contrast_about_level(picture, tb1, tb2);
    case correction_auto_sharp:
        // tb2 counts thousandths, as a slider holds whole numbers only: its start of 35 becomes
        // 0.035.
        return auto_sharpened(picture, tb1, tb2 * 0.001);
    case correction_brightness_saturation:
        // The middle argument is the contrast, which has no slider here and stays at 0.
        return brightness_contrast_saturation(picture, tb1, 0, tb2);
    default: {
        ImageOpResult result;
        result.picture = picture.convertToFormat(QImage::Format_RGB888);
        return result;
    }
    }
}
