// The album editor's photo set: the photos its pickers offer, all the Album's photos or only
// those of chosen rows of one list, and the page that narrows and shows it.

#include "albums/editor/albumeditorform.h"

#include <QBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QStackedWidget>
#include <QToolButton>

#include "editing/pickers/rowpickers.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listbuttons.h"
#include "model/rowfiles.h"
#include "model/secretview.h"
#include "services/toolbuttons.h"
#include "shell/windows/listeditwindows.h"
#include "shell/windows/shellwindows.h"
#include "texts/catalogue_texts.h"

namespace {

constexpr int search_scope_file_lists = 200;
// Labels of a picked-rows restriction: the first title after seven blanks, the others joined.
const QString first_title_indent = QStringLiteral("       ");

QLabel *set_label(QWidget *parent, const QString &name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    return label;
}

// A list is offered when one of its rows refers to a photo.
bool list_refers_to_photos(int list)
{
    // The collected photos are dropped here; the count alone decides, and the first row that
    // yields one ends the scan, so a list without photos is read to its last row.
    LIST_BOX photos;
    for (int row = 0; row < row_count(list); ++row)
        if (collect_files_of_row(1, list, row, photos, false) > 0)
            return true;
    return false;
}

} // namespace

// Creates the widgets without captions. refresh_photo_set_texts fills those in and writes to the
// widgets directly, so the page has to be built before it runs.
QWidget *TFormAlbom3Editor::build_photo_set_page()
{
    auto *page = new QWidget(PanelTotalBKG);
    page->setObjectName(QStringLiteral("PanelSetOfPhoto"));
    auto *rows = new QVBoxLayout(page);
    Label4 = set_label(page, QStringLiteral("Label4"));
    SB_limit_src_0 = make_tool_button(page, QStringLiteral("SB_limit_src_0"), QString(), choice_button_look);
    LB_list_obj = new QListWidget(page);
    LB_list_obj->setObjectName(QStringLiteral("LB_list_obj"));
    LB_list_obj->setMaximumHeight(140);
    SB_limit_src_2 = make_tool_button(page, QStringLiteral("SB_limit_src_2"), QString(), choice_button_look);
    SpeedButton3 = new QToolButton(page);
    SpeedButton3->setObjectName(QStringLiteral("SpeedButton3"));
    Label18 = set_label(page, QStringLiteral("Label18"));
    Label19 = set_label(page, QStringLiteral("Label19"));
    Label20 = set_label(page, QStringLiteral("Label20"));
    Label21 = set_label(page, QStringLiteral("Label21"));
    Label22 = set_label(page, QStringLiteral("Label22"));
    Label23 = set_label(page, QStringLiteral("Label23"));
    for (QWidget *widget : std::initializer_list<QWidget *>{Label4, SB_limit_src_0, LB_list_obj, SB_limit_src_2,
                                                            SpeedButton3, Label18})
        rows->addWidget(widget);
    auto *count = new QHBoxLayout;
    count->addWidget(Label19);
    count->addWidget(Label20);
    count->addStretch();
    rows->addLayout(count);
    for (QLabel *label : {Label21, Label22, Label23}) {
        rows->addWidget(label);
        label->hide();
    }
    rows->addStretch();
    // The spare tab: searching and the objects' and events' photos are kept, never offered.
    TS_tmp = new QWidget(page);
    TS_tmp->setObjectName(QStringLiteral("TS_tmp"));
    // Index i stands for kind i + 3, so the three buttons rebuild the set as kinds 3, 4 and 5;
    // press_photo_set_button goes back with kind - 3.
    for (int i = 0; i < 3; ++i) {
        const QString name = QStringLiteral("SB_limit_src_%1").arg(i + 3);
        hidden_limit_buttons[size_t(i)] = make_tool_button(TS_tmp, name, QString(), choice_button_look);
        connect(hidden_limit_buttons[size_t(i)], &QToolButton::clicked, this, [this, i] { SB_limit_src_0Click(i + 3); });
    }
    TS_tmp->hide();

    connect(SB_limit_src_0, &QToolButton::clicked, this, [this] { SB_limit_src_0Click(0); });
    // This button has a handler of its own because it works on the list chosen in LB_list_obj,
    // while kind 2 of rebuild_photo_set is tied to list 7.
    connect(SB_limit_src_2, &QToolButton::clicked, this, &TFormAlbom3Editor::SB_limit_src_2Click);
    connect(LB_list_obj, &QListWidget::currentRowChanged, this, &TFormAlbom3Editor::LB_list_objClick);
    connect(SpeedButton3, &QToolButton::clicked, this, &TFormAlbom3Editor::SpeedButton3Click);
    return page;
}

