/*
 * Checks the frames that transition_frame computes from an old picture, a new picture, an effect,
 * an elapsed time and a duration, and that draw_transition_frame puts the same frames into an
 * image it reuses. Solid colours are used where a single point tells which picture shows;
 * patterned pictures are used where each sample must match a frame built by the test itself. The
 * remaining tests cover the two mappings from effect numbers to effects and the list of drawn
 * effects. Functions ending in _data supply the rows that the function of the same name fetches.
 */
#include <QtTest>

#include <QPainter>

#include <algorithm>
#include <cmath>

#include "imageviews/imageops/transitions.h"
#include "testpictures.h"

// Lets addColumn and QFETCH carry the effect through Qt's meta-type system. The macro has to stand
// outside any namespace and before the first use of the type in a table.
Q_DECLARE_METATYPE(TransitionEffect)

namespace {

// The two colours differ by 160 in red, 20 in green and 180 in blue, so with a tolerance of 2 no
// sample can pass for both.
const QColor old_colour(200, 40, 40);
const QColor new_colour(40, 60, 220);

// Frames are RGB32, so the sources are brought to the same format before samples are compared.
QImage rgb32(const QImage &picture)
{
    return picture.convertToFormat(QImage::Format_RGB32);
}

// Within 2 of each sample: the blends round.
bool is_colour(const QImage &frame, QPoint point, const QColor &colour)
{
    const QColor c = frame.pixelColor(point);
    return std::abs(c.red() - colour.red()) <= 2 && std::abs(c.green() - colour.green()) <= 2
        && std::abs(c.blue() - colour.blue()) <= 2;
}

} // namespace

class TestTransitions : public QObject
{
    Q_OBJECT
private:
    // Shared by the tests that run over the whole list. It is a plain private function, not a
    // slot, so Qt Test does not take it for a test.
    static void add_effect_rows()
    {
        QTest::addColumn<TransitionEffect>("effect");
        // none is not in transition_effects(), so it gets a row of its own. The other rows are
        // named after the effect's number, which is what a failure report shows.
        QTest::newRow("none") << TransitionEffect::none;
        for (TransitionEffect effect : transition_effects())
            QTest::newRow(qPrintable(QString::number(int(effect)))) << effect;
    }

private slots:
    // Every effect starts on the old picture and ends on the new one, at the new one's size.
    void endsAreThePictures_data() { add_effect_rows(); }
    void endsAreThePictures()
    {
        QFETCH(TransitionEffect, effect);
        // Both pictures have the same size, so no scaling enters and the ends can be compared
        // exactly. Mirroring both ways puts the pattern's samples in other places.
        const QImage from = pattern_picture(40, 30);
        const QImage to = pattern_picture(40, 30).mirrored(true, true);
        const QImage first = transition_frame(from, to, effect, 0, 500);
        const QImage last = transition_frame(from, to, effect, 500, 500);
        QCOMPARE(first.size(), QSize(40, 30));
        QCOMPARE(first.format(), QImage::Format_RGB32);
        QCOMPARE(max_sample_difference(first, rgb32(from)), 0);
        QCOMPARE(max_sample_difference(last, rgb32(to)), 0);
        // Times outside the duration count as the nearest end: -5 gives the old picture and 900 of
        // 500 the new one.
        QCOMPARE(max_sample_difference(transition_frame(from, to, effect, -5, 500), rgb32(from)), 0);
        QCOMPARE(max_sample_difference(transition_frame(from, to, effect, 900, 500), rgb32(to)), 0);
        // In between, only the size is checked here, since the content depends on the effect;
        // halfwayFrame and the tests after it look at that.
        for (int t = 50; t < 500; t += 50)
            QCOMPARE(transition_frame(from, to, effect, t, 500).size(), QSize(40, 30));
    }

