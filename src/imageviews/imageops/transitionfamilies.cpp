#include <array>

#include "imageviews/imageops/transitions.h"

namespace {

// The effect that draws each number 0..226 of the slide show's list. A number with an effect of
// its own names itself; the others name the effect of their family by the list's name for them
// (the wipes with a bar are wipes, the stretches and unfoldings stretch, the shreddings scatter,
// the sweeps and spirals turn like a clock hand); numbers whose name is blank or "---" share
// out the drawn families in turn.
constexpr std::array<int, last_transition_number + 1> family_of = {
    0,   1,   4,   4,   4,   5,   5,   7,   7,   9, // 0..9
    9,   11,  11,  13,  14,  15,  16,  17,  18,  19, // 10..19
    20,  21,  22,  23,  24,  25,  26,  27,  28,  113, // 20..29
    115, 116, 185, 25,  159, 160, 117, 119, 1,   39, // 30..39
    40,  41,  42,  39,  40,  41,  42,  27,  28,  5, // 40..49
    7,   9,   11,  219, 220, 221, 222, 113, 115, 116, // 50..59
    185, 39,  40,  41,  42,  18,  20,  22,  24,  69, // 60..69
    70,  71,  72,  73,  113, 27,  73,  77,  78,  79, // 70..79
    80,  77,  78,  79,  80,  85,  86,  87,  88,  85, // 80..89
    86,  87,  88,  85,  86,  185, 185, 25,  26,  185, // 90..99
    25,  26,  185, 25,  26,  185, 25,  26,  185, 25, // 100..109
    26,  185, 25,  113, 116, 115, 116, 117, 117, 119, // 110..119
    119, 159, 160, 119, 159, 160, 119, 159, 160, 119, // 120..129
    159, 160, 119, 5,   7,   9,   11,  117, 117, 117, // 130..139
    117, 116, 116, 113, 113, 116, 116, 25,  185, 26, // 140..149
    25,  17,  17,  19,  21,  69,  70,  71,  72,  159, // 150..159
    160, 159, 160, 159, 160, 113, 113, 113, 113, 117, // 160..169
    117, 77,  78,  79,  80,  27,  28,  119, 119, 77, // 170..179
    79,  116, 116, 116, 116, 185, 186, 186, 186, 186, // 180..189
    77,  79,  1,   25,  113, 117, 115, 5,   7,   9, // 190..199
    11,  13,  14,  15,  16,  17,  19,  21,  208, 219, // 200..209
    220, 221, 222, 219, 220, 221, 222, 219, 220, 219, // 210..219
    220, 221, 222, 117, 117, 117, 73, // 220..226
};

} // namespace

TransitionEffect transition_effect_for_number(int number)
{
    if (number < first_transition_number || number > last_transition_number)
        return TransitionEffect::none;
    return transition_effect_of_number(family_of[std::size_t(number)]);
}
