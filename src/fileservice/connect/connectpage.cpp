/*
 * Builds the page on which files are connected to the album: the file panel on the left, and on
 * the right a column with the file's name and date, its picture and tools, the connecting buttons,
 * the settings and the jumps. Qt layouts place most of it, but the picture tools and file buttons
 * stand in panels without a layout and are placed by lay_out_right_panel on each resize. The
 * constructor builds the controls before connecting them and setting their first state, as the
 * later steps use the pointers. Clicks go to the page's own handlers or, for viewing the picture,
 * to the host.
 */
#include "fileservice/connect/connectpage.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

#include "editing/referencepanel/checklistbox.h"
#include "fileservice/connect/rightpanellayout.h"
#include "fileservice/fileservicecontrols.h"
#include "imageviews/imageview.h"
#include "imageviews/picturecontrol.h"
#include "model/textutils.h"
#include "services/bevel.h"
#include "services/namedwidgets.h"
#include "services/toolbuttons.h"
#include "texts/catalogue_texts.h"

// The connect page's controls and their layout.

namespace {

// Pixel sizes of the parts that do not follow the layouts. In the file button row 4 above and 62
// of button leave 4 below within the height of 70.
constexpr int tools_width = 40;
constexpr int file_buttons_height = 70;
constexpr int file_button_top = 4;
constexpr int file_button_height = 62;
constexpr int all_button_left = 6;
constexpr int name_panel_height = 74;
constexpr int date_label_height = 40;
constexpr int stop_button_width = 150;

// Without word wrap a label asks for the width of its whole text, and a long explanation would
// then keep the panel from getting narrower.
QLabel *wrapped_label(QWidget *parent, const char *name, const QString &text = QString())
{
    QLabel *l = make_label(parent, QLatin1String(name), text);
    l->setWordWrap(true);
    return l;
}

// Constructing the layout with its owner also installs it there. A widget takes only one layout,
// so call this once for each owner; the owner then deletes the layout.
template<class L> L *layout_of(QWidget *owner, int margin = 0)
{
    auto *layout = new L(owner);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(3);
    return layout;
}

} // namespace

ConnectPage::ConnectPage(FileServiceState &state, ConnectPageHost &host, QWidget *parent)
    : QWidget(parent)
    , state(state)
    , host(host)
{
    setObjectName(QStringLiteral("Panel_5_BKG_add"));
    // This must come first: the connections and all the calls after them use the controls it
    // creates.
    build_controls();
    connect_controls();
    auto_reference_set.add(19, 0);
    show_interrupt_button(false);
    hide_file_date();
    // The two picture controls share one place in view_layout, each with stretch 1. With both
    // hidden the page starts without a picture; if only one is shown, it gets the whole place.
    IEV_ADD->hide();
    II_main_photo->hide();
    // The clicked signal of CB_small_photo comes from clicks and not from setChecked, so the first
    // highlighting has to be asked for here.
    highlight_connect_options();
}

ConnectPage::~ConnectPage() = default;

