#pragma once

#include <QImage>
#include <QList>

// Transition effects between two pictures: frame t of the change from one picture to the next.
// transition_frame makes every frame a new picture; draw_transition_frame draws it into one
// picture kept from frame to frame. The two given pictures are never changed.
//
// The effects keep the numbers under which the archive's transition lists have always stored
// them (the mosaic's cycle, the slide show's chosen effect), so that a stored choice still names
// the same kind of change. Numbers without an effect of their own here give none; the slide
// show draws them with one of their family (transition_effect_for_number).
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
    push_right_left = 19,
    slide_right_left = 20,
    push_top_down = 21,
    slide_top_down = 22,
    push_bottom_up = 23,
    slide_bottom_up = 24,
    random_points = 25,
    random_strips = 26, // narrow upright strips in a scattered order
    split_vertical_out = 27, // an upright band of the new picture opens from the middle
    split_horizontal_out = 28, // a level band opens from the middle
    stretch_from_left = 39, // the new picture grows out of that side, stretched
    stretch_from_right = 40,
    stretch_from_top = 41,
    stretch_from_bottom = 42,
    squeeze_to_top_left = 69, // the old picture shrinks into that corner over the new one
    squeeze_to_top_right = 70,
    squeeze_to_bottom_left = 71,
    squeeze_to_bottom_right = 72,
    squeeze_to_centre = 73,
    curved_wipe_from_left = 77, // a wipe whose edge bulges forward in the middle
    curved_wipe_from_right = 78,
    curved_wipe_from_top = 79,
    curved_wipe_from_bottom = 80,
    bars_in_from_left = 85, // level bars wipe in from that side one after another
    bars_in_from_right = 86,
    bars_in_from_top = 87, // upright bars
    bars_in_from_bottom = 88,
    expanding_rectangle = 113,
    expanding_circle = 115,
    expanding_diamond = 116,
    clock_wipe = 117, // a hand sweeps round from twelve o'clock
    crisscross = 119, // level and upright blinds at once
    horizontal_blinds = 159,
    vertical_blinds = 160,
    random_squares = 185,
    page_flip = 186, // the old picture folds away to the left
    flash = 208, // the old picture flares up to white, the new one comes out of it
    soft_wipe_from_left = 219, // a wipe with a soft edge
    soft_wipe_from_right = 220,
    soft_wipe_from_top = 221,
    soft_wipe_from_bottom = 222,
};

// The effects that are drawn, in ascending number (none not included).
const QList<TransitionEffect> &transition_effects();
// The effect of a stored number; none for a number without an effect.
TransitionEffect transition_effect_of_number(int number);

// The numbers of the slide show's list of effects: 1 to 226.
constexpr int first_transition_number = 1;
constexpr int last_transition_number = 226;
// The effect that draws a number of the slide show's list: its own, or for a number without an
// effect of its own one of its family (by the name the list gives it); none for 0 and for
// numbers outside the list.
TransitionEffect transition_effect_for_number(int number);

// The frame at elapsed milliseconds of a change that lasts duration milliseconds. The frame has
// the size of to (of from when to is null) and is 32-bit RGB; a from of another size is
// stretched to it, and a null picture stands for black. At elapsed 0 or less the frame is from,
// at duration or later (and with a duration of 0 or less) it is to; none is to at once, from any
// elapsed above 0. A null picture when both are null.
QImage transition_frame(const QImage &from, const QImage &to, TransitionEffect effect, int elapsed,
                        int duration);
// The same frame drawn into frame, whose memory is kept from one frame to the next: it is made
// anew only when it has not the frame's size or is not 32-bit RGB. Frame must not share its
// pixels with another picture (that would copy them at every frame); both pictures null leave
// it null.
void draw_transition_frame(QImage &frame, const QImage &from, const QImage &to, TransitionEffect effect,
                           int elapsed, int duration);
