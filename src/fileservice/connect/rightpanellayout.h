#pragma once

#include <array>

class QAbstractButton;
class QWidget;

// The left edge of the connect page's file buttons.
inline constexpr int file_button_left = 172;

// The connect page's controls that the layout of the right-hand panel places (the panel the
// reference tab and the connect page share). The connect page hands them over once it exists;
// a control not handed over is left out.
struct RightPanelControls
{
    QWidget *Bevel48 = nullptr;
    QAbstractButton *SB_ADD_add_to_ref = nullptr;
    QAbstractButton *SB_ADD_create_line = nullptr;
    QAbstractButton *SB_ADD_del_from_ref = nullptr;
    std::array<QWidget *, 3> reference_button_bevels{}; // the frames of the three buttons above
    QWidget *Panel_FileDate = nullptr;
    QWidget *SB_ADD_set_date = nullptr;
    QWidget *Panel_in_base_NameDate = nullptr;
    std::array<QAbstractButton *, 6>
        picture_tools{}; // SB_f100, SB_ffit, SB_frotate, SB_fGE, SB_fview, SB_fEXIF
    std::array<QWidget *, 6> picture_tool_bevels{}; // B_B1 .. B_B6
    QWidget *Panel_PicEdit = nullptr;
    QWidget *Bevel46 = nullptr;
    QWidget *Bevel22 = nullptr;
    QAbstractButton *SB_ADD_all = nullptr;
    QAbstractButton *SB_ADD_file = nullptr;
    QAbstractButton *SB_ADD_del_from_archive = nullptr;
    QWidget *Panel8 = nullptr;
};

// Lays the connect page's part of the right-hand panel out (the resize of Panel_ADD_right and of
// Panel_Right_BKG_REF); the file buttons only once the window has been prepared.
void lay_out_right_panel(const RightPanelControls &controls, bool window_prepared);

// The connect page's three file buttons: SB_ADD_all 160 wide, the other two sharing the rest of
// Panel8, the one with the wider caption taking a quarter of the other's width from it.
void lay_out_connect_file_buttons(const RightPanelControls &controls);
