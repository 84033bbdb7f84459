#pragma once

#include "services/ondemandforms.h"

class TFormListEditor_v3;

// The list editor as the creation of windows on first use reaches it (window 27): the window is
// made at start by its part, and the first creation records it in the window table.
class ListEditorOnDemand : public OnDemandForm
{
public:
    explicit ListEditorOnDemand(TFormListEditor_v3 &form)
        : made_at_start(&form)
    {
    }

    int ensure_form() override;
    TFormListEditor_v3 *form() const { return made; }

private:
    TFormListEditor_v3 *made_at_start;
    TFormListEditor_v3 *made = nullptr;
    TFormListEditor_v3 *global = nullptr;
};
