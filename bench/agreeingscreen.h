#pragma once

#include "model/userinterface.h"

// The person at the screen of a benchmark: agrees to every question and sees nothing; the wait
// window's progress goes nowhere unless a benchmark counts it.
class AgreeingScreen : public UserInterface
{
public:
    bool show_message_box(int, int, int, const QString &, const QString &, const QString &, const QString &,
                          const QString &, int *) override
    {
        return true;
    }
    void show_wait(const QString &) override { }
    int update_wait(const QString &, int, int) override { return 0; }
    void close_wait() override { }
    void show_wait_cursor() override { }
    void restore_cursor() override { }
    void set_splash_bars(int, int) override { }
    void splash_step() override { }
    int choose_from_menu(const QString &, const QList<MENU_CHOICE> &) override { return 0; }
    bool run_open_dialog(const QString &, const QString &, const QString &, QString *) override
    {
        return false;
    }
    bool choose_save_file(const QString &, const QString &, const QString &, QString &) override
    {
        return false;
    }
};
