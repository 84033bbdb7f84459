#pragma once

class QCoreApplication;

// Qt's own texts (the file dialogs' captions and buttons, the standard buttons, the text fields'
// menus) in Russian, as the rest of the program speaks: Qt's Russian translation from where the
// system keeps Qt's translations, installed into the application for the run (the application
// owns it). False, and Qt's texts stay English, when that translation is not installed.
bool install_qt_translations(QCoreApplication &app);
