/*
 * Makes the coding window on first use, turns it to the TabSheet6 page and hands it to on_made if
 * that is set; create_coding_window() requests it by number, and the destructor deletes it.
 */
#include "connect/coding/codingwindowondemand.h"

#include <QTabWidget>

#include "connect/coding/codingwindow.h"

CodingWindowOnDemand::~CodingWindowOnDemand()
{
    delete made;
}

int CodingWindowOnDemand::ensure_form()
{
    return ensure_form_instance<TFormCPic>(
        TFormCPic::window_number, made, global, true, [](QWidget *) { return new TFormCPic; },
        [this](TFormCPic *window) {
            window->PageControl3->setCurrentWidget(window->TabSheet6);
            if (on_made)
                on_made(window);
        });
}

bool CodingWindowOnDemand::create_coding_window()
{
    return create_form_on_demand(TFormCPic::window_number) != 0 && made != nullptr;
}
