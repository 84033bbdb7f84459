/*
 * Checks that apply_program_style() gives the application the Fusion style, the common background
 * colour and the program font.
 */
#include <QStyle>
#include <QtTest>

#include "services/fonts.h"
#include "services/programstyle.h"

class TestProgramStyle : public QObject
{
    Q_OBJECT
private slots:
    void fusionWithOurPalette()
    {
        apply_program_style(*qApp);
        QCOMPARE(QApplication::style()->name(), QStringLiteral("fusion"));
        QCOMPARE(QApplication::palette().color(QPalette::Window), common_background_color);
        QCOMPARE(QApplication::font().family(), program_font_family);
        // QFontInfo reports the font actually matched, so a substituted family fails here.
        QVERIFY(QFontInfo(QApplication::font()).family().startsWith(QStringLiteral("Liberation Sans")));
    }
};

QTEST_MAIN(TestProgramStyle)
#include "tst_programstyle.moc"
