#pragma once

#include <QDialog>
#include <QList>

#include "grapheditor/scanning/scannerdevice.h"

class QListWidget;

// The choice of a scanner among the devices found: one line each, the first chosen at first;
// a double click or "Выбрать" takes the chosen one.
class ScanSourceDialog : public QDialog
{
    Q_OBJECT

public:
    ScanSourceDialog(const QList<ScannerEntry> &devices, const QString &current, QWidget *parent);

    // The chosen device's name, empty before one is taken.
    QString chosen_name() const;
    QListWidget &device_list() const { return *devices_shown; }

private:
    QList<ScannerEntry> devices;
    QListWidget *devices_shown = nullptr;
};
