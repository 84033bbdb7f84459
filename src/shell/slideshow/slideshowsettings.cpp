/*
 * Turns what the user presses in the slide show window into the settings that the show runs on.
 * The button handlers first update their own fields and the look of the controls, then call
 * apply_slide_show_settings, which reads the pressed buttons again. The effect number and the
 * sound row are written straight to their fields. SB_StartClick applies everything once more
 * before it switches from the preview to the show.
 */
#include <QButtonGroup>
#include <QColorDialog>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>

#include "imageviews/imageview.h"
#include "model/accessors.h"
#include "model/listnumbers.h"
#include "services/programstyle.h"
#include "shell/media/soundplayback.h"
#include "shell/slideshow/slideshowtexts.h"
#include "shell/slideshow/slideshowwindow.h"

// ---- The settings from the controls

void TFormSShow_v2::apply_slide_show_settings()
{
    IEV_SShow->set_background(background);
    if (SB_TransType_No->isChecked())
        transition_choice = TransitionChoice::none;
    else if (SB_TransType_RAND->isChecked())
        transition_choice = TransitionChoice::random;
    else
        transition_choice = TransitionChoice::chosen;
    finish_after_show = SpeedButton2->isChecked();
    if (SB_SND_2->isChecked())
        sound_choice = SoundChoice::nostalgia;
    else if (SB_SND_3->isChecked())
        sound_choice = SoundChoice::archive;
    else
        sound_choice = SoundChoice::none;
    repaint();
}

void TFormSShow_v2::TB_DTChange()
{
    interval = TB_DT->value();
    LabelDT->setText(slide_interval_text(interval));
    TimerSShow.setInterval(interval * 1000);
}

// ---- The start button

void TFormSShow_v2::SB_StartClick()
{
    current_slide = 0;
    tick_counter = 0;
    apply_slide_show_settings();
    load_slide(0);
    // The slider is read again here because interval holds 2 seconds while the start page
    // previews.
    interval = TB_DT->value();
    TimerSShow.setInterval(interval * 1000);
    set_slide_show_layout(3);
    repaint();
    preview = false;
    play_slide_show_sound();
}

// ---- Background colour

void TFormSShow_v2::SB_colorClick(int tag)
{
    switch (tag) {
    case 0:
        background = Qt::black;
        break;
    case 1:
        background = Qt::white;
        break;
    case 2:
        background = common_background_color;
        break;
    default: {
        // The dialog runs its own event loop, so timer ticks can arrive while it is open; the flag
        // marks that time. A cancelled dialog returns an invalid colour, and the background then
        // stays as it was.
        colour_dialog_open = true;
        const QColor chosen
            = QColorDialog::getColor(background, this, QString(), QColorDialog::DontUseNativeDialog);
        colour_dialog_open = false;
        if (chosen.isValid())
            background = chosen;
        break;
    }
    }
    SB_color[std::size_t(std::clamp(tag, 0, 3))]->setChecked(true);
    // The effect panel lies over the preview, so it is hidden to let the new background be seen.
    PP_perehod->hide();
    apply_slide_show_settings();
}

// ---- Transitions

void TFormSShow_v2::SB_TransTypeClick()
{
    PP_perehod->setVisible(SB_TransType_SEL->isChecked());
    if (PP_perehod->isVisible())
        PP_perehod->raise();
    apply_slide_show_settings();
}

// The quick picks form an exclusive group, where a pressed button is released only by pressing
// another. Effect 26 presses button 1; effect 30 has no button, so the hidden spare takes the
// press.
void TFormSShow_v2::press_quick_pick_of(int effect)
{
    for (std::size_t i = 0; i < quick_pick_effects.size(); ++i) {
        if (quick_pick_effects[i] == effect) {
            SB_effect[i]->setChecked(true);
            return;
        }
    }
    SB_effect_spare->setChecked(true);
}

void TFormSShow_v2::LB_effectsClick(int line)
{
    if (line < 0 || line >= LB_effects->count())
        return;
    // Rows count from 0 and effects from 1: row 16 is effect 17, which also presses quick pick 0.
    chosen_effect = line + 1;
    LB_effects->setCurrentRow(line);
    press_quick_pick_of(chosen_effect);
    apply_slide_show_settings();
}

void TFormSShow_v2::SB_effectClick(int position)
{
    if (position < 0 || position >= int(quick_pick_effects.size()))
        return;
    chosen_effect = quick_pick_effects[std::size_t(position)];
    SB_effect[std::size_t(position)]->setChecked(true);
    LB_effects->setCurrentRow(chosen_effect - 1);
    apply_slide_show_settings();
}

// ---- Sound

void TFormSShow_v2::fill_sound_list()
{
    LB_sounds->clear();
    const int sounds = row_count(sound_list);
    for (int row = 0; row < sounds; ++row)
        LB_sounds->addItem(row_title(sound_list, row));
    // The choice is kept as a row number, not as a recording. Row 5 in a list cut to 3 falls back
    // to row 0, and an empty list gives -1.
    if (sound_row >= sounds)
        sound_row = sounds > 0 ? 0 : -1;
    if (sound_row >= 0)
        LB_sounds->setCurrentRow(sound_row);
    else
        LB_sounds->setCurrentRow(-1);
}

void TFormSShow_v2::SB_SNDClick()
{
    const bool archive_sound = SB_SND_3->isChecked();
    PP_List_sound->setVisible(archive_sound);
    if (archive_sound)
        fill_sound_list();
    apply_slide_show_settings();
}

void TFormSShow_v2::LB_soundsClick(int line)
{
    if (line < 0 || line >= row_count(sound_list))
        return;
    sound_row = line;
    LB_sounds->setCurrentRow(line);
}
