#pragma once

#include <QString>

// The program's messages and questions. Every layer calls these; they reach the message window
// through the installed user interface (userinterface.h). Without one (before the windows
// exist, or in tests without one) show_message_box shows nothing and answers false.
//
// Button codes. First (OK) button: 1 the caller's own text, 2 "Да", 3 "Продолжить", other: hidden.
// Second (Cancel) button: 1 the caller's own text, 2 "Нет", 3 "Отмена", other: hidden.
// Styles: 0 white, 1 blue, 2 light grey (the usual one), 3 red (errors), 4 dark teal,
// 100 a picture in the caption strip.
// Check-box state: an int of the caller; negative hides the box, 0 unchecked, else checked;
// when the box was shown it receives 1 or 0 as the user left it.

extern int no_check_box_state; // -1; passed by the wrappers that show no check box

bool show_message_box(int ok_code, int cancel_code, int style, const QString &caption, const QString &ok_text,
                      const QString &cancel_text, const QString &text, const QString &check_text,
                      int *check_state);

void show_message(const QString &text);
bool show_message_plain(const QString &text);
void show_message_captioned(const QString &text, const QString &caption);
bool message_box_captioned(const QString &text, const QString &caption);
bool message_box_styled(int style, const QString &text, const QString &caption);
bool message_box_ex(int style, int ok_code, const QString &text, const QString &caption);
bool message_box_with_check(int style, int ok_code, const QString &text, const QString &caption,
                            const QString &check_text, int *state);
bool ask_yes_no(const QString &text);
bool ask_yes_no_with_caption(const QString &text, const QString &caption);
bool ask_yes_no_captioned(const QString &text, const QString &caption);
bool ask_yes_no_styled(int style, const QString &text, const QString &caption);
bool ask_custom_plain(const QString &text, const QString &ok_text, const QString &cancel_text);
bool ask_custom(int style, const QString &ok_text, const QString &cancel_text, const QString &text);
bool ask_custom_captioned(int style, const QString &ok_text, const QString &cancel_text, const QString &text,
                          const QString &caption);
bool ask_custom_with_check(int style, const QString &ok_text, const QString &cancel_text, const QString &text,
                           const QString &check_text, int *state);
bool ask_custom_with_check_light(const QString &ok_text, const QString &cancel_text, const QString &text,
                                 const QString &check_text, int *state);
bool ask_custom_with_check_dark(const QString &ok_text, const QString &cancel_text, const QString &text,
                                const QString &check_text, int *state);
bool ask_yes_cancel_with_check(const QString &text, const QString &check_text, int *state);

// "Внутренняя ошибка программы No " and the number, in red, unless silenced for the run.
void show_internal_error(int number);
// Internal error 7: a position outside a row's references.
inline constexpr int bad_position_error = 7;