    // Each effect is under way halfway: the frame shows the known mix of the two pictures.
    void halfwayFrame_data()
    {
        // The rows describe a 40 x 40 frame at 250 of 500, so a straight edge that moves evenly
        // stands at 20. The points lie well away from it, mostly at 5 and 35, so that rounding of
        // the edge cannot change the result.
        QTest::addColumn<TransitionEffect>("effect");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QColor>("expected");
        const QColor black(0, 0, 0);
        // The mean of the two colours, (120, 50, 130), which is what an even dissolve gives at
        // half time.
        const QColor middle((200 + 40) / 2, (40 + 60) / 2, (40 + 220) / 2);
        QTest::newRow("none is new at once") << TransitionEffect::none << QPoint(0, 0) << new_colour;
        QTest::newRow("cross dissolve mixes") << TransitionEffect::cross_dissolve << QPoint(20, 20) << middle;
        QTest::newRow("fade through black") << TransitionEffect::fade_out_in << QPoint(20, 20) << black;
        QTest::newRow("wipe left-right, left")
            << TransitionEffect::wipe_left_right << QPoint(5, 20) << new_colour;
        QTest::newRow("wipe left-right, right")
            << TransitionEffect::wipe_left_right << QPoint(35, 20) << old_colour;
        QTest::newRow("wipe right-left, right")
            << TransitionEffect::wipe_right_left << QPoint(35, 20) << new_colour;
        QTest::newRow("wipe right-left, left")
            << TransitionEffect::wipe_right_left << QPoint(5, 20) << old_colour;
        QTest::newRow("wipe top-down, top") << TransitionEffect::wipe_top_down << QPoint(20, 5) << new_colour;
        QTest::newRow("wipe top-down, bottom")
            << TransitionEffect::wipe_top_down << QPoint(20, 35) << old_colour;
        QTest::newRow("wipe bottom-up, bottom")
            << TransitionEffect::wipe_bottom_up << QPoint(20, 35) << new_colour;
        QTest::newRow("wipe bottom-up, top")
            << TransitionEffect::wipe_bottom_up << QPoint(20, 5) << old_colour;
        // A corner slide has moved in by half on both axes, so the new picture covers the 20 x 20
        // quarter at its corner. The opposite corner still shows the old one.
        QTest::newRow("slide from top left")
            << TransitionEffect::slide_from_top_left << QPoint(5, 5) << new_colour;
        QTest::newRow("slide from top left, far corner")
            << TransitionEffect::slide_from_top_left << QPoint(35, 35) << old_colour;
        QTest::newRow("slide from top right")
            << TransitionEffect::slide_from_top_right << QPoint(35, 5) << new_colour;
        QTest::newRow("slide from bottom left")
            << TransitionEffect::slide_from_bottom_left << QPoint(5, 35) << new_colour;
        QTest::newRow("slide from bottom right")
            << TransitionEffect::slide_from_bottom_right << QPoint(35, 35) << new_colour;
        QTest::newRow("slide from bottom right, far corner")
            << TransitionEffect::slide_from_bottom_right << QPoint(5, 5) << old_colour;
        // A push moves the old picture out as the new one comes in. With solid colours this looks
        // the same as a slide; slidesAsPainted tells the two apart with patterns.
        QTest::newRow("push, new on the left")
            << TransitionEffect::push_left_right << QPoint(5, 20) << new_colour;
        QTest::newRow("push, old on the right")
            << TransitionEffect::push_left_right << QPoint(35, 20) << old_colour;
        QTest::newRow("slide left-right")
            << TransitionEffect::slide_left_right << QPoint(5, 20) << new_colour;
        // These shapes grow from the centre, so the centre is new early, while the corners are
        // reached last and are still old at half time.
        QTest::newRow("rectangle, centre")
            << TransitionEffect::expanding_rectangle << QPoint(20, 20) << new_colour;
        QTest::newRow("rectangle, corner")
            << TransitionEffect::expanding_rectangle << QPoint(1, 1) << old_colour;
        QTest::newRow("circle, centre") << TransitionEffect::expanding_circle << QPoint(20, 20) << new_colour;
        QTest::newRow("circle, corner") << TransitionEffect::expanding_circle << QPoint(0, 0) << old_colour;
        QTest::newRow("diamond, centre")
            << TransitionEffect::expanding_diamond << QPoint(20, 20) << new_colour;
        QTest::newRow("diamond, corner") << TransitionEffect::expanding_diamond << QPoint(2, 2) << old_colour;
        // Blinds of 5 pixels over 40: each band's first half opens first.
        QTest::newRow("horizontal blinds, open")
            << TransitionEffect::horizontal_blinds << QPoint(20, 11) << new_colour;
        // Row 11 is offset 1 in the band of rows 10 to 14 and is open; row 14 is offset 4 and
        // still shut. For the upright bands, columns 16 and 19 are offsets 1 and 4 of the band 15
        // to 19.
        QTest::newRow("horizontal blinds, shut")
            << TransitionEffect::horizontal_blinds << QPoint(20, 14) << old_colour;
        QTest::newRow("vertical blinds, open")
            << TransitionEffect::vertical_blinds << QPoint(16, 20) << new_colour;
        QTest::newRow("vertical blinds, shut")
            << TransitionEffect::vertical_blinds << QPoint(19, 20) << old_colour;
        const QColor white(255, 255, 255);
        QTest::newRow("push right-left, right")
            << TransitionEffect::push_right_left << QPoint(35, 20) << new_colour;
        QTest::newRow("push right-left, left")
            << TransitionEffect::push_right_left << QPoint(5, 20) << old_colour;
        QTest::newRow("slide right-left")
            << TransitionEffect::slide_right_left << QPoint(35, 20) << new_colour;
        QTest::newRow("push top-down, top") << TransitionEffect::push_top_down << QPoint(20, 5) << new_colour;
        QTest::newRow("push top-down, bottom")
            << TransitionEffect::push_top_down << QPoint(20, 35) << old_colour;
        QTest::newRow("slide bottom-up") << TransitionEffect::slide_bottom_up << QPoint(20, 35) << new_colour;
        QTest::newRow("slide bottom-up, top")
            << TransitionEffect::slide_bottom_up << QPoint(20, 5) << old_colour;
        // The new picture opens from the middle line outwards, so x 20 is new while x 2 near the
        // side is still old.
        QTest::newRow("split upright, middle")
            << TransitionEffect::split_vertical_out << QPoint(20, 20) << new_colour;
        QTest::newRow("split upright, side")
            << TransitionEffect::split_vertical_out << QPoint(2, 20) << old_colour;
        QTest::newRow("split level, middle")
            << TransitionEffect::split_horizontal_out << QPoint(20, 20) << new_colour;
        QTest::newRow("split level, top")
            << TransitionEffect::split_horizontal_out << QPoint(20, 2) << old_colour;
        // A stretched solid colour stays the same colour, so these rows show how far the new
        // picture reaches, not how it is scaled.
        QTest::newRow("stretch from left")
            << TransitionEffect::stretch_from_left << QPoint(5, 20) << new_colour;
        QTest::newRow("stretch from left, right")
            << TransitionEffect::stretch_from_left << QPoint(35, 20) << old_colour;
        QTest::newRow("stretch from bottom")
            << TransitionEffect::stretch_from_bottom << QPoint(20, 35) << new_colour;
        QTest::newRow("stretch from bottom, top")
            << TransitionEffect::stretch_from_bottom << QPoint(20, 5) << old_colour;
        // Here it is the old picture that shrinks, so the colours are the other way round from the
        // slides: the place it shrinks towards is still old and the corner farthest away is
        // already new.
        QTest::newRow("squeeze to top left")
            << TransitionEffect::squeeze_to_top_left << QPoint(5, 5) << old_colour;
        QTest::newRow("squeeze to top left, far corner")
            << TransitionEffect::squeeze_to_top_left << QPoint(35, 35) << new_colour;
        QTest::newRow("squeeze to centre")
            << TransitionEffect::squeeze_to_centre << QPoint(20, 20) << old_colour;
        QTest::newRow("squeeze to centre, corner")
            << TransitionEffect::squeeze_to_centre << QPoint(2, 2) << new_colour;
        QTest::newRow("page flip, folding page")
            << TransitionEffect::page_flip << QPoint(5, 20) << old_colour;
        QTest::newRow("page flip, page under") << TransitionEffect::page_flip << QPoint(35, 20) << new_colour;
        // Both points have x 20. The edge runs ahead in the middle of its length and lags at its
        // ends, so row 20 is new while row 0 is still old.
        QTest::newRow("curved wipe, middle ahead")
            << TransitionEffect::curved_wipe_from_left << QPoint(20, 20) << new_colour;
        QTest::newRow("curved wipe, edge behind")
            << TransitionEffect::curved_wipe_from_left << QPoint(20, 0) << old_colour;
        QTest::newRow("curved wipe from top")
            << TransitionEffect::curved_wipe_from_top << QPoint(20, 20) << new_colour;
        QTest::newRow("curved wipe from top, bottom")
            << TransitionEffect::curved_wipe_from_top << QPoint(20, 35) << old_colour;
        // The bars do not move together. The first one has passed x 5 but not x 38 in row 1, while
        // the one at row 17 has not reached x 20 yet.
        QTest::newRow("bars, first bar ahead")
            << TransitionEffect::bars_in_from_left << QPoint(5, 1) << new_colour;
        QTest::newRow("bars, first bar's end")
            << TransitionEffect::bars_in_from_left << QPoint(38, 1) << old_colour;
        QTest::newRow("bars, a late bar")
            << TransitionEffect::bars_in_from_left << QPoint(20, 17) << old_colour;
        // Halfway round, the hand has swept the right half, so a point on the right is new and one
        // on the left is old.
        QTest::newRow("clock, right half") << TransitionEffect::clock_wipe << QPoint(35, 20) << new_colour;
        QTest::newRow("clock, left half") << TransitionEffect::clock_wipe << QPoint(5, 20) << old_colour;
        QTest::newRow("crisscross, level band")
            << TransitionEffect::crisscross << QPoint(20, 11) << new_colour;
        // A point is new if either of its bands is open. Here row 14 is shut (offset 4 of 5) but
        // column 16 is open (offset 1); in the next row column 19 is shut as well, so the old
        // colour remains.
        QTest::newRow("crisscross, upright band")
            << TransitionEffect::crisscross << QPoint(16, 14) << new_colour;
        QTest::newRow("crisscross, shut") << TransitionEffect::crisscross << QPoint(19, 14) << old_colour;
        // At exactly half time the flash has full weight, so neither picture shows through.
        // fade_out_in does the same with black.
        QTest::newRow("flash is white") << TransitionEffect::flash << QPoint(20, 20) << white;
        // The edge of a soft wipe is a band of blended samples, so the points are taken far enough
        // from the middle to lie in a pure colour.
        QTest::newRow("soft wipe, behind the band")
            << TransitionEffect::soft_wipe_from_left << QPoint(5, 20) << new_colour;
        QTest::newRow("soft wipe, ahead of the band")
            << TransitionEffect::soft_wipe_from_left << QPoint(35, 20) << old_colour;
        QTest::newRow("soft wipe from bottom")
            << TransitionEffect::soft_wipe_from_bottom << QPoint(20, 35) << new_colour;
        QTest::newRow("soft wipe from bottom, top")
            << TransitionEffect::soft_wipe_from_bottom << QPoint(20, 5) << old_colour;
    }
    void halfwayFrame()
    {
        QFETCH(TransitionEffect, effect);
        QFETCH(QPoint, point);
        QFETCH(QColor, expected);
        const QImage frame = transition_frame(solid_picture(40, 40, old_colour),
                                              solid_picture(40, 40, new_colour), effect, 250, 500);
        QVERIFY2(is_colour(frame, point, expected), qPrintable(frame.pixelColor(point).name()));
    }

