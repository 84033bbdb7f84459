// The connect tab's controls for the current file's properties and the group operations: the
// step buttons over the main file list, "Отключить от Альбома", and the page "Дополнительно"
// with its property page and group page.

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <initializer_list>
#include <utility>

#include "connect/connecttab/connecttab.h"
#include "connect/pagestate/connectioneditorhost.h"
#include "imageviews/imageview.h"
#include "services/toolbuttons.h"
#include "texts/catalogue_texts.h"

namespace {

// The group must already have its layout, as property_group gives it. Having the group as parent
// is also what makes its radios exclude each other.
QRadioButton *property_radio(QGroupBox *group, const QString &name)
{
    auto *radio = new QRadioButton(group);
    radio->setObjectName(name);
    group->layout()->addWidget(radio);
    return radio;
}

QGroupBox *property_group(QWidget *page, QLayout *column, const QString &name)
{
    auto *group = new QGroupBox(page);
    group->setObjectName(name);
    // The layout installs itself on the group and is owned by it, so no pointer is kept;
    // property_radio finds it again through group->layout().
    new QVBoxLayout(group);
    column->addWidget(group);
    return group;
}

// The hidden choice of a group, checked while the marked rows disagree.
QRadioButton *buffer_radio(QGroupBox *group, const QString &name)
{
    // Made like the visible radios so that it shares their parent: checking it then unchecks them.
    // Hidden, it takes no room and cannot be clicked.
    QRadioButton *radio = property_radio(group, name);
    radio->setText(QStringLiteral("BUF"));
    radio->hide();
    return radio;
}

} // namespace

// Fills Panel45, which must exist by now, with the four step buttons on the left and the detach
// button on the right.
void ConnectTab::make_navigation_buttons()
{
    auto *row = new QHBoxLayout(Panel45);
    row->setContentsMargins(0, 0, 0, 0);
    const QStyle *look = style();
    // The row pointer is captured by value and Panel45 is reached through this; the lambda is used
    // only within this method.
    const auto make = [this, row](const QString &name, const QIcon &picture) {
        QToolButton *button = make_tool_button(Panel45, name, QString());
        button->setIcon(picture);
        row->addWidget(button);
        return button;
    };
    SpeedButton49 = make(QStringLiteral("SpeedButton49"), look->standardIcon(QStyle::SP_MediaSkipBackward));
    SpeedButton58 = make(QStringLiteral("SpeedButton58"), look->standardIcon(QStyle::SP_MediaSeekBackward));
    SpeedButton59 = make(QStringLiteral("SpeedButton59"), look->standardIcon(QStyle::SP_MediaSeekForward));
    SpeedButton60 = make(QStringLiteral("SpeedButton60"), look->standardIcon(QStyle::SP_MediaSkipForward));
    // The buttons get the steps 0 to 3 in the order of the list below: SpeedButton49 sends 0 and
    // SpeedButton60 sends 3. Reordering the list changes what each button asks of NavigateList.
    int command = 0;
    // The init capture copies the number before it is raised, so each connection keeps its own
    // step.
    for (QToolButton *button : {SpeedButton49, SpeedButton58, SpeedButton59, SpeedButton60})
        connect(button, &QToolButton::clicked, this, [this, step = command++] { NavigateList(step); });
    row->addStretch(1);
    SB_Remove = make_tool_button(Panel45, QStringLiteral("SB_Remove"), QString(), text_button_look);
    row->addWidget(SB_Remove);
    // Stays hidden until UpdateRemoveButton finds a row among the marked entries or, without
    // marks, as the current entry.
    SB_Remove->hide();
    connect(SB_Remove, &QToolButton::clicked, this, [this] { host.detach_marked_files(false); });
}

