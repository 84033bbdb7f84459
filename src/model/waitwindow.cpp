/*
 * Passes wait window calls to the installed user interface and turns loop progress into texts for
 * it. The tick counter is shared by the whole program: show_wait resets it and wait_tick advances
 * it, so a loop that ticks needs a show_wait before it.
 */
#include "model/waitwindow.h"

#include <QScopedValueRollback>

#include "model/userinterface.h"
#include "texts/catalogue_texts.h"

int wait_window_suppressed = 1;

namespace {
int tick_counter = 0;
} // namespace

void show_wait(const QString &text)
{
    // Each wait window counts its own ticks; a count left from earlier work would start the
    // new one near or at 100%.
    tick_counter = 0;
    if (UserInterface *ui = installed_user_interface())
        ui->show_wait(text);
}

void show_wait_at_start_too(const QString &text)
{
    // The rollback puts the earlier value back on return, so later wait windows are suppressed as
    // before.
    const QScopedValueRollback<int> shown(wait_window_suppressed, 0);
    show_wait(text);
}

void show_please_wait()
{
    show_wait(t_pozhalujsta_podozhdite);
}

int update_wait(const QString &text, int resize, int percent)
{
    UserInterface *ui = installed_user_interface();
    return ui ? ui->update_wait(text, resize, percent) : 0;
}

int update_wait_text(const QString &text)
{
    return update_wait(text, 0, 0);
}

void wait_tick()
{
    // The counter stops at 17, so extra ticks stay at 100%. Tick 1 gives 6%, tick 8 gives 50%,
    // tick 16 gives 100%.
    if (tick_counter <= 16)
        ++tick_counter;
    const int percent = tick_counter <= 16 ? tick_counter * 100 / 16 : 100;
    update_wait_text(QString::number(percent) + QLatin1Char('%'));
}

void wait_tick_every_50(int index, const QString &text)
{
    // The index counts from 0: index 49 is the fiftieth item and shows "50" when text is empty.
    if ((index + 1) % 50 != 0)
        return;
    update_wait_text(text.isEmpty() ? QString::number(index + 1) : text);
}

void show_list_building_wait(int rows)
{
    if (rows <= 100)
        return;
    show_wait(t_sozdanie_spiska + QStringLiteral("  [") + QString::number(rows) + QStringLiteral("] ")
              + t_strok);
}

void close_wait()
{
    if (UserInterface *ui = installed_user_interface())
        ui->close_wait();
}