    // The scattered effects reveal part of the picture halfway, and a point once new stays new.
    void scatteredRevealGrows_data()
    {
        // These effects switch a point from the old picture to the new one without blending. That
        // is what lets the test count new points by colour; a dissolve would have points of
        // neither colour for most of its run.
        QTest::addColumn<TransitionEffect>("effect");
        QTest::newRow("random points") << TransitionEffect::random_points;
        QTest::newRow("random squares") << TransitionEffect::random_squares;
        QTest::newRow("circle") << TransitionEffect::expanding_circle;
        QTest::newRow("blinds") << TransitionEffect::vertical_blinds;
        QTest::newRow("random strips") << TransitionEffect::random_strips;
        QTest::newRow("clock") << TransitionEffect::clock_wipe;
        QTest::newRow("curved wipe") << TransitionEffect::curved_wipe_from_top;
        QTest::newRow("bars") << TransitionEffect::bars_in_from_right;
        QTest::newRow("crisscross") << TransitionEffect::crisscross;
        QTest::newRow("split") << TransitionEffect::split_vertical_out;
    }
    void scatteredRevealGrows()
    {
        QFETCH(TransitionEffect, effect);
        const QImage from = solid_picture(64, 48, old_colour);
        const QImage to = solid_picture(64, 48, new_colour);
        // Holds the previous step's frame, starting with time 0. Comparing it point by point
        // catches a scattered effect that picks its points anew for each frame, which would
        // flicker even if the number of new points kept growing.
        QImage before = transition_frame(from, to, effect, 0, 1000);
        int shown_before = 0;
        for (int t = 100; t <= 1000; t += 100) {
            const QImage frame = transition_frame(from, to, effect, t, 1000);
            int shown = 0;
            for (int y = 0; y < frame.height(); ++y)
                for (int x = 0; x < frame.width(); ++x) {
                    const bool now_new = is_colour(frame, {x, y}, new_colour);
                    if (is_colour(before, {x, y}, new_colour))
                        QVERIFY2(now_new, qPrintable(QStringLiteral("%1,%2 at %3").arg(x).arg(y).arg(t)));
                    shown += now_new ? 1 : 0;
                }
            QVERIFY(shown >= shown_before);
            // Of the 3072 points, more than 614 and fewer than 2457 must be new halfway. The range
            // is wide because shapes and scattered patterns do not cover exactly half.
            if (t == 500)
                QVERIFY(shown > 64 * 48 / 5 && shown < 64 * 48 * 4 / 5);
            shown_before = shown;
            before = frame;
        }
        // At the full duration no point may be left behind, however the effect orders them.
        QCOMPARE(shown_before, 64 * 48);
    }

