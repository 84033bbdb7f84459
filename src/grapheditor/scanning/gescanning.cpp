#include "grapheditor/scanning/gescanning.h"

#include "grapheditor/pagestate/graphiceditorhost.h"
#include "grapheditor/pagestate/graphiceditorstate.h"
#include "grapheditor/scanning/saneaccess.h"
#include "grapheditor/scanning/scanframes.h"
#include "grapheditor/scanning/scanneroptionsdialog.h"
#include "grapheditor/scanning/scanreading.h"
#include "grapheditor/scanning/scansourcedialog.h"
#include "imageviews/imageview.h"
#include "imageviews/viewfit.h"
#include "model/messagebox.h"
#include "texts/catalogue_texts.h"

namespace {

// A device's option by its name; null for none.
const ScannerOption *option_named(const QList<ScannerOption> &options, const QString &name)
{
    for (const ScannerOption &option : options) {
        if (option.name == name)
            return &option;
    }
    return nullptr;
}

// An entry of a "source" option that names a document feeder ("ADF", "Automatic Document
// Feeder", "ADF Duplex" and the like).
bool is_feeder_entry(const QString &entry)
{
    return entry.contains(QStringLiteral("ADF"), Qt::CaseInsensitive)
           || entry.contains(QStringLiteral("feeder"), Qt::CaseInsensitive);
}

// The colour entry of a "mode" option: "Color" as SANE names it, or the first that speaks of
// colour ("24bit Color", "Colour").
QString colour_mode_entry(const ScannerOption &mode)
{
    const QString standard = QStringLiteral("Color");
    if (mode.strings.isEmpty() || mode.strings.contains(standard))
        return standard;
    for (const QString &entry : mode.strings) {
        if (entry.contains(QStringLiteral("colo"), Qt::CaseInsensitive))
            return entry;
    }
    return standard;
}

bool has_device(const QList<ScannerEntry> &devices, const QString &name)
{
    for (const ScannerEntry &entry : devices) {
        if (entry.name == name)
            return true;
    }
    return false;
}

} // namespace

GeScanning::GeScanning(GraphicEditorState &state, GraphicEditorHost &host, ImageView &scan_view, QWidget *dialog_parent)
    : QObject(dialog_parent)
    , state(state)
    , host(host)
    , view(scan_view)
    , dialog_parent(dialog_parent)
    , scanners(make_sane_access())
{
}

GeScanning::~GeScanning()
{
    // The device goes before the library that opened it.
    device.reset();
}

void GeScanning::use_scanner_access(std::unique_ptr<ScannerAccess> other)
{
    device.reset();
    device_name.clear();
    scanners = std::move(other);
}

void GeScanning::release_device()
{
    device.reset();
    device_name.clear();
}

QString GeScanning::ask_source(const QList<ScannerEntry> &devices)
{
    ScanSourceDialog dialog(devices, chosen_source, dialog_parent);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.chosen_name();
}

bool GeScanning::open_chosen_source()
{
    if (device && device_name == chosen_source)
        return true;
    device.reset();
    device_name.clear();
    device = scanners->open(chosen_source);
    if (!device)
        return false;
    device_name = chosen_source;
    return true;
}

int GeScanning::ge_choose_scan_source()
{
    const QList<ScannerEntry> devices = scanners->devices();
    if (devices.isEmpty()) {
        show_message(t_ni_odin_skaner_v_sisteme_ne_ustanovlen);
        return 0;
    }
    view.deselect();
    // A scanner chosen before and still there is taken without asking.
    if (source_chosen == 0 || !has_device(devices, chosen_source)) {
        const QString name = ask_source(devices);
        source_chosen = name.isEmpty() ? 0 : 1;
        if (source_chosen == 0)
            return 0;
        chosen_source = name;
    }
    return open_chosen_source() ? 1 : 0;
}

