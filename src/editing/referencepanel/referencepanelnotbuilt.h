#pragma once

#include "editing/referencepanel/referencepanel.h"

// The reference panel while the list editing part that fills it is not built: its commands say
// so. Filling the possible-references set, which the file service's references page asks for
// whenever it is shown, shows nothing.
class ReferencePanelNotBuilt final : public ReferencePanel
{
public:
    void bind(const ReferencePanelControls &) override { }
    void fill_rows(int list) override;
    void update_buttons() override { }
    void toggle_reference(int) override;
    void add_row_to_possible() override;
    void create_possible() override;
    void add_checked_to_possible() override;
    void clear_possible() override;
    void create_row() override;
    void show_row_info() override;
    void set_captions() override { }
    void layout() override { }
};
