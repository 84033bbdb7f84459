#pragma once

class QWidget;

// The kinship kind of a person ticked as a reference of another person, asked in the kinship
// dialog over parent: "для" person i, person j, "является" and the kinds by name. The answer is
// the chosen kind (0 for "Не установлено": the reference without a kind), or -1 when the user
// cancelled.
int ask_kinship_kind(int person_i, int person_j, QWidget *parent);

// Sets the reference between persons i and j of the persons list with a kinship kind, or
// clears both: ticked asks the kind and sets it through the person-relation operation, whose
// date check may refuse it; unticked clears the kind with the reference. True when the
// reference stands afterwards.
bool set_reference_with_kinship(int person_i, int person_j, bool ticked, QWidget *parent);