void ConnectPage::build_controls()
{
    // Both halves are added with stretch 1, so the files and the right column share the spare
    // width equally.
    auto *page = layout_of<QHBoxLayout>(this, 2);
    Panel_FILES = make_panel(this, "Panel_FILES");
    Panel_FILES->setFrameShape(QFrame::StyledPanel);
    layout_of<QVBoxLayout>(Panel_FILES);
    page->addWidget(Panel_FILES, 1);
    Panel_ADD_right = make_panel(this, "Panel_ADD_right");
    page->addWidget(Panel_ADD_right, 1);
    // The order in which panels enter this column matters later: take_back_file_panels puts the
    // parameters back at index 0 and the picture at index 1.
    auto *right = layout_of<QVBoxLayout>(Panel_ADD_right);

    // The file's name and date.
    Panel_File_Parameters = make_panel(Panel_ADD_right, "Panel_File_Parameters");
    right->addWidget(Panel_File_Parameters);
    auto *parameters = layout_of<QVBoxLayout>(Panel_File_Parameters);
    Label11 = wrapped_label(Panel_File_Parameters, "Label11");
    Label11->setAlignment(Qt::AlignCenter);
    parameters->addWidget(Label11);
    Panel_in_base_NameDate = make_panel(Panel_File_Parameters, "Panel_in_base_NameDate");
    Panel_in_base_NameDate->setFixedHeight(name_panel_height);
    parameters->addWidget(Panel_in_base_NameDate);
    auto *name_date = layout_of<QGridLayout>(Panel_in_base_NameDate, 3);
    Edit_SRC_name = fs_named(new QLineEdit(Panel_in_base_NameDate), "Edit_SRC_name");
    // The name spans both columns of row 0; row 1 holds the date button on the left and the date
    // read from the file on the right.
    name_date->addWidget(Edit_SRC_name, 0, 0, 1, 2);
    SB_ADD_set_date = make_tool_button(Panel_in_base_NameDate, "SB_ADD_set_date", {}, text_button_look);
    // A tool button keeps a fixed size by default and would not fill its grid cell without this
    // policy.
    SB_ADD_set_date->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    name_date->addWidget(SB_ADD_set_date, 1, 0);
    Bevel53 = fs_named(new Bevel(Panel_in_base_NameDate), "Bevel53");
    // The bevel belongs to no layout, so left visible it would lie over the panel's corner.
    Bevel53->hide();
    Panel_FileDate = make_panel(Panel_in_base_NameDate, "Panel_FileDate");
    name_date->addWidget(Panel_FileDate, 1, 1);
    Label_DateFromFile = wrapped_label(Panel_FileDate, "Label_DateFromFile");
    layout_of<QVBoxLayout>(Panel_FileDate)->addWidget(Label_DateFromFile);
    Label_file_DATE = wrapped_label(Panel_File_Parameters, "Label_file_DATE");
    Label_file_DATE->setAlignment(Qt::AlignCenter);
    Label_file_DATE->setMinimumHeight(date_label_height);
    parameters->addWidget(Label_file_DATE);

    // The picture with its tools.
    Panel_ADD_IEV = make_panel(Panel_ADD_right, "Panel_ADD_IEV");
    // This is the only entry of the column with a stretch, so the picture takes the height the
    // other panels leave over.
    right->addWidget(Panel_ADD_IEV, 1);
    auto *picture_row = layout_of<QHBoxLayout>(Panel_ADD_IEV);
    Panel_PicEdit = make_panel(Panel_ADD_IEV, "Panel_PicEdit");
    // Only the width is fixed. The panel has no layout, so the tools and bevels made below have no
    // useful place until lay_out_right_panel sets one.
    Panel_PicEdit->setFixedWidth(tools_width);
    picture_row->addWidget(Panel_PicEdit);
    Bevel46 = fs_named(new QWidget(Panel_PicEdit), "Bevel46");
    Bevel46->setFixedWidth(2);
    Bevel22 = fs_named(new QWidget(Panel_PicEdit), "Bevel22");
    Bevel22->setFixedWidth(2);
    // The tools are small squares: a sign on each, its name in the hint.
    SB_f100 = make_tool_button(Panel_PicEdit, "SB_f100", t_znachok_masshtab_100, text_button_look);
    SB_f100->setToolTip(t_instrument_masshtab_100);
    SB_ffit = make_tool_button(Panel_PicEdit, "SB_ffit", t_znachok_vpisat, text_button_look);
    SB_ffit->setToolTip(t_instrument_vpisat);
    SB_frotate = make_tool_button(Panel_PicEdit, "SB_frotate", t_znachok_povernut, text_button_look);
    SB_frotate->setToolTip(t_instrument_povernut);
    SB_fGE = make_tool_button(Panel_PicEdit, "SB_fGE", t_znachok_redaktor, text_button_look);
    SB_fGE->setToolTip(t_instrument_redaktor);
    SB_fview = make_tool_button(Panel_PicEdit, "SB_fview", t_znachok_prosmotr, text_button_look);
    SB_fview->setToolTip(t_instrument_prosmotr);
    SB_fEXIF = make_tool_button(Panel_PicEdit, "SB_fEXIF", t_znachok_exif, text_button_look);
    SB_fEXIF->setToolTip(t_instrument_exif);
    // The order here is the order of picture_tools in right_panel_controls, where B_B goes along
    // as the matching bevels. Keep the two lists alike when a tool is added or moved.
    const std::array<QToolButton *, 6> tools{SB_f100, SB_ffit, SB_frotate, SB_fGE, SB_fview, SB_fEXIF};
    for (std::size_t i = 0; i < tools.size(); ++i) {
        B_B[i] = new Bevel(Panel_PicEdit);
        // Object names count from 1 and the array from 0: B_B[0] is named B_B1 and B_B[5] is named
        // B_B6.
        B_B[i]->setObjectName(QStringLiteral("B_B%1").arg(i + 1));
    }
    auto *view_box = make_panel(Panel_ADD_IEV, "Panel_ADD_view");
    picture_row->addWidget(view_box, 1);
    auto *view_layout = layout_of<QVBoxLayout>(view_box);
    IEV_ADD = fs_named(new ImageView(view_box), "IEV_ADD");
    IEV_ADD->set_background(QColor(214, 214, 214));
    view_layout->addWidget(IEV_ADD, 1);
    // From here on the view's events pass through this page's eventFilter before the view itself
    // gets them.
    IEV_ADD->installEventFilter(this);
    II_main_photo = fs_named(new PictureControl(view_box), "II_main_photo");
    view_layout->addWidget(II_main_photo, 1);

    // The file buttons and the stop button.
    Panel8 = make_panel(Panel_ADD_right, "Panel8");
    Panel8->setFixedHeight(file_buttons_height);
    right->addWidget(Panel8);
    SB_ADD_all = make_tool_button(Panel8, "SB_ADD_all", t_podklyuchit_k_albomu_vse_nepodklyuchennye,
                                  text_button_look);
    SB_ADD_all->setGeometry(all_button_left, file_button_top, 160, file_button_height);
    SB_ADD_file = make_tool_button(Panel8, "SB_ADD_file", {}, text_button_look);
    SB_ADD_file->setGeometry(file_button_left, file_button_top, 140, file_button_height);
    SB_ADD_del_from_archive = make_tool_button(Panel8, "SB_ADD_del_from_archive", {}, text_button_look);
    // The offset of 146 is the 140 pixels of SB_ADD_file and a gap of 6. A change of that button's
    // width has to be carried over here.
    SB_ADD_del_from_archive->setGeometry(file_button_left + 146, file_button_top, 140, file_button_height);
    // The bevel has the same parent as SB_interrupt but no place in the column;
    // show_interrupt_button fits it around the button, which works because both use the same
    // coordinates.
    Bevel37 = fs_named(new Bevel(Panel_ADD_right), "Bevel37");
    SB_interrupt = make_tool_button(Panel_ADD_right, "SB_interrupt",
                                    t_prekratit_podklyuchenie_fajlov_k_albomu_2, text_button_look);
    SB_interrupt->setFixedSize(stop_button_width, file_button_height);
    right->addWidget(SB_interrupt, 0, Qt::AlignHCenter);

    // The settings and the rows for automatic references.
    PageControl_ADD = fs_named(new QTabWidget(Panel_ADD_right), "PageControl_ADD");
    right->addWidget(PageControl_ADD);
    // Made without a parent on purpose: addTab takes the page over, and PageControl_ADD owns it
    // afterwards. TS_auto_add is handled the same way.
    TS_setup = fs_named(new QWidget, "TS_setup");
    PageControl_ADD->addTab(TS_setup, t_nastrojki);
    auto *setup = layout_of<QVBoxLayout>(TS_setup, 4);
    Panel31 = make_panel(TS_setup, "Panel31");
    setup->addWidget(Panel31);
    auto *setup_row = layout_of<QVBoxLayout>(Panel31, 4);
    CB_small_photo
        = fs_named(new QCheckBox(t_sozdavat_malye_foto_pri_podklyuchenii, Panel31), "CB_small_photo");
    CB_small_photo->setChecked(true);
    setup_row->addWidget(CB_small_photo);
    Label13 = wrapped_label(Panel31, "Label13",
                            t_pri_podklyuchenii_avtomaticheski_sozdavat_malye_foto_dlya_uskorennogo);
    setup_row->addWidget(Label13);
    // The stretch takes the spare height, so Panel31 stays at the top of the tab.
    setup->addStretch(1);

    TS_auto_add = fs_named(new QWidget, "TS_auto_add");
    PageControl_ADD->addTab(TS_auto_add, t_avtomaticheskaya_ustanovka_ssylok);
    auto *auto_add = layout_of<QGridLayout>(TS_auto_add, 4);
    Label8 = wrapped_label(TS_auto_add, "Label8", t_pri_podklyuchenii_avtomaticheski_ustanavlivat_ssylki_na);
    auto_add->addWidget(Label8, 0, 0, 1, 2);
    CLB_set_auto_ref = fs_named(new CheckListBox(TS_auto_add), "CLB_set_auto_ref");
    // The check list covers rows 1 to 3 of column 0, beside the three buttons that the loop below
    // puts into column 1.
    auto_add->addWidget(CLB_set_auto_ref, 1, 0, 3, 1);
    Bevel48 = fs_named(new QWidget(TS_auto_add), "Bevel48");
    SB_ADD_add_to_ref
        = make_tool_button(TS_auto_add, "SB_ADD_add_to_ref", t_dobavit_stroku_dlya_ssylok, text_button_look);
    SB_ADD_create_line = make_tool_button(TS_auto_add, "SB_ADD_create_line",
                                          t_sozdat_novuyu_stroku_dlya_ssylok, text_button_look);
    SB_ADD_del_from_ref
        = make_tool_button(TS_auto_add, "SB_ADD_del_from_ref", t_udalit_stroku_iz_ssylok, text_button_look);
    const std::array<QToolButton *, 3> reference_buttons{SB_ADD_add_to_ref, SB_ADD_create_line,
                                                         SB_ADD_del_from_ref};
    for (std::size_t i = 0; i < reference_buttons.size(); ++i) {
        reference_buttons[i]->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // Row 0 belongs to Label8, hence the shift by one: button 0 goes to row 1 and button 2 to
        // row 3.
        auto_add->addWidget(reference_buttons[i], int(i) + 1, 1);
        // Bevel i belongs to button i; right_panel_controls passes on the buttons and this array
        // in that order.
        reference_button_bevels[i] = new Bevel(TS_auto_add);
        reference_button_bevels[i]->hide();
    }
    SB_ADD_del_from_ref->setEnabled(false);

    // The jump buttons.
    auto *jumps = make_panel(Panel_ADD_right, "Panel_jumps");
    right->addWidget(jumps);
    auto *jump_row = layout_of<QHBoxLayout>(jumps);
    SB_go_to_folder = make_tool_button(jumps, "SB_go_to_folder", t_perejti_v_papku_fajla, text_button_look);
    SB_goto_LE
        = make_tool_button(jumps, "SB_goto_LE", t_perejti_k_polnomu_redaktoru_spiskov, text_button_look);
    SB_goto_ADD
        = make_tool_button(jumps, "SB_goto_ADD", t_perejti_k_redaktoru_podklyucheniya, text_button_look);
    // Their captions stand on two lines, so that the three share the panel's width readably.
    for (QToolButton *jump : {SB_go_to_folder, SB_goto_LE, SB_goto_ADD}) {
        // text() returns a copy and the split changes its argument in place, so the caption has to
        // be set again afterwards.
        QString caption = jump->text();
        split_text_in_two_lines(caption);
        jump->setText(caption);
        jump->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        jump_row->addWidget(jump);
    }
}