// Builds the page once: the scroll area, the tab control, the property groups on the left, the
// commands on the right, then the connections and the group page. Captions are left empty here and
// filled by SetPropertyTexts when the page is first shown.
void ConnectTab::make_property_page()
{
    // The property and group pages need more room than a low screen leaves below the entry
    // view: they scroll there, so that the window still fits the screen.
    auto *scroll = new QScrollArea(TS_dop);
    scroll->setObjectName(QStringLiteral("TS_dop_scroll"));
    // Lets the tab control grow with the scroll area; scroll bars appear only when the area is
    // smaller than the pages need.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Made without a parent because setWidget below hands it to the scroll area, which then owns
    // it.
    PageControl1 = new QTabWidget;
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    scroll->setWidget(PageControl1);
    (new QVBoxLayout(TS_dop))->addWidget(scroll);
    TS_status = new QWidget;
    TS_status->setObjectName(QStringLiteral("TS_status"));
    PageControl1->addTab(TS_status, QString());

    auto *columns = new QHBoxLayout(TS_status);
    auto *groups = new QVBoxLayout;
    // Both columns get stretch 1 and so share the width evenly.
    columns->addLayout(groups, 1);
    GB_status = property_group(TS_status, groups, QStringLiteral("GB_status"));
    RB_32_status_STD = property_radio(GB_status, QStringLiteral("RB_32_status_STD"));
    RB_32_status_BAD = property_radio(GB_status, QStringLiteral("RB_32_status_BAD"));
    RB_32_status_SPEC = property_radio(GB_status, QStringLiteral("RB_32_status_SPEC"));
    // Each group ends with a hidden radio of its own, which show_group checks before it looks for
    // an agreed value.
    RB_BUF1 = buffer_radio(GB_status, QStringLiteral("RB_BUF1"));
    GB_illustration = property_group(TS_status, groups, QStringLiteral("GB_illustration"));
    RB_32_std = property_radio(GB_illustration, QStringLiteral("RB_32_std"));
    RB_32_only_illustration = property_radio(GB_illustration, QStringLiteral("RB_32_only_illustration"));
    RB_32_only_illustration_MULTIPAGE
        = property_radio(GB_illustration, QStringLiteral("RB_32_only_illustration_MULTIPAGE"));
    // A page of a multipage photo is shown as such; it is made one on the multipage page.
    RB_32_only_illustration_MULTIPAGE->setEnabled(false);
    RB_BUF2 = buffer_radio(GB_illustration, QStringLiteral("RB_BUF2"));
    GB_secret = property_group(TS_status, groups, QStringLiteral("GB_secret"));
    RB_32_not_secret = property_radio(GB_secret, QStringLiteral("RB_32_not_secret"));
    RB_32_is_secret = property_radio(GB_secret, QStringLiteral("RB_32_is_secret"));
    RB_BUF3 = buffer_radio(GB_secret, QStringLiteral("RB_BUF3"));
    GB_doc = property_group(TS_status, groups, QStringLiteral("GB_doc"));
    RB_32_not_DOC = property_radio(GB_doc, QStringLiteral("RB_32_not_DOC"));
    RB_32_is_DOC = property_radio(GB_doc, QStringLiteral("RB_32_is_DOC"));
    RB_BUF4 = buffer_radio(GB_doc, QStringLiteral("RB_BUF4"));

    // A widget of its own, so that the player radios exclude only each other, and so that
    // ShowProperties can hide them together when no video is marked.
    PanelViewVideoRegime = new QWidget(TS_status);
    PanelViewVideoRegime->setObjectName(QStringLiteral("PanelViewVideoRegime"));
    auto *player = new QVBoxLayout(PanelViewVideoRegime);
    Label24 = new QLabel(PanelViewVideoRegime);
    Label24->setObjectName(QStringLiteral("Label24"));
    Label24->setWordWrap(true);
    player->addWidget(Label24);
    const auto player_radio = [this, player](const QString &name) {
        auto *radio = new QRadioButton(PanelViewVideoRegime);
        radio->setObjectName(name);
        player->addWidget(radio);
        return radio;
    };
    RB_use_external = player_radio(QStringLiteral("RB_use_external"));
    RB_internal_player = player_radio(QStringLiteral("RB_internal_player"));
    // The hidden choice again, made by hand because buffer_radio takes a group box and this panel
    // is a plain widget.
    RB_BUF5 = player_radio(QStringLiteral("RB_BUF5"));
    RB_BUF5->setText(QStringLiteral("BUF"));
    RB_BUF5->hide();
    groups->addWidget(PanelViewVideoRegime);
    // Takes up the spare height, so that the groups stay at the top when some of them are hidden.
    groups->addStretch(1);

    auto *commands = new QVBoxLayout;
    columns->addLayout(commands, 1);
    SB_ADD_FROM_EXIF = make_tool_button(TS_status, QStringLiteral("SB_ADD_FROM_EXIF"), QString(), text_button_look);
    SB_EDIT_COMMENT = make_tool_button(TS_status, QStringLiteral("SB_EDIT_COMMENT"), QString(), text_button_look);
    SB_show_EXIF = make_tool_button(TS_status, QStringLiteral("SB_show_EXIF"), QString(), text_button_look);
    SB_change_file = make_tool_button(TS_status, QStringLiteral("SB_change_file"), QString(), text_button_look);
    for (QToolButton *button : {SB_ADD_FROM_EXIF, SB_EDIT_COMMENT, SB_show_EXIF, SB_change_file})
        commands->addWidget(button);
    // Has to run before the next line, which places the panel it creates.
    make_startup_picture_panel(TS_status);
    commands->addWidget(Panel_arch_main_photo, 1);
    commands->addStretch(1);

    // clicked comes from the user alone, not from setChecked, so showing values never applies
    // them. The hidden radios and the disabled multipage one are left out, as they are no choice
    // to be made here.
    for (QRadioButton *radio : {RB_32_status_STD, RB_32_status_BAD, RB_32_status_SPEC, RB_32_std,
                                RB_32_only_illustration, RB_32_not_secret, RB_32_is_secret})
        connect(radio, &QRadioButton::clicked, this, [this] { apply_property_click(false); });
    // The document radios pass true, so that a change also sets document_links_changed.
    for (QRadioButton *radio : {RB_32_not_DOC, RB_32_is_DOC})
        connect(radio, &QRadioButton::clicked, this, [this] { apply_property_click(true); });
    // The player has its own handler, which leaves the other flags alone.
    for (QRadioButton *radio : {RB_use_external, RB_internal_player})
        connect(radio, &QRadioButton::clicked, this, [this] { player_radio_click(); });
    connect(SB_ADD_FROM_EXIF, &QToolButton::clicked, this, [this] { AddExifToComment(); });
    connect(SB_EDIT_COMMENT, &QToolButton::clicked, this, [this] { SB_EDIT_COMMENTClick(); });
    connect(SB_show_EXIF, &QToolButton::clicked, this, [this] { SB_show_EXIFClick(); });
    connect(SB_change_file, &QToolButton::clicked, this, [this] { SB_change_fileClick(); });
    // Connected only now because adding the first tab already emits currentChanged, at a time when
    // the controls that ShowProperties fills did not exist yet.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        if (PageControl1->currentWidget() == TabSheet22)
            ShowGroupPage();
        // Does nothing when the group page was chosen, since property_page_shown is then false; on
        // return to the property page it brings the values up to date.
        ShowProperties(true);
    });
    // Adds the second tab to PageControl1, so it needs the tab control made above. The first tab
    // stays current and the handler just connected is not called.
    make_group_page();
}

