#include "shell/viewer/rightclickmode.h"

#include "model/messagebox.h"
#include "model/programsettings.h"
#include "texts/catalogue_texts.h"

namespace {

constexpr int question_style = 2;

} // namespace

// The information file keeps the first of its stored settings for the viewers' right click.
int right_click_mode()
{
    return program_settings().stored_setting_first;
}

void set_right_click_mode(int mode)
{
    program_settings().stored_setting_first = mode;
}

int ask_right_click_mode()
{
    if (right_click_mode() != right_click_not_chosen)
        return right_click_mode();
    const bool next = ask_custom(question_style, t_prosmotr_sleduyuschego_foto_video, t_menyu_prosmotra_2,
                                 t_schelchok_pravoj_klavishej_myshi_sleduyuschie_foto_video_stranica);
    set_right_click_mode(next ? right_click_next : right_click_menu);
    return right_click_mode();
}
