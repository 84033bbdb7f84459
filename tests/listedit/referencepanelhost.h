#pragma once

#include <QWidget>

#include <array>

#include "editing/referencepanel/referencepanel.h"

class Bevel;
class CheckListBox;
class QFrame;
class QToolButton;

// A small window that hosts the reference panel the way the program's hosts do: it owns
// controls of the names the panel knows, binds them, and routes their clicks to the panel.
class ReferencePanelHost : public QWidget
{
    Q_OBJECT
public:
    explicit ReferencePanelHost(ReferencePanel &panel, QWidget *parent = nullptr);

    QFrame *PanelSelectList;
    QToolButton *SB_poss_ref;
    QToolButton *SB_ppl_ref;
    QToolButton *SB_obj_ref;
    QToolButton *SB_evt_ref;
    QToolButton *SB_other_ref;
    QToolButton *SBL_2;
    QToolButton *SB_info_visible;
    QToolButton *SB_info_visible_NO;
    CheckListBox *CLB_ref;
    QFrame *PanelSetRef_BOTT;
    QToolButton *SB_create_pos_ref;
    QToolButton *SB_add_to_pos_ref;
    QToolButton *SB_clear_poss_ref;
    QToolButton *SB_add_line_to_poss_ref;
    QToolButton *SB_create_line;
    std::array<Bevel *, 5> bevels{};

    int other_list = 20; // the list the other-lists button shows

    void bind(); // hands the controls to the panel

private:
    ReferencePanel &panel;
};
