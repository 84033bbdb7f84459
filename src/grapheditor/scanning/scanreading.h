#pragma once

#include <QList>
#include <QString>

#include "grapheditor/scanning/scannerdevice.h"

// One page as the device gave it: good with its frames, or why there is none.
struct ScannedPage
{
    ScanStatus status = ScanStatus::failed;
    QList<ScanFrame> frames;
};

// Reads the next page of a device, all its frames. The device works on a thread of its own while
// this one shows the wait window with the part of the frame read and stays responsive; Esc there
// cancels the scan, and the page is then cancelled whatever the device still delivered. The
// device is left as the page ended: the caller cancels it once it wants no further page.
ScannedPage read_scanned_page(ScannerDevice &device, const QString &wait_text);
