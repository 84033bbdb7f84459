/*
 * Plays the slide show in a modal window, either as a small preview beside the effect and sound
 * pages or over the whole screen. show_slide_show enters the dialog loop, the show event prepares
 * the timer, the effect list and the first slide, and the timer ticks then drive slide_show_step.
 * A step moves current_slide on, loads the picture and runs the transition, with sound outside the
 * preview. paused holds the steps and lets the user handle the picture, while full_screen decides
 * what the keys do. slides and slide_count must be filled before the window opens, because closing
 * empties them.
 */
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>

#include "imageviews/coded/accesskey.h"
#include "imageviews/imageops/transitions.h"
#include "imageviews/imageview.h"
#include "imageviews/pictureloading.h"
#include "imageviews/viewsetup.h"
#include "imageviews/viewtransition.h"
#include "model/accessors.h"
#include "model/archivefolders.h"
#include "model/listnumbers.h"
#include "model/simpledate.h"
#include "services/formplacement.h"
#include "services/formscaling.h"
#include "services/globalkeys.h"
#include "services/heartbeatstate.h"
#include "services/programstyle.h"
#include "services/screenarea.h"
#include "shell/media/soundplayback.h"
#include "shell/slideshow/slideshowtexts.h"
#include "shell/slideshow/slideshowwindow.h"
#include "storage/archivefiles.h"
#include "storage/archivepaths.h"

namespace {

constexpr int timer_slot = 14; // the slide show's slot of the heartbeat's timer states
constexpr int full_screen_mode = 3;
constexpr int window_width = 700;
constexpr int window_height = 450;
constexpr int centred_in_work_area = 5;
constexpr int music_playing = 2; // media_player_state while a sound plays

// Keys that are held for another key or switch a lock; keyPressEvent passes over them so that they
// do not end a full-screen show.
bool is_modifier_key(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta
        || key == Qt::Key_AltGr || key == Qt::Key_CapsLock || key == Qt::Key_NumLock;
}

// The largest side a slide is shown at: a photo larger than the screen is decoded smaller.
int decode_box_of(const QWidget *window)
{
    const QScreen *screen = window->screen();
    // Without a screen the size is taken as 1920 x 1080, which gives a box of 1920.
    const QSize size = screen ? screen->size() : QSize(1920, 1080);
    return std::max(size.width(), size.height());
}

} // namespace

// ---- Opening and closing

void TFormSShow_v2::show_slide_show()
{
    exec();
}

void TFormSShow_v2::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Going to full screen hides and shows the window in the middle of a show; with shown set,
    // that show event does not start the preparation again.
    if (!shown)
        form_show_steps();
}

void TFormSShow_v2::form_show_steps()
{
    shown = true;
    // A stored archive sound that has gone becomes no sound.
    if (sound_choice == SoundChoice::archive
        && (sound_row < 0 || sound_row >= row_count(sound_list)
            || !QFileInfo(row_file_path(sound_list, sound_row)).isFile())) {
        sound_choice = SoundChoice::none;
        SB_SND_1->setChecked(true);
    }
    PageControl1->setCurrentWidget(TS_effects);
    if (SB_color[2]->isChecked())
        background = common_background_color;
    colour_dialog_open = false;
    fill_background(this, common_background_color);
    stop_media();

    LB_effects->clear();
    for (int number = first_transition_number; number <= last_transition_number; ++number)
        LB_effects->addItem(transition_effect_name(number));
    // List rows count from 0 and effects from first_transition_number, so the first effect is row
    // 0.
    LB_effects->setCurrentRow(chosen_effect - first_transition_number);

    apply_slide_show_settings();
    interval = slide_preview_interval;
    // Seconds become milliseconds: an interval of 3 would give 3000.
    TimerSShow.setInterval(slide_preview_interval * 1000);
    tick_counter = -1;
    set_slide_show_layout(0);

    paused = false;
    // Matched by pop_timer_state for the same slot in form_close_steps.
    push_timer_state(timer_slot);
    preview = true;
    TimerSShow.start();
    load_slide(0);

    // Skips 0 to 99 draws by the time of day, so that shows do not all begin at the same place in
    // the sequence. At 12:34:56, which is second 45296, 96 draws are skipped.
    random.advance(seconds_since_midnight() % 100);
    set_captions();
    if (first_show) {
        first_show = false;
        scale_form(this, 0, 0, true);
    }
    SB_SND_2->setEnabled(QFileInfo(nostalgia_music_path()).isFile());
    if (!SB_SND_2->isEnabled() && SB_SND_2->isChecked()) {
        SB_SND_1->setChecked(true);
        sound_choice = SoundChoice::none;
    }
    // Laid out again after the scaling, because this layout sets the window to 700 x 450 and
    // places it.
    set_slide_show_layout(0);
    SB_SNDClick();
    SB_TransTypeClick();
    PP_perehod->hide();
}

