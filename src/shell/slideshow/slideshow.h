#pragma once

#include <memory>

#include "model/listbox.h"
#include "services/ondemandforms.h"

class TFormSShow_v2;

// The slide show as the program opens it: the entry of the main window's slide button, and the
// window itself, made on first use (window number 9 of the on-demand windows) and owned here.
// The program owns one; it registers itself for window number 9 while it lives.
class SlideShow : public OnDemandForm
{
public:
    SlideShow();
    ~SlideShow() override;
    SlideShow(const SlideShow &) = delete;
    SlideShow &operator=(const SlideShow &) = delete;

    // Makes the window the first time (with the loading text of window 9) and applies the main
    // window's pending font steps; 1 once the window exists. ensure_form is its entry for
    // create_form_on_demand.
    int ensure_slide_show_form();
    int ensure_form() override { return ensure_slide_show_form(); }

    // The shown photos that the row references (document copies left out for filter kind 1):
    // fewer than two give the message "Отсутствуют источники\nдля слайд-шоу" and no window;
    // otherwise the show opens on them.
    void start_slide_show_for_row(int list, int row, int filter_kind);
    // Opens the window modally on the photos of a source set (rows of any list, each shown by
    // its main photo).
    void run_slide_show(const LIST_BOX &source);

    TFormSShow_v2 *window() const { return form.get(); }

private:
    std::unique_ptr<TFormSShow_v2> form;
};