// Only creates the panel and its connections; the caller places it in a layout. Its captions come
// from ShowProperties, which sets them each time it shows the panel, and not from
// SetPropertyTexts.
void ConnectTab::make_startup_picture_panel(QWidget *page)
{
    Panel_arch_main_photo = new QWidget(page);
    Panel_arch_main_photo->setObjectName(QStringLiteral("Panel_arch_main_photo"));
    auto *column = new QVBoxLayout(Panel_arch_main_photo);
    SB_set_arch_main_photo = make_tool_button(Panel_arch_main_photo, QStringLiteral("SB_set_arch_main_photo"),
                                              QString(), text_button_look);
    Label10 = new QLabel(Panel_arch_main_photo);
    Label10->setObjectName(QStringLiteral("Label10"));
    SB_view_arch_main_photo = make_tool_button(Panel_arch_main_photo, QStringLiteral("SB_view_arch_main_photo"),
                                               QString(), text_button_look);
    SB_del_arch_main_photo = make_tool_button(Panel_arch_main_photo, QStringLiteral("SB_del_arch_main_photo"),
                                              QString(), text_button_look);
    IEV_arch_main_photo = new ImageView(Panel_arch_main_photo);
    IEV_arch_main_photo->setObjectName(QStringLiteral("IEV_arch_main_photo"));
    // Keeps some room for the picture when the column is squeezed; the stretch of 1 below gives it
    // the spare height.
    IEV_arch_main_photo->setMinimumHeight(120);
    column->addWidget(SB_set_arch_main_photo);
    column->addWidget(Label10);
    column->addWidget(SB_view_arch_main_photo);
    column->addWidget(SB_del_arch_main_photo);
    column->addWidget(IEV_arch_main_photo, 1);
    // Hidden until ShowProperties meets a single marked photo that is neither secret nor coded.
    // While it is shown, the player panel is kept hidden.
    Panel_arch_main_photo->hide();
    connect(SB_set_arch_main_photo, &QToolButton::clicked, this, [this] { SB_set_arch_main_photoClick(); });
    connect(SB_view_arch_main_photo, &QToolButton::clicked, this, [this] { SB_view_arch_main_photoClick(); });
    connect(SB_del_arch_main_photo, &QToolButton::clicked, this, [this] { SB_del_arch_main_photoClick(); });
}

