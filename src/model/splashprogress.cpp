#include "model/splashprogress.h"

int splash_showing = 0;

namespace {
const SplashBackend *splash_backend = nullptr;
}

void install_splash_backend(const SplashBackend *backend)
{
    splash_backend = backend;
}

void update_splash_progress(int program_bar, int data_bar)
{
    if (splash_backend)
        splash_backend->set_bars(program_bar, data_bar);
}

void splash_step()
{
    if (splash_backend)
        splash_backend->step();
}
