#include <QTemporaryFile>
#include <QtTest>

#include "services/formplacement.h"
#include "services/screenarea.h"

// Runs on an offscreen screen of 1024 by 740 pixels, so that the real screen (not an
// override) is measured as a small one.
class TestSmallScreen : public QObject
{
    Q_OBJECT
private slots:
    void realSmallScreen()
    {
        QCOMPARE(available_work_area(), QRect(0, 0, 1024, 740));
        QCOMPARE(detect_small_screen(), 1);
        QCOMPARE(small_screen_vertical_factor, 740 / 768.0);
        QWidget form;
        QCOMPARE(place_form(&form, 0), 4);
        QCOMPARE(QRect(form.pos(), form.size()), QRect(0, 0, 1024, 740));
    }
};

int main(int argc, char *argv[])
{
    QTemporaryFile config;
    if (!config.open())
        return 1;
    config.write(R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": 1024, "height": 740,
                     "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    config.close();
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + config.fileName().toLocal8Bit());
    QApplication app(argc, argv);
    TestSmallScreen test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_smallscreen.moc"
