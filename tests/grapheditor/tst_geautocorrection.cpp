#include <QtTest>

#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

#include <cstring>
#include <memory>

#include "builtprogram.h"
#include "fakeuserinterface.h"
#include "grapheditor/autocorrection/geautoform.h"
#include "grapheditor/grapheditormodule.h"
#include "imageviews/imageview.h"
#include "services/modaldriver.h"
#include "services/ondemandforms.h"
#include "shell/windows/grapheditorwindows.h"
#include "testpictures.h"
#include "texts/catalogue_texts.h"
#include "windowshots.h"

namespace {

bool same_bytes(const QImage &a, const QImage &b)
{
    if (a.size() != b.size() || a.format() != b.format())
        return false;
    for (int y = 0; y < a.height(); ++y)
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), size_t(a.bytesPerLine())) != 0)
            return false;
    return true;
}

// Left half one colour, right half another, 24-bit.
QImage halves(int width, int height, const QColor &left, const QColor &right)
{
    QImage picture(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixelColor(x, y, x < width / 2 ? left : right);
    return picture;
}

} // namespace

// The automatic-correction preview as the program opens it (window 14): its sliders, the preview
// that never compounds, cancel that leaves the caller's picture alone, and the white balance at a
// point picked on the picture.
class TestAutoCorrection : public QObject
{
    Q_OBJECT

    BuiltProgram program;
    std::unique_ptr<FakeUserInterface> messages;
    std::unique_ptr<QWidget> caller_window;
    ImageView *caller = nullptr;

    // Runs a correction type on the caller's picture, the window driven by act.
    bool run(int type, const std::function<void(TFormGEAuto *)> &act)
    {
        ModalDriver<TFormGEAuto> driver;
        driver.when_shown([&act](TFormGEAuto *window) {
            QTest::qWait(5);
            act(window);
        });
        const bool applied = graphic_editor_windows().run_auto_correction(type, caller, t_avtoredaktirovanie_2);
        return driver.did_run() && applied;
    }

private slots:
    void initTestCase() { program.start(); }
    void cleanupTestCase() { program.end(); }

    void init()
    {
        messages = std::make_unique<FakeUserInterface>();
        caller_window = std::make_unique<QWidget>();
        caller = new ImageView(caller_window.get());
        caller->resize(400, 300);
        caller->set_image(pattern_picture(600, 400).convertToFormat(QImage::Format_RGB888));
    }

    void cleanup()
    {
        caller_window.reset();
        messages.reset();
    }

    // Type 5: its title, both sliders, the left one at 10 and its label the maximum less the
    // position.
    void equalizer()
    {
        QString title;
        bool left = false;
        bool right = false;
        QString label;
        QString right_label;
        int position = -1;
        QVERIFY(!run(5, [&](TFormGEAuto *window) {
            title = window->windowTitle();
            left = window->PanelTBL->isVisible();
            right = window->PanelTBR->isVisible();
            position = window->TB1->value();
            window->TB1->setValue(11);
            window->TB1->setValue(10);
            label = window->LL_TB1_name->text();
            window->TB2->setValue(244);
            window->TB2->setValue(245);
            right_label = window->LL_TB2_name->text();
            QVERIFY(window->TB1->invertedAppearance());
            QCOMPARE(window->TB1->orientation(), Qt::Vertical);
            save_shot(window, QStringLiteral("auto-correction-equalizer"));
            QTest::mouseClick(window->SB_Cancel, Qt::LeftButton);
        }));
        QCOMPARE(title, QStringLiteral("Авторедактирование: Эквалайзер"));
        QVERIFY(left);
        QVERIFY(right);
        QCOMPARE(position, 10);
        QCOMPARE(label, QStringLiteral("245"));
        QCOMPARE(right_label, QStringLiteral("10"));
        QVERIFY(window_created(14));
    }