void TFormSShow_v2::done(int result)
{
    if (shown)
        form_close_steps();
    QDialog::done(result);
    // The next opening starts as the tool window again.
    set_window_kind(tool_window_flags);
}

void TFormSShow_v2::form_close_steps()
{
    shown = false;
    TimerSShow.stop();
    transition->finish();
    stop_media();
    pop_timer_state(timer_slot);
    IEV_SShow->clear();
    LabelSlideError->hide();
    // slides and slide_count go together: with a count of 0, load_slide and slide_show_step return
    // before they index anything.
    slides.clear();
    slide_count = 0;
    current_slide = 0;
    if (full_screen)
        set_slide_show_layout(0);
    paused = false;
    preview = false;
}

// ---- The timer and the step

void TFormSShow_v2::timer_tick()
{
    // A tick during a pause ends here, so neither tick_counter nor the slide moves.
    if (paused)
        return;
    slide_show_step(tick_counter);
    ++tick_counter;
}

int TFormSShow_v2::effect_of_tick()
{
    switch (transition_choice) {
    case TransitionChoice::random:
        // A number is drawn for the random choice alone; the other choices leave the sequence
        // where it is.
        return random_effect_number(random.next());
    case TransitionChoice::none:
        return 0;
    case TransitionChoice::chosen:
        break;
    }
    return chosen_effect;
}

void TFormSShow_v2::slide_show_step(int counter)
{
    if (slide_count <= 0)
        return;
    if (counter == -1) {
        // The first tick after opening shows the current slide; the next one goes on from it.
        // (Going on here as well would pass over the second slide in the first round.)
        load_slide(current_slide);
        return;
    }
    // With three slides, the steps after the first tick show slides 1, 2, 0, 1 and so on, unless
    // finish_after_show ends the round.
    tick_effect = effect_of_tick();
    if (current_slide == 0)
        load_slide(0);
    advance_slide();
    // Called while the old picture is still in the view; run follows once load_slide has put in
    // the new one.
    transition->prepare();
    bring_to_front();
    repaint();
    // Past the last slide: index 3 of 3 slides goes back to 0. With finish_after_show the step
    // ends here without loading slide 0, and a full-screen show returns to the small layout.
    if (current_slide >= slide_count) {
        current_slide = 0;
        if (finish_after_show) {
            if (full_screen)
                set_slide_show_layout(0);
            return;
        }
    }
    load_slide(current_slide);
    transition->run(transition_effect_for_number(tick_effect), slide_transition_duration);
    bring_to_front();
    repaint();
    // Asked at each completed step, so a sound that has ended starts again while one still playing
    // is left alone; the preview stays silent.
    if (sound_choice != SoundChoice::none && !preview && media_player_state() != music_playing)
        play_slide_show_sound();
}

void TFormSShow_v2::advance_slide()
{
    ++current_slide;
}

// The slide's picture through the program's loaders (a coded photo is deciphered with the run's
// code); a picture that cannot be shown leaves the background with the reason over it.
void TFormSShow_v2::load_slide(int index)
{
    if (index < 0 || index >= slide_count)
        return;
    const PictureRead read
        = read_image(slides[std::size_t(index)].path, access_code_key(), decode_box_of(this));
    if (read.ok()) {
        IEV_SShow->set_image(read.image);
        LabelSlideError->hide();
    } else {
        IEV_SShow->clear();
        // A failed read that names no error is reported as unreadable, so the label has a reason
        // to show above the file name.
        LabelSlideError->setText(
            picture_error_text(read.error == PictureError::none ? PictureError::unreadable : read.error)
            + QStringLiteral("\n\n") + QFileInfo(slides[std::size_t(index)].path).fileName());
        LabelSlideError->show();
    }
    fit_view();
}

void TFormSShow_v2::bring_to_front()
{
    // While the colour dialog is open the window must not take the activation away from it.
    if (colour_dialog_open || isActiveWindow())
        return;
    raise();
    activateWindow();
}

// ---- Layout

