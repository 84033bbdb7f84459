#include <QApplication>

#include "app/program.h"
#include "app/qttranslations.h"
#include "services/programstyle.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The program ends only through its exit sequence, which asks and writes first: closing the
    // last shown window (a viewer while the main window is hidden) must not end it unasked.
    QApplication::setQuitOnLastWindowClosed(false);
    app.setApplicationName(QStringLiteral("Kelvara"));
    apply_program_style(app);
    install_qt_translations(app);
    QApplication::setApplicationDisplayName(QStringLiteral("Kelvara"));
    return run_program(app);
}
