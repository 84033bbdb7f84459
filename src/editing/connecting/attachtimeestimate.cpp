/*
 * Rounds a photo count's estimated time into hours and minutes and appends it to the caller's text
 * as one sentence.
 */
#include "editing/connecting/attachtimeestimate.h"

#include "model/programconstants.h"
#include "texts/catalogue_texts.h"

namespace {

constexpr int seconds_per_photo = 2;

} // namespace

QString format_attach_time_estimate(int count, const QString &lead)
{
    const int seconds = count * seconds_per_photo;
    int hours = seconds / 3600;
    // 1799 photos make 3598 seconds: 0 whole hours and 59.97 minutes, rounded to 60, which the
    // next test carries into 1 hour.
    int minutes = int((seconds - hours * 3600) / 60.0 + 0.5);
    if (minutes == 60) {
        ++hours;
        minutes = 0;
    }
    if (hours == 0 && minutes == 0)
        return lead;
    QString text
        = lead + two_line_breaks_text + t_dlya_4 + QString::number(count) + t_foto_eto_mozhet_zanyat_okolo;
    if (hours != 0)
        text += QString::number(hours) + (hours < 2 ? t_chasa : t_chasov_2);
    if (minutes != 0)
        text += QString::number(minutes) + t_minut;
    return text;
}