// Each connection names the page as its context, so Qt drops it when the page is destroyed and no
// lambda runs on a dead page.
void ConnectPage::connect_controls()
{
    connect(SB_ADD_file, &QToolButton::clicked, this, [this] { connect_files(false); });
    connect(SB_ADD_all, &QToolButton::clicked, this, [this] { connect_files(true); });
    connect(SB_ADD_del_from_archive, &QToolButton::clicked, this,
            [this] { disconnect_marked_files(true, false); });
    connect(SB_interrupt, &QToolButton::clicked, this, [this] { SB_interruptClick(); });
    connect(CB_small_photo, &QCheckBox::clicked, this, [this] { highlight_connect_options(); });
    // The set follows both the check marks and the current row, so both signals lead to the same
    // update.
    connect(CLB_set_auto_ref, &CheckListBox::check_clicked, this,
            [this](int) { update_auto_reference_set(); });
    // Qt also emits this when the program changes the current row, with -1 when none is left, so
    // update_auto_reference_set has to cope with a list without a current row.
    connect(CLB_set_auto_ref, &QListWidget::currentRowChanged, this,
            [this](int) { update_auto_reference_set(); });
    connect(CLB_set_auto_ref, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { CLB_set_auto_refDblClick(CLB_set_auto_ref->row(item)); });
    connect(SB_ADD_del_from_ref, &QToolButton::clicked, this, [this] { SB_ADD_del_from_refClick(); });
    // textChanged is emitted for setText as well as for typing, so the handler also runs when the
    // program puts another file's name into the field.
    connect(Edit_SRC_name, &QLineEdit::textChanged, this, [this] { Edit_SRC_nameChange(); });
    connect(SB_ADD_set_date, &QToolButton::clicked, this, [this] { SB_ADD_set_dateClick(); });
    connect(SB_f100, &QToolButton::clicked, this, [this] { SB_f100Click(); });
    connect(SB_ffit, &QToolButton::clicked, this, [this] { SB_ffitClick(); });
    connect(SB_frotate, &QToolButton::clicked, this, [this] { SB_frotateClick(); });
    connect(SB_fGE, &QToolButton::clicked, this, [this] { SB_fGEClick(); });
    // The view button and a double click on the picture take the same way through the host, so
    // they cannot drift apart.
    connect(SB_fview, &QToolButton::clicked, this, [this] { host.strip_double_click(); });
    connect(SB_fEXIF, &QToolButton::clicked, this, [this] { SB_fEXIFClick(); });
    connect(IEV_ADD, &ImageView::double_clicked, this, [this] { host.strip_double_click(); });
    connect(SB_go_to_folder, &QToolButton::clicked, this, [this] { SB_go_to_folderClick(); });
    connect(SB_goto_LE, &QToolButton::clicked, this, [this] { SB_goto_LEClick(); });
    connect(SB_goto_ADD, &QToolButton::clicked, this, [this] { SB_goto_ADDClick(); });
}

