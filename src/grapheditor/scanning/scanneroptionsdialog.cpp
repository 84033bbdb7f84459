/*
 * Shows a device's options as a form of live controls. Each accepted edit goes through take_value
 * straight to the device, after which the whole form is built again from the options it then
 * reports, so the device and not the dialog holds the settings. Closing with either button leaves
 * the values already given in place; the dialog's result just tells the caller whether to scan.
 */
#include "grapheditor/scanning/scanneroptionsdialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

#include "texts/catalogue_texts.h"

namespace {

// The unit after a number, as scanner programs write it.
QString unit_suffix(int unit)
{
    // The codes are those of SANE_Unit, which SaneDevice passes on unchanged; 0 means no unit.
    switch (unit) {
    case 1:
        return QStringLiteral(" px");
    case 2:
        return QStringLiteral(" bit");
    case 3:
        return QStringLiteral(" mm");
    case 4:
        return QStringLiteral(" dpi");
    case 5:
        return QStringLiteral(" %");
    case 6:
        return QStringLiteral(" us");
    default:
        return {};
    }
}

QString number_text(double value)
{
    // Ten significant digits without trailing zeros: 300 shows as "300" and 8.5 as "8.5".
    return QString::number(value, 'g', 10);
}

} // namespace

// Keeps a reference to the device, which must stay open as long as the dialog lives.
ScannerOptionsDialog::ScannerOptionsDialog(ScannerDevice &device, QWidget *parent)
    : QDialog(parent)
    , device(device)
{
    setObjectName(QStringLiteral("ScannerOptionsDialog"));
    setWindowTitle(t_skanirovanie_poluchenie_izobrazheniya);
    auto *column = new QVBoxLayout(this);
    scroller = new QScrollArea(this);
    scroller->setWidgetResizable(true);
    column->addWidget(scroller, 1);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *scan = buttons->addButton(t_skanirovanie, QDialogButtonBox::AcceptRole);
    scan->setObjectName(QStringLiteral("start_scan"));
    scan->setDefault(true);
    buttons->addButton(t_otmena, QDialogButtonBox::RejectRole);
    column->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Needs the scroll area made above, since the form is placed into it.
    build_form();
    resize(520, 600);
}

// The pointer is good until the next rebuild, which follows each change given to the device; look
// the control up again after that.
QWidget *ScannerOptionsDialog::option_control(const QString &name) const
{
    return form_holder ? form_holder->findChild<QWidget *>(QStringLiteral("option_") + name) : nullptr;
}

void ScannerOptionsDialog::build_form()
{
    // The old form goes after the signal that asked for the new one has returned.
    if (QWidget *old = scroller->takeWidget())
        old->deleteLater();
    // Has no parent until setWidget hands it to the scroll area, which owns it from then on.
    form_holder = new QWidget;
    auto *form = new QFormLayout(form_holder);
    for (const ScannerOption &option : device.options())
        add_control(form, option);
    scroller->setWidget(form_holder);
}

