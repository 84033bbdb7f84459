/*
 * Shows and changes two settings of the current archive: the list that viewing starts from and
 * what happens when the access code is missing or wrong. fill_load_page copies the archive into
 * the controls, and the click handlers write a choice back and mark the archive changed. The
 * filling flag keeps the first path from setting off the second. load_lists, rebuilt at each fill,
 * translates a line of the list box into a list number, so the two must stay in step.
 */
#include "listedit/listeditor/loadsettingspage.h"

#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalBlocker>

#include <algorithm>

#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "services/namedwidgets.h"
#include "texts/catalogue_texts.h"

namespace {

constexpr int first_start_list = person_list;
// Included in the range: the fill loop runs up to and including this list.
constexpr int last_start_list = 20;
// The places of the controls.
constexpr int load_left = 11;
constexpr int load_top = 11;
constexpr int list_box_offset = 33;
constexpr int list_box_width = 320;
constexpr int list_box_height = 300;
constexpr int radio_width = 500;
constexpr int radio_height = 22;
constexpr int radio_line_indent = 19;
constexpr int load_line_height = 20;

// Decides both whether the code choices are enabled and whether RB_CPIC_Click may store one.
bool archive_has_access_code()
{
    return current_archive().access_check_a != 0;
}

} // namespace

ListEditorLoadPage::ListEditorLoadPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TS_load"));
    LL_current_object_1 = make_label(this, QStringLiteral("LL_current_object_1"));
    ListBoxLoad = new QListWidget(this);
    ListBoxLoad->setObjectName(QStringLiteral("ListBoxLoad"));
    Label23 = make_label(this, QStringLiteral("Label23"));
    Label2 = make_label(this, QStringLiteral("Label2"));
    RB_CPIC_1 = make_radio(this, QStringLiteral("RB_CPIC_1"));
    Label4 = make_label(this, QStringLiteral("Label4"));
    RB_CPIC_2 = make_radio(this, QStringLiteral("RB_CPIC_2"));
    Label19 = make_label(this, QStringLiteral("Label19"));
    Label21 = make_label(this, QStringLiteral("Label21"));
    // These labels continue the radio buttons' texts on further lines. A QLabel has no clicked
    // signal, so eventFilter makes them act as part of their button.
    for (QLabel *line : {Label4, Label19, Label21})
        line->installEventFilter(this);
    // currentRowChanged also fires when code changes the row, and passes -1 when no row is
    // current; ListBoxLoadClick has to sort out both cases.
    connect(ListBoxLoad, &QListWidget::currentRowChanged, this, [this](int line) { ListBoxLoadClick(line); });
    connect(RB_CPIC_1, &QRadioButton::clicked, this, [this] { RB_CPIC_Click(); });
    connect(RB_CPIC_2, &QRadioButton::clicked, this, [this] { RB_CPIC_Click(); });
    set_captions();
    place_controls();
}

void ListEditorLoadPage::set_captions()
{
    LL_current_object_1->setText(t_pri_zagruzke_nachat_prosmotr_so_spiska);
    Label23->setText(t_esli_pri_zagruzke_programmy_kod_ne_vveden);
    Label2->setText(t_ili_vveden_s_oshibkami_to);
    RB_CPIC_1->setText(t_zapretit_zagruzku_programmy);
    Label4->setText(t_i_prosmotr_alboma);
    RB_CPIC_2->setText(t_razreshit_prosmotr_alboma_zapretit);
    Label19->setText(t_redaktirovanie_i_zapis_fajlov_prosmotr);
    Label21->setText(t_sekretnyh_strok_i_sekretnyh_foto_video);
    // The labels lie in no layout, so they keep their old size when the text changes, and a longer
    // one would be cut off.
    for (QLabel *label : {LL_current_object_1, Label23, Label2, Label4, Label19, Label21})
        label->adjustSize();
}