// Gathers the pointers that lay_out_right_panel works on. The struct owns nothing: the widgets
// stay with their Qt parents, and it may only be filled after build_controls.
RightPanelControls ConnectPage::right_panel_controls() const
{
    RightPanelControls c;
    c.Bevel48 = Bevel48;
    c.SB_ADD_add_to_ref = SB_ADD_add_to_ref;
    c.SB_ADD_create_line = SB_ADD_create_line;
    c.SB_ADD_del_from_ref = SB_ADD_del_from_ref;
    c.reference_button_bevels = reference_button_bevels;
    c.Panel_FileDate = Panel_FileDate;
    c.SB_ADD_set_date = SB_ADD_set_date;
    c.Panel_in_base_NameDate = Panel_in_base_NameDate;
    c.picture_tools = {SB_f100, SB_ffit, SB_frotate, SB_fGE, SB_fview, SB_fEXIF};
    c.picture_tool_bevels = B_B;
    c.Panel_PicEdit = Panel_PicEdit;
    c.Bevel46 = Bevel46;
    c.Bevel22 = Bevel22;
    c.SB_ADD_all = SB_ADD_all;
    c.SB_ADD_file = SB_ADD_file;
    c.SB_ADD_del_from_archive = SB_ADD_del_from_archive;
    c.Panel8 = Panel8;
    return c;
}

