#pragma once

#include <QWidget>

#include "connect/pagestate/connectionoptions.h"

class QButtonGroup;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QRadioButton;
struct ConnectionEditorState;

// The connection editor's page "Настройки подключения" (TS_setup) on its service tab: the
// options of connecting files on the left, the editor's questions and switches on the right. It
// shows the run's options (the window's state) and stores every click into them at once;
// questions answered elsewhere change the options, and the page shows them when it is loaded.
class ConnectionSettingsPage final : public QWidget
{
    Q_OBJECT
public:
    explicit ConnectionSettingsPage(ConnectionEditorState &state, QWidget *parent = nullptr);

    // The controls show the options (and the program-wide recycle-bin switch).
    void LoadSettings();
    // The options as the controls show them (and the recycle-bin switch set from its box).
    void StoreSettings();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void load(const ConnectionOptions &options);
    void store(ConnectionOptions &options) const;
    void build_left_half();
    void build_right_half();
    void TS_setupResize();

    ConnectionEditorState &state;
    QButtonGroup *player_choice;

    // ---- Left half: connecting files
    QFrame *Panel40;
    QLabel *Label28;
    QGroupBox *GroupBox1;
    QCheckBox *CheckBox_setup_file_type;
    QCheckBox *CheckBox_setup_No;
    QCheckBox *CheckBox_setup_file_date;
    QRadioButton *RB_setup_file_name;
    QRadioButton *RadioButton7;
    QRadioButton *RadioButton3;
    QGroupBox *GroupBox3;
    QLabel *Label27;
    QLabel *Label26;
    QRadioButton *RB_setup_internal_program;
    QRadioButton *RB_setup_external_program;
    QRadioButton *RB_setup_ask_program;
    QGroupBox *GroupBox4;
    QRadioButton *RB_setup_DATE;
    QRadioButton *RadioButton4;
    QGroupBox *GroupBox6;
    QRadioButton *RB_setup_EXIF_comment1;
    QRadioButton *RB_setup_EXIF_comment2;
    QRadioButton *RB_setup_EXIF_comment_NO;
    QGroupBox *GroupBox7;
    QCheckBox *CheckBoxSmallPhoto;

    // ---- Right half: the editor
    QFrame *Panel4;
    QLabel *Label30;
    QFrame *Panel77;
    QGroupBox *GroupBox2;
    QCheckBox *CheckBox1;
    QCheckBox *CheckBox3;
    QCheckBox *CheckBox4;
    QCheckBox *CheckBox5;
    QCheckBox *CheckBox6;
    QCheckBox *CheckBox7;
    QCheckBox *CheckBox2;
    QCheckBox *CheckBox13;
    QCheckBox *CheckBox14;
    QCheckBox *CheckBox9;
    QCheckBox *CheckBoxBasked;
    QCheckBox *CheckBox_copy_decoded;
    QGroupBox *GroupBox5;
    QCheckBox *CheckBox_setup_SECRET;
    QCheckBox *CheckBox_setup_REL_SOUND;
    QCheckBox *CheckBox_setup_ask_sound;
    QCheckBox *CheckBox15;
    // Never shown: what a drag does with files and folders.
    QLabel *Label34;
    QRadioButton *RadioButton1;
    QRadioButton *RadioButton2;
};
