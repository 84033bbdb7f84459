// The file list of the file manager: its controls, their texts and the main file list's place
// on page 0.

#include "connect/filemanager/filelisttab.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <QResizeEvent>

#include <algorithm>
#include <initializer_list>

#include "connect/pagestate/connectioneditorhost.h"
#include "connect/pagestate/connectioneditorstate.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "model/currentarchive.h"
#include "services/formscaling.h"
#include "services/namedwidgets.h"
#include "services/toolbuttons.h"
#include "texts/catalogue_texts.h"

namespace {

// The room the main file list keeps below the filter and search panels, in pixels.
constexpr int least_list_height = 160;

} // namespace

// Makes the controls and the menu without their texts. SetFileListTexts writes to both, so it may
// run only after this constructor. The main file list is not made here either: create_main_list or
// take_main_list puts it into the panel that make_controls leaves ready.
FileListTab::FileListTab(ConnectionEditorState &state, ConnectionEditorHost &host, QWidget *parent)
    : QWidget(parent)
    , state(state)
    , host(host)
{
    setObjectName(QStringLiteral("TabSheet3"));
    make_controls();
    make_list_menu();
}

void FileListTab::make_controls()
{
    list_column = new QVBoxLayout(this);
    search_row = new QHBoxLayout;
    SpeedButton2 = make_tool_button(this, QStringLiteral("SpeedButton2"), {}, text_button_look);
    SpeedButton10 = make_tool_button(this, QStringLiteral("SpeedButton10"), {}, text_button_look);
    SpeedButton19 = make_tool_button(this, QStringLiteral("SpeedButton19"), {}, text_button_look);
    SpeedButton1 = make_tool_button(this, QStringLiteral("SpeedButton1"), {}, text_button_look);
    for (QToolButton *button : {SpeedButton2, SpeedButton10, SpeedButton19, SpeedButton1})
        search_row->addWidget(button);
    search_row->addStretch(1);
    list_column->addLayout(search_row);
    // The panels are added to the column between the search buttons and the list panel, so the
    // place of this call sets their place on the page.
    make_filter_panel(list_column);
    PanelMainList_1 = new QWidget(this);
    PanelMainList_1->setObjectName(QStringLiteral("PanelMainList_1"));
    // The only item of the column with a stretch: height given up by a hidden filter or search
    // panel goes to the list.
    list_column->addWidget(PanelMainList_1, 1);

    connect(SpeedButton10, &QToolButton::clicked, this, [this] { SpeedButton10Click(); });
    // A photo or video, or any file, chosen from the left folder.
    connect(SpeedButton19, &QToolButton::clicked, this,
            [this] { ChooseFileOfKind(host.left_tree_folder(), 1, true); });
    connect(SpeedButton1, &QToolButton::clicked, this,
            [this] { ChooseFileOfKind(host.left_tree_folder(), 4, true); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
}

void FileListTab::make_filter_panel(QVBoxLayout *column)
{
    modes = new QHBoxLayout;
    const auto choice = [](QWidget *parent, const QString &name) {
        return make_tool_button(parent, name, QString(), choice_button_look);
    };
    SB_ff_folder = choice(this, QStringLiteral("SB_ff_folder"));
    SB_ff_subfolder = choice(this, QStringLiteral("SB_ff_subfolder"));
    SB_ff_folder_tmp = choice(this, QStringLiteral("SB_ff_folder_tmp"));
    // Never added to the layout and never seen. on_archive_search_result presses it to show that
    // the list holds found rows and neither of the two folder modes.
    SB_ff_folder_tmp->hide();
    SB_ff_folder->setChecked(true);
    modes->addWidget(SB_ff_folder);
    modes->addWidget(SB_ff_subfolder);
    modes->addStretch(1);
    CheckBox10 = new QCheckBox(this);
    CheckBox10->setObjectName(QStringLiteral("CheckBox10"));
    CheckBox8 = new QCheckBox(this);
    CheckBox8->setObjectName(QStringLiteral("CheckBox8"));
    modes->addWidget(CheckBox10);
    modes->addWidget(CheckBox8);
    column->addLayout(modes);

    Panel60 = new QWidget(this);
    Panel60->setObjectName(QStringLiteral("Panel60"));
    auto *filters = new QHBoxLayout(Panel60);
    auto *connection = new QVBoxLayout;
    SB_ff_all = choice(Panel60, QStringLiteral("SB_ff_all"));
    SB_ff_added = choice(Panel60, QStringLiteral("SB_ff_added"));
    SB_ff_not_added = choice(Panel60, QStringLiteral("SB_ff_not_added"));
    SB_ff_all->setChecked(true);
    for (QToolButton *button : {SB_ff_all, SB_ff_added, SB_ff_not_added})
        connection->addWidget(button);
    filters->addLayout(connection);
    // The kinds and the references are two groups of their own.
    const auto radio_group = [this, filters](std::initializer_list<QRadioButton *> buttons) {
        // Radio buttons with the same parent exclude one another unless they are grouped. All six
        // stand on Panel60, so without a group for each set, checking RB_all_files below would
        // clear RB_all, and the kind and the references could not be chosen together.
        auto *group = new QButtonGroup(Panel60);
        auto *box = new QVBoxLayout;
        for (QRadioButton *button : buttons) {
            group->addButton(button);
            box->addWidget(button);
        }
        filters->addLayout(box);
    };
    RB_all = make_radio(Panel60, QStringLiteral("RB_all"));
    RB_only_photo = make_radio(Panel60, QStringLiteral("RB_only_photo"));
    RB_only_no_photo = make_radio(Panel60, QStringLiteral("RB_only_no_photo"));
    radio_group({RB_all, RB_only_photo, RB_only_no_photo});
    RB_all_files = make_radio(Panel60, QStringLiteral("RB_all_files"));
    RB_files_no_ref = make_radio(Panel60, QStringLiteral("RB_files_no_ref"));
    RB_files_1_ref = make_radio(Panel60, QStringLiteral("RB_files_1_ref"));
    radio_group({RB_all_files, RB_files_no_ref, RB_files_1_ref});
    RB_all->setChecked(true);
    RB_all_files->setChecked(true);
    column->addWidget(Panel60);
    // Starts hidden to match the box, which is not ticked yet. toggled comes only when the box
    // changes, so it would not hide the panel at the start.
    Panel60->hide();

    Panel3 = new QWidget(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    auto *search = new QHBoxLayout(Panel3);
    SB_auto = new QToolButton(Panel3);
    SB_auto->setObjectName(QStringLiteral("SB_auto"));
    search->addWidget(SB_auto);
    search->addStretch(1);
    column->addWidget(Panel3);
    Panel3->hide();

    // toggled also comes when code changes the box, unlike clicked. show_search_panel and
    // fit_filter_panels rely on this: they set only the box, and the panel follows.
    connect(CheckBox10, &QCheckBox::toggled, Panel60, &QWidget::setVisible);
    connect(CheckBox8, &QCheckBox::toggled, Panel3, &QWidget::setVisible);
    connect(SB_ff_folder, &QToolButton::clicked, this, [this] { BuildFileList(0, true); });
    connect(SB_ff_subfolder, &QToolButton::clicked, this, [this] { BuildFileList(1, true); });
    // The filters answer clicked, so a setChecked from code does not filter the list again.
    // filters_held stops the answer to a click as well while the controls are being reset.
    for (QAbstractButton *filter : std::initializer_list<QAbstractButton *>{
             SB_ff_all, SB_ff_added, SB_ff_not_added, RB_all, RB_only_photo, RB_only_no_photo, RB_all_files,
             RB_files_no_ref, RB_files_1_ref})
        connect(filter, &QAbstractButton::clicked, this, [this] {
            if (!filters_held)
                RefilterFileList();
        });
    connect(SB_auto, &QToolButton::clicked, this, [this] { SB_autoClick(); });
}

void FileListTab::SetFileListTexts()
{
    SpeedButton2->setText(t_poisk_v_vybrannom_spiske);
    SpeedButton10->setText(t_poisk_fajla_v_albome);
    SpeedButton19->setText(t_poisk_foto_video);
    SpeedButton1->setText(t_poisk_fajla);
    // The filter texts are set apart from the rest, while the menu items that follow need
    // make_list_menu to have made them.
    SetFilterTexts();
    N25->setText(t_kopirovat_2);
    N28->setText(t_panel_kopirovaniya);
    NS2->setText(t_vse_otmechennye_fajly);
    N43->setText(t_perejti_k_fajlu_2);
    N47->setText(t_najti_fajly_s_takim_imenem_v_albome);
    N56->setText(t_perepisat_fajl_malogo_foto);
    N46->setText(t_pereimenovat_fajl);
    N71->setText(t_svojstva_fajla);
    N70->setText(t_poisk_v_vybrannom_spiske);
    N29->setTitle(t_otmetit);
    NO1->setText(t_otmetit_vse);
    NO2->setText(t_snyat_otmetku);
    NO3->setText(t_otmetit_vse_podklyuchennye);
    NO4->setText(t_otmetit_vse_nepodklyuchennye);
    NO5->setText(t_otmetit_vse_foto);
    NO6->setText(t_otmetit_vse_inye_fajly);
    N58->setText(t_nastrojki_podklyucheniya);
    N48->setText(t_otklyuchit_ot_alboma);
    // The editor named after the window.
    N20->setText(t_perejti_k_fajlu_osnovnogo_foto);
}

void FileListTab::SetFilterTexts()
{
    SB_ff_folder->setText(t_v_vybrannoj_papke);
    // The first mode's text is used again as the first line and the sub-folders are named on a
    // second one, so the two buttons read alike.
    SB_ff_subfolder->setText(t_v_vybrannoj_papke + QLatin1Char('\n') + t_i_vo_vseh_vlozhennyh_papkah);
    CheckBox10->setText(t_panel_dopolnit_uslovij);
    CheckBox8->setText(t_panel_poiska);
    SB_ff_all->setText(t_vse_fajly);
    SB_ff_added->setText(t_vse_podklyuchennye_k_albomu);
    SB_ff_not_added->setText(t_vse_nepodklyuchennye_k_albomu);
    RB_all->setText(t_vse_fajly);
    RB_only_photo->setText(t_tolko_izobrazheniya_foto);
    RB_only_no_photo->setText(t_tolko_ne_izobrazheniya);
    RB_all_files->setText(t_vse_fajly);
    RB_files_no_ref->setText(t_fajly_bez_ssylok);
    RB_files_1_ref->setText(t_fajly_s_1_ssylkoj);
    SB_auto->setText(t_poisk_v_spiske_po_shablonu_name_jpg_name);
}

void FileListTab::LayOutPanels()
{
    // The kind radios 3 pixels apart at the left margin 4.
    for (QRadioButton *radio : {RB_all, RB_only_photo, RB_only_no_photo})
        radio->setContentsMargins(4, 0, 0, 3);
    // Measured here too, as setting the margins need not bring a resize event that would do it.
    fit_filter_panels();
}

void FileListTab::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The decision is made anew at each resize, so a page that grows again gets its filter box
    // back without any other call.
    fit_filter_panels();
}

// Adds up the column as it would be with both panels open. The panels count by their size hints
// even while hidden, so hiding one does not change the answer and the page cannot swing between
// the two states. With margins of 9, a spacing of 6, two button rows of 24, panels of 80 and 30
// and the 160 for the list, the sum is 360: a page 359 high is too low, one of 360 is not.
bool FileListTab::too_low_for_filter_panels() const
{
    // Both panels shown, the list must keep room for some lines.
    const int spacing = std::max(0, list_column->spacing());
    const QMargins margins = list_column->contentsMargins();
    const int needed = margins.top() + search_row->sizeHint().height() + spacing + modes->sizeHint().height()
        + spacing + Panel60->sizeHint().height() + spacing + Panel3->sizeHint().height() + spacing
        + least_list_height + margins.bottom();
    return height() < needed;
}

// At 96 pixels per inch low is false whatever the height, so there the box stays enabled and the
// user's choice stands.
void FileListTab::fit_filter_panels()
{
    // Off 96 pixels per inch the fonts are larger than the panels were made for: a window too
    // low for both panels gives up the filter panel.
    const bool low = !is_96_dpi && too_low_for_filter_panels();
    // Clearing the box hides Panel60 through its toggled signal. A box that is already clear sends
    // none, which is why the panel is also hidden outright below.
    if (low && CheckBox10->isChecked())
        CheckBox10->setChecked(false);
    // Set in both cases, so the box can be used again once there is room. Its tick is not put
    // back: the user opens the panel again.
    CheckBox10->setEnabled(!low);
    if (low)
        Panel60->hide();
}

// ---- The main file list's place

void FileListTab::create_main_list(LBIEMV &list)
{
    list.create_simple(PanelMainList_1, QStringLiteral("M"), 1, 0, 1);
}

void FileListTab::take_main_list(LBIEMV &list)
{
    // The list can be standing in another panel when this page takes it. The test keeps a repeated
    // call from moving it again, while the drag mode is set each time.
    if (list.parentWidget() != PanelMainList_1)
        list.move_to_panel(PanelMainList_1);
    // Beside the trees lines are dragged only by code.
    list.set_list_drag_mode(1);
}

void FileListTab::offer_subfolder_listing(bool offered)
{
    // Only the button is shown or hidden. The list mode and the entries collected so far stay as
    // they are.
    SB_ff_subfolder->setVisible(offered);
}

void FileListTab::show_search_panel()
{
    // Ticking the box shows Panel3 through the toggled connection, so the box and the panel agree.
    // If it is ticked already, nothing happens.
    CheckBox8->setChecked(true);
}

void FileListTab::update_search_buttons()
{
    // A search is offered from two upwards: a count of 1 leaves the button disabled. This button
    // goes by the list shown, the next one by the whole archive, so one can be enabled without the
    // other.
    SpeedButton2->setEnabled(host.main_list().reference_count() > 1);
    SpeedButton10->setEnabled(current_archive().total_rows(0) > 1);
}
