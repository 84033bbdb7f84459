// The search window's runs over a large archive: 100,000 photo rows with titles, comment lines,
// dates with times of day and references to 300 persons.
//
// Three searches are timed as the window runs them, each the scoring of every candidate and the
// sorting into grades (SearchRun::run and SearchRun::grade) without filling the result view:
//   text       the quick text search (titles and comments, case ignored)
//   date       the quick date search (a condition month)
//   combined   an [И] search on text, a time interval, a weekday and two referenced persons
// Each is run several times; the best and the median wall time and the median processor time of
// the thread are printed with the rows found, and the best time is checked against the target of
// 50 ms per search (the exit code is 1 when one is over).
//
//   bench_search [--rows N] [--runs R]

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/programsettings.h"
#include "model/rowrecords.h"
#include "shell/search/engine/findconditions.h"
#include "shell/search/engine/searchrun.h"
#include "shell/search/engine/searchscope.h"

namespace {

constexpr double target_ms = 50.0;
constexpr int person_rows = 300;

const char *const title_words[]
    = {"ВЕЧЕР",    "ПОХОД", "УРОК",  "ВЫПУСКНОЙ", "ЛАГЕРЬ", "КЛАСС", "ОЗЕРО", "ШКОЛА",
       "ПРАЗДНИК", "СПОРТ", "МУЗЕЙ", "ЭКСКУРСИЯ", "ЗИМА",   "ЛЕТО",  "ДВОР",  "ТЕАТР"};
const char *const comment_words[] = {"все вместе", "у доски",    "на берегу", "после уроков", "в спортзале",
                                     "на сцене",   "в автобусе", "у костра",  "с учителем",   "в парке"};

VIC2_DATE day_with_time(int day, int month, int year, int seconds)
{
    VIC2_DATE date;
    reset_date(date);
    set_exact_date(date, day, month, year);
    date.time_seconds = seconds;
    return date;
}

void build_archive(int rows)
{
    VIC2_BASE &archive = current_archive();
    archive.clear(0);
    QRandomGenerator random(100000);
    for (int i = 0; i < person_rows; ++i)
        archive.add_row(person_list, QStringLiteral("ЛИЧНОСТЬ %1").arg(i), 0, 1);
    for (int i = 0; i < rows; ++i) {
        const QString title = QString::fromUtf8(title_words[random.bounded(int(std::size(title_words)))])
            + QLatin1Char(' ') + QString::fromUtf8(title_words[random.bounded(int(std::size(title_words)))])
            + QLatin1Char(' ') + QString::number(i);
        archive.add_row(photo_list, title, photo_list, 1);
        VIC2_ELEMENT &photo = archive.lists[photo_list].rows.last();
        photo.file_path = QStringLiteral("Фото/IMG_%1.JPG").arg(i);
        const int lines = 1 + random.bounded(2);
        for (int line = 0; line < lines; ++line)
            photo.comment.add_line(
                QString::fromUtf8(comment_words[random.bounded(int(std::size(comment_words)))]));
        photo.first_date = day_with_time(1 + random.bounded(28), 1 + random.bounded(12),
                                         1985 + random.bounded(25), random.bounded(24 * 3600));
        const int references = 1 + random.bounded(4);
        for (int r = 0; r < references; ++r) {
            const int person = random.bounded(person_rows);
            photo.add_reference(person_list, person);
            archive.lists[person_list].rows[person].add_reference(photo_list, i);
        }
    }
}

// The processor time this thread has used, in ms: on a busy machine the wall time also counts
// the time other programs had the processor.
double thread_cpu_ms()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

struct Timing
{
    double best = 0;
    double median = 0;
    double cpu_median = 0;
    int found = 0;
    int grade = 0;
};

Timing time_search(int kind, const LIST_BOX &candidates, const SearchConditions &search, int runs)
{
    SearchRun run;
    std::vector<double> times;
    std::vector<double> cpu_times;
    Timing timing;
    for (int i = 0; i < runs; ++i) {
        LIST_BOX combined;
        QElapsedTimer timer;
        const double cpu_start = thread_cpu_ms();
        timer.start();
        timing.found = run.run(kind, candidates, search);
        timing.grade = run.grade(combined);
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        cpu_times.push_back(thread_cpu_ms() - cpu_start);
    }
    std::sort(times.begin(), times.end());
    std::sort(cpu_times.begin(), cpu_times.end());
    timing.best = times.front();
    timing.median = times[times.size() / 2];
    timing.cpu_median = cpu_times[cpu_times.size() / 2];
    return timing;
}

int argument(const QStringList &arguments, const QString &name, int fallback)
{
    const int at = int(arguments.indexOf(name));
    return at >= 0 && at + 1 < arguments.size() ? arguments[at + 1].toInt() : fallback;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const int rows = argument(arguments, QStringLiteral("--rows"), 100000);
    const int runs = std::max(1, argument(arguments, QStringLiteral("--runs"), 7));

    program_settings().secret_filter_files = 0;
    program_settings().status_filter_files = 0;
    QElapsedTimer timer;
    timer.start();
    build_archive(rows);
    std::printf("archive: %d photo rows, %d persons, built in %.0f ms\n", rows, person_rows,
                double(timer.elapsed()));

    timer.restart();
    LIST_BOX candidates;
    build_candidates(scope_file_lists, 0, LIST_BOX(), candidates);
    std::printf("candidates (scope 200): %d in %.1f ms\n", candidates.count(),
                double(timer.nsecsElapsed()) / 1e6);

    SearchConditions text_search;
    text_search.text = QStringLiteral("вечер");

    SearchConditions date_search;
    reset_date(date_search.date);
    date_search.date.from.month = 6;
    date_search.date.from.year = 1995;
    date_search.date.from.precision = date_precision_month;

    SearchConditions combined;
    FIND_CONDITIONS &c = combined.record;
    c.text_on = 1;
    combined.text = QStringLiteral("поход");
    c.date_on = 1;
    c.time_on = 1;
    c.hour_from = 9;
    c.hour_to = 18;
    c.weekday_on = 1;
    c.weekday = 6;
    c.refs_on = 1;
    combined.references.add(person_list, 7);
    combined.references.add(person_list, 42);

    struct Case
    {
        const char *name;
        int kind;
        const SearchConditions *search;
    };
    const Case cases[] = {{"text", search_by_text, &text_search},
                          {"date", search_by_date, &date_search},
                          {"combined [И]", search_combined, &combined}};
    bool all_met = true;
    std::printf("%-14s %9s %11s %10s %8s %6s\n", "search", "best ms", "median ms", "cpu ms", "found",
                "grade");
    for (const Case &one : cases) {
        const Timing timing = time_search(one.kind, candidates, *one.search, runs);
        const bool met = timing.best <= target_ms;
        all_met = all_met && met;
        std::printf("%-14s %9.1f %11.1f %10.1f %8d %6d  %s\n", one.name, timing.best, timing.median,
                    timing.cpu_median, timing.found, timing.grade, met ? "within 50 ms" : "OVER 50 ms");
    }
    current_archive().clear(0);
    return all_met ? 0 : 1;
}