    void sizesAndBlanks_data()
    {
        QTest::addColumn<QImage>("from");
        QTest::addColumn<QImage>("to");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QColor>("first_colour");
        QTest::addColumn<QColor>("last_colour");
        // The frame takes the new picture's size, so a 10 x 80 old picture is stretched to 40 x 30
        // and has to fill it up to the last corner.
        QTest::newRow("old picture stretched")
            << solid_picture(10, 80, old_colour) << solid_picture(40, 30, new_colour) << QSize(40, 30)
            << old_colour << new_colour;
        QTest::newRow("no old picture is black") << QImage() << solid_picture(40, 30, new_colour)
                                                 << QSize(40, 30) << QColor(Qt::black) << new_colour;
        // Without a new picture the old one sets the size, and the change runs towards black.
        QTest::newRow("no new picture is black") << solid_picture(20, 10, old_colour) << QImage()
                                                 << QSize(20, 10) << old_colour << QColor(Qt::black);
        // With neither picture there is no size to draw at. The invalid QSize marks this row for
        // the test, which then expects null frames, and the colours are not used.
        QTest::newRow("both missing") << QImage() << QImage() << QSize() << QColor() << QColor();
    }
    void sizesAndBlanks()
    {
        QFETCH(QImage, from);
        QFETCH(QImage, to);
        QFETCH(QSize, size);
        QFETCH(QColor, first_colour);
        QFETCH(QColor, last_colour);
        const QImage first = transition_frame(from, to, TransitionEffect::wipe_left_right, 0, 500);
        const QImage middle = transition_frame(from, to, TransitionEffect::wipe_left_right, 250, 500);
        const QImage last = transition_frame(from, to, TransitionEffect::wipe_left_right, 500, 500);
        // Must come before the size checks: a null QImage reports 0 x 0, which is not equal to the
        // default QSize of -1 x -1 in this row.
        if (!size.isValid()) {
            QVERIFY(first.isNull() && middle.isNull() && last.isNull());
            return;
        }
        QCOMPARE(first.size(), size);
        QCOMPARE(middle.size(), size);
        QCOMPARE(last.size(), size);
        QVERIFY(is_colour(first, {size.width() - 1, size.height() - 1}, first_colour));
        // Halfway through a wipe from the left, the top right corner still shows the old picture
        // and the top left corner already the new one. For a 40 pixel wide frame the edge is at
        // 20.
        QVERIFY(is_colour(middle, {size.width() - 1, 0}, first_colour));
        QVERIFY(is_colour(middle, {0, 0}, last_colour));
        QVERIFY(is_colour(last, {0, 0}, last_colour));
    }

