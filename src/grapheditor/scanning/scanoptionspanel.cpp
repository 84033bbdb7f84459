/*
 * Ties the scan radio buttons to the editor state: with or without the scanner's dialog, and the
 * preset resolution. show_state copies the state into the buttons, and the button signals write it
 * back, so the panel keeps no settings of its own. The resolution values, their buttons and their
 * captions go by the same index. Captions are set by apply_texts, not by the constructor.
 */
#include "grapheditor/scanning/scanoptionspanel.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "grapheditor/pagestate/graphiceditorstate.h"
#include "texts/catalogue_texts.h"

// Holds a reference to the state, which must outlive the panel.
ScanOptionsPanel::ScanOptionsPanel(GraphicEditorState &editor_state, QWidget *parent)
    : QWidget(parent)
    , state(editor_state)
{
    setObjectName(QStringLiteral("Panel9"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    Label15 = new QLabel(this);
    Label15->setObjectName(QStringLiteral("Label15"));
    QFont bold = Label15->font();
    bold.setBold(true);
    Label15->setFont(bold);
    column->addWidget(Label15);
    SB_select_scanner = new QToolButton(this);
    SB_select_scanner->setObjectName(QStringLiteral("SB_select_scanner"));
    column->addWidget(SB_select_scanner);

    // Its own group, so that choosing a dialog mode never clears the chosen resolution.
    auto *dialog_choice = new QButtonGroup(this);
    RadioButtonSTD_SCAN = new QRadioButton(this);
    RadioButtonSTD_SCAN->setObjectName(QStringLiteral("RadioButtonSTD_SCAN"));
    RadioButton1 = new QRadioButton(this);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    dialog_choice->addButton(RadioButtonSTD_SCAN);
    dialog_choice->addButton(RadioButton1);
    column->addWidget(RadioButtonSTD_SCAN);
    column->addWidget(RadioButton1);

    PanelDPI = new QWidget(this);
    PanelDPI->setObjectName(QStringLiteral("PanelDPI"));
    auto *dpi_column = new QVBoxLayout(PanelDPI);
    dpi_column->setContentsMargins(20, 0, 0, 0);
    LabelDPI = new QLabel(PanelDPI);
    LabelDPI->setObjectName(QStringLiteral("LabelDPI"));
    dpi_column->addWidget(LabelDPI);
    auto *dpi_choice = new QButtonGroup(this);
    for (size_t k = 0; k < resolutions.size(); ++k) {
        auto *button = new QRadioButton(PanelDPI);
        button->setObjectName(QStringLiteral("RB_dpi_%1").arg(resolutions[k]));
        dpi_choice->addButton(button);
        dpi_column->addWidget(button);
        resolution_buttons[k] = button;
        const int dpi = resolutions[k];
        // Moving from one resolution to another toggles two buttons; the one going off is ignored
        // and the one going on stores its number. Setting a button from show_state also lands here
        // and writes back the value just read.
        connect(button, &QRadioButton::toggled, this, [this, dpi](bool on) {
            if (on)
                state.scan_preset_dpi = dpi;
        });
    }
    column->addWidget(PanelDPI);
    column->addStretch(1);

    // The panel just passes the click on as a signal; choosing the scanner is left to whoever is
    // connected.
    connect(SB_select_scanner, &QToolButton::clicked, this, &ScanOptionsPanel::select_scanner_requested);
    // Both buttons share one handler, which reads the buttons themselves. The signal comes from
    // user clicks and not from setChecked, so show_state has to call the handler itself.
    connect(RadioButtonSTD_SCAN, &QRadioButton::clicked, this, [this] { RadioButtonSTD_SCANClick(); });
    connect(RadioButton1, &QRadioButton::clicked, this, [this] { RadioButtonSTD_SCANClick(); });
    // Comes last because it touches every radio button made above.
    show_state();
}

void ScanOptionsPanel::apply_texts()
{
    Label15->setText(t_parametry_skanirovaniya);
    SB_select_scanner->setText(t_vybor_skanera);
    RadioButtonSTD_SCAN->setText(t_skanirovanie_so_standartnym_dialogom);
    RadioButton1->setText(t_skanirovanie_bez_dialoga_c_ustanovlennymi_parametrami);
    LabelDPI->setText(t_kachestvo_skanirovaniya_tochek_na_dyujm);
    // The buttons keep their own captions, spacing and all, in the order of the resolutions.
    const std::array<const QString *, resolutions.size()> captions{&t_96_dpi_skanera, &t_150_dpi_skanera, &t_300_dpi,
                                                                    &t_400_dpi_skanera, &t_600_dpi};
    // A resolution added to the array needs a caption in the list above, or its pointer would be
    // null here.
    for (size_t k = 0; k < resolutions.size(); ++k)
        resolution_buttons[k]->setText(*captions[k]);
}

void ScanOptionsPanel::show_state()
{
    // Qt ignores unchecking the checked button of an exclusive group, so when the mode changes it
    // is the call that checks the other button that moves the choice.
    RadioButtonSTD_SCAN->setChecked(!state.scan_without_dialog);
    RadioButton1->setChecked(state.scan_without_dialog);
    // A stored resolution that matches no entry leaves buttons and state as they are.
    for (size_t k = 0; k < resolutions.size(); ++k) {
        if (resolutions[k] == state.scan_preset_dpi)
            resolution_buttons[k]->setChecked(true);
    }
    // Brings scan_preset and the enabled look of the resolutions into line with the mode just
    // shown.
    RadioButtonSTD_SCANClick();
}

// Writes both flags from the buttons, so with one of the two checked scan_preset equals
// scan_without_dialog.
void ScanOptionsPanel::RadioButtonSTD_SCANClick()
{
    state.scan_without_dialog = !RadioButtonSTD_SCAN->isChecked();
    state.scan_preset = RadioButton1->isChecked();
    // Disabling keeps the chosen resolution, which is there again when the preset mode returns.
    PanelDPI->setEnabled(state.scan_preset);
}