void GeScanning::SB_select_scannerClick()
{
    view.deselect();
    const QList<ScannerEntry> devices = scanners->devices();
    if (devices.isEmpty()) {
        show_message(t_ni_odin_skaner_v_sisteme_ne_ustanovlen);
        return;
    }
    // The device chosen here is the one scans use; whether the run's first scan asks stays.
    const QString name = ask_source(devices);
    if (!name.isEmpty())
        chosen_source = name;
}

void GeScanning::ge_apply_scan_preset()
{
    resolution_read_back = 0;
    if (!state.scan_preset || !device)
        return;
    state.scan_without_dialog = true;
    const int dpi = state.scan_preset_dpi;
    QList<ScannerOption> options = device->options();
    if (const ScannerOption *mode = option_named(options, QStringLiteral("mode")))
        device->set_option(mode->index, colour_mode_entry(*mode), nullptr);
    options = device->options();
    if (const ScannerOption *resolution = option_named(options, QStringLiteral("resolution"))) {
        device->set_option(resolution->index, dpi, nullptr);
        // What the device took: it may round to a resolution it has.
        options = device->options();
        if (const ScannerOption *taken = option_named(options, QStringLiteral("resolution")))
            resolution_read_back = taken->value.toDouble();
    }
}

bool GeScanning::switch_feeder(bool on)
{
    const QList<ScannerOption> options = device->options();
    const ScannerOption *source = option_named(options, QStringLiteral("source"));
    if (!source || !source->active || !source->settable)
        return false;
    for (const QString &entry : source->strings) {
        if (is_feeder_entry(entry) == on) {
            if (source->value.toString() == entry)
                return true;
            return device->set_option(source->index, entry, nullptr);
        }
    }
    return false;
}

int GeScanning::ge_acquire_into_set()
{
    if (!device)
        return 0;
    if (dialog_before_page) {
        ScannerOptionsDialog dialog(*device, dialog_parent);
        if (dialog.exec() != QDialog::Accepted)
            return 0;
    }
    // The resolution the picture is scanned at, for the new item.
    double dpi = 0;
    const QList<ScannerOption> options = device->options();
    if (const ScannerOption *resolution = option_named(options, QStringLiteral("resolution")))
        dpi = resolution->value.toDouble();
    const ScannedPage page = read_scanned_page(*device, t_skanirovanie_poluchenie_izobrazheniya);
    if (page.status != ScanStatus::good) {
        // A cancelled or failed page leaves the device ready for the next scan.
        device->cancel();
        return 0;
    }
    const QImage picture = picture_from_frames(page.frames, static_cast<int>(dpi + 0.5));
    if (picture.isNull())
        return 0;
    view.set_image(picture);
    return host.add_scanned_picture() ? 1 : 0;
}

void GeScanning::SB_ScanClick()
{
    host.ge_show_archive_panel(false);
    if (ge_choose_scan_source() == 0)
        return;
    ge_apply_scan_preset();
    // One page from where the scanner lays it: the feeder is not used.
    switch_feeder(false);
    dialog_before_page = !state.scan_without_dialog;
    state.view_shows_key = false;
    const int added = ge_acquire_into_set();
    device->cancel();
    if (added)
        fit_view_capped(&view);
    else
        view.clear();
    scan_finished();
}

void GeScanning::SB_CopyClick()
{
    host.ge_show_archive_panel(false);
    state.view_shows_key = false;
    if (ge_choose_scan_source() == 0)
        return;
    ge_apply_scan_preset();
    const bool feeder = switch_feeder(true);
    if (!feeder && !ask_yes_no(t_ustrojstvo_paketnogo_skanirovaniya_otsutstvuet_ili_ne_gotovo_popytaemsya))
        return;
    // Without a feeder the device cannot say paper is loaded: nothing is scanned.
    if (feeder) {
        dialog_before_page = !state.scan_without_dialog;
        while (ge_acquire_into_set()) {
            // The settings of the first page hold for the rest.
            dialog_before_page = false;
        }
        device->cancel();
    }
    scan_finished();
    fit_view_capped(&view);
}

void GeScanning::scan_finished()
{
    host.ge_arrange_left_panel(ge_page_scan);
    host.ge_update_scan_buttons();
}