void TFormAlbom3Editor::refresh_photo_set_texts()
{
    Label4->setText(t_ogranichit_nabor_foto_video_dlya_otobrazheniya_v_spiske);
    SB_limit_src_0->setText(t_vse_foto_alboma);
    SpeedButton3->setText(t_posmotret_sozdannyj_nabor_foto);
    Label18->setText(t_v_spiske_foto_video_dlya_ustanovki_na_stranicy);
    hidden_limit_buttons[0]->setText(t_foto_dlya_obekta);
    hidden_limit_buttons[1]->setText(t_foto_dlya_sobytiya);
    hidden_limit_buttons[2]->setText(t_poisk_foto_video);
    // Comes last because the labels may copy the caption of SB_limit_src_0, which must already be
    // set.
    refresh_photo_set_labels();
}

// The lists of the main window's list buttons whose rows refer to photos.
void TFormAlbom3Editor::fill_offered_lists()
{
    {
        // Clearing and refilling would send currentRowChanged while offered_lists is still half
        // filled, and the handler would look up a list out of step with the rows. It is called
        // once by hand after the block instead.
        const QSignalBlocker quiet(LB_list_obj);
        LB_list_obj->clear();
        offered_lists.clear();
        for (const int list : list_button_table) {
            if (list <= 0 || !list_refers_to_photos(list))
                continue;
            LB_list_obj->addItem(list_name(list));
            // Row n of LB_list_obj belongs to offered_lists[n], so the two must grow together.
            offered_lists.push_back(list);
        }
        LB_list_obj->setEnabled(!offered_lists.empty());
        // The notice takes row 0 without a partner in offered_lists, which is why LB_list_objClick
        // tests offered_lists before it uses the row.
        if (offered_lists.empty())
            LB_list_obj->addItem(t_stroki_s_foto_otsutstvuyut);
        else
            LB_list_obj->setCurrentRow(0);
    }
    LB_list_objClick();
}

// Turns the selected row into chosen_list, with 0 for no list; SB_limit_src_2Click and
// show_photo_set_page both rely on that zero.
void TFormAlbom3Editor::LB_list_objClick()
{
    const int selected = LB_list_obj->currentRow();
    if (offered_lists.empty() || selected < 0 || size_t(selected) >= offered_lists.size()) {
        chosen_list = 0;
        SB_limit_src_2->setText(t_spiski_s_foto_otsutstvuyut);
    } else {
        chosen_list = offered_lists[size_t(selected)];
        SB_limit_src_2->setText(t_foto_dlya_vybrannyh_strok_spiska + list_name(chosen_list));
    }
    SB_limit_src_2->setEnabled(chosen_list != 0);
}

// Sets which buttons can be pressed from the current row counts and leaves the set itself alone.
// Lists 9 with 10 and 11 with 12 are the pairs that kinds 3 and 4 pick from, so rows in either
// list of a pair enable its button.
void TFormAlbom3Editor::show_photo_set_page()
{
    SB_limit_src_0->setEnabled(row_count(1) > 0);
    hidden_limit_buttons[2]->setEnabled(row_count(1) > 0);
    SB_limit_src_2->setEnabled(chosen_list != 0 && row_count(chosen_list) > 0);
    hidden_limit_buttons[0]->setEnabled(row_count(9) + row_count(10) > 0);
    hidden_limit_buttons[1]->setEnabled(row_count(11) + row_count(12) > 0);
}