// Builds the group page: the date row, the reference buttons beside the set they use, the title
// text and the EXIF command. PanelGroup holds all of them except Label39, so ShowGroupPage can
// hide them at once when nothing is marked.
void ConnectTab::make_group_page()
{
    TabSheet22 = new QWidget;
    TabSheet22->setObjectName(QStringLiteral("TabSheet22"));
    PageControl1->addTab(TabSheet22, QString());
    auto *page = new QVBoxLayout(TabSheet22);
    Label39 = new QLabel(TabSheet22);
    Label39->setObjectName(QStringLiteral("Label39"));
    page->addWidget(Label39);
    PanelGroup = new QWidget(TabSheet22);
    PanelGroup->setObjectName(QStringLiteral("PanelGroup"));
    page->addWidget(PanelGroup, 1);
    auto *column = new QVBoxLayout(PanelGroup);
    // Gives every button PanelGroup as its parent from the start; the layouts below only arrange
    // them.
    const auto button = [this](const QString &name) {
        return make_tool_button(PanelGroup, name, QString(), text_button_look);
    };
    SpeedButton31 = button(QStringLiteral("SpeedButton31"));
    SpeedButton24 = button(QStringLiteral("SpeedButton24"));
    auto *date_row = new QHBoxLayout;
    date_row->addWidget(SpeedButton31);
    date_row->addWidget(SpeedButton24, 1);
    column->addLayout(date_row);
    SpeedButton38 = button(QStringLiteral("SpeedButton38"));
    SpeedButton41 = button(QStringLiteral("SpeedButton41"));
    SpeedButton42 = button(QStringLiteral("SpeedButton42"));
    SpeedButton28 = button(QStringLiteral("SpeedButton28"));
    ListBox1 = new QListWidget(PanelGroup);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    // A longer reference set scrolls inside the list instead of pushing the controls below it
    // down.
    ListBox1->setMaximumHeight(90);
    auto *references = new QHBoxLayout;
    auto *reference_buttons = new QVBoxLayout;
    for (QToolButton *item : {SpeedButton38, SpeedButton41, SpeedButton42})
        reference_buttons->addWidget(item);
    references->addLayout(reference_buttons);
    auto *set_column = new QVBoxLayout;
    set_column->addWidget(SpeedButton28);
    set_column->addWidget(ListBox1);
    references->addLayout(set_column, 1);
    column->addLayout(references);
    Edit1 = new QLineEdit(PanelGroup);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    SpeedButton43 = button(QStringLiteral("SpeedButton43"));
    SpeedButton44 = button(QStringLiteral("SpeedButton44"));
    auto *text_row = new QHBoxLayout;
    text_row->addWidget(Edit1, 1);
    text_row->addWidget(SpeedButton43);
    text_row->addWidget(SpeedButton44);
    column->addLayout(text_row);
    SpeedButton40 = button(QStringLiteral("SpeedButton40"));
    column->addWidget(SpeedButton40);
    column->addStretch(1);

    // The numbers are the cases of the switch in GroupEditMarkedRows and must stay in step with
    // it. There is no 4: a number without a case there ends the operation before any row is
    // changed.
    const std::pair<QToolButton *, int> operations[] = {{SpeedButton31, 0}, {SpeedButton38, 1}, {SpeedButton41, 2},
                                                        {SpeedButton42, 3}, {SpeedButton43, 5}, {SpeedButton44, 6},
                                                        {SpeedButton40, 7}};
    // The init capture gives each lambda its own copy of the number; operation itself is a
    // structured binding that lasts for one turn of the loop.
    for (const auto &[item, operation] : operations)
        connect(item, &QToolButton::clicked, this, [this, op = operation] { GroupEditMarkedRows(op); });
    // Only picks the date and shows it on the button; the rows change when SpeedButton31 is
    // clicked. SpeedButton28 likewise only picks the set for operations 1 to 3.
    connect(SpeedButton24, &QToolButton::clicked, this, [this] { SpeedButton24Click(); });
    connect(SpeedButton28, &QToolButton::clicked, this, [this] { SpeedButton28Click(); });
    // Both title operations need a text: with an empty one, adding would still put a blank before
    // each title and cutting would change nothing.
    connect(Edit1, &QLineEdit::textChanged, this, [this] {
        SpeedButton43->setEnabled(!Edit1->text().isEmpty());
        SpeedButton44->setEnabled(!Edit1->text().isEmpty());
    });
    // textChanged comes only with a change, so the state for the empty field has to be set here
    // once.
    SpeedButton43->setEnabled(false);
    SpeedButton44->setEnabled(false);
}

