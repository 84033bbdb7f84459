#pragma once

#include <Qt>

#include "fileservicefakes.h"
#include "mainwindowfixture.h"

class TForm_SE_files;

// The program as build_program makes it over a copy of the sample Album, its main window at
// 1024 × 768 and its file service window reading the machine through made-up drives: a mount
// table with the root volume alone, a probe and a clock the test steers. The file service window
// is closed before the program goes.
class ServiceWindowStart : public SampleAlbumStart
{
public:
    ServiceWindowStart();
    ~ServiceWindowStart();

    TForm_SE_files *service() const;
    // Clicks line `index` of the file service's strip, as the mouse does.
    void click_strip_line(int index, Qt::KeyboardModifiers modifiers = {}) const;

    FakeMountTable mounts;
    FakeDriveProbe probe;
    FakeClock clock;
};
