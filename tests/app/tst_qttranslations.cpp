/*
 * Runs one check per standard button: each data row installs the translations on the application,
 * builds a button box and compares its caption, and the translators are taken out again before the
 * next row.
 */
#include <QtTest>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QPushButton>
#include <QTranslator>

#include "app/qttranslations.h"

// Qt's own texts (the standard buttons that the file dialogs and other Qt windows show) come in
// Russian once the program installed Qt's translations at its start.
class TestQtTranslations : public QObject
{
    Q_OBJECT

    static bool russian_installed()
    {
        return QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath)
                                 + QStringLiteral("/qtbase_ru.qm"));
    }

private slots:
    // Qt Test calls this after every data row, skipped or failed ones too, so no row passes on a
    // translator left by an earlier one.
    void cleanup()
    {
        // Only translators parented to the application are found; the list is a separate copy, so
        // deleting them does not disturb the loop.
        for (QTranslator *translator : qApp->findChildren<QTranslator *>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }

    void standardButtonsAreRussian_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("text");
        QTest::newRow("cancel") << int(QDialogButtonBox::Cancel) << QStringLiteral("Отмена");
        QTest::newRow("open") << int(QDialogButtonBox::Open) << QStringLiteral("Открыть");
        QTest::newRow("save") << int(QDialogButtonBox::Save) << QStringLiteral("Сохранить");
    }
    void standardButtonsAreRussian()
    {
        QFETCH(int, button);
        QFETCH(QString, text);
        if (!russian_installed())
            QSKIP("Qt's Russian translation is not installed here");
        // Installed before the box exists, because the buttons look up their texts when they are
        // created.
        QVERIFY(install_qt_translations(*qApp));
        const auto which = QDialogButtonBox::StandardButton(button);
        QDialogButtonBox box(which);
        // The shortcut mark is dropped first, so "&Открыть" would compare equal to "Открыть".
        QCOMPARE(box.button(which)->text().remove(QLatin1Char('&')), text);
    }
};

QTEST_MAIN(TestQtTranslations)
#include "tst_qttranslations.moc"
