#pragma once

#include <QSet>

#include <utility>
#include <vector>

#include "editing/referencepanel/referencepanel.h"
#include "model/listbox.h"

class QAbstractButton;
class ShellWindows;

// The program's reference panel: one object over the controls of the host that bound them last.
// The targets receive or lose a reference to the row whose check box the user changes; a row is
// ticked when every target refers to it and grey (partly checked) when only some do.
class SetReferencePanel final : public ReferencePanel
{
public:
    explicit SetReferencePanel(ShellWindows &windows);

    void bind(const ReferencePanelControls &controls) override;
    int ref_panel_add_target(int list, int row, bool clear_first) override;
    void ref_panel_fill_rows(int list) override;
    void ref_panel_refill() override;
    void ref_panel_select_list(int list) override;
    void ref_panel_toggle_reference(int line) override;
    void ref_panel_update_buttons() override;
    void ref_panel_show_row_info() override;
    void ref_panel_add_checked_to_possible() override;
    void ref_panel_add_row_to_possible() override;
    void ref_panel_clear_possible() override;
    void ref_panel_create_row() override;
    void ref_panel_create_possible() override;
    void ref_panel_set_captions() override;
    void ref_panel_layout() override;
    void ref_panel_set_split_switch(bool on) override { split_switch = on; }
    bool ref_panel_split_switch() const override { return split_switch; }
    void close_set_reference_window() override;

    // What the panel shows, for its hosts and their tests.
    const LIST_BOX &targets() const { return target_rows; }
    const LIST_BOX &shown() const { return shown_rows; }
    int current_list() const { return shown_list; }
    int create_row_list() const { return new_row_list; }

private:
    ShellWindows &windows;
    ReferencePanelControls controls;
    LIST_BOX target_rows;
    QSet<std::pair<int, int>> target_set; // the rows of target_rows, to find one at once
    LIST_BOX shown_rows; // parallel to the lines of the check list
    // The rows some target refers to, with how many targets refer to each.
    LIST_BOX target_references;
    std::vector<int> reference_counts;
    int shown_list = 0; // 0 the possible-references set
    int new_row_list = 0; // where ref_panel_create_row adds a row; 0 none yet
    bool split_switch = false;
    bool checks_armed = true; // cleared while the panel sets the check marks itself

    void collect_target_references(const std::vector<int> &lists);
    void count_reference(int list, int row);
    int target_reference_count(int list, int row) const; // 0 when no target refers to it
    void show_rows_of(int list);
    void press_list_button(QAbstractButton *pressed);
    QAbstractButton *list_button_of(int list) const;
    void set_check_marks();
    void update_add_checked_button();
    bool selected_row(int &list, int &row) const;
    void set_action_enabled(QAbstractButton *button, bool enabled);
    QWidget *frame_of(const QAbstractButton *button) const;
    void fit_list_buttons();
};
