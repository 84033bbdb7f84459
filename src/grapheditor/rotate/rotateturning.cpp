/*
 * Reads the picture of the rotate window, turns what the view shows and keeps the controls in step
 * with it; nothing here writes a file. Opening resets both angles. After that a quarter turn is
 * made on the shown picture as a difference from quarter_angle, while a free angle stays pending
 * as a preview in IEV_rotate until apply_free_angle turns the picture itself. A set's picture may
 * be a reduced decode, so the free-angle steps first call ensure_full_picture, which reads the
 * file again and repeats the quarter turn.
 */
#include "grapheditor/rotate/rotateform.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QScreen>
#include <QSlider>
#include <QToolButton>

#include <algorithm>

#include "imageviews/coded/accesskey.h"
#include "imageviews/imageops/turns.h"
#include "imageviews/imageview.h"
#include "imageviews/pictureloading.h"
#include "imageviews/viewfit.h"
#include "imageviews/viewsetup.h"
#include "model/accessors.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "model/pathnames.h"
#include "model/waitcursor.h"
#include "services/controlnames.h"
#include "texts/catalogue_texts.h"

namespace {

// The box a picture is decoded for when only the fitted view shows it: the JPEG reader decodes
// at least twice the size that fits the box, so half the screen's longer side gives a picture
// no smaller than one that fills the whole screen.
int screen_decode_box(const QWidget *widget)
{
    const QScreen *screen = widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return 0;
    // Counted in device pixels: a 1920 by 1080 screen at ratio 1.5 has 2880 by 1620 pixels, so the
    // box is 1440.
    const QSize pixels = screen->size() * screen->devicePixelRatio();
    return std::max(1, std::max(pixels.width(), pixels.height()) / 2);
}

// A quarter angle brought into 0..359.
int quarter_in_circle(int degrees)
{
    // In C++ the remainder keeps the sign of the dividend, so -90 stays -90 until 360 is added and
    // gives 270; 450 gives 90.
    return ((degrees % 360) + 360) % 360;
}

} // namespace

bool TFormRotatePic::open_rotate_picture()
{
    const bool coded = row >= 0 ? row_photo_is_secret(photo_list, row) != 0 : path_has_eim_extension(current_path);
    picture_reduced = false;
    bool loaded = false;
    if (set_size > 0 && !coded) {
        // A set is only turned by quarters and written from its files: what the view shows is
        // all that is needed of the picture, and a large JPEG decodes for that at a reduced scale.
        CursorWait wait;
        ImageEn1->set_shown(false);
        const PictureRead read = read_image_file(current_path, false, access_code_key(), screen_decode_box(this));
        put_read_into_view(ImageEn1, read, fit_whole, ViewShowing::show);
        loaded = read.ok() && !ImageEn1->load_aborted();
        // The decoded size is compared with the size in the file's header, so a small picture
        // decoded whole is not marked reduced and is not read again later.
        picture_reduced = loaded && read.image.size() != QImageReader(current_path).size();
    } else {
        loaded = load_image_file_into_view(current_path, ImageEn1, coded, fit_whole);
    }
    loaded = loaded && !ImageEn1->load_aborted() && !ImageEn1->is_empty();
    ImageEn1->setVisible(true);
    SB_10->setChecked(true);
    ImageEn1->fit();
    quarter_angle = 0;
    free_angle_applied = false;
    free_hundredths = 0;
    show_angle();
    IEV_rotate->clear();
    if (!loaded)
        show_message(t_ne_mogu_otkryt_fajl + current_path);
    set_rotate_controls(true);
    if (loaded)
        SB_5->setChecked(true);
    return loaded;
}

bool TFormRotatePic::ensure_full_picture()
{
    // Only quarter turns have to be repeated below: apply_free_angle calls this method before it
    // turns, so a picture still reduced has no free angle in it.
    if (!picture_reduced)
        return true;
    CursorWait wait;
    PictureRead read = read_image_file(current_path, false, access_code_key());
    if (!read.ok())
        return false;
    picture_reduced = false;
    const int turn = quarter_in_circle(quarter_angle);
    if (turn != 0) {
        ImageOpResult turned = turned_by_quarters(read.image, turn);
        if (!turned.ok())
            return false;
        read.image = std::move(turned.picture);
    }
    ImageEn1->set_image(read.image);
    apply_zoom_filter_setting(ImageEn1);
    ImageEn1->fit();
    return true;
}

