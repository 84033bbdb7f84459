/*
 * Opens the slide show for one row or for a set of rows, making its window on first use.
 * start_slide_show_for_row gathers the files, and run_slide_show turns them into slides, sets the
 * window's state and shows it. The constructor's registration has to be in place for
 * create_form_on_demand to find this object.
 */
#include "shell/slideshow/slideshow.h"

#include <QListWidget>
#include <QToolButton>

#include "model/accessors.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "model/rowfiles.h"
#include "shell/slideshow/slideshowwindow.h"
#include "texts/catalogue_texts.h"

namespace {

constexpr int window_number = 9;

} // namespace

SlideShow::SlideShow()
{
    register_ensure_routine(window_number, this);
}

SlideShow::~SlideShow()
{
    unregister_ensure_routine(window_number, this);
}

int SlideShow::ensure_slide_show_form()
{
    if (!form) {
        show_form_loading_wait(window_number);
        form = std::make_unique<TFormSShow_v2>();
        window_table[std::size_t(window_number)] = form.get();
    }
    // Applied on later calls too, not just when the window is made.
    apply_pending_font_steps();
    return form ? 1 : 0;
}

void SlideShow::start_slide_show_for_row(int list, int row, int filter_kind)
{
    LIST_BOX source;
    collect_viewable_files_of_row(list, row, filter_kind, photo_list, source);
    if (source.count() < 2) {
        show_message(t_otsutstvuyut_istochniki_dlya_slajd_shou);
        return;
    }
    run_slide_show(source);
}

void SlideShow::run_slide_show(const LIST_BOX &source)
{
    if (create_form_on_demand(window_number) == 0 || !form)
        return;
    TFormSShow_v2 *w = form.get();
    // A show already on screen keeps its slides, which its timer steps index.
    if (w->isVisible())
        return;
    w->slide_paths.clear();
    w->slides = build_slide_show_entries(source, w->slide_paths);
    w->slide_count = int(w->slides.size());
    w->current_slide = 0;
    const int sounds = row_count(sound_list);
    // A remembered row past the end falls back: row 5 of 3 sounds becomes row 0.
    if (w->sound_row >= sounds)
        w->sound_row = 0;
    w->SB_SND_3->setEnabled(sounds > 0);
    if (sounds == 0 && w->SB_SND_3->isChecked()) {
        w->SB_SND_1->setChecked(true);
        w->sound_choice = TFormSShow_v2::SoundChoice::none;
    }
    w->show_slide_show();
}
