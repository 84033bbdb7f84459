#pragma once

class UserInterface;

// Short work holds a CursorWait on the stack: the wait cursor shows while the object lives
// and the cursor that was current before comes back when it goes. The cursor is reached
// through the installed user interface (userinterface.h); without one the object does
// nothing.
class CursorWait
{
public:
    CursorWait();
    ~CursorWait();
    CursorWait(const CursorWait &) = delete;
    CursorWait &operator=(const CursorWait &) = delete;

private:
    UserInterface *ui; // the one that showed the cursor restores it
};
