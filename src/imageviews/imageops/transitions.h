#pragma once

#include <QImage>
#include <QList>

// Transition effects between two pictures: frame t of the change from one picture to the next.
// Every frame is a new picture; the two given pictures are never changed.
//
// The effects keep the numbers under which the archive's transition lists have always stored
// them (the mosaic's cycle, the slide show's chosen effect), so that a stored choice still names
// the same kind of change. Numbers without an effect of their own here give none.
enum class TransitionEffect {
    none = 0,
    cross_dissolve = 1,
    fade_out_in = 4, // the old picture darkens to black, the new one rises from it
    wipe_left_right = 5,
    wipe_right_left = 7,
    wipe_top_down = 9,
    wipe_bottom_up = 11,
    slide_from_top_left = 13, // the new picture slides in over the old one from that corner
    slide_from_top_right = 14,
    slide_from_bottom_left = 15,
    slide_from_bottom_right = 16,
    push_left_right = 17, // the new picture pushes the old one out to the right
    slide_left_right = 18, // the new picture slides in from the left over the old one
    random_points = 25,
    expanding_rectangle = 113,
    expanding_circle = 115,
    expanding_diamond = 116,
    horizontal_blinds = 159,
    vertical_blinds = 160,
    random_squares = 185,
};

// The effects that are drawn, in ascending number (none not included).
const QList<TransitionEffect> &transition_effects();
// The effect of a stored number; none for a number without an effect.
TransitionEffect transition_effect_of_number(int number);

// The frame at elapsed milliseconds of a change that lasts duration milliseconds. The frame has
// the size of to (of from when to is null) and is 32-bit RGB; a from of another size is
// stretched to it, and a null picture stands for black. At elapsed 0 or less the frame is from,
// at duration or later (and with a duration of 0 or less) it is to; none is to at once, from any
// elapsed above 0. A null picture when both are null.
QImage transition_frame(const QImage &from, const QImage &to, TransitionEffect effect, int elapsed,
                        int duration);