// Kinds 0 and 1 fill the set from a whole list, 2 to 4 from rows the user picks, and 5 hands over
// to the search window. The new kind is stored first and put back when a pick is given up or the
// kind is unknown.
void TFormAlbom3Editor::rebuild_photo_set(int kind)
{
    picker_counter = 0;
    const int old_kind = photo_set_kind;
    photo_set_kind = kind;
    switch (kind) {
    case 0:
    case 1: {
        const int list = kind == 0 ? 1 : 2;
        photo_set.clear();
        for (int row = 0; row < row_count(list); ++row)
            if (row_unlocked(list, row))
                photo_set.add(list, row);
        break;
    }
    case 2:
    case 3:
    case 4: {
        // Kind 2 gives list 7 and 0 for the second, kind 3 gives 9 and 10, kind 4 gives 11 and 12.
        const int list = kind == 2 ? 7 : kind == 3 ? 9 : 11;
        const int second_list = kind == 2 ? 0 : list + 1;
        LIST_BOX picked;
        if (pick_row_of_list_default(t_vybor_stroki_v_spiske + list_name(list) + QLatin1Char(']'), list, true,
                                     second_list, true, picker_list_and_thumbnails, false, picked)
            && picked.count() > 0) {
            // Reached with at least one picked row; a cancelled or empty pick leaves both
            // picked_rows and photo_set as they were.
            picked_rows = picked;
            photo_set.clear();
            collect_photos_of_picked_rows(picked, photo_set);
        } else {
            photo_set_kind = old_kind;
        }
        break;
    }
    case 5:
        // photo_set is not touched in this case; found rows enter it through take_search_result.
        second_set.clear();
        shell_windows().find_open(0, search_scope_file_lists, 0, 0, second_set, this, QString(), t_poisk_foto_video);
        break;
    default:
        photo_set_kind = old_kind;
        break;
    }
    // Runs after the kind is settled, so a given-up pick moves the check mark back to the earlier
    // kind's button, if it has one.
    press_photo_set_button(photo_set_kind);
    refresh_photo_set_labels();
}

void TFormAlbom3Editor::press_photo_set_button(int kind)
{
    if (kind == 0)
        SB_limit_src_0->setChecked(true);
    else if (kind == 2)
        SB_limit_src_2->setChecked(true);
    else if (kind >= 3 && kind <= 5)
        hidden_limit_buttons[size_t(kind - 3)]->setChecked(true);
}

void TFormAlbom3Editor::take_search_result(int, int, int, const LIST_BOX &found)
{
    photo_set.list_numbers = found.list_numbers;
    photo_set.row_indexes = found.row_indexes;
    photo_set.current_index = found.current_index;
    refresh_photo_set_labels();
}

void TFormAlbom3Editor::SB_limit_src_0Click(int kind)
{
    rebuild_photo_set(kind);
}

void TFormAlbom3Editor::SB_limit_src_2Click()
{
    if (chosen_list == 0)
        return;
    LIST_BOX picked;
    if (pick_row_of_list_default(t_vybor_stroki_v_spiske + list_name(chosen_list) + QLatin1Char(']'), chosen_list,
                                 true, 0, true, picker_list_and_thumbnails, false, picked)
        && picked.count() > 0) {
        // The old set is given up after a pick with at least one row; a cancelled pick keeps it.
        // If the collection adds nothing, the set stays empty.
        picker_counter = 0;
        picked_rows = picked;
        photo_set.clear();
        // None found is told by the collection itself.
        collect_photos_of_picked_rows(picked, photo_set);
    }
    refresh_photo_set_labels();
}

void TFormAlbom3Editor::refresh_photo_set_labels()
{
    Label22->setText(photo_set_kind <= 1 ? QStringLiteral(" ") : t_v_spiske_tolko_foto_video_na_kotoryh_odnovremenno);
    QString restriction;
    if (photo_set_kind == 0) {
        restriction = SB_limit_src_0->text();
    } else if (photo_set_kind >= 2 && photo_set_kind <= 4) {
        // The titles come from picked_rows, the rows the user chose, and not from photo_set, which
        // holds the photos found for them. Kinds 1 and 5 leave the restriction empty.
        for (int i = 0; i < picked_rows.count(); ++i)
            restriction += (i == 0 ? first_title_indent : t_i_3)
                + row_title(picked_rows.list_at(i), picked_rows.item_at(i));
    }
    Label23->setText(restriction);
    Label19->setText(t_foto_2);
    Label20->setText(QString::number(photo_set.count()));
}

void TFormAlbom3Editor::SpeedButton3Click()
{
    picker_counter = 0;
    last_picked_row = -1;
    // What is chosen in the window lands in this local box and is dropped on return, so nothing is
    // put on a page from here.
    LIST_BOX picked;
    list_edit_windows().pick_rows(t_dobavit_foto_na_stranicu_alboma, photo_set, false, picker_list_and_thumbnails, false,
                              0, picked);
}
