// The state of a small-photo run: its stop button and the question it asks.

#include <QPushButton>

#include "connect/servicetab/servicetab.h"
#include "imageviews/imageview.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "model/commonutilities.h"
#include "model/messagebox.h"
#include "texts/catalogue_texts.h"

void ServiceTab::SetSmallPhotoRunning(int running_now)
{
    running = running_now != 0;
    // A stop asked for in an earlier run must not end the new one.
    if (running)
        stop_requested = false;
    SB_interrupt_SPH->setVisible(running);
    // The rewrite loops walk the result lists by index, so the lists and the tests that refill
    // them are locked during a run.
    for (QWidget *control : std::initializer_list<QWidget *>{upper, lower, IEV_TO_SMALL, SB_test_small_photo,
                                                             SB_test_small_photo_list, SB_delete_not_used})
        control->setEnabled(!running);
}

void ServiceTab::SB_interrupt_SPHClick()
{
    stop_requested = true;
}

// Meant to be called between the steps of a run. The click on the stop button arrives only while
// process_messages() handles waiting events; without it the flag would not change during the loop.
bool ServiceTab::SmallPhotoStopRequested()
{
    process_messages();
    if (!stop_requested)
        return false;
    if (ask_custom(3, t_prekratit, t_prodolzhit, t_prekratit_sozdanie_malyh_foto_vozmozhna_poterya_dannyh))
        return true;
    // The user chose to go on, so the flag is cleared; otherwise the next step would ask again.
    stop_requested = false;
    return false;
}
