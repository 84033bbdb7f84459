#pragma once

#include "services/ondemandforms.h"

class TFormRotatePic;

constexpr int rotate_window_number = 18;

// The rotate window as the creation of windows on first use makes it (window 18), kept until the
// graphic editor's part goes.
class RotateOnDemand : public OnDemandForm
{
public:
    RotateOnDemand() = default;
    ~RotateOnDemand() override;
    RotateOnDemand(const RotateOnDemand &) = delete;
    RotateOnDemand &operator=(const RotateOnDemand &) = delete;

    int ensure_form() override;
    TFormRotatePic *form() const { return made; }

private:
    TFormRotatePic *made = nullptr;
    TFormRotatePic *global = nullptr;
};
