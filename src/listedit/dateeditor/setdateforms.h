#pragma once

#include <functional>

#include "services/ondemandforms.h"

class TFormSetDate_3;
struct VIC2_DATE;

constexpr int date_editor_window_number = 28;

// The date editor made on first use (window 28); the list editing module registers it and
// opens it for every part of the program through the window opener.
class SetDateForms : public OnDemandForm
{
public:
    SetDateForms() = default;
    ~SetDateForms() override;
    SetDateForms(const SetDateForms &) = delete;
    SetDateForms &operator=(const SetDateForms &) = delete;

    int ensure_form() override;
    int ensure_set_date_form() { return ensure_form(); }
    TFormSetDate_3 *form() const { return made; }

    // The date editor on date (see TFormSetDate_3::edit_date); false, showing nothing, when the
    // window cannot be made.
    bool edit_date(VIC2_DATE &date, bool with_time, int name_mode, const std::function<void()> &after_ok = {});
    // Without the time entry and the date's name: the search window's date conditions.
    bool edit_date_only(VIC2_DATE &date) { return edit_date(date, false, -1); }
    // With the time entry and an editable name.
    bool edit_date_with_time(VIC2_DATE &date) { return edit_date(date, true, 0); }

private:
    TFormSetDate_3 *made = nullptr;
    TFormSetDate_3 *global = nullptr;
};
