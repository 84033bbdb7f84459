/*
 * Makes the row picker on first use, ties it to two program-wide signals and deletes it at the
 * end.
 */
#include "listedit/rowpicker/selectformondemand.h"

#include "imageviews/lbiemv/lbiemv.h"
#include "listedit/rowpicker/selectfromlb.h"
#include "services/globalkeys.h"
#include "shell/heartbeat.h"

SelectFormOnDemand::~SelectFormOnDemand()
{
    delete made;
}

int SelectFormOnDemand::ensure_form()
{
    return ensure_form_instance<TFormSelectFromLB>(
        TFormSelectFromLB::window_number, made, global, true, [](QWidget *) { return new TFormSelectFromLB; },
        [](TFormSelectFromLB *form) {
            QObject::connect(&heartbeat(), &Heartbeat::idle_step, form, [form] {
                // The list inside the form is made at its first opening, so a signal may come
                // while it is still null.
                if (form->widget)
                    form->widget->timer_step();
            });
            QObject::connect(&global_keys(), &GlobalKeys::apply_hint_setting_to_all_lbiemv, form, [form] {
                if (form->widget)
                    form->widget->apply_hint_setting();
            });
        });
}
