// The reference panel's captions, fonts and the widths of its buttons.

#include <QAbstractButton>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLayout>

#include <algorithm>
#include <array>

#include "listedit/referencepanel/setreferencepanel.h"
#include "model/accessors.h"
#include "model/listnumbers.h"
#include "model/programsettings.h"
#include "services/fonts.h"
#include "services/textfit.h"
#include "texts/catalogue_texts.h"

namespace {

constexpr int caption_margin = 12;
constexpr int largest_fitted_size = 10;
// Smaller captions cannot be read; the first button gives up its room to the others instead.
constexpr int smallest_fitted_size = readable_caption_size;
constexpr int frame_margin = 2;

QString pair_caption(int first, int second)
{
    return list_name(first) + QStringLiteral("/\n") + list_name(second);
}

// The width of a caption of one or more lines in a font.
int caption_width(const QFont &font, const QString &caption)
{
    const QFontMetrics metrics(font);
    int widest = 0;
    for (const QString &line : caption.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// Liberation Sans Narrow stands for Arial Narrow; a button takes it once, one point larger.
void take_narrow_font(QAbstractButton *button)
{
    QFont font = button->font();
    if (font.family() == program_narrow_font_family)
        return;
    font.setFamily(program_narrow_font_family);
    font.setPointSize(std::max(1, font.pointSize()) + 1);
    button->setFont(font);
}

void set_bold(QAbstractButton *button, bool bold)
{
    QFont font = button->font();
    font.setBold(bold);
    button->setFont(font);
}

} // namespace

void SetReferencePanel::ref_panel_set_captions()
{
    const std::array<QAbstractButton *, 5> list_buttons
        = {controls.possible_list_button, controls.persons_button, controls.objects_button, controls.events_button,
           controls.other_lists_button};
    const std::array<QAbstractButton *, 5> action_buttons
        = {controls.create_possible_button, controls.add_checked_to_possible_button, controls.clear_possible_button,
           controls.add_row_to_possible_button, controls.create_row_button};
    if (!split_switch) {
        const std::array<QString, 5> captions
            = {t_ssylki_spisok_dostupnyh_ssylok, list_name(person_list), pair_caption(spare_list_9, school_list),
               pair_caption(school_years_list, event_list), t_drugie_spiski};
        for (std::size_t i = 0; i < list_buttons.size(); ++i)
            if (list_buttons[i])
                list_buttons[i]->setText(captions[i]);
    }
    const std::array<QString, 5> action_captions
        = {t_sozdat_spisok_dostupnyh_ssylok_2, t_dobavit_otmechennye_v_spisok_dostupnyh_ssylok,
           t_steret_spisok_dostupnyh_ssylok_3, t_dobavit_stroku_v_spisok_dostupnyh_ssylok, t_sozdat_stroku_2};
    for (std::size_t i = 0; i < action_buttons.size(); ++i)
        if (action_buttons[i])
            action_buttons[i]->setText(action_captions[i]);

    if (QFontDatabase::families().contains(program_narrow_font_family)) {
        for (QAbstractButton *button : list_buttons)
            if (button)
                take_narrow_font(button);
        for (QAbstractButton *button : action_buttons)
            if (button)
                take_narrow_font(button);
    }

    if (controls.top_panel) {
        fit_list_buttons();
        // The height the list buttons take with their new captions.
        if (QLayout *lists = controls.top_panel->layout())
            lists->activate();
        if (!split_switch && controls.bottom_panel)
            controls.bottom_panel->setFixedHeight(controls.top_panel->sizeHint().height());
    }
    // Bold before the layout, which fits the captions in the fonts they are shown in.
    for (std::size_t i = 0; i < action_buttons.size(); ++i)
        if (action_buttons[i])
            set_bold(action_buttons[i], i < 3);
    ref_panel_layout();

    const bool hints = program_settings().show_hints != 0;
    if (controls.show_photo_button)
        controls.show_photo_button->setToolTip(hints ? t_otobrazhat_foto_vybrannoj_stroki_spiska : QString());
    if (controls.show_photo_partner)
        controls.show_photo_partner->setToolTip(hints ? t_ne_otobrazhat_foto_vybrannoj_stroki_spiska : QString());
    if (controls.sixth_list_button)
        controls.sixth_list_button->setToolTip(hints ? t_chislo_kolonok_v_spiske : QString());
}

// The list buttons' captions in the largest size from 10 points down to the readable size at
// which all five fit beside each other; the first button takes the room that is left.
void SetReferencePanel::fit_list_buttons()
{
    const std::array<QAbstractButton *, 5> buttons
        = {controls.possible_list_button, controls.persons_button, controls.objects_button, controls.events_button,
           controls.other_lists_button};
    if (std::find(buttons.begin(), buttons.end(), nullptr) != buttons.end())
        return;
    const int room = controls.top_panel->width() - 6 * buttons[0]->x() - caption_margin * int(buttons.size());
    int size = largest_fitted_size;
    for (; size > smallest_fitted_size; --size) {
        int sum = 0;
        for (QAbstractButton *button : buttons) {
            QFont font = button->font();
            font.setPointSize(size);
            sum += caption_width(font, button->text());
        }
        if (sum < room)
            break;
    }
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        QFont font = buttons[i]->font();
        font.setPointSize(size);
        buttons[i]->setFont(font);
        if (i > 0)
            buttons[i]->setFixedWidth(caption_width(font, buttons[i]->text()) + caption_margin);
    }
}

// Each action button takes a fifth of the bar; the two that add rows to the set get more, the
// button that creates a row less; their fonts are a pixel smaller than the list buttons'.
void SetReferencePanel::ref_panel_layout()
{
    const std::array<QAbstractButton *, 5> buttons
        = {controls.create_possible_button, controls.add_checked_to_possible_button, controls.clear_possible_button,
           controls.add_row_to_possible_button, controls.create_row_button};
    if (!controls.bottom_panel || std::find(buttons.begin(), buttons.end(), nullptr) != buttons.end())
        return;
    const std::array<int, 5> width_changes = {-10, 10, -10, 10, -72};
    // The bar's own margins and the gaps its layout keeps between the buttons are not theirs.
    int bar_width = controls.bottom_panel->width();
    if (const QLayout *bar = controls.bottom_panel->layout()) {
        const QMargins margins = bar->contentsMargins();
        bar_width -= margins.left() + margins.right() + std::max(0, bar->spacing()) * int(buttons.size() - 1);
    }
    const int width = (bar_width - 24) / 5 + 18;
    const QAbstractButton *font_source
        = controls.possible_list_button ? controls.possible_list_button : buttons[0];
    const int pixels = std::max(6, QFontInfo(font_source->font()).pixelSize() - 1);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const int button_width = std::max(20, width + width_changes[i]);
        buttons[i]->setFixedWidth(button_width);
        QFont font = buttons[i]->font();
        font.setPixelSize(pixels);
        buttons[i]->setFont(font);
        // The widths follow the bar, not the captions: each caption is broken at its words, and
        // made smaller when it must, so that it reads whole.
        fit_caption_at_words(buttons[i], button_width);
    }
    controls.create_row_button->show();
    if (QLayout *bar = controls.bottom_panel->layout())
        bar->activate();
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (QWidget *frame = controls.button_frames[i]) {
            frame->setGeometry(buttons[i]->geometry().adjusted(-frame_margin, -frame_margin, frame_margin,
                                                                frame_margin));
            frame->lower();
            frame->show();
        }
}
