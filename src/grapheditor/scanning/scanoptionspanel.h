#pragma once

#include <QWidget>

#include <array>

struct GraphicEditorState;
class QLabel;
class QRadioButton;
class QToolButton;

// The scanning options on the settings page (Panel9): the choice of the scanner, scanning with
// the scanner's own dialog or without it at a preset resolution, and that resolution. The
// options are the editor's state for the run.
class ScanOptionsPanel : public QWidget
{
    Q_OBJECT

public:
    static constexpr std::array<int, 5> resolutions{96, 150, 300, 400, 600};

    ScanOptionsPanel(GraphicEditorState &state, QWidget *parent);

    void apply_texts();
    // The controls take the state: the dialog choice from the no-dialog flag, then its handler.
    void show_state();
    // Both radio buttons of the dialog choice: the flags and the resolution's controls follow them.
    void RadioButtonSTD_SCANClick();

    QLabel *Label15 = nullptr;
    QToolButton *SB_select_scanner = nullptr;
    QRadioButton *RadioButtonSTD_SCAN = nullptr;
    QRadioButton *RadioButton1 = nullptr;
    QWidget *PanelDPI = nullptr;
    QLabel *LabelDPI = nullptr;
    // RB_dpi_96, RB_dpi_150, RB_dpi_300, RB_dpi_400, RB_dpi_600
    std::array<QRadioButton *, resolutions.size()> resolution_buttons{};

signals:
    // SB_select_scanner was pressed.
    void select_scanner_requested();

private:
    GraphicEditorState &state;
};
