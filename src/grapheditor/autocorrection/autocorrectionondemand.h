#pragma once

#include "services/ondemandforms.h"

class TFormGEAuto;

constexpr int auto_correction_window_number = 14;

// The automatic-correction preview as the creation of windows on first use makes it (window
// 14), kept until the graphic editor's part goes.
class AutoCorrectionOnDemand : public OnDemandForm
{
public:
    AutoCorrectionOnDemand() = default;
    ~AutoCorrectionOnDemand() override;
    AutoCorrectionOnDemand(const AutoCorrectionOnDemand &) = delete;
    AutoCorrectionOnDemand &operator=(const AutoCorrectionOnDemand &) = delete;

    int ensure_form() override;
    TFormGEAuto *form() const { return made; }

private:
    TFormGEAuto *made = nullptr;
    TFormGEAuto *global = nullptr;
};
