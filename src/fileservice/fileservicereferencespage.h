#pragma once

#include <QFrame>

#include <array>

class QTabWidget;
class QToolButton;

// The references page (Panel_6_BKG_ref): the file list on the left (the shared panel moves into
// left_host), and on the right the current file's name and picture over the reference panel.
// Setting references is the reference page's own work.
class FileServiceReferencesPage : public QFrame
{
    Q_OBJECT
public:
    explicit FileServiceReferencesPage(QWidget *parent = nullptr);

    QFrame *left_host; // Panel_List_of_files comes here
    QFrame *Panel_Right_BKG_REF;
    QFrame *Panel_File_Parameters_REF; // the file-name panel comes here
    QFrame *Panel_REF_IEV; // the picture view and its tools come here
    QFrame *Panel_REF_ADD;
    QTabWidget *PageControl_REF;
    QWidget *TS_set_ref;
    QWidget *TS_set_var;
    QWidget *TS_TMP_REF;
    QFrame *PanelSelectList;
    QFrame *PanelSetRef;
    QToolButton *SBREF_0;
    QToolButton *SBREF_Create;
    // The reference buttons, which take one font by the right panel's width: SB_poss_ref,
    // SB_ppl_ref, SB_obj_ref, SB_other_ref, SB_tmp_ref, SB_group_ref, SB_obj2_ref, SB_evt_ref,
    // SB_evt2_ref, SB_create_pos_ref, SB_add_to_pos_ref, SB_clear_poss_ref, SB_add_line_to_poss_ref,
    // SB_create_line.
    std::array<QToolButton *, 14> reference_buttons{};
    QToolButton *SB_other_ref;
    QToolButton *SB_create_line;
};
