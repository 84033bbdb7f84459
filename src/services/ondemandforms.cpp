#include "services/ondemandforms.h"

#include <algorithm>
#include <map>

#include "model/messagebox.h"
#include "model/waitwindow.h"
#include "texts/catalogue_texts.h"

std::array<QPointer<QWidget>, window_table_size> window_table{};
std::array<unsigned char, created_flag_count> created_flags{};

namespace {

constexpr std::array<int, 14> program_window_numbers{5, 6, 9, 13, 14, 15, 18, 20, 25, 26, 27, 28, 29, 31};

PendingFontSteps *pending_font_steps = nullptr;

// The map is built on the first call, so a unit can register from a static initialiser, whatever
// order the units are initialised in.
std::map<int, OnDemandForm *> &ensure_routines()
{
    static std::map<int, OnDemandForm *> forms;
    return forms;
}

// The windows of other parts of the program register their routines as they are built.
// Until a window has one, its number still opens: it gets a stand-in that is made once,
// recorded like any other window and never shown, so that callers go on as they will
// with the real window.
std::array<QWidget *, window_table_size> stand_ins{};

int ensure_stand_in(int number)
{
    QWidget *&form = stand_ins[size_t(number)];
    return ensure_form_instance<QWidget>(number, form, form, true, [number](QWidget *) {
        auto *widget = new QWidget(nullptr, Qt::Window);
        widget->setObjectName(QStringLiteral("FormStandIn%1").arg(number));
        widget->setAttribute(Qt::WA_QuitOnClose, false);
        return widget;
    });
}

} // namespace

bool is_on_demand_window_number(int number)
{
    return std::find(program_window_numbers.begin(), program_window_numbers.end(), number)
        != program_window_numbers.end();
}

bool register_ensure_routine(int number, OnDemandForm *form)
{
    if (!is_on_demand_window_number(number) || !form)
        return false;
    ensure_routines()[number] = form;
    QWidget *&stand_in = stand_ins[size_t(number)];
    if (stand_in) {
        if (window_table[size_t(number)] == stand_in)
            window_table[size_t(number)] = nullptr;
        delete stand_in;
        stand_in = nullptr;
    }
    return true;
}

void unregister_ensure_routine(int number, const OnDemandForm *form)
{
    const auto found = ensure_routines().find(number);
    if (found == ensure_routines().end() || found->second != form)
        return;
    ensure_routines().erase(found);
    if (number >= 0 && number < window_table_size)
        window_table[size_t(number)] = nullptr;
}

int create_form_on_demand(int number)
{
    int result = 0;
    if (is_on_demand_window_number(number)) {
        const auto found = ensure_routines().find(number);
        result = found != ensure_routines().end() ? found->second->ensure_form() : ensure_stand_in(number);
    }
    close_wait();
    if (result != 0) {
        // A non-zero result implies a listed number, at most 31, so the index fits the flags.
        created_flags[size_t(number)] = 1;
    } else {
        show_message(t_problemy_zagruzki_programmy + QString::number(number) + QLatin1Char(']'));
    }
    return result;
}

int window_created(int number)
{
    if (number < 0 || number >= created_flag_count)
        return 0;
    return created_flags[size_t(number)];
}

void reset_form_tables()
{
    created_flags.fill(0);
    for (QPointer<QWidget> &form : window_table)
        form = nullptr;
}

// Window 5 is announced as [6], while the failure message in create_form_on_demand uses 5 itself.
void show_form_loading_wait(int number)
{
    show_wait(t_zagruzka_programmy + QLatin1Char('[') + QString::number(number + 1) + QLatin1Char(']'));
}

void install_pending_font_steps(PendingFontSteps *steps)
{
    pending_font_steps = steps;
}

void apply_pending_font_steps()
{
    if (pending_font_steps)
        pending_font_steps->apply_pending_font_steps();
}
