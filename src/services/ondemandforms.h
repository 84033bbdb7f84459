#pragma once

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>

// Windows made on first use, reached through one creation operation that takes a window
// number. Each window's own unit registers its window (an OnDemandForm) for its number at start;
// the window's ensure routine makes the window the first time (showing the loading text), records it in
// window_table, applies the main window's pending font steps and answers non-zero when the
// window exists. Callers open such a window only after create_form_on_demand answered
// non-zero.
//
// The numbers of the program's windows (0..31):
//   5 album editor, 6 comment editor, 9 slide show, 13 one-line input,
//   14 automatic-correction preview, 15 album viewer, 18 rotate window, 20 batch connect,
//   25 coding window, 26 search window, 27 list editor, 28 date editor, 29 row picker,
//   31 crop window for main photos.
// Any other number has no window.

constexpr int window_table_size = 32; // form pointers, numbers 0..31
constexpr int created_flag_count = 33; // created flags, numbers 0..32

extern std::array<QPointer<QWidget>, window_table_size> window_table;
extern std::array<unsigned char, created_flag_count> created_flags;

// A window of another part made on first use, as its unit gives it to the creation operation.
class OnDemandForm
{
public:
    virtual ~OnDemandForm() = default;
    // Makes the window the first time (ensure_form_instance below does the usual steps) and
    // answers non-zero when the window exists.
    virtual int ensure_form() = 0;
};

// Makes form's ensure routine the one of a window number of the program (the list above); a
// number without a window of the program, or no form, is refused (false). Registering again
// replaces the earlier form. The form stays the unit's own and must outlive its registration.
bool register_ensure_routine(int number, OnDemandForm *form);
// Takes the form's registration back (a form that goes before the program ends); the window's
// entry of window_table is cleared with it. Another form registered for the number stays.
void unregister_ensure_routine(int number, const OnDemandForm *form);
// True for the numbers of the program's windows.
bool is_on_demand_window_number(int number);

// Non-zero when the window exists after the call; 0, after the message "Проблемы загрузки
// программы [N]", for a number without a window or a window that could not be made. The wait
// window is closed before it returns.
int create_form_on_demand(int number);

// 1 once create_form_on_demand succeeded for the number in this run; 0 before and for every
// number outside 0..32.
int window_created(int number);

// All created flags and form pointers back to 0; the main window calls it once at start.
void reset_form_tables();

// "Загрузка программы ...[N+1]" in the wait window.
void show_form_loading_wait(int number);

// The main window's pending font steps, which every ensure routine applies last on every
// call. The main window installs its own; until then nothing happens.
class PendingFontSteps
{
public:
    virtual ~PendingFontSteps() = default;
    virtual void apply_pending_font_steps() = 0;
};
void install_pending_font_steps(PendingFontSteps *steps);
void apply_pending_font_steps();

// The usual ensure routine, for the windows' units: when on_demand is null, shows the loading
// text (unless loading_text is false), makes the form with global_form as its owner (null when
// there is no start-up instance), stores it in on_demand and window_table[number], makes it
// global_form when that is null, and runs first_time on it; then applies the pending font
// steps. Non-zero when on_demand is set.
template<class Form>
int ensure_form_instance(int number, Form *&on_demand, Form *&global_form, bool loading_text,
                         const std::function<Form *(QWidget *owner)> &make,
                         const std::function<void(Form *)> &first_time = {})
{
    if (!on_demand) {
        if (loading_text)
            show_form_loading_wait(number);
        on_demand = make(global_form);
        if (on_demand) {
            if (number >= 0 && number < window_table_size)
                window_table[size_t(number)] = on_demand;
            if (!global_form)
                global_form = on_demand;
            if (first_time)
                first_time(on_demand);
        }
    }
    apply_pending_font_steps();
    return on_demand ? 1 : 0;
}
