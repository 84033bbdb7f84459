#pragma once

#include <QWidget>

#include <array>

#include "editing/referencepanel/referencepanel.h"
#include "fileservice/pagestate/fileservicestate.h"
#include "fileservice/referencetab/rightpanellayout.h"

class QAction;
class QFrame;
class QMenu;
class QToolButton;

// The reference tab's side of the reference panel: the controls the tab hands to the panel, the
// handlers that pass their clicks on to it, the choice of the check list's columns and the layout
// of the right-hand panel the tab shares with the connect page. The panel itself (which rows,
// which references) is the list editing part's; the window gives it when it makes the tab.
class ReferenceTab : public QWidget
{
    Q_OBJECT
public:
    ReferenceTab(FileServiceState &state, ReferencePanel &panel, QWidget *parent = nullptr);

    // ---- Controls
    QFrame *PanelSetRef;
    QFrame *PanelTopButtons; // the three small buttons
    QToolButton *SB_colmn_number;
    QToolButton *SB_info_visible;
    QToolButton *SB_info_visible_NO;
    QFrame *PanelSelectList;
    QToolButton *SB_poss_ref;
    QToolButton *SB_ppl_ref;
    QToolButton *SB_group_ref;
    QToolButton *SB_obj_ref;
    QToolButton *SB_obj2_ref;
    QToolButton *SB_evt_ref;
    QToolButton *SB_evt2_ref;
    QToolButton *SB_other_ref;
    QToolButton *SBL_2;
    CheckListBox *CLB_ref;
    QFrame *PanelSetRef_BOTT;
    QToolButton *SB_create_pos_ref;
    QToolButton *SB_add_to_pos_ref;
    QToolButton *SB_clear_poss_ref;
    QToolButton *SB_create_line;
    QToolButton *SB_add_line_to_poss_ref;
    std::array<QFrame *, 6> BB_PR{};
    QFrame *BevelDX;
    QMenu *PopupMenuColomns;
    std::array<QAction *, 5> NCLM{}; // NCLM_1 .. NCLM_5

    // The connect page's controls that the right-hand panel's layout places, once it hands them over.
    RightPanelControls connect_page;
    bool window_prepared = false; // the connect page's file buttons are laid out from then on

    // ---- Operations
    // The panel works on this tab's controls from now on; the tab's own buttons show lists 8, 10
    // and 12, so the panel shows 9 and 11 without them.
    void bind_reference_panel();
    ReferencePanel &reference_panel() const { return panel; }
    // On every switch of the window's mode: the small buttons' captions and places.
    void prepare_reference_buttons();
    void Panel_ADD_rightResize();
    // The list buttons' font by the width of the tab: 10 points from 500 pixels, 9 from 400, else 8.
    void PanelSelectListResize();

    // ---- Handlers
    void SB_poss_refClick();
    void SB_ppl_refClick();
    void SB_group_refClick();
    void SB_obj_refClick();
    void SB_obj2_refClick();
    void SB_evt_refClick();
    void SB_evt2_refClick();
    void SB_other_refClick();
    void CLB_refClick();
    void CLB_refClickCheck(int line);
    void SB_add_line_to_poss_refClick();
    void SB_create_pos_refClick();
    void SB_add_to_pos_refClick();
    void SB_clear_poss_refClick();
    void SB_create_lineClick();
    void SB_info_visibleClick();
    void SB_info_visible_NOClick();
    void SB_colmn_numberClick();
    void NCLM_1Click(QAction *item);
    // The list chosen in the window's list menu while it is in the references mode.
    void show_chosen_list(int list);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    FileServiceState &state;
    ReferencePanel &panel;

    void build_controls();
    void connect_controls();
};
