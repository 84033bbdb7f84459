#pragma once

#include <QRect>
#include <QtTest>

#include <utility>

#include "services/formplacement.h"
#include "services/screenarea.h"

// The screens the window tests put in the real one's place: a laptop screen of 1366 by 768 pixels
// with a panel at the top (a small screen by the program's rule) and a screen of 1600 by 1000 with
// a dock at the left.
namespace test_screens {

struct TestScreen
{
    const char *name;
    QRect screen;
    QRect area; // the work area
};

inline constexpr TestScreen screens[] = {{"1366x768", QRect(0, 0, 1366, 768), QRect(0, 32, 1366, 736)},
                                         {"1600x1000", QRect(0, 0, 1600, 1000), QRect(64, 0, 1536, 1000)}};

// The columns a test's data function gives each screen by.
inline void add_screen_columns()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("area");
}

// The screen of the test's data row (its columns as add_screen_columns names them) put in place
// of the real one, as the program meets it at its start: whether it is a small screen, and how the
// forms fit it, decided again. The screen and its work area.
inline std::pair<QRect, QRect> put_screen_of_row()
{
    QFETCH(QRect, screen);
    QFETCH(QRect, area);
    override_screen_geometry(screen, area);
    detect_small_screen();
    fit_form_mode_decided = false;
    return {screen, area};
}

} // namespace test_screens
