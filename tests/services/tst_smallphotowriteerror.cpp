/*
 * Reports failed writes to a fake interface and reads the recorded message back, so the test needs
 * no window or GUI.
 */
#include <QtTest>

#include "fakeuserinterface.h"
#include "model/messagebox.h"
#include "services/smallphotowriteerror.h"

class TestSmallPhotoWriteError : public QObject
{
    Q_OBJECT
    FakeUserInterface ui; // the message window, for the whole run
private slots:

    void texts_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("ending");
        QTest::newRow("empty path names an unknown volume") << QString() << QStringLiteral("\nна диск ?:");
        // Only the closing colon is checked here, whatever volume the path is found to be on.
        QTest::newRow("a path names its volume") << QStringLiteral("/tmp/x/1.SPH") << QStringLiteral(":");
    }
    void texts()
    {
        QFETCH(QString, path);
        QFETCH(QString, ending);
        show_small_photo_write_error(0, 0, path);
        QCOMPARE(ui.messages.last().caption, QString());
        // The path stands on a line of its own, so an empty one leaves an empty second line.
        QVERIFY(ui.messages.last().text.startsWith(QStringLiteral("Проблемы при записи \"малого фото\"\n")
                                                   + path + "\n"));
        QVERIFY(ui.messages.last().text.endsWith(ending));
    }
};

QTEST_GUILESS_MAIN(TestSmallPhotoWriteError)
#include "tst_smallphotowriteerror.moc"
