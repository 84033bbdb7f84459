#pragma once

#include <array>

class CheckListBox;
class QAbstractButton;
class QWidget;

// The controls a host hands to the reference panel, in the panel's terms.
struct ReferencePanelControls
{
    QWidget *top_panel = nullptr; // holds the list buttons; the file service has none
    QWidget *bottom_panel = nullptr; // holds the five action buttons
    QAbstractButton *possible_list_button = nullptr;
    QAbstractButton *persons_button = nullptr;
    QAbstractButton *objects_button = nullptr;
    QAbstractButton *events_button = nullptr;
    QAbstractButton *other_lists_button = nullptr;
    QAbstractButton *sixth_list_button = nullptr; // the columns button
    QAbstractButton *show_photo_button = nullptr;
    QAbstractButton *show_photo_partner = nullptr;
    QAbstractButton *create_possible_button = nullptr;
    QAbstractButton *add_checked_to_possible_button = nullptr;
    QAbstractButton *clear_possible_button = nullptr;
    QAbstractButton *create_row_button = nullptr;
    QAbstractButton *add_row_to_possible_button = nullptr;
    CheckListBox *row_list = nullptr;
    // BB_PR_0 .. BB_PR_5: the frames of the action buttons, in the order create possible, add
    // checked, clear possible, add row, create row.
    std::array<QWidget *, 6> button_frames{};
    QWidget *frame_bevel = nullptr;
};

// The reference panel: it keeps the target rows that receive references, the list shown, the
// check list of rows and the possible-references set, and works on the controls its host hands
// over; the last host that bound its controls drives it. The list editing part of the program
// implements it; the file service hosts it on its reference tab and its connect page.
//
// List arguments of ref_panel_fill_rows: 0 the possible-references set, 7 the persons, 9 the
// objects, 11 the events, another list that list, -1 the list shown.
class ReferencePanel
{
public:
    virtual ~ReferencePanel() = default;

    virtual void bind(const ReferencePanelControls &controls) = 0;
    // Empties the targets first when asked; adds (list, row) unless the list is 0. The number
    // of targets.
    virtual int ref_panel_add_target(int list, int row, bool clear_first) = 0;
    virtual void ref_panel_fill_rows(int list) = 0;
    virtual void ref_panel_refill() = 0; // the list shown, filled again
    // Presses the button of the list (negative: the list shown); fills the rows only when a
    // list was given.
    virtual void ref_panel_select_list(int list) = 0;
    virtual void ref_panel_toggle_reference(int line) = 0; // a check box of the row list changed
    virtual void ref_panel_update_buttons() = 0;
    virtual void ref_panel_show_row_info() = 0;
    virtual void ref_panel_add_checked_to_possible() = 0;
    virtual void ref_panel_add_row_to_possible() = 0;
    virtual void ref_panel_clear_possible() = 0;
    virtual void ref_panel_create_row() = 0;
    virtual void ref_panel_create_possible() = 0;
    virtual void ref_panel_set_captions() = 0;
    virtual void ref_panel_layout() = 0;
    // Set by a host with a button of its own for each of the lists 8, 10 and 12: the objects and
    // events buttons then show lists 9 and 11 alone and keep the host's captions.
    virtual void ref_panel_set_split_switch(bool on) = 0;
    virtual bool ref_panel_split_switch() const = 0;
    virtual void close_set_reference_window() = 0;
};
