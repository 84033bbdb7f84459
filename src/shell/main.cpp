#include <QApplication>
#include <QLabel>

#include "model/albumkind.h"
#include "services/programstyle.h"
#include "services/sharedservices.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Kelvara"));
    apply_program_style(app);
    install_shared_services();

    // Stands in for the main window until it is built.
    QLabel window(QStringLiteral("Kelvara\n\nГлавное окно программы ещё не построено."));
    window.setAlignment(Qt::AlignCenter);
    window.resize(480, 200);
    window.setWindowTitle(program_title());
    window.show();
    return app.exec();
}
