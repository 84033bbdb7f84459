// The list editor's "Тест взаимных ссылок" and "Тест для всех списков (кроме фото/видео)" on a large
// archive, against writing that archive's information file into memory (a file on /dev/shm).
// 20,000 photos and 400 persons; each person is on 150 photos, both ways (60,000 mutual
// references, three persons a photo), and 500 further references go from persons to photos one
// way. Each test is timed as its button runs it on the sub-page (the search and the filling of the
// check list) and as the search alone; best of several runs.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

#include "editing/referencepanel/checklistbox.h"
#include "listedit/referencetools/findreferencespage.h"
#include "listedit/referencetools/referenceproposals.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/kinship.h"
#include "model/listnumbers.h"
#include "storage/infofile.h"

namespace {

constexpr int photos = 20000;
constexpr int persons = 400;
constexpr int photos_a_person = 150;
constexpr int one_way = 500;

void build_archive()
{
    clear_current_archive();
    VIC2_BASE &archive = current_archive();
    for (int i = 0; i < photos; ++i) {
        VIC2_ELEMENT photo;
        photo.reset_as(QStringLiteral("IMG_%1.JPG").arg(i), photo_list);
        photo.file_path = QStringLiteral("photos/IMG_%1.JPG").arg(i);
        archive.lists[photo_list].append_row(photo);
    }
    for (int i = 0; i < persons; ++i) {
        VIC2_ELEMENT person;
        person.reset_as(QStringLiteral("person %1").arg(i), 0);
        archive.lists[person_list].append_row(person);
    }
    resize_relation_matrix(archive.relations, persons);
    // Person i is on photos i * 50 + k * 400 / 3 ...: three persons a photo, spread over the Album.
    for (int i = 0; i < persons; ++i)
        for (int k = 0; k < photos_a_person; ++k)
            archive.set_mutual_reference(person_list, i, photo_list, (i * 50 + k * 133) % photos, true);
    for (int j = 0; j < one_way; ++j) {
        const int person = j % persons;
        int photo = (j * 37 + 11) % photos;
        while (archive.find_reference(person_list, person, photo_list, photo) >= 0)
            photo = (photo + 1) % photos;
        archive.add_reference(person_list, person, photo_list, photo);
    }
    enable_all_lists();
}

qint64 best(qint64 so_far, qint64 now)
{
    return so_far < 0 ? now : std::min(so_far, now);
}

QString ms(qint64 ns)
{
    return QString::number(double(ns) / 1e6, 'f', 1) + QStringLiteral(" ms");
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 3;
    QTextStream out(stdout);
    const QString memory = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    QTemporaryDir folder(memory + QStringLiteral("/kelvara-bench-XXXXXX"));

    build_archive();
    ListEditorFindReferencesPage page;
    qint64 write = -1;
    qint64 mutual_page = -1;
    qint64 mutual_alone = -1;
    qint64 all_page = -1;
    qint64 all_alone = -1;
    int mutual_lines = 0;
    int all_lines = 0;
    QElapsedTimer timer;
    bool right = true;
    for (int run = 0; run < runs; ++run) {
        timer.start();
        right = right && write_archive_file(current_archive(), folder.filePath(QStringLiteral("Zelvo.klv"))) != 0;
        write = best(write, timer.nsecsElapsed());

        page.fill_find_references_page();
        timer.start();
        page.SB_test_cross_refClick();
        mutual_page = best(mutual_page, timer.nsecsElapsed());
        mutual_lines = page.CheckListBoxDopRef->count();

        page.fill_find_references_page();
        timer.start();
        page.SpeedButton20Click();
        all_page = best(all_page, timer.nsecsElapsed());
        all_lines = page.CheckListBoxDopRef->count();

        ReferenceProposals proposals;
        timer.start();
        find_one_way_references(proposals);
        mutual_alone = best(mutual_alone, timer.nsecsElapsed());
        right = right && proposals.count() == one_way;
        proposals.clear();
        timer.start();
        propose_references_for_all_lists(proposals);
        all_alone = best(all_alone, timer.nsecsElapsed());
    }
    right = right && mutual_lines == one_way;
    out << photos << " photos, " << persons << " persons, " << persons * photos_a_person << " mutual and " << one_way
        << " one-way references; best of " << runs << " runs\n"
        << "information file written to " << memory << ": " << ms(write) << "\n"
        << "\"Тест взаимных ссылок\": " << ms(mutual_page) << " (" << mutual_lines << " lines; search alone "
        << ms(mutual_alone) << "), ratio " << QString::number(double(mutual_page) / double(write), 'f', 2)
        << " (target at most 3)\n"
        << "\"Тест для всех списков\": " << ms(all_page) << " (" << all_lines << " lines; search alone "
        << ms(all_alone) << "), ratio " << QString::number(double(all_page) / double(write), 'f', 2)
        << " (target at most 3)\n";
    return right ? 0 : 1;
}
