/*
 * Sets or clears the reference between two persons together with its kinship kind. Unticking goes
 * straight to the archive, while ticking first asks through ask_kinship_kind(), whose answer picks
 * one of three ways: below 0 nothing is set, 0 sets the bare reference, and a higher number goes
 * to set_person_relation().
 */
#include "listedit/listeditor/kinshipkind.h"

#include "listedit/listeditor/kinshipkinddialog.h"
#include "model/accessors.h"
#include "model/commonutilities.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "texts/catalogue_texts.h"

int ask_kinship_kind(int person_i, int person_j, QWidget *parent)
{
    const QString question = t_dlya_2 + row_title(person_list, person_i) + QLatin1Char('\n')
        + row_title(person_list, person_j) + QLatin1Char('\n') + t_yavlyaetsya;
    KinshipKindDialog dialog(question, parent);
    return dialog.choose();
}

bool set_reference_with_kinship(int person_i, int person_j, bool ticked, QWidget *parent)
{
    VIC2_BASE &archive = current_archive();
    if (!ticked) {
        // The kind goes with the reference; without persons to clear it for, the reference alone.
        if (set_person_relation(person_i, person_j, 0) == 0)
            archive.set_mutual_reference(person_list, person_i, person_list, person_j, false);
        return false;
    }
    const int kind = ask_kinship_kind(person_i, person_j, parent);
    if (kind < 0)
        return false;
    if (kind == 0) {
        archive.set_mutual_reference(person_list, person_i, person_list, person_j, true);
        return true;
    }
    // Only a result of 1 counts as set; any other is reported as false.
    return set_person_relation(person_i, person_j, kind) == 1;
}
