#include <QtTest>

#include "model/messagebox.h"
#include "services/smallphotowriteerror.h"

namespace {
QString shown_caption;
QString shown_text;

bool record_message(int, int, int, const QString &caption, const QString &, const QString &,
                    const QString &text, const QString &, int *)
{
    shown_caption = caption;
    shown_text = text;
    return true;
}
} // namespace

class TestSmallPhotoWriteError : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { install_message_box_backend(record_message); }
    void cleanupTestCase() { install_message_box_backend(nullptr); }

    void texts_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("ending");
        QTest::newRow("empty path names an unknown volume") << QString() << QStringLiteral("\nна диск ?:");
        QTest::newRow("a path names its volume") << QStringLiteral("/tmp/x/1.SPH") << QStringLiteral(":");
    }
    void texts()
    {
        QFETCH(QString, path);
        QFETCH(QString, ending);
        show_small_photo_write_error(0, 0, path);
        QCOMPARE(shown_caption, QString());
        QVERIFY(shown_text.startsWith(QStringLiteral("Проблемы при записи \"малого фото\"\n") + path + "\n"));
        QVERIFY(shown_text.endsWith(ending));
    }
};

QTEST_GUILESS_MAIN(TestSmallPhotoWriteError)
#include "tst_smallphotowriteerror.moc"
