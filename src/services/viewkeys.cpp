/*
 * Translates a key press into a command number in two steps: first the digits of the numeric pad,
 * then the other keys by their code. The album viewer's function looks at its own keys first and
 * hands the rest to view_command_of_key, so a key bound in both gets the album's meaning: Page
 * Down is 13 there and 1 in the picture viewers.
 */
#include "services/viewkeys.h"

namespace {

bool on_pad(Qt::KeyboardModifiers modifiers)
{
    return modifiers.testFlag(Qt::KeypadModifier);
}

// The digit of a numeric pad key, -1 for any other key.
int pad_digit(int key, Qt::KeyboardModifiers modifiers)
{
    // The digit row sends the same key codes, so only the modifier tells pad 7 (7) from the row's
    // 7 (-1).
    if (!on_pad(modifiers) || key < Qt::Key_0 || key > Qt::Key_9)
        return -1;
    return key - Qt::Key_0;
}

} // namespace

int view_command_of_key(int key, Qt::KeyboardModifiers modifiers)
{
    // Pad digits without a case, such as 5, go on to the second switch, which knows no digits, and
    // give 0.
    switch (pad_digit(key, modifiers)) {
    case 3:
    case 6:
        return 1;
    case 4:
    case 9:
        return 2;
    case 7:
        return 5;
    case 1:
        return 6;
    default:
        break;
    }
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_PageDown:
    case Qt::Key_Right:
    case Qt::Key_Down:
        return 1;
    case Qt::Key_PageUp:
    case Qt::Key_Left:
    case Qt::Key_Up:
        return 2;
    case Qt::Key_Backspace:
    case Qt::Key_Escape:
        return 3;
    case Qt::Key_F1:
        return 4;
    case Qt::Key_Home:
        return 5;
    case Qt::Key_End:
        return 6;
    case Qt::Key_Tab:
        return 7;
    default:
        return 0;
    }
}

int album_view_command_of_key(int key, Qt::KeyboardModifiers modifiers)
{
    // Pad 7 and 1 are left to view_command_of_key, which gives 5 and 6 for them.
    switch (pad_digit(key, modifiers)) {
    case 9:
        return 14;
    case 3:
        return 13;
    case 4:
        return 2;
    case 8:
        return 12;
    case 6:
        return 1;
    case 2:
        return 11;
    default:
        break;
    }
    if (on_pad(modifiers) && key == Qt::Key_Minus)
        return 12;
    if (on_pad(modifiers) && key == Qt::Key_Plus)
        return 11;
    switch (key) {
    case Qt::Key_PageUp:
        return 14;
    case Qt::Key_PageDown:
        return 13;
    case Qt::Key_Left:
        return 2;
    case Qt::Key_Up:
        return 12;
    case Qt::Key_Right:
        return 1;
    case Qt::Key_Down:
        return 11;
    default:
        return view_command_of_key(key, modifiers);
    }
}
