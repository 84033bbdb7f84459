#pragma once

#include <array>

class CheckListBox;
class QAbstractButton;
class QWidget;

// The controls a host hands to the reference panel, in the panel's terms.
struct ReferencePanelControls
{
    QWidget *top_panel = nullptr;
    QWidget *bottom_panel = nullptr;
    QAbstractButton *possible_list_button = nullptr;
    QAbstractButton *persons_button = nullptr;
    QAbstractButton *objects_button = nullptr;
    QAbstractButton *events_button = nullptr;
    QAbstractButton *other_lists_button = nullptr;
    QAbstractButton *sixth_list_button = nullptr;
    QAbstractButton *show_photo_button = nullptr;
    QAbstractButton *show_photo_partner = nullptr;
    QAbstractButton *create_possible_button = nullptr;
    QAbstractButton *add_checked_to_possible_button = nullptr;
    QAbstractButton *clear_possible_button = nullptr;
    QAbstractButton *create_row_button = nullptr;
    QAbstractButton *add_row_to_possible_button = nullptr;
    CheckListBox *row_list = nullptr;
    std::array<QWidget *, 6> button_frames{}; // BB_PR_0 .. BB_PR_5
    QWidget *frame_bevel = nullptr;
};

// The reference panel: it keeps the target rows that receive references, the list shown, the
// check list of rows and the possible-references set, and works on the controls its host hands
// over. The list editing part of the program implements it; the file service hosts it on its
// reference tab and its connect page, the list editor and the connection editor on theirs (until
// then ReferencePanelNotBuilt stands in). List arguments of fill_rows: 0 the possible-references
// set, 7 the persons, 9 the objects, 11 the events, another list that list, -1 the list shown.
class ReferencePanel
{
public:
    virtual ~ReferencePanel() = default;

    virtual void bind(const ReferencePanelControls &controls) = 0;
    virtual void fill_rows(int list) = 0;
    virtual void update_buttons() = 0;
    virtual void toggle_reference(int line) = 0; // a check box of the row list was clicked
    virtual void add_row_to_possible() = 0;
    virtual void create_possible() = 0;
    virtual void add_checked_to_possible() = 0;
    virtual void clear_possible() = 0;
    virtual void create_row() = 0;
    virtual void show_row_info() = 0;
    virtual void set_captions() = 0;
    virtual void layout() = 0;
};
