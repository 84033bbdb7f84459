#pragma once

#include "services/ondemandforms.h"

class TFormCPic;

// The coding window as the creation of windows on first use makes it (window 25), kept until the
// part that owns it goes. made() tells the owner a new window to connect.
class CodingWindowOnDemand : public OnDemandForm
{
public:
    CodingWindowOnDemand() = default;
    ~CodingWindowOnDemand() override;
    CodingWindowOnDemand(const CodingWindowOnDemand &) = delete;
    CodingWindowOnDemand &operator=(const CodingWindowOnDemand &) = delete;

    int ensure_form() override;
    // create_coding_window: the window exists afterwards (made on first use, on its code page).
    bool create_coding_window();
    TFormCPic *form() const { return made; }

    // Runs once with the window just made.
    std::function<void(TFormCPic *)> on_made;

private:
    TFormCPic *made = nullptr;
    TFormCPic *global = nullptr;
};