// While a free angle is pending, the preview, the angle and SB_rotate take the place of the
// quarter buttons and SB_1 is disabled, so the angle must be applied or set back to zero before
// the picture can be written.
void TFormRotatePic::set_rotate_controls(bool no_pending)
{
    // Without the access code «Записать файл» stays offered: pressing it tells why nothing is
    // written.
    SB_1->setEnabled(no_pending);
    IEV_rotate->setVisible(!no_pending);
    LabelAngle->setVisible(!no_pending);
    SB_rotate->setVisible(!no_pending);
    for (QWidget *quarter : {static_cast<QWidget *>(SB_6), static_cast<QWidget *>(SB_7),
                             static_cast<QWidget *>(SB_8), static_cast<QWidget *>(Label_m90),
                             static_cast<QWidget *>(Label_90), static_cast<QWidget *>(Label_180)})
        quarter->setVisible(no_pending);
    SB_9->setEnabled(no_pending);
    SB_10->setEnabled(no_pending);
    const bool dialog_offered = no_pending && set_size == 0 && !path_has_eim_extension(current_path);
    CheckBox1->setVisible(dialog_offered);
    Label3->setVisible(dialog_offered);
    Label4->setVisible(dialog_offered);
    // The tick is taken away for a coded file only; a pending angle hides the box and leaves its
    // state.
    if (!dialog_offered && path_has_eim_extension(current_path))
        CheckBox1->setChecked(false);
}

void TFormRotatePic::turn_to_quarter_angle(int degrees)
{
    set_angle = degrees;
    // The further turn is the difference between the two orientations: from 90 shown to -90 asked
    // it is -180, which becomes 180. Asking for the orientation already shown gives 0 and leaves
    // the picture alone.
    const int turn = quarter_in_circle(degrees - quarter_angle);
    if (turn != 0) {
        CursorWait wait;
        ImageOpResult turned = turned_by_quarters(ImageEn1->image(), turn);
        if (turned.ok())
            ImageEn1->set_image(turned.picture);
    }
    ImageEn1->fit();
    quarter_angle = degrees;
    check_quarter_button();
}

// The quarter button of the shown orientation is the pressed one.
void TFormRotatePic::check_quarter_button()
{
    switch (quarter_in_circle(quarter_angle)) {
    case 0:
        SB_5->setChecked(true);
        break;
    case 90:
        SB_6->setChecked(true);
        break;
    case 180:
        SB_8->setChecked(true);
        break;
    default:
        SB_7->setChecked(true);
        break;
    }
}

void TFormRotatePic::show_angle()
{
    const QString text = free_hundredths == 0 ? QStringLiteral("0") : rotate_angle_text(free_hundredths);
    LabelAngle->setText(text);
    // The slider holds whole degrees, 12 for 1234 hundredths. Its signals are held back so that
    // this cut value does not go out as a new angle.
    const QSignalBlocker quiet(TrackBar1);
    TrackBar1->setValue(free_hundredths / 100);
    set_control_hint(SB_rotate, t_povernut_na_ugol + QStringLiteral(" [") + text + t_gradusov);
}

void TFormRotatePic::set_free_angle(int hundredths)
{
    free_hundredths = hundredths;
    show_angle();
    const bool pending = free_hundredths != 0;
    set_rotate_controls(!pending);
    if (pending) {
        SB_rotate_buf->setChecked(true);
        show_free_angle_preview();
    } else {
        check_quarter_button();
    }
}

void TFormRotatePic::show_free_angle_preview()
{
    if (free_hundredths == 0 || ImageEn1->is_empty() || !ensure_full_picture())
        return;
    CursorWait wait;
    const QImage &picture = ImageEn1->image();
    const int box_width = std::max(1, IEV_rotate->width());
    const int box_height = std::max(1, IEV_rotate->height());
    QImage copy = box_width > box_height
        ? picture.scaledToWidth(box_width, Qt::FastTransformation)
        : picture.scaledToHeight(box_height, Qt::FastTransformation);
    // free_hundredths counts clockwise, so the sign is changed: 1234 becomes -12.34 degrees.
    ImageOpResult turned = rotated_by(copy, -free_hundredths / 100.0, preview_background);
    if (turned.ok()) {
        IEV_rotate->set_image(turned.picture);
        IEV_rotate->fit();
    }
}

void TFormRotatePic::apply_free_angle()
{
    const int hundredths = free_hundredths;
    if (hundredths != 0 && ensure_full_picture()) {
        CursorWait wait;
        ImageOpResult turned = rotated_by(ImageEn1->image(), -hundredths / 100.0);
        if (turned.ok()) {
            ImageEn1->set_image(turned.picture);
            free_angle_applied = true;
        }
    }
    ImageEn1->fit();
    // The pending angle is cleared whether or not the turn succeeded. This call also presses a
    // quarter button, so SB_rotate_buf has to be pressed after it.
    set_free_angle(0);
    SB_10->setChecked(true);
    SB_rotate_buf->setChecked(true);
}

void TFormRotatePic::restore_picture()
{
    // Reading the file again drops the turns not yet written. If it can no longer be read, the
    // window closes after the message shown by open_rotate_picture.
    if (!open_rotate_picture())
        reject();
}
