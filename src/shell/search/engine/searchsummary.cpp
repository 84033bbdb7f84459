/*
 * Puts the conditions of a search into words and counts those that take part. The three summary
 * functions match the kinds of search: by date, by text and combined. Each returns its lines
 * together with counted, where 0 means there is nothing to search for. The combined one follows
 * the same switches as the scoring, with the date parts under date_on and the reference count
 * under refs_on, and may correct the hours in the conditions it is given.
 */
#include "shell/search/engine/searchsummary.h"

#include "model/accessors.h"
#include "model/textutils.h"
#include "texts/catalogue_texts.h"

namespace {

// A summary with fewer lines than this gets a heading.
constexpr int short_summary_lines = 6;

const QString three_spaces = QStringLiteral("   ");

QString status_word(int value)
{
    // Any value other than the three named ones is worded as secret.
    switch (value) {
    case find_status_ordinary:
        return t_obychnye;
    case find_status_special:
        return t_osobye;
    case find_status_optional:
        return t_neobyazatelnye;
    default:
        return t_sekretnye;
    }
}

QString areas_text(const FIND_CONDITIONS &c)
{
    // everywhere wins over the single area switches, which are then not looked at.
    if (c.everywhere)
        return t_vezde;
    QString text = t_v;
    if (c.in_names)
        text += t_nazvaniyah_2;
    if (c.in_comments)
        text += t_kommentariyah_2;
    if (c.in_addresses)
        text += t_adresah_2;
    if (c.in_file_names)
        text += t_imenah_fajlov_2;
    if (c.in_date_names)
        text += t_nazvaniyah_dat_2;
    return text;
}

QString reference_count_mode_text(int mode)
{
    if (mode == 1)
        return t_ne_menee_2;
    if (mode == 2)
        return t_ne_bolee_2;
    // Mode 0, the exact number, gets no words: the number follows alone.
    return QString();
}

} // namespace

QString weekday_name(int weekday)
{
    if (weekday < 1 || weekday > int(weekday_names.size()))
        return QString();
    // Weekdays count from 1 and the names from 0, so weekday 1 reads entry 0.
    return weekday_names[size_t(weekday - 1)];
}

// Changes the conditions themselves, so a run made with them afterwards scores the same hours the
// text shows. From 30 to 5 becomes 23 and 5, then 23 to 24; from 9 to 9 becomes 9 to 10. As
// hour_from is at most 23, the added hour never passes 24.
QString time_interval_text(FIND_CONDITIONS &c)
{
    c.hour_from = std::clamp(c.hour_from, 0, 23);
    c.hour_to = std::clamp(c.hour_to, 1, 24);
    if (c.hour_from >= c.hour_to)
        c.hour_to = c.hour_from + 1;
    return t_vremya_ot + QString::number(c.hour_from) + t_do_2 + QString::number(c.hour_to) + t_chasov;
}

SearchSummary date_search_summary(const SearchConditions &search)
{
    SearchSummary summary;
    summary.lines << QString() << QString() << t_poisk_po_date << QString() << date_display_text(search.date);
    summary.counted = 1;
    return summary;
}

SearchSummary text_search_summary(const SearchConditions &search)
{
    SearchSummary summary;
    summary.lines << QString() << QString() << t_poisk_po_tekstu_2 << QString();
    // An empty text leaves counted at 0.
    if (search.text.isEmpty()) {
        summary.lines << t_tekst_dlya_poiska_ne_opredelen;
    } else {
        summary.lines << bracketed_text(search.text, true, true);
        summary.counted = 1;
    }
    return summary;
}

SearchSummary combined_search_summary(SearchConditions &search)
{
    FIND_CONDITIONS &c = search.record;
    QStringList lines;
    int counted = 0;
    if (c.date_on) {
        if (c.concrete_date_on) {
            lines << t_poisk_po_date + QStringLiteral(":  ") + date_display_text(search.date);
            ++counted;
        }
        if (c.time_on) {
            lines << t_poisk_po_vremeni + time_interval_text(c);
            ++counted;
        }
        if (c.weekday_on) {
            lines << t_poisk_po_dnyam_nedeli + bracketed_text(weekday_name(c.weekday), true, true);
            ++counted;
        }
    }
    // A text condition that is switched on but empty adds no line and is not counted.
    if (c.text_on && !search.text.isEmpty()) {
        lines << t_tekst_dlya_poiska + bracketed_text(search.text, true, true);
        lines << t_poisk_teksta + areas_text(c);
        if (c.case_sensitive)
            lines << t_poisk_teksta_s_uchetom_registra;
        ++counted;
    }
    if (c.refs_on) {
        if (search.references.count() > 0) {
            lines << t_poisk_po_ssylkam_na;
            for (int i = 0; i < search.references.count(); ++i) {
                lines << three_spaces + row_title(search.references.list_at(i), search.references.item_at(i));
                // Every wanted row counts as a condition of its own, so two of them are enough for
                // the [И]/[ИЛИ] line below.
                ++counted;
            }
        }
        if (c.ref_count_on) {
            lines << t_poisk_po_kolichestvu_ssylok + reference_count_mode_text(c.ref_count_mode)
                    + QString::number(c.ref_count);
            ++counted;
        }
    }
    if (c.status_on) {
        lines << t_iskat_tolko + status_word(c.status_value) + t_stroki;
        ++counted;
    }
    if (c.type_on) {
        lines << t_poisk_po_tipu_foto_dokumenta + (c.doc_copy ? t_kopiya_dokumenta : t_obychnoe_foto)
                + QLatin1Char(']');
        ++counted;
    }
    if (counted > 1)
        lines << t_usloviya_kombinirovannogo_poiska + (c.or_mode ? t_ili : t_i_2);

    SearchSummary summary;
    // Measured after the joining line is added: a date, a weekday and that line make 3 and get the
    // heading, while 6 lines do not. Without conditions there are 0 lines, so the heading stands
    // above the "not defined" text.
    if (lines.size() < short_summary_lines)
        summary.lines << t_rasshirennye_usloviya_poiska << QString();
    if (counted > 0)
        summary.lines << lines;
    else
        summary.lines << t_usloviya_poiska_ne_opredeleny;
    summary.counted = counted;
    return summary;
}