void ScannerOptionsDialog::add_control(QFormLayout *form, const ScannerOption &option)
{
    using Kind = ScannerOption::Kind;
    using Constraint = ScannerOption::Constraint;
    if (option.kind == Kind::group) {
        // The title comes from the device and the label reads HTML, so it is escaped: a "<" in it
        // must not start a tag.
        auto *title = new QLabel(QStringLiteral("<b>%1</b>").arg(option.title.toHtmlEscaped()), form_holder);
        form->addRow(title);
        return;
    }
    // Only what can be set now; arrays (gamma tables and the like) are left to the device.
    if (!option.active || !option.settable || option.count > 1 || option.name.isEmpty())
        return;
    // The handlers below outlive the option, which goes with the list in build_form, so they
    // capture this copy of its index.
    const int index = option.index;
    QWidget *control = nullptr;
    if (option.kind == Kind::button) {
        return;
    } else if (option.kind == Kind::boolean) {
        auto *box = new QCheckBox(form_holder);
        // Set before the signal is connected, or filling the form would itself send a value to the
        // device and cause another rebuild.
        box->setChecked(option.value.toBool());
        connect(box, &QCheckBox::toggled, this, [this, index](bool on) { take_value(index, on); });
        control = box;
    } else if (option.constraint == Constraint::string_list || option.constraint == Constraint::word_list) {
        // A list constraint is tested before the number kinds, so an integer option allowing 100,
        // 200 and 300 gets a list and not a spin box that would offer 150.
        auto *list = new QComboBox(form_holder);
        if (option.constraint == Constraint::string_list) {
            for (const QString &text : option.strings)
                list->addItem(text, text);
            // A value missing from the list gives -1, which shows no choice instead of a wrong
            // one.
            list->setCurrentIndex(option.strings.indexOf(option.value.toString()));
        } else {
            // The number is kept as item data, so the handler never has to parse the text with its
            // unit.
            for (double word : option.words)
                list->addItem(number_text(word) + unit_suffix(option.unit), word);
            // Comparing doubles exactly works here because value and list words come from the same
            // conversion of device words.
            list->setCurrentIndex(option.words.indexOf(option.value.toDouble()));
        }
        // Reacts to the user's choice; setCurrentIndex above does not emit this signal.
        connect(list, &QComboBox::activated, this,
                [this, index, list](int row) { take_value(index, list->itemData(row)); });
        control = list;
    } else if (option.kind == Kind::text) {
        auto *line = new QLineEdit(option.value.toString(), form_holder);
        connect(line, &QLineEdit::editingFinished, this, [this, index, line] { take_value(index, line->text()); });
        control = line;
    } else if (option.kind == Kind::integer) {
        auto *spin = new QSpinBox(form_holder);
        const bool ranged = option.constraint == Constraint::range;
        // Without a range from the device the widget's own limits of 0 to 99 would clamp the
        // value, so the full int range is set.
        spin->setRange(ranged ? static_cast<int>(option.minimum) : std::numeric_limits<int>::min(),
                       ranged ? static_cast<int>(option.maximum) : std::numeric_limits<int>::max());
        if (ranged && option.step > 0)
            spin->setSingleStep(static_cast<int>(option.step));
        spin->setSuffix(unit_suffix(option.unit));
        // Set after the range, which would clamp it otherwise, and before valueChanged is
        // connected, so the starting value does not count as an edit.
        spin->setValue(static_cast<int>(std::lround(option.value.toDouble())));
        // Focus leaving an untouched box gives the device nothing.
        connect(spin, &QSpinBox::valueChanged, spin, [spin] { spin->setProperty("edited", true); });
        connect(spin, &QSpinBox::editingFinished, this, [this, index, spin] {
            if (spin->property("edited").toBool())
                take_value(index, spin->value());
            // Cleared after Enter, so that the focus leaving later does not send the same value
            // again.
            spin->setProperty("edited", false);
        });
        control = spin;
    } else {
        auto *spin = new QDoubleSpinBox(form_holder);
        // The box rounds what it shows, so 8.504 appears as 8.50; the device keeps its finer value
        // until the user edits the box.
        spin->setDecimals(2);
        const bool ranged = option.constraint == Constraint::range;
        // Without a range this spans the whole numbers a 16.16 fixed word can hold.
        spin->setRange(ranged ? option.minimum : -32768.0, ranged ? option.maximum : 32767.0);
        if (ranged && option.step > 0)
            spin->setSingleStep(option.step);
        spin->setSuffix(unit_suffix(option.unit));
        spin->setValue(option.value.toDouble());
        connect(spin, &QDoubleSpinBox::valueChanged, spin, [spin] { spin->setProperty("edited", true); });
        connect(spin, &QDoubleSpinBox::editingFinished, this, [this, index, spin] {
            if (spin->property("edited").toBool())
                take_value(index, spin->value());
            spin->setProperty("edited", false);
        });
        control = spin;
    }
    // This name is what option_control searches for.
    control->setObjectName(QStringLiteral("option_") + option.name);
    control->setToolTip(option.description);
    form->addRow(option.title, control);
}

// A refused value needs no handling of its own: the rebuilt form shows again what the device
// holds. The rebuild happens whether or not reload was set, and is dropped if the dialog is
// destroyed before the timer fires.
void ScannerOptionsDialog::take_value(int index, const QVariant &value)
{
    bool reload = false;
    device.set_option(index, value, &reload);
    // The device may have rounded the value or changed other options with it: the form shows
    // what it holds now, built after this control's signal has returned.
    QTimer::singleShot(0, this, [this] { build_form(); });
}
