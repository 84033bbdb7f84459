/*
 * Checks the splash window: how a picture is sized, how its two progress bars and their labels
 * follow the percentages, and how it gives way to a modal window or to being closed. Most cases
 * use a window of their own; the last one uses the splash of a built program, to reach it through
 * splash_step and the free update function. In a progress update the first number is for the
 * program bar and the second for the data bar, and -1 leaves that bar as it was.
 */
#include <QtTest>

#include <QDialog>
#include <QFrame>
#include <QLabel>

#include "app/program.h"
#include "model/splashprogress.h"
#include "shell/heartbeat.h"
#include "shell/splashwindow.h"
#include "startfixture.h"

class TestSplashWindow : public QObject
{
    Q_OBJECT

    QTemporaryDir folder;

    // Saves a plain one-colour JPEG of the given size and returns its path. Only the size matters
    // to the tests.
    QString picture(const QString &name, int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(QColor(0, 120, 90));
        const QString path = folder.filePath(name);
        image.save(path, "JPG");
        return path;
    }

private slots:
    void picture_size_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("shown_height");
        QTest::newRow("wide") << 600 << 300 << 252; // limit 504 x 300 / 600
        QTest::newRow("tall") << 300 << 900 << 504; // capped to a square of the limit
    }
    // The picture is fitted to the width limit and its height follows in proportion, up to the
    // limit. For 300 x 900 the proportion would give 504 x 900 / 300 = 1512, so 504 is used.
    void picture_size()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, shown_height);
        TFormLoadProcess splash;
        splash.picture_width_limit = 504;
        // Names no file, so a result of 1 can come only from the picture under test.
        splash.fallback_picture_path = folder.filePath(QStringLiteral("none.jpg"));
        QCOMPARE(splash.load_splash_picture(picture(QStringLiteral("p.jpg"), width, height)), 1);
        QCOMPARE(splash.ImageFirst->height(), shown_height);
        QVERIFY(!splash.ImageFirst->isHidden());
    }

    void fallback_and_bare_window()
    {
        TFormLoadProcess splash;
        splash.picture_width_limit = 504;
        splash.fallback_picture_path = picture(QStringLiteral("Zelvo__.jpg"), 400, 200);
        // Zelvo.jpg was never written, so the 1 comes from the fallback picture.
        QCOMPARE(splash.load_splash_picture(folder.filePath(QStringLiteral("Zelvo.jpg"))), 1);

        splash.fallback_picture_path = folder.filePath(QStringLiteral("missing__.jpg"));
        // Now both paths name nothing. The same window still has the picture from the call above,
        // so it must hide that picture and shrink to the bare height of 32.
        QCOMPARE(splash.load_splash_picture(folder.filePath(QStringLiteral("missing.jpg"))), 0);
        QCOMPARE(splash.height(), 32);
        QVERIFY(splash.ImageFirst->isHidden());
    }

    void bars_and_labels_data()
    {
        QTest::addColumn<int>("percent");
        QTest::addColumn<QString>("label");
        QTest::newRow("0") << 0 << "  0 %";
        QTest::newRow("40") << 40 << "  40 %";
        QTest::newRow("150 is capped") << 150 << "  100 %";
    }
    void bars_and_labels()
    {
        QFETCH(int, percent);
        QFETCH(QString, label);
        TFormLoadProcess splash;
        splash.resize(520, 100);
        splash.update_splash_progress(-1, percent);
        QVERIFY(splash.shown);
        QCOMPARE(splash.LL_data->text(), label);
        // The bar's width is its share of the panel plus one pixel, held between 1 and the panel
        // width less 2. In a panel 200 wide, 0 % gives 1, 40 % gives 81, and 150 % is capped to
        // 100 %, where 201 is cut to 198.
        QCOMPARE(splash.II_data->width(),
                 qMax(1,
                      qMin(int(qMin(percent, 100) * 0.01 * splash.PP_data->width() + 1),
                           splash.PP_data->width() - 2)));
        splash.close_splash();
    }

    // A question window (modal) hides the splash while it is up; the splash comes back with its
    // bars as they were, and stays away once it was closed meanwhile.
    void question_hides_the_splash_while_up_data()
    {
        QTest::addColumn<bool>("closed_meanwhile");
        QTest::newRow("comes back") << false;
        QTest::newRow("closed meanwhile") << true;
    }
    void question_hides_the_splash_while_up()
    {
        QFETCH(bool, closed_meanwhile);
        TFormLoadProcess splash;
        splash.update_splash_progress(20, 40);
        QVERIFY(splash.isVisible());
        QDialog question;
        question.setModal(true);
        // show() returns at once, unlike exec(), so the test can go on while the question is up.
        // The splash must already be hidden on the next line, with no event loop run in between.
        question.show();
        QVERIFY(splash.isHidden());
        splash.update_splash_progress(24, -1); // progress while the question is up shows nothing
        QVERIFY(splash.isHidden());
        if (closed_meanwhile)
            splash.close_splash();
        question.hide();
        QCOMPARE(splash.isVisible(), !closed_meanwhile);
        // Progress made while hidden is kept: the program bar went from 20 to 24, and the data bar
        // kept 40 because it was given -1. This holds in the closed case too, since the update
        // came before the close.
        QCOMPARE(splash.LL_pgm->text(), QStringLiteral("  24 %"));
        QCOMPARE(splash.LL_data->text(), QStringLiteral("  40 %"));
    }

    void closed_splash_changes_nothing()
    {
        const std::unique_ptr<Program> program = build_program({QStringLiteral("kelvara"), folder.path()});
        TFormLoadProcess *FormLoadProcess = program->splash.get();
        // The program's own steps showed it; its bar counts again from zero here.
        QVERIFY(FormLoadProcess->shown);
        FormLoadProcess->program_bar_value = 0;
        // One step adds 4 to the program bar, hence "4 %" from the zero set above.
        splash_step();
        QVERIFY(FormLoadProcess->shown);
        QCOMPARE(splash_showing, 1);
        QCOMPARE(FormLoadProcess->LL_pgm->text(), QStringLiteral("  4 %"));
        FormLoadProcess->close_splash();
        QCOMPARE(FormLoadProcess->shown, 0);
        QCOMPARE(FormLoadProcess->enabled, 0);
        QCOMPARE(splash_showing, 0);
        // After the close both ways of reporting progress must be ignored: the labels keep 4 % and
        // 0 %, not 8 % or 90 %, and the window does not reappear.
        splash_step();
        update_splash_progress(90, 90);
        QVERIFY(FormLoadProcess->isHidden());
        QCOMPARE(FormLoadProcess->LL_pgm->text(), QStringLiteral("  4 %"));
        QCOMPARE(FormLoadProcess->LL_data->text(), QStringLiteral("  0 %"));
    }
};

QTEST_MAIN(TestSplashWindow)
#include "tst_splashwindow.moc"