    void noDurationIsTheNewPicture()
    {
        const QImage from = solid_picture(8, 8, old_colour);
        const QImage to = solid_picture(8, 8, new_colour);
        // A duration of zero or less counts as finished, even at time 0, where a normal duration
        // would give the old picture. It also leaves no fraction to be computed from a division by
        // zero.
        QVERIFY(is_colour(transition_frame(from, to, TransitionEffect::cross_dissolve, 0, 0), {4, 4},
                          new_colour));
        QVERIFY(is_colour(transition_frame(from, to, TransitionEffect::cross_dissolve, 0, -3), {4, 4},
                          new_colour));
    }

    void effectNumbers_data()
    {
        // transition_effect_of_number is the strict mapping: a number without an effect of its own
        // gives none, as do negative numbers and numbers such as 249.
        QTest::addColumn<int>("number");
        QTest::addColumn<TransitionEffect>("effect");
        QTest::newRow("0") << 0 << TransitionEffect::none;
        QTest::newRow("1 cross dissolve") << 1 << TransitionEffect::cross_dissolve;
        QTest::newRow("17 push") << 17 << TransitionEffect::push_left_right;
        QTest::newRow("160 vertical blinds") << 160 << TransitionEffect::vertical_blinds;
        QTest::newRow("2 not drawn") << 2 << TransitionEffect::none;
        QTest::newRow("249 not drawn") << 249 << TransitionEffect::none;
        QTest::newRow("negative") << -1 << TransitionEffect::none;
    }
    void effectNumbers()
    {
        QFETCH(int, number);
        QFETCH(TransitionEffect, effect);
        QCOMPARE(transition_effect_of_number(number), effect);
    }

