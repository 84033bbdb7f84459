/*
 * Creates the home mosaic of the main window and ties it to the rest of the shell. One guarded
 * pointer holds it, and the small free functions forward to it. The window and heartbeat hooks
 * store those functions, so a call goes from hook to function to mosaic.
 */
#include "shell/mainwindowmosaic.h"

#include <QFrame>
#include <QPointer>
#include <QToolButton>

#include "shell/heartbeat.h"
#include "shell/homemosaic.h"
#include "shell/mainwindow.h"
#include "shell/mainwindowhooks.h"

namespace {

// Becomes null by itself when the mosaic is destroyed, so hooks that outlive it do nothing.
QPointer<HomeMosaic> mosaic;

void rotate()
{
    if (mosaic)
        mosaic->rotate();
}

void lay_out()
{
    if (mosaic)
        mosaic->lay_out();
}

void rebuild_sources()
{
    if (mosaic)
        mosaic->rebuild_sources();
}

void cancel_background_creation()
{
    if (mosaic)
        mosaic->ask_cancel_background_creation();
}

} // namespace

void install_main_window_mosaic(TFormMain_v3 *window)
{
    // Without the strip nothing is installed and the hooks keep their values.
    if (!window || !window->PP_SPH)
        return;
    QList<QWidget *> panels;
    QList<ImageView *> views;
    for (int i = 0; i < mosaic_slot_count; ++i) {
        panels << window->PP_mosaic[i];
        views << window->II_mosaic[i];
    }
    // The spacer BB_1 is never shown; its width is the gap between the pictures.
    mosaic = new HomeMosaic(window->PP_SPH, panels, views, window->BB_1 ? window->BB_1->minimumWidth() : 0);

    QToolButton *cancel_button = window->SpeedButton1;
    QObject::connect(mosaic, &HomeMosaic::background_creation_changed, cancel_button,
                     [cancel_button](bool on) { cancel_button->setVisible(on); });
    // The mosaic's own views tell it of double clicks; the window's hook for them stays empty.
    QObject::connect(mosaic, &HomeMosaic::photo_double_clicked, mosaic, [](int row) {
        // The hook is looked up at each double click, so it may be set after installation.
        if (main_window_hooks().show_small_view)
            main_window_hooks().show_small_view(row);
    });

    main_window_hooks().mosaic_layout = lay_out;
    main_window_hooks().mosaic_source_rebuild = rebuild_sources;
    main_window_hooks().cancel_background_small_photos = cancel_background_creation;
    heartbeat_hooks().rotate_mosaic = rotate;
}

HomeMosaic *main_window_mosaic()
{
    return mosaic;
}
