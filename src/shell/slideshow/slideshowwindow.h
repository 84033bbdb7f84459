#pragma once

#include <QColor>
#include <QDialog>
#include <QStringList>
#include <QTimer>

#include <array>
#include <vector>

#include "model/listbox.h"
#include "shell/slideshow/slideshowentries.h"
#include "shell/slideshow/slideshowrandom.h"

class ImageView;
class QButtonGroup;
class QFrame;
class QLabel;
class QListWidget;
class QSlider;
class QTabWidget;
class QToolButton;
class ViewTransition;

// The slide show window "Слайд-шоу": the photos of a row one after another with a transition
// effect between them, an interval of whole seconds, a background colour and an optional sound.
// It opens modally on its start page ("Эффекты перехода") with a running preview beside the
// settings; a second page ("   Звук   ") chooses the sound. The start button shows the slides
// over the whole screen; Space pauses and resumes there, another key closes the window.
//
// The timer TimerSShow drives both the preview and the show; its tick (timer_tick) is a plain
// function that tests call directly. The settings stay for the whole run.
class TFormSShow_v2 : public QDialog
{
    Q_OBJECT
public:
    explicit TFormSShow_v2(QWidget *parent = nullptr);
    ~TFormSShow_v2() override;

    // ---- The slides (build_slide_show_entries) and where the show stands
    std::vector<SSHOW_v2> slides;
    int slide_count = 0;
    int current_slide = 0;
    QStringList slide_paths; // the paths of the slides, in their order

    // ---- The settings, kept for the run
    enum class TransitionChoice { random, none, chosen };
    enum class SoundChoice { none, nostalgia, archive };
    int interval = 5; // seconds between slides (2 while the start page previews)
    bool finish_after_show = true; // otherwise an endless loop
    QColor background;
    TransitionChoice transition_choice = TransitionChoice::random;
    int chosen_effect = 25;
    SoundChoice sound_choice = SoundChoice::none;
    int sound_row = -1; // a row of the sound list, -1 none

    // ---- Run state
    bool preview = false; // the start page shows its preview
    bool full_screen = false;
    bool paused = false;
    bool colour_dialog_open = false;
    int tick_counter = -1; // -1 after opening, 0 after the start button, then +1 a tick
    int tick_effect = 0; // the effect the last change drew
    bool auto_fit = true; // the view fits its picture whenever its size changes
    bool shown = false; // between the show steps and the close steps
    bool first_show = true;
    SlideShowRandom random;

    // The window's kind outside full screen: a tool window with a title and a close button.
    static constexpr Qt::WindowFlags tool_window_flags
        = Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

    // One tick of TimerSShow: unless paused, the step on the tick counter, which then grows.
    void timer_tick();
    void slide_show_step(int counter);

    // Opens the window modally on the prepared slides.
    void show_slide_show();
    // Full screen (modes 3 and above) or the 700 by 450 window with the view on the start page
    // (mode 2: on the sound page).
    void set_slide_show_layout(int mode);
    // The controls' choices into the settings, the view's background, repaint.
    void apply_slide_show_settings();
    // The chosen sound again (the player stops first).
    void play_slide_show_sound();
    // The music file of "Ностальгия": the library's Help folder, "N.mp3".
    static QString nostalgia_music_path();

    // The start button (and a double click on the view outside full screen).
    void SB_StartClick();
    void TB_DTChange();
    void SB_colorClick(int tag);
    void SB_TransTypeClick();
    void LB_effectsClick(int line);
    void SB_effectClick(int position);
    void SB_SNDClick();
    void LB_soundsClick(int line);
    void pause_show();
    void resume_show();

    // ---- Controls, as the window's layout names them
    QTabWidget *PageControl1;
    QWidget *TS_effects; // the start page
    QWidget *TS_sound; // the settings page of the sound
    QWidget *PP_view_start;
    QWidget *PP_view_sound;
    ImageView *IEV_SShow;
    ViewTransition *transition;
    QLabel *LabelSlideError; // over the view when a slide's picture cannot be shown
    QLabel *LabelDT;
    QLabel *LabelMin;
    QLabel *LabelMax;
    QSlider *TB_DT;
    QToolButton *SB_TransType_RAND;
    QToolButton *SB_TransType_No;
    QToolButton *SB_TransType_SEL;
    QToolButton *SpeedButton2; // finish after the show
    QToolButton *SpeedButton1; // endless loop
    QLabel *Label4; // "Фон"
    std::array<QToolButton *, 4> SB_color{}; // black, white, the common colour, the colour dialog
    QToolButton *SB_Start;
    QToolButton *SB_Cancel;
    QFrame *PP_perehod; // the effect list and the quick picks, over the start page
    QListWidget *LB_effects;
    std::array<QToolButton *, 10> SB_effect{}; // SB_effect_A10 .. SB_effect_A19
    QToolButton *SB_effect_spare; // pressed when the chosen effect has no quick pick
    QToolButton *SB_SND_1;
    QToolButton *SB_SND_2;
    QToolButton *SB_SND_3;
    QFrame *PP_List_sound;
    QLabel *Label13;
    QListWidget *LB_sounds;
    QTimer TimerSShow;

public slots:
    void done(int result) override;
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void make_start_page();
    void make_sound_page();
    void make_effect_panel();
    void set_captions();
    void form_show_steps();
    void form_close_steps();
    void load_slide(int index);
    void advance_slide();
    void bring_to_front();
    void fit_view();
    void move_view_to(QWidget *panel);
    void fill_sound_list();
    void press_quick_pick_of(int effect);
    int effect_of_tick();
    // The window made of the kind flags (true) unless it is of it already (false); it is hidden
    // then, and the caller shows it again.
    bool set_window_kind(Qt::WindowFlags flags);
    bool reframing = false; // while set_window_kind changes the window

    QButtonGroup *transition_group;
    QButtonGroup *ending_group;
    QButtonGroup *colour_group;
    QButtonGroup *sound_group;
    QButtonGroup *quick_pick_group;
};
