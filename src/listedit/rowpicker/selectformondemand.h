#pragma once

#include "services/ondemandforms.h"

class TFormSelectFromLB;

// The row picker as the creation of windows on first use makes it (window 29): made by the
// first ensure_select_form, connected to the heartbeat's idle steps (its thumbnails load there)
// and to the hint switch, and kept until the list editing part goes.
class SelectFormOnDemand : public OnDemandForm
{
public:
    SelectFormOnDemand() = default;
    ~SelectFormOnDemand() override;
    SelectFormOnDemand(const SelectFormOnDemand &) = delete;
    SelectFormOnDemand &operator=(const SelectFormOnDemand &) = delete;

    int ensure_form() override;
    // 1 when the picker exists after the call.
    int ensure_select_form() { return ensure_form(); }
    // The picker; null until it is made.
    TFormSelectFromLB *form() const { return made; }

private:
    TFormSelectFromLB *made = nullptr;
    TFormSelectFromLB *global = nullptr;
};
