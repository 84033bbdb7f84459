/*
 * The notes' numeric codes are translated through tables written beside each field, in a fixed
 * order: camera settings, shot information, then single tags. Absent array values and numbers
 * arrive as 0 and cannot be told from a stored 0, so their lines normally still appear; blank
 * texts are left out. Lines are only appended, which lets image_info_text place them between the
 * camera block and the full EXIF block.
 */
#include <QList>
#include <QPair>

#include "imageviews/exif/imageinfotext.h"
#include "imageviews/exif/imageparams.h"
#include "model/textutils.h"
#include "texts/catalogue_texts.h"

namespace {

constexpr int camera_settings = 1; // tag of the camera settings array
constexpr int shot_info = 4; // tag of the shot information array

using ValueTexts = QList<QPair<long, QString>>;

void add_line(VIC2_COMMENT &lines, const QString &label, const QString &value)
{
    // Only blank text is dropped. A number turned into text is never blank, so add_number writes a
    // line even for 0.
    if (!is_blank_text(value))
        lines.add_line(label + QStringLiteral(": ") + value);
}

// The label with the text of a listed value, or the label and the number.
void add_listed(VIC2_COMMENT &lines, const QString &label, long value, const ValueTexts &texts)
{
    for (const auto &entry : texts) {
        if (entry.first == value) {
            add_line(lines, label, entry.second);
            return;
        }
    }
    // A value outside the table is still shown, as its raw number and after two spaces instead of
    // one. A missing macro mode, for instance, reads as 0, which its table does not list, and
    // comes out as the label with 0.
    lines.add_line(label + QStringLiteral(":  ") + QString::number(value));
}

void add_number(VIC2_COMMENT &lines, const QString &label, long value)
{
    add_line(lines, label, QString::number(value));
}

} // namespace

