#pragma once

#include <QDialog>
#include <QList>

#include "grapheditor/scanning/scannerdevice.h"

class QFormLayout;
class QScrollArea;
class QWidget;

// The scanner's own dialog: a control for each active option the device lets the program set,
// in the device's groups and with its titles, each change given to the device at once (and the
// controls built again when the device changed other options with it). "Сканирование" starts
// the scan, "Отмена" gives it up.
class ScannerOptionsDialog : public QDialog
{
    Q_OBJECT

public:
    ScannerOptionsDialog(ScannerDevice &device, QWidget *parent);

    // The control of an option by its name ("option_<name>"), null when it shows none.
    QWidget *option_control(const QString &name) const;

private:
    ScannerDevice &device;
    QScrollArea *scroller = nullptr;
    QWidget *form_holder = nullptr;

    void build_form();
    void add_control(QFormLayout *form, const ScannerOption &option);
    void take_value(int index, const QVariant &value);
};
