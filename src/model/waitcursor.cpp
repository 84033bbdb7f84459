#include "model/waitcursor.h"

namespace {
const WaitCursorBackend *wait_cursor_backend = nullptr;
}

void install_wait_cursor_backend(const WaitCursorBackend *backend)
{
    wait_cursor_backend = backend;
}

CursorWait::CursorWait()
    : backend(wait_cursor_backend)
{
    if (backend)
        backend->show_wait_cursor();
}

CursorWait::~CursorWait()
{
    if (backend)
        backend->restore_cursor();
}
