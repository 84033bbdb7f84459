/*
 * Lets each of six positions be given a list and shows that choice beside the default. The
 * constructor makes the lines, hides some by their table entry and then fills in the captions. A
 * click goes through SB_new_list_0Click, which runs the menu, writes one entry of
 * list_button_table and captions all lines again. The table alone holds the choice: captions are
 * drawn from it, and the click handler reads back just the clicked button's tag.
 */
#include "fileservice/listspage/mainscreenlistbuttons.h"

#include <QBoxLayout>
#include <QLabel>

#include <QToolButton>
#include <algorithm>

#include "model/accessors.h"
#include "model/listbuttons.h"
#include "model/listnumbers.h"
#include "services/controlnames.h"
#include "services/dropdownmenu.h"
#include "services/textfit.h"
#include "texts/catalogue_texts.h"

namespace {

// The lists the menu offers, in its order.
constexpr std::array<int, 5> offered_lists
    = {group_list, school_list, school_years_list, event_list, person_list};
constexpr int default_label_size = 10;
constexpr int line_height = 44;

} // namespace

MainScreenListButtons::MainScreenListButtons(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("PP_bkg_new_list"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(2);
    auto *heading = new QHBoxLayout;
    heading->addStretch(3);
    Label24 = new QLabel(t_znacheniya_po_umolchaniyu, this);
    Label24->setObjectName(QStringLiteral("Label24"));
    Label24->setAlignment(Qt::AlignCenter);
    heading->addWidget(Label24, 2);
    column->addLayout(heading);

    // The array follows the size of positions: a larger value would leave the added number labels
    // empty, a smaller one would not compile.
    const std::array<QString, positions> numbers = {t_nomer_knopki_1, t_nomer_knopki_2, t_nomer_knopki_3,
                                                    t_nomer_knopki_4, t_nomer_knopki_5, t_nomer_knopki_6};
    for (int i = 0; i < positions; ++i) {
        PP_new_list[i] = new QFrame(this);
        PP_new_list[i]->setObjectName(QStringLiteral("PP_new_list_%1").arg(i));
        PP_new_list[i]->setFixedHeight(line_height);
        auto *line = new QHBoxLayout(PP_new_list[i]);
        line->setContentsMargins(0, 0, 0, 0);
        number_labels[i] = new QLabel(numbers[i], PP_new_list[i]);
        number_labels[i]->setObjectName(QStringLiteral("LL_new_list_number_%1").arg(i));
        SB_new_list[i] = new QToolButton(PP_new_list[i]);
        SB_new_list[i]->setObjectName(QStringLiteral("SB_new_list_%1").arg(i));
        SB_new_list[i]->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // SB_new_list_0Click reads this tag back as the index into list_button_table.
        set_component_tag(SB_new_list[i], i);
        LL_new_list[i] = new QLabel(PP_new_list[i]);
        LL_new_list[i]->setObjectName(QStringLiteral("LL_new_list_%1").arg(i));
        LL_new_list[i]->setAlignment(Qt::AlignCenter);
        line->addWidget(number_labels[i]);
        line->addWidget(SB_new_list[i], 3);
        line->addWidget(LL_new_list[i], 2);
        column->addWidget(PP_new_list[i]);
        QToolButton *button = SB_new_list[i];
        connect(button, &QToolButton::clicked, this, [this, button] { SB_new_list_0Click(button); });
    }
    column->addStretch(1);
    hide_lines_without_subject_list();
    show_main_screen_list_buttons();
}

void MainScreenListButtons::show_main_screen_list_buttons()
{
    for (int i = 0; i < positions; ++i) {
        set_button_caption_default_size(SB_new_list[i], list_name(list_button_table[std::size_t(i)]), true);
        set_caption_fitted(LL_new_list[i], list_name(default_list_button_table[std::size_t(i)]),
                           default_label_size);
    }
}

// It only hides: a line hidden here is not shown again by a later change of the table.
void MainScreenListButtons::hide_lines_without_subject_list()
{
    for (int i = 0; i < positions; ++i)
        if (list_button_table[std::size_t(i)] < first_subject_list)
            PP_new_list[i]->hide();
}

void MainScreenListButtons::SB_new_list_0Click(QToolButton *sender)
{
    const int position = component_tag(sender);
    // The tag becomes an array index below, so a value outside 0 to 5 must stop here.
    if (position < 0 || position >= positions)
        return;
    clear_menu1();
    // Each item carries its list number, which is what the result is compared with.
    for (const int list : offered_lists)
        add_menu1_item(list_name(list), list);
    const int chosen = show_menu1(t_vybor_spiska_dlya_knopki);
    // Whatever is not an offered list leaves the table as it was.
    if (std::find(offered_lists.begin(), offered_lists.end(), chosen) == offered_lists.end())
        return; // no choice
    // Compared before the entry is overwritten; choosing the list already set leaves the archive
    // unmarked.
    const bool changed = list_button_table[std::size_t(position)] != chosen;
    list_button_table[std::size_t(position)] = chosen;
    show_main_screen_list_buttons();
    if (changed)
        mark_archive_changed();
}
