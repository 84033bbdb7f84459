/*
 * Decides whether a relation code may be set between two persons. The row bounds come first, then
 * the uniqueness of the kind in person i's row of relations, then the order of the two birth
 * dates. A used unique kind is refused outright, while a doubtful order of births can still be
 * accepted by the user. Nothing is written here: the caller sets the cell when the answer is 1.
 */
#include "model/relationcheck.h"

#include "model/archiverecords.h"
#include "model/inexactdate.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "texts/catalogue_texts.h"

namespace {

// The range test keeps an unexpected code from reading past the name table; it gives an empty name
// instead.
QString kind_name(int kind)
{
    return kind >= 0 && kind < kinship_kind_count ? kinship_kind_names[kind] : QString();
}

// The kinds that make person j a descendant of person i, so j should be born later.
// is_ancestor_kind holds the opposite direction.
bool is_descendant_kind(int kind)
{
    switch (kind) {
    case 1:
    case 2:
    case 7:
    case 8:
    case 37:
    case 38:
    case 45:
    case 46:
        return true;
    default:
        return false;
    }
}

bool is_ancestor_kind(int kind)
{
    switch (kind) {
    case 3:
    case 4:
    case 9:
    case 10:
    case 35:
    case 36:
    case 47:
    case 48:
        return true;
    default:
        return false;
    }
}

// The compare_dates results that show neither birth as clearly earlier; 4 and 5 are the decided
// ones.
bool same_time(int relation)
{
    return relation == 1 || relation == 2 || relation == 3 || relation == 100 || relation == 101;
}

} // namespace

int check_relation(const VIC2_BASE &archive, int i, int j, int code, bool warnings)
{
    if (archive.lists.size() <= person_list)
        return 0;
    const QList<VIC2_ELEMENT> &persons = archive.lists[person_list].rows;
    if (i < 0 || j < 0 || i >= persons.size() || j >= persons.size())
        return 0;

    if (relation_kind_is_unique(code)) {
        // Row i is searched through all persons, j included, so setting a unique code again on the
        // cell that already holds it is refused too.
        for (int r = 0; r < persons.size(); ++r) {
            if (relation_cell(archive.relations, i, r) != code)
                continue;
            if (warnings) {
                show_message_captioned(t_dannyj_tip_svyazi_mozhet_byt_tolko_edinstvennym
                                           + t_no_u_vas_on_uzhe_ustanovlen + t_dlya_2 + persons[i].title
                                           + u'\n' + persons[r].title + u'\n' + t_yavlyaetsya + u' '
                                           + kind_name(code) + QStringLiteral(".\n")
                                           + t_snachala_izmenite_uzhe_ustanovlennuyu_svyaz,
                                       t_oshibka_ustanovki_tipa_rodstvennoj_svyazi);
            }
            return 0;
        }
    }

    const VIC2_DATE &birth_i = persons[i].first_date;
    const VIC2_DATE &birth_j = persons[j].first_date;
    // Without both birth dates there is nothing to contradict the relation, so it passes.
    if (date_is_undefined(birth_i) || date_is_undefined(birth_j))
        return 1;

    int kind = 0;
    int second_kind = 0;
    relation_decode(code, kind, second_kind);
    const int relation = compare_dates(birth_i, birth_j, 1);
    const bool j_later = relation == 4;
    const bool j_earlier = relation == 5;
    // For example, kind 1 with result 5 (j born earlier) is doubtful, while kind 3 with the same
    // result passes. Kinds in neither group are never doubtful.
    const bool doubtful = (is_descendant_kind(kind) && (same_time(relation) || j_earlier))
        || (is_ancestor_kind(kind) && (same_time(relation) || j_later));
    if (!doubtful)
        return 1;
    // Nobody can be asked with warnings off, so doubt counts as refusal.
    if (!warnings)
        return 0;

    const QString text = t_data_rozhdeniya_2 + u' ' + persons[i].title + u'\n' + date_display_text(birth_i)
        + u'\n' + t_data_rozhdeniya_2 + QStringLiteral(" (") + kind_name(kind) + QStringLiteral(") ")
        + persons[j].title + u'\n' + date_display_text(birth_j) + QStringLiteral("\n\n");
    return ask_custom(2, t_ustanovit_rodstvennuyu_svyaz, t_otmena, text) ? 1 : 0;
}

int check_relation_dates(const VIC2_BASE &archive, int i, int j, int code)
{
    return check_relation(archive, i, j, code, true);
}