    // Every number of the slide show's list draws an effect: its own, or one of its family.
    void effectFamilies_data()
    {
        // transition_effect_for_number is the lenient mapping. Number 2 is none for the strict one
        // but fades here, and 192 falls back to the cross dissolve; none remains for 0, for
        // negative numbers and from 227 on.
        QTest::addColumn<int>("number");
        QTest::addColumn<TransitionEffect>("effect");
        QTest::newRow("1 its own") << 1 << TransitionEffect::cross_dissolve;
        QTest::newRow("2 fades") << 2 << TransitionEffect::fade_out_in;
        QTest::newRow("3 fades") << 3 << TransitionEffect::fade_out_in;
        QTest::newRow("6 a wipe with a bar") << 6 << TransitionEffect::wipe_left_right;
        QTest::newRow("17 its own") << 17 << TransitionEffect::push_left_right;
        QTest::newRow("26 its own") << 26 << TransitionEffect::random_strips;
        QTest::newRow("27 its own") << 27 << TransitionEffect::split_vertical_out;
        QTest::newRow("44 stretches") << 44 << TransitionEffect::stretch_from_right;
        QTest::newRow("77 its own") << 77 << TransitionEffect::curved_wipe_from_left;
        QTest::newRow("85 its own") << 85 << TransitionEffect::bars_in_from_left;
        QTest::newRow("100 shreds") << 100 << TransitionEffect::random_points;
        QTest::newRow("160 its own") << 160 << TransitionEffect::vertical_blinds;
        QTest::newRow("187 turns the page") << 187 << TransitionEffect::page_flip;
        QTest::newRow("192 a blank name") << 192 << TransitionEffect::cross_dissolve;
        QTest::newRow("219 its own") << 219 << TransitionEffect::soft_wipe_from_left;
        QTest::newRow("226 the last") << 226 << TransitionEffect::squeeze_to_centre;
        QTest::newRow("0 none") << 0 << TransitionEffect::none;
        QTest::newRow("227 beyond the list") << 227 << TransitionEffect::none;
        QTest::newRow("negative") << -3 << TransitionEffect::none;
    }
    void effectFamilies()
    {
        QFETCH(int, number);
        QFETCH(TransitionEffect, effect);
        QCOMPARE(transition_effect_for_number(number), effect);
    }

    void everyNumberDraws()
    {
        const QList<TransitionEffect> &drawn = transition_effects();
        // Goes through the whole range, both ends included. The list checked against does not
        // contain none, so this also proves that no number in the range is left without an effect.
        for (int number = first_transition_number; number <= last_transition_number; ++number) {
            const TransitionEffect effect = transition_effect_for_number(number);
            QVERIFY2(drawn.contains(effect), qPrintable(QString::number(number)));
            // Where the strict mapping knows the number, the lenient one must give the same effect
            // and not another of its family.
            if (transition_effect_of_number(number) != TransitionEffect::none)
                QCOMPARE(effect, transition_effect_of_number(number));
        }
    }

