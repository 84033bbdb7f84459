#pragma once

#include <QWidget>

#include <array>

#include "fileservice/connect/connectpagehost.h"

class QCheckBox;
class QFrame;
class QLabel;
class QToolButton;
class ReferencePanel;

// The file-properties tab of the references page ("Свойства файла", TS_set_var): the flags
// "Копия документа" and "Только для иллюстрации" of the marked connected photos and sounds, each
// shown unchecked, checked or greyed for some; and the references page's list buttons
// (SBREF_0 the possible references, SBREF_1 .. SBREF_5 lists 7, 8, 10, 11 and 12, SBREF_Create
// the reference and date editor of the current file's row).
class FilePropertiesPage : public QWidget
{
    Q_OBJECT
public:
    FilePropertiesPage(FileServiceState &state, ConnectPageHost &host, ReferencePanel &panel,
                       QWidget *parent = nullptr);

    QFrame *Panel29; // the list buttons
    std::array<QToolButton *, 6> SBREF{}; // SBREF_0 .. SBREF_5
    QToolButton *SBREF_Create;
    QFrame *Panel2;
    QLabel *Label21;
    QCheckBox *CB_Doc;
    QLabel *Label22;
    QCheckBox *CB_Ill;

    void show_file_property_states();
    void CB_DocClick();
    void CB_IllClick();
    void TS_refShow(); // the references page's first tab is shown
    void set_up_texts_and_buttons(); // on its first show and whenever the page is sized
    void SBREF_Click(int button); // 0 .. 5
    void SBREF_CreateClick();
    // The marked files changed: the reference panel shows their references again.
    void refill_reference_panel();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    FileServiceState &state;
    ConnectPageHost &host;
    ReferencePanel &panel;
    bool texts_set_up = false;

    void set_flag_on_marked(bool document_copy, bool on);
};
