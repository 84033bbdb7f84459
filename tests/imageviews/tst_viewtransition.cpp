#include <QtTest>

#include <QSignalSpy>

#include "imageviews/imageview.h"
#include "imageviews/viewtransition.h"
#include "testpictures.h"

Q_DECLARE_METATYPE(TransitionEffect)

namespace {

const QColor old_colour(200, 40, 40);
const QColor new_colour(40, 60, 220);

bool near(const QColor &a, const QColor &b)
{
    return std::abs(a.red() - b.red()) <= 3 && std::abs(a.green() - b.green()) <= 3
        && std::abs(a.blue() - b.blue()) <= 3;
}

QColor centre_of(const QImage &frame)
{
    return frame.isNull() ? QColor() : frame.pixelColor(frame.width() / 2, frame.height() / 2);
}

// A shown window whose view is filled by a solid picture of its own size.
class Window : public QWidget
{
public:
    Window()
        : view(new ImageView(this))
    {
        resize(80, 60);
        view->setGeometry(0, 0, 80, 60);
        view->set_image(solid_picture(80, 60, old_colour));
        show();
    }
    ImageView *view;
};

} // namespace

class TestViewTransition : public QObject
{
    Q_OBJECT
private slots:
    // The cover shows the old look first and the frames run to the new look; the view holds the
    // new picture all along, and the cover goes when the change is over.
    void playsFromTheOldLookToTheNew()
    {
        Window window;
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        ViewTransition player(window.view);
        // The test's own clock: a busy machine that wakes the player late cannot skip the frames
        // between the ends.
        qint64 now = 0;
        player.set_clock([&now] { return now; });
        QSignalSpy finished(&player, &ViewTransition::finished);
        player.prepare();
        window.view->set_image(solid_picture(80, 60, new_colour));
        player.run(TransitionEffect::cross_dissolve, 300);
        QVERIFY(player.is_running());
        QCOMPARE(player.effect(), TransitionEffect::cross_dissolve);
        QVERIFY(near(centre_of(player.shown_frame()), old_colour));
        QVERIFY(near(centre_of(window.view->image()), new_colour));
        QCOMPARE(player.shown_frame().size(), QSize(80, 60));

        bool saw_a_mix = false;
        const uchar *frame_memory = nullptr;
        while (player.is_running()) {
            now += 100;
            const int before = player.frames_shown();
            QTRY_VERIFY_WITH_TIMEOUT(player.frames_shown() > before, 30000); // the player's own timer
            const QColor c = centre_of(player.shown_frame());
            saw_a_mix = saw_a_mix || (c.isValid() && !near(c, old_colour) && !near(c, new_colour));
            // Every frame of the change is drawn into the one picture.
            if (player.is_running()) {
                if (!frame_memory)
                    frame_memory = player.shown_frame().constBits();
                QCOMPARE(player.shown_frame().constBits(), frame_memory);
            }
        }
        QVERIFY(saw_a_mix);
        QCOMPARE(finished.count(), 1);
        QVERIFY(player.frames_shown() >= 3); // at 100, 200 and 300 ms, and any at the same time
        QVERIFY(player.shown_frame().isNull());
        QVERIFY(near(centre_of(window.view->grab().toImage()), new_colour));
    }

    // Without an effect, or with nothing prepared, the new look stands at once.
    void nothingToPlay_data()
    {
        QTest::addColumn<TransitionEffect>("effect");
        QTest::addColumn<int>("duration");
        QTest::addColumn<bool>("prepared");
        QTest::newRow("no effect") << TransitionEffect::none << 500 << true;
        QTest::newRow("no duration") << TransitionEffect::wipe_left_right << 0 << true;
        QTest::newRow("not prepared") << TransitionEffect::wipe_left_right << 500 << false;
    }
    void nothingToPlay()
    {
        QFETCH(TransitionEffect, effect);
        QFETCH(int, duration);
        QFETCH(bool, prepared);
        Window window;
        ViewTransition player(window.view);
        QSignalSpy finished(&player, &ViewTransition::finished);
        if (prepared)
            player.prepare();
        window.view->set_image(solid_picture(80, 60, new_colour));
        player.run(effect, duration);
        QVERIFY(!player.is_running());
        QCOMPARE(finished.count(), 1);
        QVERIFY(player.shown_frame().isNull());
    }

    // A new change while one runs ends the running one first; finish() jumps to the end.
    void aNewChangeEndsTheRunningOne()
    {
        Window window;
        ViewTransition player(window.view);
        QSignalSpy finished(&player, &ViewTransition::finished);
        player.prepare();
        window.view->set_image(solid_picture(80, 60, new_colour));
        player.run(TransitionEffect::wipe_top_down, 10000);
        QVERIFY(player.is_running());

        player.prepare(); // takes the new look as the next start
        QCOMPARE(finished.count(), 1);
        QVERIFY(!player.is_running());
        window.view->set_image(solid_picture(80, 60, old_colour));
        player.run(TransitionEffect::wipe_top_down, 10000);
        QVERIFY(near(centre_of(player.shown_frame()), new_colour));
        player.finish();
        QCOMPARE(finished.count(), 2);
        QVERIFY(!player.is_running());
        QVERIFY(near(centre_of(window.view->grab().toImage()), old_colour));
    }

    // A player follows the display's frame rate when asked; intervals stay within what a timer
    // can keep.
    void frameIntervals()
    {
        Window window;
        ViewTransition player(window.view);
        QCOMPARE(player.frame_interval(), 25);
        player.set_frame_interval(1);
        QCOMPARE(player.frame_interval(), 4);
        player.follow_display_frames();
        const double rate = window.screen()->refreshRate();
        QVERIFY(rate > 0);
        QCOMPARE(player.frame_interval(), std::max(4, int(std::floor(1000.0 / rate))));
    }

    // Clicks reach the view while the cover shows the frames.
    void clicksPassThroughTheCover()
    {
        Window window;
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        ViewTransition player(window.view);
        QSignalSpy clicked(window.view, &ImageView::double_clicked);
        player.prepare();
        window.view->set_image(solid_picture(80, 60, new_colour));
        player.run(TransitionEffect::expanding_circle, 10000);
        QTest::mouseDClick(window.view, Qt::LeftButton, {}, QPoint(40, 30));
        QCOMPARE(clicked.count(), 1);
        player.finish();
    }
};

QTEST_MAIN(TestViewTransition)
#include "tst_viewtransition.moc"