void ListEditorLoadPage::place_controls()
{
    LL_current_object_1->move(load_left, load_top);
    ListBoxLoad->setGeometry(load_left, load_top + list_box_offset, list_box_width, list_box_height);
    // bottom() is top + height - 1, so the box at 44 with height 300 ends at 343 and Label23
    // starts at 363. Label2 follows at 383, RB_CPIC_1 at 413 and RB_CPIC_2 at 465.
    int top = ListBoxLoad->geometry().bottom() + load_line_height;
    Label23->move(load_left, top);
    top += load_line_height;
    Label2->move(load_left, top);
    top += load_line_height + load_line_height / 2;
    RB_CPIC_1->setGeometry(load_left, top, radio_width, radio_height);
    Label4->move(load_left + radio_line_indent, top + radio_height);
    top += radio_height + load_line_height + load_line_height / 2;
    RB_CPIC_2->setGeometry(load_left, top, radio_width, radio_height);
    Label19->move(load_left + radio_line_indent, top + radio_height);
    Label21->move(load_left + radio_line_indent, top + radio_height + load_line_height);
}

void ListEditorLoadPage::fill_load_page()
{
    // Set before clear(), since emptying the box, adding lines and setting the row can each change
    // the current row and would otherwise overwrite start_list.
    filling = true;
    const VIC2_BASE &archive = current_archive();
    ListBoxLoad->clear();
    load_lists.assign(1, 0);
    ListBoxLoad->addItem(t_ne_ustanovleno);
    for (int list = first_start_list; list <= last_start_list; ++list) {
        if (row_count(list) <= 0)
            continue;
        load_lists.push_back(list);
        ListBoxLoad->addItem(list_name(list));
    }
    // A start list that lost its rows shows as not set; the archive keeps it until a line is chosen.
    const auto at = std::find(load_lists.begin() + 1, load_lists.end(), archive.start_list);
    ListBoxLoad->setCurrentRow(at == load_lists.end() ? 0 : int(at - load_lists.begin()));
    set_captions();
    place_controls();
    const bool code = archive_has_access_code();
    for (QWidget *control : {static_cast<QWidget *>(RB_CPIC_1), static_cast<QWidget *>(RB_CPIC_2),
                             static_cast<QWidget *>(Label4), static_cast<QWidget *>(Label19),
                             static_cast<QWidget *>(Label21)})
        control->setEnabled(code);
    // Without a code the second choice is shown, disabled, whatever the archive holds. With one,
    // the value 1 selects it and any other value the first. setChecked does not emit clicked, so
    // nothing is stored here.
    if (!code || archive.secret_option == 1)
        RB_CPIC_2->setChecked(true);
    else
        RB_CPIC_1->setChecked(true);
    filling = false;
}

void ListEditorLoadPage::ListBoxLoadClick(int line)
{
    if (filling || line < 0 || line >= int(load_lists.size()))
        return;
    current_archive().start_list = load_lists[std::size_t(line)];
    mark_archive_changed();
}

void ListEditorLoadPage::RB_CPIC_Click()
{
    if (filling || !archive_has_access_code())
        return;
    // Stored as 1 for RB_CPIC_2 and 0 for RB_CPIC_1, matching the test in fill_load_page.
    current_archive().secret_option = RB_CPIC_2->isChecked() ? 1 : 0;
    mark_archive_changed();
}

bool ListEditorLoadPage::eventFilter(QObject *watched, QEvent *event)
{
    // An event filter sees mouse events even for a disabled widget, so the enabled state is tested
    // here. The cast holds because the filter is installed on labels.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QWidget *>(watched)->isEnabled()) {
        if (watched == Label4) {
            RB_CPIC_1->setChecked(true);
            // Called directly because setChecked emits no clicked signal; without it the button
            // would change but the archive would not.
            RB_CPIC_Click();
            return true;
        }
        if (watched == Label19 || watched == Label21) {
            RB_CPIC_2->setChecked(true);
            RB_CPIC_Click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
