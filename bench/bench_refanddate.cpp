// Applying the reference and date editor's result against the mutual-reference changes alone.
// An event row (list 11) refers both ways to 5,000 of 20,000 persons; the editor's set drops 2,500
// of them and adds 2,500 others. apply_ref_and_date writes the row back and brings the references
// in line; the baseline makes the same 5,000 VIC2_BASE::set_mutual_reference calls and nothing
// else. Each is timed on a freshly built archive, best of several runs.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>

#include "listedit/refanddate/refanddateapply.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listbox.h"
#include "model/listnumbers.h"

namespace {

constexpr int event_row_list = 11;
constexpr int persons = 20000;
constexpr int referenced = 5000;
constexpr int changed = 2500;

// The persons and the event row, the event referring to persons 0 .. 4,999 both ways.
void build_archive()
{
    clear_current_archive();
    VIC2_BASE &archive = current_archive();
    for (int i = 0; i < persons; ++i) {
        VIC2_ELEMENT person;
        person.reset_as(QStringLiteral("person %1").arg(i), 0);
        archive.lists[person_list].append_row(person);
    }
    VIC2_ELEMENT event;
    event.reset_as(QStringLiteral("event"), event_row_list);
    archive.lists[event_row_list].append_row(event);
    for (int i = 0; i < referenced; ++i)
        archive.set_mutual_reference(event_row_list, 0, person_list, i, true);
}

bool has_reference_both(int person)
{
    VIC2_BASE &archive = current_archive();
    return archive.find_reference(event_row_list, 0, person_list, person) >= 0
           && archive.find_reference(person_list, person, event_row_list, 0) >= 0;
}

// Persons 0 .. 2,499 leave the set, 5,000 .. 7,499 join it.
bool result_is_right()
{
    for (int i = 0; i < referenced + changed; ++i) {
        const bool wanted = i >= changed;
        if (has_reference_both(i) != wanted)
            return false;
    }
    return row_reference_count(event_row_list, 0, person_list) == referenced;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 5;
    QTextStream out(stdout);

    qint64 best_calls = -1;
    qint64 best_apply = -1;
    bool right = true;
    QElapsedTimer timer;
    for (int run = 0; run < runs; ++run) {
        build_archive();
        VIC2_BASE &archive = current_archive();
        timer.start();
        for (int i = 0; i < changed; ++i)
            archive.set_mutual_reference(event_row_list, 0, person_list, i, false);
        for (int i = referenced; i < referenced + changed; ++i)
            archive.set_mutual_reference(event_row_list, 0, person_list, i, true);
        const qint64 calls = timer.nsecsElapsed();
        right = right && result_is_right();

        build_archive();
        const VIC2_ELEMENT element = *archive_row(event_row_list, 0);
        LIST_BOX set;
        for (int i = changed; i < referenced + changed; ++i)
            set.add(person_list, i);
        timer.start();
        apply_ref_and_date(event_row_list, 0, element, set);
        const qint64 apply = timer.nsecsElapsed();
        right = right && result_is_right();

        best_calls = best_calls < 0 ? calls : std::min(best_calls, calls);
        best_apply = best_apply < 0 ? apply : std::min(best_apply, apply);
    }
    out << "event row referring to " << referenced << " of " << persons << " persons, " << changed
        << " dropped and " << changed << " added; best of " << runs << " runs\n"
        << "set_mutual_reference alone: " << QString::number(best_calls / 1e6, 'f', 2) << " ms\n"
        << "apply_ref_and_date:         " << QString::number(best_apply / 1e6, 'f', 2) << " ms\n"
        << "ratio:                      " << QString::number(double(best_apply) / double(best_calls), 'f', 2)
        << " (target at most 1.50)\n";
    return right ? 0 : 1;
}