    // Which sliders each type shows.
    void sliders_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("left");
        QTest::addColumn<bool>("right");
        QTest::addColumn<bool>("white");
        QTest::newRow("contrast [3]: only the right one") << 21 << false << true << false;
        QTest::newRow("contrast: one") << 3 << true << false << false;
        QTest::newRow("sharpening: both") << 22 << true << true << false;
        QTest::newRow("Wallis: none") << 7 << false << false << false;
        QTest::newRow("automatic white: the point panel") << 101 << false << false << true;
    }
    void sliders()
    {
        QFETCH(int, type);
        QFETCH(bool, left);
        QFETCH(bool, right);
        QFETCH(bool, white);
        bool shown[3] = {};
        run(type, [&](TFormGEAuto *window) {
            shown[0] = window->PanelTBL->isVisible();
            shown[1] = window->PanelTBR->isVisible();
            shown[2] = window->PanelA->isVisible();
        });
        QCOMPARE(shown[0], left);
        QCOMPARE(shown[1], right);
        QCOMPARE(shown[2], white);
    }

    // Every shown slider opens with its number (the maximum less the start position), also when
    // the start position is where the slider already stood, as at a second opening.
    void slidersOpenWithTheirNumbers_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::newRow("contrast") << 3 << QStringLiteral("20") << QString();
        QTest::newRow("contrast [2]") << 4 << QStringLiteral("70") << QString();
        QTest::newRow("equalizer") << 5 << QStringLiteral("245") << QStringLiteral("10");
        QTest::newRow("contrast [3]") << 21 << QString() << QStringLiteral("10");
        QTest::newRow("sharpening") << 22 << QStringLiteral("32") << QStringLiteral("965");
        QTest::newRow("brightness and saturation") << 24 << QStringLiteral("512") << QStringLiteral("512");
    }
    void slidersOpenWithTheirNumbers()
    {
        QFETCH(int, type);
        QFETCH(QString, left);
        QFETCH(QString, right);
        for (int opening = 1; opening <= 2; ++opening) {
            QString shown[2];
            run(type, [&](TFormGEAuto *window) {
                if (window->PanelTBL->isVisible())
                    shown[0] = window->LL_TB1_name->text();
                if (window->PanelTBR->isVisible())
                    shown[1] = window->LL_TB2_name->text();
                QTest::mouseClick(window->SB_Cancel, Qt::LeftButton);
            });
            QCOMPARE(shown[0], left);
            QCOMPARE(shown[1], right);
        }
    }

    // Slider moves start again from the caller's picture each time; cancel after many moves
    // leaves it byte for byte.
    void previewNeverCompounds()
    {
        const QImage before = caller->image().copy();
        QVERIFY(!run(3, [&](TFormGEAuto *window) {
            window->TB1->setValue(-10);
            const QImage first = window->IEV_Auto->image().copy();
            for (int i = 0; i < 6; ++i) {
                window->TB1->setValue(-20);
                window->TB1->setValue(-10);
            }
            QVERIFY(same_bytes(window->IEV_Auto->image(), first));
            // The preview is a small copy.
            QVERIFY(window->IEV_Auto->image().width() < caller->image().width());
            QTest::keyClick(window, Qt::Key_Escape);
        }));
        QVERIFY(same_bytes(caller->image(), before));
    }

    // OK applies the correction with the sliders' positions to the caller's full picture.
    void applying()
    {
        caller->set_image(halves(200, 100, QColor(20, 20, 20), QColor(240, 240, 240)));
        QVERIFY(run(5, [](TFormGEAuto *window) {
            window->TB1->setValue(20);
            window->TB2->setValue(220);
            QTest::mouseClick(window->SB_Ok, Qt::LeftButton);
        }));
        QCOMPARE(caller->image().size(), QSize(200, 100));
        QCOMPARE(caller->image().pixelColor(10, 10), QColor(0, 0, 0));
        QCOMPARE(caller->image().pixelColor(190, 10), QColor(255, 255, 255));
    }

    // Type 101, "Выбрать точку", a click on the picture and OK: the full picture is balanced
    // at the clicked point.
    void whiteBalanceAtAPoint()
    {
        caller->set_image(halves(300, 200, QColor(200, 100, 100), QColor(100, 200, 100)));
        QVERIFY(run(101, [](TFormGEAuto *window) {
            QVERIFY(window->SB_View->isHidden());
            QTest::mouseClick(window->SB_Reset, Qt::LeftButton);
            QVERIFY(!window->SB_View->isHidden());
            QCOMPARE(window->IEV_Auto->image().size(), QSize(300, 200)); // full size while picking
            const QPoint target = window->IEV_Auto->picture_to_view(QPointF(225, 100)).toPoint();
            QTest::mouseMove(window->IEV_Auto, target);
            QTest::mouseClick(window->IEV_Auto, Qt::LeftButton, {}, target);
            QVERIFY(window->SB_View->isHidden());
            QVERIFY(qAbs(window->white_point.x() - 225) < 5);
            QTest::mouseClick(window->SB_Ok, Qt::LeftButton);
        }));
        QCOMPARE(caller->image().pixelColor(250, 150), QColor(200, 200, 200));
        QCOMPARE(caller->image().pixelColor(50, 50), QColor(255, 100, 200));
    }

    // The buttons stand in bevel frames that follow them when the window changes size;
    // "Выбрать точку" takes three quarters of what its panel's side spacers leave, and the
    // frame of "Авто" comes and goes with it.
    void buttonFrames()
    {
        QCOMPARE(reset_button_width(108), 75);
        QCOMPARE(reset_button_width(109), 75);
        caller->set_image(halves(300, 200, QColor(200, 100, 100), QColor(100, 200, 100)));
        run(101, [](TFormGEAuto *window) {
            const auto framed = [](QWidget *button, QWidget *bevel) {
                return bevel->isVisible() && bevel->geometry() == button->geometry().adjusted(-1, -1, 1, 1);
            };
            QVERIFY(framed(window->SB_Ok, window->Bevel_Ok));
            QVERIFY(framed(window->SB_Cancel, window->Bevel_Cancel));
            QVERIFY(framed(window->SB_Reset, window->Bevel_Reset));
            QVERIFY(window->Bevel_View->isHidden());
            QCOMPARE(window->SB_Reset->width(), reset_button_width(window->PanelAButtons->width()));
            QTest::mouseClick(window->SB_Reset, Qt::LeftButton);
            QVERIFY(framed(window->SB_View, window->Bevel_View));
            const int ok_width = window->SB_Ok->width();
            window->resize(window->width() + 120, window->height());
            QTRY_VERIFY(window->SB_Ok->width() > ok_width);
            QVERIFY(framed(window->SB_Ok, window->Bevel_Ok));
            QVERIFY(framed(window->SB_Reset, window->Bevel_Reset));
            QCOMPARE(window->SB_Reset->width(), reset_button_width(window->PanelAButtons->width()));
            window->resize(window->width() - 120, window->height());
            QTest::mouseClick(window->SB_Cancel, Qt::LeftButton);
        });
    }

    // A type outside the table is said so; OK still gives the picture at 24 bits.
    void unknownType()
    {
        caller->set_image(pattern_picture(40, 30).convertToFormat(QImage::Format_RGB32));
        QVERIFY(run(99, [](TFormGEAuto *window) { QTest::mouseClick(window->SB_Ok, Qt::LeftButton); }));
        QCOMPARE(messages->message_texts(), QStringList{QStringLiteral("Ошибка номера функции автопреобразования")});
        QCOMPARE(caller->image().format(), QImage::Format_RGB888);
    }
};

QTEST_MAIN(TestAutoCorrection)
#include "tst_geautocorrection.moc"
