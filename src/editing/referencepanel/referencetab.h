#pragma once

#include <QWidget>

#include <array>

#include "editing/referencepanel/referencepanel.h"

class QAction;
class QFrame;
class QMenu;
class QToolButton;

// Which window hosts the reference panel: the file service has a list button of its own for each
// of the lists 8, 10 and 12 and a separate columns button; the connection editor has the five
// list buttons, the columns button beside them and a menu of the lists 13 to 16.
enum class ReferenceTabKind { file_service, connection_editor };

// The reference font of the file service's list buttons by the width of the tab: 10 points from
// 500 pixels, 9 from 400, else 8.
int reference_button_font_size(int panel_width);

// The host's side of the reference panel: the controls the window hands to the panel, the
// handlers that pass their clicks on to it, the choice of the check list's columns and the
// menu of further lists. The panel itself (which rows, which references) is the list editing
// part's; the window gives it when it makes the tab. Both windows that show the panel make one.
class ReferenceTab : public QWidget
{
    Q_OBJECT
public:
    ReferenceTab(ReferencePanel &panel, ReferenceTabKind kind, QWidget *parent = nullptr);

    // ---- Controls of both kinds
    QFrame *PanelSetRef;
    QFrame *PanelSelectList;
    QToolButton *SB_poss_ref;
    QToolButton *SB_ppl_ref;
    QToolButton *SB_obj_ref;
    QToolButton *SB_evt_ref;
    QToolButton *SB_other_ref;
    QToolButton *SBL_2; // the connection editor's columns button; a spare, not shown, in the file service
    QToolButton *SB_info_visible;
    QToolButton *SB_info_visible_NO;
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

    // ---- The file service's own (null in the connection editor)
    QFrame *PanelTopButtons = nullptr; // the three small buttons
    QToolButton *SB_colmn_number = nullptr;
    QToolButton *SB_group_ref = nullptr;
    QToolButton *SB_obj2_ref = nullptr;
    QToolButton *SB_evt2_ref = nullptr;

    // ---- The connection editor's own (null in the file service)
    QFrame *PanelSetRef_TOP = nullptr;
    QFrame *PanelViewListRegime = nullptr;
    QMenu *PopupMenuSelectList = nullptr;
    std::array<QAction *, 4> SL{}; // SL_doc, SL_nature, SL_dop, SL_dop2: the lists 13 .. 16
    // Set while the menu of further lists is open.
    int other_lists_menu_open = 0;

    ReferenceTabKind kind() const { return tab_kind; }

    // ---- Operations
    // The panel works on this tab's controls from now on. The file service's own buttons show
    // lists 8, 10 and 12, so the panel then shows 9 and 11 without them.
    void bind_reference_panel();
    ReferencePanel &reference_panel() const { return panel; }
    // The file service, on every switch of its mode: the small buttons' captions and places.
    void prepare_reference_buttons();
    // The file service's list buttons take their font by the width of the tab.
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
    void SL_docClick(int list); // an item of the menu of further lists
    void CLB_refClick();
    void CLB_refClickCheck(int line);
    void SB_add_line_to_poss_refClick();
    void SB_create_pos_refClick();
    void SB_add_to_pos_refClick();
    void SB_clear_poss_refClick();
    void SB_create_lineClick();
    void SB_info_visibleClick();
    void SB_info_visible_NOClick();
    void SB_colmn_numberClick(); // the columns menu (SBL_2 in the connection editor)
    void NCLM_1Click(QAction *item);
    // A list chosen in the file service's list menu while it shows its references.
    void show_chosen_list(int list);

signals:
    // The tab changed its size; the reference panel's captions follow right after.
    void resized();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ReferencePanel &panel;
    const ReferenceTabKind tab_kind;

    void build_controls();
    void make_info_buttons(QWidget *owner);
    void build_file_service_buttons(QFrame *column_owner);
    void build_connection_editor_buttons(QFrame *column_owner);
    void connect_controls();
};
