#pragma once

#include <QObject>
#include <QString>

#include <memory>

#include "grapheditor/scanning/scannerdevice.h"

class GraphicEditorHost;
class ImageView;
class QWidget;
struct GraphicEditorState;

// Scanning into the graphic editor's working set: the choice of the scanner (asked at the run's
// first scan and kept), the preset resolution or the scanner's own dialog, one page or a
// feeder's pages, each a new unwritten item. The device chosen stays open for the run. The window
// that shows the dialogs owns it.
class GeScanning : public QObject
{
    Q_OBJECT

public:
    GeScanning(GraphicEditorState &state, GraphicEditorHost &host, ImageView &scan_view, QWidget *dialog_parent);
    ~GeScanning() override;

    // Puts other scanners in place of the system's (the open device is closed first).
    void use_scanner_access(std::unique_ptr<ScannerAccess> scanners);

    // 1 when a scanner is ready: the one chosen before in this run, or the one chosen now.
    int ge_choose_scan_source();
    // With the preset chosen: no dialog, colour, and the preset resolution, read back.
    void ge_apply_scan_preset();
    // Scans one page into the set as a new item; 1 when one was added.
    int ge_acquire_into_set();
    void SB_ScanClick();
    void SB_CopyClick();
    void SB_select_scannerClick();

    // The device chosen (its name), the open one, and the resolution it took from the preset
    // (0 before a preset was applied).
    QString source_name() const { return chosen_source; }
    ScannerDevice *open_device() const { return device.get(); }
    double preset_resolution_read_back() const { return resolution_read_back; }
    // Closes the open device; the choice stays and the next scan opens it again.
    void release_device();

private:
    GraphicEditorState &state;
    GraphicEditorHost &host;
    ImageView &view;
    QWidget *dialog_parent;
    std::unique_ptr<ScannerAccess> scanners;
    std::unique_ptr<ScannerDevice> device;
    QString device_name; // the open device's
    QString chosen_source; // the device scans use
    int source_chosen = 0; // the result of the run's first choice
    bool dialog_before_page = true; // the scanner's own dialog shows before the next page
    double resolution_read_back = 0;

    // The source dialog over the devices there are; the chosen name, empty when given up.
    QString ask_source(const QList<ScannerEntry> &devices);
    bool open_chosen_source();
    // Sets the device's "source" option to its document feeder (true) or to its first other
    // entry; false when it has no such entry.
    bool switch_feeder(bool on);
    void scan_finished();
};