void TFormSShow_v2::set_slide_show_layout(int mode)
{
    stop_media();
    auto_fit = true;
    // Modes from 3 up fill the screen; below that, 2 opens the sound page and the others the
    // effects page.
    if (mode >= full_screen_mode) {
        full_screen = true;
        PageControl1->hide();
        // Ended before the view changes its parent and its size.
        transition->finish();
        IEV_SShow->setParent(this);
        IEV_SShow->show();
        // Window managers keep a tool window in its size: the show is a plain window without a
        // border while it fills the screen.
        set_window_kind(Qt::Window | Qt::FramelessWindowHint);
        // Comes after the change of kind, because setting window flags leaves the window hidden.
        showFullScreen();
        raise();
        activateWindow();
        transition->follow_display_frames();
        IEV_SShow->setGeometry(rect());
        IEV_SShow->setCursor(Qt::BlankCursor);
        // With the focus on the view, its key presses reach keyPressEvent through eventFilter.
        IEV_SShow->setFocus();
        fit_view();
        return;
    }
    full_screen = false;
    // The call both makes the change and reports it: changed flags have hidden the window, so it
    // must be shown again, as it must when it still fills the screen.
    if (set_window_kind(tool_window_flags) || isFullScreen())
        showNormal();
    resize(window_width, window_height);
    place_form(this, centred_in_work_area);
    PageControl1->setGeometry(rect());
    PageControl1->show();
    PageControl1->setCurrentWidget(mode == 2 ? TS_sound : TS_effects);
    move_view_to(mode == 2 ? PP_view_sound : PP_view_start);
    transition->follow_display_frames();
    IEV_SShow->unsetCursor();
    IEV_SShow->set_mouse_interact(MouseInteract::none);
    IEV_SShow->mouse_wheel_params().zoom = false;
}

bool TFormSShow_v2::set_window_kind(Qt::WindowFlags flags)
{
    // Equal flags are left alone, since setting them would hide the window for nothing.
    if (windowFlags() == flags)
        return false;
    // New flags hide the window for a moment; the show's modal loop goes on meanwhile.
    reframing = true;
    setWindowFlags(flags);
    reframing = false;
    return true;
}

void TFormSShow_v2::setVisible(bool visible)
{
    // QDialog's own hiding would end the loop that exec runs, so a hide during reframing goes
    // straight to QWidget.
    if (!visible && reframing) {
        QWidget::setVisible(false);
        return;
    }
    QDialog::setVisible(visible);
}

// ---- Keys and the view's size

void TFormSShow_v2::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // In a running full-screen show Space or Pause pauses and other keys except the modifiers
    // close it. Once paused, Space resumes, Escape closes and the rest do nothing.
    if (full_screen && !paused) {
        if (is_modifier_key(key))
            return;
        if (key == Qt::Key_Space || key == Qt::Key_Pause)
            pause_show();
        else
            done(QDialog::Rejected);
        return;
    }
    if (full_screen && paused) {
        if (key == Qt::Key_Space)
            resume_show();
        else if (key == Qt::Key_Escape)
            done(QDialog::Rejected);
        return;
    }
    if (key == Qt::Key_Escape) {
        done(QDialog::Rejected);
        return;
    }
    // Keys are not passed to QDialog, whose handling of Enter could press a default button.
    handle_global_key(key);
}

void TFormSShow_v2::pause_show()
{
    paused = true;
    transition->finish();
    // Automatic fitting goes off so that a resize does not undo the user's zoom; resume_show turns
    // it on and fits the picture again.
    auto_fit = false;
    setup_image_view_interaction(IEV_SShow);
    IEV_SShow->setCursor(Qt::OpenHandCursor);
}

void TFormSShow_v2::resume_show()
{
    paused = false;
    IEV_SShow->set_mouse_interact(MouseInteract::none);
    IEV_SShow->mouse_wheel_params().zoom = false;
    IEV_SShow->setCursor(Qt::BlankCursor);
    auto_fit = true;
    fit_view();
}

bool TFormSShow_v2::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == IEV_SShow && event->type() == QEvent::Resize && auto_fit)
        fit_view();
    if (watched == IEV_SShow && event->type() == QEvent::KeyPress) {
        // Keys pressed in the view are handled as the window's own, and returning true keeps the
        // view from acting on them as well.
        keyPressEvent(static_cast<QKeyEvent *>(event));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// ---- Sound

QString TFormSShow_v2::nostalgia_music_path()
{
    const QString folder = child_folder(archive_folders().library_folder, QStringLiteral("Help"));
    const QString path = folder + QStringLiteral("N.mp3");
    if (QFileInfo(path).isFile())
        return path;
    // The music as another spelling of the name gives it.
    const QStringList entries = QDir(folder).entryList({QStringLiteral("N.mp3")}, QDir::Files);
    // With no match the plain path is returned although no file is there, so callers test it with
    // isFile.
    return entries.isEmpty() ? path : folder + entries.first();
}

void TFormSShow_v2::play_slide_show_sound()
{
    // The old sound stops first, so a missing file or a row out of range leaves silence.
    stop_media();
    if (sound_choice == SoundChoice::nostalgia) {
        const QString music = nostalgia_music_path();
        if (QFileInfo(music).isFile())
            play_sound_file(music);
    } else if (sound_choice == SoundChoice::archive) {
        if (sound_row >= 0 && sound_row < row_count(sound_list))
            play_sound_file(row_file_path(sound_list, sound_row));
    }
}
