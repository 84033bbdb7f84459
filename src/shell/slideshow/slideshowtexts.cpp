/*
 * Works out the interval caption, the effect number of a random draw and the name of an effect.
 */
#include "shell/slideshow/slideshowtexts.h"

#include <cmath>

#include "imageviews/imageops/transitions.h"
#include "shell/slideshow/slideshowrandom.h"
#include "texts/catalogue_texts.h"

QString slide_interval_text(int seconds)
{
    const int last_two = std::abs(seconds) % 100;
    const int last = last_two % 10;
    QString word = t_sekund_slajda;
    // 11 to 14 keep the default form whatever their last digit: 12 skips this block, while 22 goes
    // by its 2.
    if (last_two < 11 || last_two > 14) {
        if (last == 1)
            word = t_sekunda_latinskoe_a;
        else if (last >= 2 && last <= 4)
            word = t_sekundy_slajda;
    }
    return t_interval_mezhdu_slajdami + QString::number(seconds) + QLatin1Char(' ') + word;
}

int random_effect_number(int r)
{
    // Without the extra 0.1, the draw 32767 alone would reach 226.
    const int effect = int(std::trunc(double(r) / SlideShowRandom::largest * 225 + 1.1));
    if (effect < 0 || effect > last_transition_number)
        return slide_effect_fallback;
    return effect;
}

QString transition_effect_name(int number)
{
    if (number < first_transition_number || number > last_transition_number)
        return QString();
    return transition_effect_names[std::size_t(number - first_transition_number)];
}