void image_tags_text(const MakerNoteTags &tags, VIC2_COMMENT &lines)
{
    // Without this return, empty notes would produce a whole list of lines made from zeros.
    if (!tags.has_data())
        return;
    // Both helpers read through GetIntegerIndexed, so an array shorter than the index asked for
    // gives 0 and not an access out of range.
    const auto cs = [&tags](int index) { return tags.GetIntegerIndexed(camera_settings, index); };
    const auto si = [&tags](int index) { return tags.GetIntegerIndexed(shot_info, index); };

    add_listed(lines, t_macro_mode, cs(1), {{1, t_macro}, {2, t_normal}});
    const long timer = cs(2);
    // The timer counts tenths of a second. Dividing by 10.0 and not 10 keeps the fraction: 25
    // becomes 2.5, where whole numbers would give 2.
    add_line(lines, t_self_timer, timer == 0 ? t_off : hundredths_text(timer / 10.0) + t_s_sekundy);
    add_listed(lines, t_quality, cs(3), {{2, t_normal_2}, {3, t_fine}, {5, t_superfine}});
    add_listed(lines, t_flash_mode, cs(4),
               {{0, t_flash_not_fired},
                {1, t_auto},
                {2, t_on},
                {3, t_red_eye_reduction},
                {4, t_slow_synchro},
                {5, t_auto_red_eye_reduction},
                {6, t_on_red_eye_reduction},
                {16, t_external_flash}});
    add_listed(lines, t_continuous_drive_mode, cs(5), {{0, t_single_or_timer}, {1, t_continuous}});
    add_listed(lines, t_focus_mode, cs(7),
               {{0, t_one_shot},
                {1, t_ai_servo},
                {2, t_ai_focus},
                {3, t_mf},
                {4, t_single},
                {5, t_continuous_2},
                {6, t_mf_2}});
    add_listed(lines, t_image_size, cs(8), {{0, t_large}, {1, t_medium}, {2, t_small}});
    add_listed(lines, t_easy_shooting_mode, cs(11),
               {{0, t_full_auto},
                {1, t_manual},
                {2, t_landscape},
                {3, t_fast_shutter},
                {4, t_slow_shutter},
                {5, t_night},
                {6, t_b_w},
                {7, t_sepia},
                {8, t_portrait},
                {9, t_sports},
                {10, t_macro_close_up},
                {11, t_pan_focus}});
    add_listed(lines, t_digital_zoom, cs(12), {{0, t_none}, {1, t_2x}, {2, t_4x}});
    // The notes hold unsigned 16-bit values, so a setting of -1 arrives as 65536 - 1 = 65535. The
    // table must list it in that form, here and in the next two fields.
    add_listed(lines, t_contrast, cs(13), {{0, t_normal_3}, {1, t_high}, {65535, t_low}});
    add_listed(lines, t_saturation, cs(14), {{0, t_normal_4}, {1, t_high_2}, {65535, t_low_2}});
    add_listed(lines, t_sharpness, cs(15), {{0, t_normal_5}, {1, t_high_3}, {65535, t_low_3}});
    add_listed(lines, t_iso, cs(16), {{15, t_auto_2}, {16, t_50}, {17, t_100}, {18, t_200}, {19, t_400}});
    add_listed(lines, t_metering_mode, cs(17), {{3, t_evaluative}, {4, t_partial}, {5, t_center_weighted}});
    add_listed(lines, t_focus_type, cs(18),
               {{0, t_manual_2}, {1, t_auto_3}, {3, t_close_up_macro}, {8, t_locked_pan_mode}});
    // These codes start at 12288, which is 0x3000; a missing value reads as 0, matches none of
    // them and is shown as a number.
    add_listed(
        lines, t_af_point_selected, cs(19),
        {{12288, t_none_mf}, {12289, t_auto_selected}, {12290, t_right}, {12291, t_center}, {12292, t_left}});
    add_listed(lines, t_exposure_mode, cs(20),
               {{0, t_easy_shooting_use_field_11},
                {1, t_program},
                {2, t_tv_priority},
                {3, t_av_priority},
                {4, t_manual_3},
                {5, t_a_dep}});
    // Focal lengths in the camera's units; index 25 says how many units make a millimetre.
    const long units = cs(25);
    // The test prevents a division by zero when index 25 is absent. The divisions are in whole
    // numbers and drop the fraction: with 32 units, 173 and 519 become "5 - 16". The short end,
    // index 24, is written first.
    if (units != 0)
        add_line(lines, t_focal_length,
                 QString::number(cs(24) / units) + QStringLiteral(" - ") + QString::number(cs(23) / units));
    add_listed(lines, t_flash_activity, cs(28), {{0, t_did_not_fire}, {1, t_fired}});
    add_number(lines, t_flash_details, cs(29));
    add_listed(lines, t_focus_mode_2, cs(32), {{0, t_single_2}, {1, t_continuous_3}});

    // From here the values come from the shot information array, where the same index has another
    // meaning than in the camera settings.
    add_listed(lines, t_white_balance, si(7),
               {{0, t_auto_4},
                {1, t_sunny},
                {2, t_cloudy},
                {3, t_tungsten},
                {4, t_flourescent},
                {5, t_flash},
                {6, t_custom}});
    add_number(lines, t_sequence_number, si(9));
    add_number(lines, t_af_point_used, si(14));
    // The bias is counted in steps of 1/32 EV, so 16 is 0.50 and 64 is 2. Negative values are
    // again in unsigned form: 65472 is 65536 - 64, that is -2 EV. Thirds are stored as nearby
    // multiples of 4, such as 12 for 0.33, so the table lists values and does not compute them.
    add_listed(lines, t_flash_bias, si(15),
               {{0, t_0_ev},
                {12, t_0_33_ev_2},
                {16, t_0_50_ev_2},
                {20, t_0_67_ev_2},
                {32, t_1_ev_2},
                {44, t_1_33_ev_2},
                {48, t_1_50_ev_2},
                {52, t_1_67_ev_2},
                {64, t_2_ev_2},
                {65472, t_2_ev},
                {65484, t_1_67_ev},
                {65488, t_1_50_ev},
                {65492, t_1_33_ev},
                {65504, t_1_ev},
                {65516, t_0_67_ev},
                {65520, t_0_50_ev},
                {65524, t_0_33_ev}});
    add_number(lines, t_subject_distance, si(19));

    // Single tags are looked up by tag number, not by array index. An absent text comes back empty
    // and gives no line, while an absent number gives a line with 0.
    add_line(lines, t_image_type, tags.GetString(6));
    add_line(lines, t_firmware_version, tags.GetString(7));
    add_number(lines, t_image_number, tags.GetInteger(8));
    add_line(lines, t_owner_name, tags.GetString(9));
    add_number(lines, t_camera_serial_number, tags.GetInteger(12));
}
