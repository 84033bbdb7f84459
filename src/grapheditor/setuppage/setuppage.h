#pragma once

#include <QColor>
#include <QWidget>

struct GraphicEditorState;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSlider;
class QToolButton;
class ScanOptionsPanel;

// The graphic editor's settings page: the options of writing (EXIF thumbnail, JPEG quality, the
// general name and format of new files), the background of oval cut-outs and the editor's
// questions. Every control is bound to the editor's state, which the other pages read when they
// act; nothing is written to disk, so the options last for the run.
class SetupPage : public QWidget
{
    Q_OBJECT

public:
    SetupPage(GraphicEditorState &state, QWidget *parent);

    void apply_texts();
    // The page's show step: the controls take the state as the other pages left it.
    void PAGE_setupShow();
    // The oval background from the checked colour button.
    void recompute_oval_colour();
    void TrackBar1Change();
    void RadioButton7Click();
    void SpeedButton1Click();

    QCheckBox *CheckBoxEXIF_Thnl = nullptr;
    QLabel *Label10 = nullptr;
    QSlider *TrackBar1 = nullptr;
    QLabel *LabelQualit = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label6 = nullptr;
    QLineEdit *EditFn = nullptr;
    QComboBox *ComboBoxExtantion = nullptr;
    QLabel *Label16 = nullptr;
    QRadioButton *RadioButton2 = nullptr;
    QRadioButton *RadioButton3 = nullptr;
    QRadioButton *RadioButton7 = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    QLabel *Label18 = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QCheckBox *CheckBox3 = nullptr;
    QCheckBox *CheckBox2 = nullptr;
    QCheckBox *CheckBoxRotate = nullptr;
    QCheckBox *CheckBox4 = nullptr;
    ScanOptionsPanel *Panel9 = nullptr; // the scanning options

    QColor other_colour = QColor(192, 192, 192); // RadioButton7's own, silver until one is chosen

signals:
    // CheckBox2 changed whether written pictures leave the set.
    void delete_written_changed();

private:
    GraphicEditorState &state;
    void build_controls();
    void paint_colour_buttons();
};