// Brings the two file panels home after they were given to another parent. A panel that is still
// in the column keeps its place, so calling this again does no harm.
void ConnectPage::take_back_file_panels()
{
    // The cast holds because build_controls gives Panel_ADD_right a QVBoxLayout; another kind of
    // layout there would have to be changed here too.
    auto *right = static_cast<QVBoxLayout *>(Panel_ADD_right->layout());
    // The parameters come first for a reason: when both panels are away, index 0 must be filled
    // before the picture goes in at index 1. When only the parameters are away, inserting them at
    // 0 pushes the picture down to 1.
    for (QWidget *panel :
         {static_cast<QWidget *>(Panel_File_Parameters), static_cast<QWidget *>(Panel_ADD_IEV)})
        if (panel->parentWidget() != Panel_ADD_right) {
            panel->setParent(Panel_ADD_right);
            const bool picture = panel == Panel_ADD_IEV;
            // The picture gets back its stretch of 1, without which it would no longer take the
            // spare height.
            right->insertWidget(picture ? 1 : 0, panel, picture ? 1 : 0);
        }
    // setParent hides a widget, so a panel brought back has to be shown explicitly.
    Panel_File_Parameters->show();
    Panel_ADD_IEV->show();
}

void ConnectPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const RightPanelControls controls = right_panel_controls();
    // The grid places the date button and its panel; the tools and the file buttons are ours.
    RightPanelControls placed = controls;
    // Only the copy handed to the layout loses this pointer; the panel itself and the page's
    // member are untouched.
    placed.Panel_FileDate = nullptr;
    lay_out_right_panel(placed, true);
}

// Shows or hides the stop button together with the frame around it, so that the frame never stays
// behind alone.
void ConnectPage::show_interrupt_button(bool show)
{
    SB_interrupt->setVisible(show);
    Bevel37->setVisible(show);
    // The frame reaches one pixel beyond the button on each side: a button of 150 by 62 gets a
    // frame of 152 by 64.
    if (show)
        Bevel37->setGeometry(SB_interrupt->geometry().adjusted(-1, -1, 1, 1));
}

// Hidden widgets take no room in a layout, so the 40 pixels or more of Label_file_DATE are free
// for the rest of the column.
void ConnectPage::hide_file_date()
{
    Label_file_DATE->hide();
    Panel_FileDate->hide();
}
