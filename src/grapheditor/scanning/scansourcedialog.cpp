/*
 * Shows the devices found as a list and gives back the name of the one chosen. Rows are added in
 * the order of the devices, so a row number is also the index into the kept list, and chosen_name
 * relies on that.
 */
#include "grapheditor/scanning/scansourcedialog.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "texts/catalogue_texts.h"

ScanSourceDialog::ScanSourceDialog(const QList<ScannerEntry> &devices, const QString &current, QWidget *parent)
    : QDialog(parent)
    , devices(devices)
{
    setObjectName(QStringLiteral("ScanSourceDialog"));
    setWindowTitle(t_vybor_skanera.trimmed());
    auto *column = new QVBoxLayout(this);
    devices_shown = new QListWidget(this);
    devices_shown->setObjectName(QStringLiteral("scanner_list"));
    int chosen = 0;
    for (int k = 0; k < devices.size(); ++k) {
        const ScannerEntry &entry = devices[k];
        // simplified() closes the gaps that an empty vendor or model would leave.
        devices_shown->addItem(QStringLiteral("%1 %2 (%3)").arg(entry.vendor, entry.model, entry.name).simplified());
        // Without a device of this name the first row stays chosen.
        if (entry.name == current)
            chosen = k;
    }
    devices_shown->setCurrentRow(chosen);
    column->addWidget(devices_shown);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *take = buttons->addButton(t_vybrat, QDialogButtonBox::AcceptRole);
    take->setObjectName(QStringLiteral("take_scanner"));
    take->setDefault(true);
    buttons->addButton(t_otmena, QDialogButtonBox::RejectRole);
    column->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(devices_shown, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    resize(420, 240);
}

QString ScanSourceDialog::chosen_name() const
{
    const int row = devices_shown->currentRow();
    // An empty list has no current row (-1), so the name is then empty.
    return row >= 0 && row < devices.size() ? devices[row].name : QString();
}
