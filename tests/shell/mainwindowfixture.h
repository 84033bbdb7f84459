#pragma once

#include <QString>

#include <memory>

#include "app/program.h"
#include "fixturealbum.h"
#include "model/listnumbers.h"

class QObject;
class TFormMain_v3;

// The program started on a copy of the sample Album (examples/class-album) on the offscreen
// platform: the program is built as main() builds it, and the heartbeat is ticked by hand
// through the load and the fade. The copy keeps the sample itself untouched.
class SampleAlbumStart
{
public:
    SampleAlbumStart();
    ~SampleAlbumStart();

    bool started() const { return ok; }
    TFormMain_v3 *main_window() const { return program ? program->main.get() : nullptr; }
    QString root; // the copy's folder, ending with '/'
    std::unique_ptr<Program> program;

private:
    fixture::FixtureAlbum album; // the copy
    bool ok = false;
};

// The sample Album's lists.
constexpr int sample_photo_list = photo_list;
constexpr int sample_person_list = person_list;
constexpr int sample_class_list = group_list;
constexpr int sample_school_list = school_list;
constexpr int sample_year_list = school_years_list;
constexpr int sample_event_list = event_list;

// Runs the test object's cases on an offscreen screen of the given size (written to a
// configuration file of the offscreen platform); the program's exit code.
int run_tests_on_screen(QObject &test, int width, int height, int argc, char *argv[]);
