#include "listedit/listeditor/kinshipkind.h"

#include <QList>

#include "model/accessors.h"
#include "model/commonutilities.h"
#include "model/currentarchive.h"
#include "model/kinship.h"
#include "model/listnumbers.h"
#include "model/userinterface.h"
#include "texts/catalogue_texts.h"

namespace {

// The menu's ids are the kinds plus one: 0 stays "nothing chosen".
constexpr int kind_id_offset = 1;
constexpr int left_aligned = 1;

} // namespace

int ask_kinship_kind(int person_i, int person_j)
{
    QList<MENU_CHOICE> lines;
    for (int kind = 0; kind < kinship_kind_count; ++kind)
        lines.append(MENU_CHOICE{kinship_kind_names[std::size_t(kind)], 1, kind + kind_id_offset, left_aligned});
    const QString title = t_dlya_2 + row_title(person_list, person_i) + QLatin1Char('\n')
        + row_title(person_list, person_j) + QLatin1Char('\n') + t_yavlyaetsya;
    const int chosen = choose_from_menu(title, lines);
    return chosen >= kind_id_offset && chosen < kinship_kind_count + kind_id_offset ? chosen - kind_id_offset : -1;
}

bool set_reference_with_kinship(int person_i, int person_j, bool ticked)
{
    VIC2_BASE &archive = current_archive();
    if (!ticked) {
        // The kind goes with the reference; without persons to clear it for, the reference alone.
        if (set_person_relation(person_i, person_j, 0) == 0)
            archive.set_mutual_reference(person_list, person_i, person_list, person_j, false);
        return false;
    }
    const int kind = ask_kinship_kind(person_i, person_j);
    if (kind < 0)
        return false;
    if (kind == 0) {
        archive.set_mutual_reference(person_list, person_i, person_list, person_j, true);
        return true;
    }
    return set_person_relation(person_i, person_j, kind) == 1;
}
