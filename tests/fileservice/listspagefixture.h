#pragma once

#include <memory>

#include "fakeservicehost.h"
#include "fakeuserinterface.h"
#include "fileservice/listspage/listspage.h"
#include "fixturealbum.h"
#include "testpictures.h"
#include "windowstandins.h"

// The row picker and the viewers as the lists page reaches them: each pick is recorded and
// answered with the entry the test chose (by its position in the offered set; -1 none).
class RecordingWindows : public StandInWindows
{
public:
    struct Pick
    {
        QString title;
        LIST_BOX offered;
        int start = 0;
        bool keep_shown = false;
    };
    QList<Pick> picks;
    int answer = -1;
    QStringList opened; // "small_view l r", "small_info l r"

    bool pick_rows(const QString &title, const LIST_BOX &rows, bool several, int view_kind, bool keep_shown,
                   int start, LIST_BOX &picked) override;
    void show_small_view_row(int list, int row) override;
    void show_small_info(int list, int row) override;
};

// The lists page over a fixture Album of drawn photos and persons, with the Album's title row.
class ListsPageFixture
{
public:
    explicit ListsPageFixture(int photos = 3, int persons = 3);
    ~ListsPageFixture();

    DrawnPictures pictures;
    std::unique_ptr<fixture::FixtureAlbum> album;
    FileServiceState state;
    FakeServiceHost host{state};
    FakeUserInterface ui;
    RecordingWindows windows;
    std::unique_ptr<ListsPage> page;

    // References both ways between a row and a photo.
    static void link(int list, int row, int photo);
};