// Called by ShowProperties whenever the property page is showing, and does its work the first time
// only. It needs the navigation buttons and both pages to have been built, because it writes to
// the controls of all three.
void ConnectTab::SetPropertyTexts()
{
    if (property_texts_set)
        return;
    property_texts_set = true;
    // Tabs are looked up by their page, so the captions stay right if the tabs are reordered.
    PageControl1->setTabText(PageControl1->indexOf(TS_status), t_svojstva_fajla);
    PageControl1->setTabText(PageControl1->indexOf(TabSheet22), t_gruppovye_operacii);
    GB_status->setTitle(t_status_2);
    RB_32_status_STD->setText(t_obychnoe_foto_video);
    RB_32_status_BAD->setText(t_neobyazatelnoe);
    RB_32_status_SPEC->setText(t_osoboe);
    GB_illustration->setTitle(t_illyustraciya);
    RB_32_std->setText(t_obychnyj_fajl);
    RB_32_only_illustration->setText(t_tolko_dlya_illyustracii);
    RB_32_only_illustration_MULTIPAGE->setText(t_chast_mnogostranichnogo_foto);
    GB_secret->setTitle(t_sekretnost);
    RB_32_not_secret->setText(t_obychnoe_foto_video);
    RB_32_is_secret->setText(t_sekretnoe_foto_video);
    GB_doc->setTitle(t_dokument);
    RB_32_not_DOC->setText(t_obychnoe_foto);
    RB_32_is_DOC->setText(t_kopiya_dokumenta);
    Label24->setText(t_prosmotr_video_proslushivanie_zvukozapisi_vstroennym_plejerom_ili_vneshnej);
    RB_use_external->setText(t_vneshnej_programmoj);
    RB_internal_player->setText(t_vstroennym_plejerom);
    SB_ADD_FROM_EXIF->setText(t_dobavit_iz_exif);
    SB_EDIT_COMMENT->setText(t_redaktirovat_kommentarij);
    SB_show_EXIF->setText(t_instrument_exif);
    SB_change_file->setText(t_zamenit_fajl_na_drugoj_sohraniv_vse_ssylki_i);
    Label39->setText(t_dlya_vseh_otmechennyh_fajlov_v_spiske);
    SpeedButton31->setText(t_ustanovit_odnu_obschuyu_datu);
    SpeedButton38->setText(t_ustanovit_odinakovyj_nabor_ssylok);
    SpeedButton41->setText(t_dobavit_u_kazhdogo_fajla_ssylki_na);
    SpeedButton42->setText(t_udalit_u_kazhdogo_fajla_ssylki_na);
    SpeedButton28->setText(t_nabor_ssylok);
    SpeedButton43->setText(t_dobavit_tekst_v_nazvanii);
    SpeedButton44->setText(t_udalit_tekst_iz_nazvaniya_2);
    SpeedButton40->setText(t_dobavit_kommentarij_iz_exif_informacii);
    SB_Remove->setText(t_otklyuchit_ot_alboma);
}
