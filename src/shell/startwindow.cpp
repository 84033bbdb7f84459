/*
 * Prepares the program-wide state other windows rely on: start path, background colour, font
 * tables, screen scale and heartbeat timer. The constructor reads the arguments and wires the
 * timer before start_window_create, which attaches it but leaves it stopped; form_show starts it.
 */
#include "shell/startwindow.h"

#include <QApplication>
#include <QTimer>

#include "model/albumkind.h"
#include "model/waitwindow.h"
#include "services/fonts.h"
#include "services/formscaling.h"
#include "services/heartbeatstate.h"
#include "services/programstyle.h"
#include "services/screenarea.h"
#include "shell/heartbeat.h"
#include "shell/startarchive.h"

TFormStart::TFormStart(const QStringList &arguments, QObject *parent)
    : QObject(parent)
    , TimerMain(new QTimer(this))
{
    start_archive.read_start_path_from(arguments);
    TimerMain->setTimerType(Qt::PreciseTimer);
    connect(TimerMain, &QTimer::timeout, this, [] { heartbeat_tick(); });
    start_window_create(this);
}

TFormStart::~TFormStart()
{
    // TimerMain is a child and is deleted only after this body, so the heartbeat code lets go of
    // it first and keeps no dangling pointer.
    attach_main_timer(nullptr);
}

void TFormStart::form_show()
{
    start_main_timer();
    QApplication::setApplicationDisplayName(program_title());
}

void start_window_create(TFormStart *form)
{
    program_title();
    common_background_color = start_window_background;
    if (form)
        form->start_archive.read_start_path();
    // Sizes 0..4 keep their index; the rest is clamped to 5..18.
    init_font_tables();
    screen_rate();
    detect_small_screen();
    init_screen_scale(0);

    // A null form is accepted: the shared settings are still made, with no timer attached.
    attach_main_timer(form ? form->TimerMain : nullptr);
    stop_main_timer();
    set_timer_mode(5);
    timer_state_slots = {};
    // The wait window stays hidden until the main window has faded in.
    wait_window_suppressed = 1;
    program_title();
}
