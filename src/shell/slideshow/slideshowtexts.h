#pragma once

#include <QString>

#include <array>

// The slide show's numbers and texts.

constexpr int slide_interval_least = 3; // seconds
constexpr int slide_interval_most = 30;
constexpr int slide_interval_at_start = 5;
constexpr int slide_preview_interval = 2; // the start page's preview changes every 2 seconds
constexpr int slide_transition_duration = 1000; // ms, every change
constexpr int slide_effect_at_start = 25;
constexpr int slide_effect_fallback = 17; // a drawn number outside the list

// The effects of the quick-pick buttons SB_effect_A10 .. SB_effect_A19, in their order.
constexpr std::array<int, 10> quick_pick_effects = {17, 26, 2, 27, 15, 160, 85, 219, 77, 25};

// "Интервал между слайдами " + seconds + " " + the word that agrees with the number.
QString slide_interval_text(int seconds);
// The effect of a random draw r (0..32767): trunc(r / 32767 x 225 + 1.1), 1 to 226; a value
// outside 0..226 gives 17.
int random_effect_number(int r);
// The list's name of an effect number 1..226 (blank or "---" for some); empty for others.
QString transition_effect_name(int number);
