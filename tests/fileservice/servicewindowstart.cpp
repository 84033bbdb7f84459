/*
 * Points the file service window of a started program at made-up drives and clicks its strip with
 * simulated mouse events. The window is reached through service(), which gives null when there is
 * no program.
 */
#include "servicewindowstart.h"

#include <QtTest>

#include "app/program.h"
#include "fileservice/fileservicemodule.h"
#include "fileservice/fileservicewindow.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/lbiemv/lbiemvcontrols.h"
#include "shell/mainwindow.h"

ServiceWindowStart::ServiceWindowStart()
{
    if (!started())
        return;
    main_window()->resize(1024, 768);
    mounts.add(QStringLiteral("/"), QStringLiteral("ext4"), QStringLiteral("/dev/sda1"));
    service()->drives.set_mount_table(mounts);
    service()->drives.set_probe(probe);
    service()->drives.set_clock(clock);
}

ServiceWindowStart::~ServiceWindowStart()
{
    // After a failed start there may be no program, and a test may have closed the window already.
    if (program && service() && service()->isVisible())
        service()->close();
}

TForm_SE_files *ServiceWindowStart::service() const
{
    return program ? program->file_service->window.get() : nullptr;
}

void ServiceWindowStart::click_strip_line(int index, Qt::KeyboardModifiers modifiers) const
{
    LbiemvListBox *lines = service()->file_strip->list_box;
    // visualItemRect gives viewport coordinates, so the viewport takes the click; index must be an
    // existing line.
    QTest::mouseClick(lines->viewport(), Qt::LeftButton, modifiers,
                      lines->visualItemRect(lines->item(index)).center());
}