    // A frame drawn into the picture kept for the change is the frame transition_frame makes, at
    // every step and at the ends; the kept picture keeps its memory from frame to frame.
    void keptFrameIsTheFrame_data() { add_effect_rows(); }
    void keptFrameIsTheFrame()
    {
        QFETCH(TransitionEffect, effect);
        // Odd sizes make halves and bands come out uneven, so a difference in rounding between the
        // two functions would show.
        const QImage from = rgb32(pattern_picture(41, 29));
        const QImage to = rgb32(pattern_picture(41, 29).mirrored(true, false));
        QImage kept;
        // The first call finds a null image and has to allocate it. The address is taken after
        // that, since only later frames can reuse the memory.
        draw_transition_frame(kept, from, to, effect, 1, 500);
        // constBits does not detach, while bits could copy shared data and change the address. The
        // address also gives away a frame that was assigned instead of drawn: kept would then
        // share the source picture's memory.
        const uchar *memory = kept.constBits();
        // Runs from -10 to 517, so times before the start and after the end go through the same
        // image as the steps between them.
        for (int t = -10; t <= 520; t += 17) {
            draw_transition_frame(kept, from, to, effect, t, 500);
            QCOMPARE(kept.constBits(), memory);
            QCOMPARE(kept.format(), QImage::Format_RGB32);
            const QImage made = transition_frame(from, to, effect, t, 500);
            QVERIFY2(max_sample_difference(kept, made) == 0, qPrintable(QString::number(t)));
        }
    }

    // Another size, another format or nothing at all: the kept picture follows.
    void keptFrameFollowsThePictures()
    {
        // Wrong in both size and format for the pictures below, so drawing has to replace it with
        // a 30 x 20 image in RGB32.
        QImage kept(10, 10, QImage::Format_ARGB32);
        const QImage from = pattern_picture(30, 20);
        const QImage to = pattern_picture(30, 20).mirrored(true, true);
        draw_transition_frame(kept, from, to, TransitionEffect::cross_dissolve, 100, 200);
        QCOMPARE(kept.size(), QSize(30, 20));
        QCOMPARE(kept.format(), QImage::Format_RGB32);
        QCOMPARE(max_sample_difference(kept, transition_frame(from, to, TransitionEffect::cross_dissolve, 100, 200)), 0);
        // With both pictures null the kept image must become null as well, and not go on showing
        // the last frame.
        draw_transition_frame(kept, QImage(), QImage(), TransitionEffect::cross_dissolve, 100, 200);
        QVERIFY(kept.isNull());
    }

    // The slides and pushes place the two pictures as a painter draws them on black, the new one
    // over the old one.
    void slidesAsPainted_data()
    {
        QTest::addColumn<TransitionEffect>("effect");
        QTest::addColumn<int>("old_dx"); // the old picture's offset per edge, -1, 0 or 1
        QTest::addColumn<int>("old_dy");
        QTest::addColumn<int>("new_dx"); // the new picture's: offset edge - size (-1), size - edge (1)
        QTest::addColumn<int>("new_dy");
        QTest::newRow("13") << TransitionEffect::slide_from_top_left << 0 << 0 << -1 << -1;
        QTest::newRow("14") << TransitionEffect::slide_from_top_right << 0 << 0 << 1 << -1;
        QTest::newRow("15") << TransitionEffect::slide_from_bottom_left << 0 << 0 << -1 << 1;
        QTest::newRow("16") << TransitionEffect::slide_from_bottom_right << 0 << 0 << 1 << 1;
        // Read with w = 37 at time 100 of 1000: the edge is at lround(3.7) = 4, so the old picture
        // is drawn at x 4 and the new one at 4 - 37 = -33, which leaves its last four columns in
        // view on the left.
        QTest::newRow("17") << TransitionEffect::push_left_right << 1 << 0 << -1 << 0;
        QTest::newRow("18") << TransitionEffect::slide_left_right << 0 << 0 << -1 << 0;
        QTest::newRow("19") << TransitionEffect::push_right_left << -1 << 0 << 1 << 0;
        QTest::newRow("20") << TransitionEffect::slide_right_left << 0 << 0 << 1 << 0;
        QTest::newRow("21") << TransitionEffect::push_top_down << 0 << 1 << 0 << -1;
        QTest::newRow("22") << TransitionEffect::slide_top_down << 0 << 0 << 0 << -1;
        QTest::newRow("23") << TransitionEffect::push_bottom_up << 0 << -1 << 0 << 1;
        QTest::newRow("24") << TransitionEffect::slide_bottom_up << 0 << 0 << 0 << 1;
    }
    void slidesAsPainted()
    {
        QFETCH(TransitionEffect, effect);
        QFETCH(int, old_dx);
        QFETCH(int, old_dy);
        QFETCH(int, new_dx);
        QFETCH(int, new_dy);
        // Neither size divides evenly at the sampled times, so the edges depend on rounding and
        // the effect has to round just as the test does.
        const int w = 37;
        const int h = 23;
        const QImage from = rgb32(pattern_picture(w, h));
        const QImage to = rgb32(pattern_picture(w, h).mirrored(true, true));
        // Gives the new picture's offset on one axis: -1 brings it in from the left or top, 1 from
        // the right or bottom, and 0 keeps it in place on that axis.
        const auto place = [](int sign, int edge, int size) {
            return sign < 0 ? edge - size : sign > 0 ? size - edge : 0;
        };
        const auto old_place = [](int sign, int edge) { return sign * edge; };
        for (int t = 10; t < 1000; t += 45) {
            const double p = t / 1000.0;
            const int edge_x = int(std::lround(p * w));
            const int edge_y = int(std::lround(p * h));
            QImage expected(w, h, QImage::Format_RGB32);
            expected.fill(Qt::black);
            {
                // The old picture is drawn first because the new one lies over it. The inner block
                // ends the painter before the image is compared, as a QPainter must be finished
                // before its device is read.
                QPainter painter(&expected);
                painter.drawImage(QPoint(old_place(old_dx, edge_x), old_place(old_dy, edge_y)), from);
                painter.drawImage(QPoint(place(new_dx, edge_x, w), place(new_dy, edge_y, h)), to);
            }
            QVERIFY2(max_sample_difference(transition_frame(from, to, effect, t, 1000), expected) == 0,
                     qPrintable(QString::number(t)));
        }
    }

