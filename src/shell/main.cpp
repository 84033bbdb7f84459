#include <QApplication>
#include <QLabel>

#include "services/catalogue/catalogue_texts.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Kelvara"));
    QLabel window(QStringLiteral("Kelvara: главное окно ещё не построено.\n%1").arg(current_kind_title));
    window.setAlignment(Qt::AlignCenter);
    window.resize(480, 200);
    window.setWindowTitle(QStringLiteral("Kelvara"));
    window.show();
    return app.exec();
}
