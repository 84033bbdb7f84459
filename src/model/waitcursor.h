#pragma once

// Short work holds a CursorWait on the stack: the wait cursor shows while the object lives
// and the cursor that was current before comes back when it goes. The cursor itself belongs
// to the widgets, which install it at start; without them the object does nothing.

struct WaitCursorBackend
{
    void (*show_wait_cursor)();
    void (*restore_cursor)();
};

void install_wait_cursor_backend(const WaitCursorBackend *backend);

class CursorWait
{
public:
    CursorWait();
    ~CursorWait();
    CursorWait(const CursorWait &) = delete;
    CursorWait &operator=(const CursorWait &) = delete;

private:
    const WaitCursorBackend *backend; // the one that showed the cursor restores it
};