    // Fading through black or white mixes each sample with the colour's by the step's weight.
    void throughAColour_data()
    {
        QTest::addColumn<TransitionEffect>("effect");
        QTest::addColumn<int>("level");
        QTest::newRow("fade") << TransitionEffect::fade_out_in << 0;
        QTest::newRow("flash") << TransitionEffect::flash << 255;
    }
    void throughAColour()
    {
        QFETCH(TransitionEffect, effect);
        QFETCH(int, level);
        const QImage from = rgb32(pattern_picture(19, 11));
        const QImage to = rgb32(pattern_picture(19, 11).mirrored(true, false));
        // Times run from 1 to 889 in steps of 111, so both halves are sampled, but neither the
        // ends nor the exact middle.
        for (int t = 1; t < 1000; t += 111) {
            const double p = t / 1000.0;
            // The first half fades the old picture out and the second half fades the new one in.
            // The switch comes where the weight peaks and the colour hides both.
            const QImage &near = p < 0.5 ? from : to;
            // The weight is in 256ths. At time 112 it is lround(0.224 * 256) = 57, so a sample of
            // 200 becomes 200 * 199 >> 8 = 155 for the fade and (200 * 199 + 255 * 57) >> 8 = 212
            // for the flash. The clamp limits are long because std::lround returns long and
            // std::clamp takes one type.
            const int weight = int(std::clamp(std::lround((p < 0.5 ? p * 2 : (1 - p) * 2) * 256), 0L, 256L));
            const QImage frame = transition_frame(from, to, effect, t, 1000);
            for (int y = 0; y < near.height(); ++y)
                for (int x = 0; x < near.width(); ++x) {
                    const QRgb a = near.pixel(x, y);
                    const QRgb f = frame.pixel(x, y);
                    const auto mix = [&](int v) { return (v * (256 - weight) + level * weight) >> 8; };
                    // Compared exactly, so the effect has to cut off the fraction as the shift
                    // does; rounding to nearest would fail on some samples.
                    QCOMPARE(qRed(f), mix(qRed(a)));
                    QCOMPARE(qGreen(f), mix(qGreen(a)));
                    QCOMPARE(qBlue(f), mix(qBlue(a)));
                }
        }
    }

    void effectListAscendsWithoutNone()
    {
        const QList<TransitionEffect> &effects = transition_effects();
        QVERIFY(!effects.isEmpty());
        QVERIFY(!effects.contains(TransitionEffect::none));
        // Strictly ascending numbers also rule out duplicates.
        for (qsizetype i = 1; i < effects.size(); ++i)
            QVERIFY(int(effects[i - 1]) < int(effects[i]));
    }
};

// QImage, and QPainter drawing on a QImage, work without a GUI application, so a QCoreApplication
// is enough and the tests need no display. A test that used QPixmap or widgets would need another
// main macro.
QTEST_GUILESS_MAIN(TestTransitions)
#include "tst_transitions.moc"
