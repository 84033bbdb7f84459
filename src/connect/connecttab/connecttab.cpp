// The connect tab's controls, their texts and hints, and the main file list's place on it.

#include "connect/connecttab/connecttab.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

#include "connect/pagestate/connectioneditorhost.h"
#include "editing/referencepanel/referencetab.h"
#include "imageviews/imageview.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "services/controlnames.h"
#include "shell/windows/shellwindows.h"
#include "texts/catalogue_texts.h"

namespace {

// The comment's height once the panels are laid out, in pixels at 96 pixels per inch.
constexpr int comment_panel_height = 280;
// The group page's reference set list and text field, in pixels at 96 pixels per inch.
constexpr int group_set_list_height = 90;
constexpr int group_text_field_width = 160;

} // namespace

// Builds the tab in a fixed order: the makers run first because the connections below use the
// controls and actions they create. make_pages comes before make_entry_view, which needs the
// layout and PageControl3 that it sets up; make_list_menu has to precede the connections of N18,
// N54 and N86.
ConnectTab::ConnectTab(ConnectionEditorState &state, ConnectionEditorHost &host, ReferencePanel &references,
                       QWidget *parent)
    : QWidget(parent)
    , state(state)
    , host(host)
{
    setObjectName(QStringLiteral("TabSheet2"));
    make_pages(references);
    make_list_menu();
    make_entry_view();
    make_attach_buttons();
    make_navigation_buttons();
    make_property_page();
    // textEdited comes only from the user's editing, so a name put in by setText does not call
    // EditNameChange.
    connect(EditName, &QLineEdit::textEdited, this, [this] { EditNameChange(); });
    connect(SB_DATE, &QToolButton::clicked, this, [this] { SB_DATEClick(); });
    connect(SB1_View, &QToolButton::clicked, this, [this] { SB1_ViewClick(); });
    connect(SB1_info_ADD, &QToolButton::clicked, this, [this] { SB1_info_ADDClick(); });
    connect(SB1_rotate_ADD, &QToolButton::clicked, this, [this] { SB1_rotate_ADDClick(); });
    connect(SB_EXIF_1, &QToolButton::clicked, this, [this] { SB_show_EXIFClick(); });
    connect(N18, &QAction::triggered, this, [this] { N18Click(); });
    connect(N54, &QAction::triggered, this, [this] { SB_EDIT_COMMENTClick(); });
    connect(N86, &QAction::triggered, this, [this] { SB_DATEClick(); });
    connect(IEV_ADD, &ImageView::double_clicked, this, [this] { SB1_ViewClick(); });
    connect(IEV_arch_main_photo, &ImageView::double_clicked, this, [this] {
        // An empty startup_picture_shown means there is no picture to open, and the double click
        // does nothing.
        if (!startup_picture_shown.isEmpty())
            shell_windows().show_small_view_file(startup_picture_shown, 1);
    });
    // A label has no double-click signal, so the event filter catches it. For the memo the filter
    // sits on the viewport, since a scroll area receives its mouse events there.
    LabelFN->installEventFilter(this);
    MemoAddPhoto->viewport()->installEventFilter(this);
    // Connected last: the first addTab already emits currentChanged, and the handlers would
    // otherwise run before the controls exist.
    connect(PageControl3, &QTabWidget::currentChanged, this, [this] {
        ShowGroupPage();
        ShowProperties(true);
    });
}

// Creates the tab widget and its first page, which holds the reference panel. The layout made here
// is the one make_entry_view later extends above the tabs.
void ConnectTab::make_pages(ReferencePanel &references)
{
    PageControl3 = new QTabWidget(this);
    PageControl3->setObjectName(QStringLiteral("PageControl3"));
    (new QVBoxLayout(this))->addWidget(PageControl3);
    TS_name_ref = new QWidget;
    TS_name_ref->setObjectName(QStringLiteral("TS_name_ref"));
    PageControl3->addTab(TS_name_ref, QString());
    reference_host = new ReferenceTab(references, ReferenceTabKind::connection_editor, TS_name_ref);
    (new QVBoxLayout(TS_name_ref))->addWidget(reference_host);
    // No target yet: the panel shows once a marked entry is a row.
    reference_host->PanelSetRef->hide();
}

// Builds the upper part of the tab, with the list's panel on one side and the current entry on the
// other, then adds two further pages to PageControl3 that start hidden.
void ConnectTab::make_entry_view()
{
    auto *column = qobject_cast<QVBoxLayout *>(layout());
    auto *top = new QHBoxLayout;
    // Inserted at 0, above the tab widget; with stretch 3 against its 0, spare height goes to this
    // row.
    column->insertLayout(0, top, 3);
    PanelBKG_menu_ADD2 = new QWidget(this);
    PanelBKG_menu_ADD2->setObjectName(QStringLiteral("PanelBKG_menu_ADD2"));
    // The panel stays empty here; take_main_list brings the list into it.
    PanelBKG_menu_ADD2->setLayout(new QVBoxLayout);
    top->addWidget(PanelBKG_menu_ADD2, 2);

    auto *side = new QVBoxLayout;
    // Stretch 3 against the list's 2 gives the list about two fifths of the width.
    top->addLayout(side, 3);
    Label_N_selected = new QLabel(this);
    Label_N_selected->setObjectName(QStringLiteral("Label_N_selected"));
    side->addWidget(Label_N_selected);
    Panel46 = new QWidget(this);
    Panel46->setObjectName(QStringLiteral("Panel46"));
    Panel45 = new QWidget(this);
    Panel45->setObjectName(QStringLiteral("Panel45"));
    side->addWidget(Panel46);
    side->addWidget(Panel45);
    Panel26 = new QWidget(this);
    Panel26->setObjectName(QStringLiteral("Panel26"));
    side->addWidget(Panel26, 1);
    auto *details = new QVBoxLayout(Panel26);
    PanelMainADD = new QWidget(Panel26);
    PanelMainADD->setObjectName(QStringLiteral("PanelMainADD"));
    details->addWidget(PanelMainADD, 1);
    auto *entry = new QVBoxLayout(PanelMainADD);
    file_name_label = new QLabel(PanelMainADD);
    file_name_label->setObjectName(QStringLiteral("file_name_label"));
    entry->addWidget(file_name_label);
    Label2 = new QLabel(PanelMainADD);
    Label2->setObjectName(QStringLiteral("Label2"));
    entry->addWidget(Label2);
    EditName = new QLineEdit(PanelMainADD);
    EditName->setObjectName(QStringLiteral("EditName"));
    entry->addWidget(EditName);
    auto *buttons = new QHBoxLayout;
    SB_DATE = new QToolButton(PanelMainADD);
    SB_DATE->setObjectName(QStringLiteral("SB_DATE"));
    buttons->addWidget(SB_DATE);
    // The picture commands show pictures, their hints say what they do; EXIF has its caption.
    const auto make = [this, buttons](const QString &name, const QIcon &picture = {}) {
        auto *button = new QToolButton(PanelMainADD);
        button->setObjectName(name);
        button->setIcon(picture);
        buttons->addWidget(button);
        return button;
    };
    const QStyle *look = style();
    SB1_View = make(QStringLiteral("SB1_View"), look->standardIcon(QStyle::SP_FileDialogContentsView));
    SB1_edit_ADD
        = make(QStringLiteral("SB1_edit_ADD"), look->standardIcon(QStyle::SP_FileDialogDetailedView));
    connect(SB1_edit_ADD, &QToolButton::clicked, this, [this] { SB1_edit_ADDClick(); });
    SB1_rotate_ADD = make(QStringLiteral("SB1_rotate_ADD"), look->standardIcon(QStyle::SP_BrowserReload));
    SB1_info_ADD = make(QStringLiteral("SB1_info_ADD"), look->standardIcon(QStyle::SP_MessageBoxInformation));
    SB_EXIF_1 = make(QStringLiteral("SB_EXIF_1"));
    buttons->addStretch(1);
    entry->addLayout(buttons);
    LabelStatus = new QLabel(PanelMainADD);
    LabelStatus->setObjectName(QStringLiteral("LabelStatus"));
    entry->addWidget(LabelStatus);
    IEV_ADD = new ImageView(PanelMainADD);
    IEV_ADD->setObjectName(QStringLiteral("IEV_ADD"));
    entry->addWidget(IEV_ADD, 1);
    LabelFN = new QLabel(PanelMainADD);
    LabelFN->setObjectName(QStringLiteral("LabelFN"));
    LabelFN->setAlignment(Qt::AlignCenter);
    // Label and picture view have equal stretch: if both are shown they share the height, and a
    // hidden one leaves it to the other.
    entry->addWidget(LabelFN, 1);
    LabelMessOutOfHP = new QLabel(PanelMainADD);
    LabelMessOutOfHP->setObjectName(QStringLiteral("LabelMessOutOfHP"));
    LabelMessOutOfHP->setAlignment(Qt::AlignCenter);
    entry->addWidget(LabelMessOutOfHP);
    Label32 = new QLabel(PanelMainADD);
    Label32->setObjectName(QStringLiteral("Label32"));
    entry->addWidget(Label32);
    MemoAddPhoto = new QPlainTextEdit(PanelMainADD);
    MemoAddPhoto->setObjectName(QStringLiteral("MemoAddPhoto"));
    // This limit holds until LayOutPanels raises it to 280.
    MemoAddPhoto->setMaximumHeight(80);
    entry->addWidget(MemoAddPhoto);

    TS_dop = new QWidget;
    TS_dop->setObjectName(QStringLiteral("TS_dop"));
    PageControl3->addTab(TS_dop, QString());
    TS_multipage = new QWidget;
    TS_multipage->setObjectName(QStringLiteral("TS_multipage"));
    PageControl3->addTab(TS_multipage, QString());
    PageControl3->setTabVisible(PageControl3->indexOf(TS_dop), false);
    PageControl3->setTabVisible(PageControl3->indexOf(TS_multipage), false);
}

// Turns double clicks on LabelFN and on the comment memo into the same commands as SB1_View and
// N54. The event is then passed on, so the memo still handles the click itself.
bool ConnectTab::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        // SB_EDIT_COMMENT's enabled state also decides for the memo: when the button is disabled,
        // a double click opens nothing.
        if (watched == LabelFN)
            SB1_ViewClick();
        else if (watched == MemoAddPhoto->viewport() && SB_EDIT_COMMENT->isEnabled())
            SB_EDIT_COMMENTClick();
    }
    return QWidget::eventFilter(watched, event);
}

// Fills in captions the makers left empty. Tabs are found by their page, not by number, so the
// order of the pages may change without touching this; SetPropertyTexts adds its own texts at the
// end.
void ConnectTab::SetConnectTabTexts()
{
    PageControl3->setTabText(PageControl3->indexOf(TS_name_ref), t_podklyuchenie_redaktirovanie);
    SB_EXIF_1->setText(t_instrument_exif);
    Label2->setText(t_nazvanie_fajla_v_albome);
    Label32->setText(t_kommentarij);
    N30->setTitle(t_otmetit);
    N97_->setText(t_otmetit_vse_foto);
    N98_->setText(t_otmetit_vse_inye_fajly);
    N95_->setText(t_otmetit_vse);
    N96_->setText(t_snyat_otmetku);
    N99_->setText(t_otmetit_vse_podklyuchennye);
    N106_->setText(t_otmetit_vse_nepodklyuchennye);
    N54->setText(t_izmenit_kommentarij);
    N76->setText(t_prosmotr_fajla);
    N78->setText(t_udalit_fajl);
    N79->setText(t_izmenit_nazvanie_fajla);
    N81->setText(t_podklyuchit_fajl);
    N82->setText(t_podklyuchit_vse_fajly_iz_spiska);
    N83->setText(t_podklyuchit_vse_otmechennye);
    N86->setText(t_izmenit_datu);
    N49->setText(t_nastrojki_podklyucheniya);
    N_propertys->setText(t_svojstva_fajla);
    N90->setText(t_otklyuchit_ot_alboma);
    N18->setText(t_perejti_k_fajlu_osnovnogo_foto);
    LabelMessOutOfHP->setText(t_fajl_nahoditsya_za_predelami_papki_alboma);
    PageControl3->setTabText(PageControl3->indexOf(TS_dop), t_dopolnitelno);
    SetPropertyTexts();
}

void ConnectTab::ApplyHintSetting(bool on)
{
    // The table holds addresses of the catalogue strings, so each call sets the texts as they
    // stand at that moment.
    const std::pair<QWidget *, const QString *> hints[]
        = {{SB1_View, &t_prosmotr},
           {SB1_info_ADD, &t_kratkaya_informaciya},
           {SB1_edit_ADD, &t_perehod_k_graficheskomu_redaktoru},
           {SB1_rotate_ADD, &t_povorot_izobrazheniya},
           {MemoAddPhoto, &t_kommentarij_k_vybrannomu_fajlu}};
    for (const auto &[control, hint] : hints) {
        set_control_hint(control, *hint);
        set_control_shows_hint(control, on);
    }
}

void ConnectTab::LayOutPanels()
{
    MemoAddPhoto->setMaximumHeight(comment_panel_height);
    // The group page: the reference set's list and the text field keep room for a few titles.
    ListBox1->setMinimumHeight(group_set_list_height);
    // Equal minimum and maximum fix the list's height at 90, while the text field below only gets
    // a minimum width and may grow.
    ListBox1->setMaximumHeight(group_set_list_height);
    Edit1->setMinimumWidth(group_text_field_width);
}

// ---- The main file list's place

void ConnectTab::take_main_list(LBIEMV &list)
{
    // A list already in this panel is not moved again, but its drag mode is set on every call.
    if (list.parentWidget() != PanelBKG_menu_ADD2)
        list.move_to_panel(PanelBKG_menu_ADD2);
    // On the connect tab lines are dragged onto the entry view.
    list.set_list_drag_mode(0);
}

// Puts the tab in a neutral state before the click is handled: no count, Panel46 hidden, and the
// edit, rotate, information and EXIF buttons disabled. SB1_View is left as it is.
void ConnectTab::before_list_click()
{
    Label_N_selected->clear();
    SB1_edit_ADD->setEnabled(false);
    SB1_rotate_ADD->setEnabled(false);
    SB1_info_ADD->setEnabled(false);
    SB_EXIF_1->setEnabled(false);
    Panel46->hide();
}

void ConnectTab::show_selection_count()
{
    Label_N_selected->setText(t_otmecheno + QString::number(state.marked_count));
    // Visibility follows the number of entries, not of marks: 12 entries with none marked still
    // show the panel, with a count of 0.
    Panel46->setVisible(state.entry_count > 0);
}

// Only the text goes; unlike before_list_click this leaves Panel46 visible or hidden as it was.
void ConnectTab::clear_selection_count()
{
    Label_N_selected->clear();
}

void ConnectTab::offer_multipage_page(bool offered)
{
    PageControl3->setTabVisible(PageControl3->indexOf(TS_multipage), offered);
}

// Page 1 is TS_dop, 2 is TS_multipage, and any other number gives TS_name_ref. A real change of
// page emits currentChanged, so ShowGroupPage and ShowProperties run before this returns.
void ConnectTab::show_entry_page(int page)
{
    QWidget *sheet = page == 1 ? TS_dop : page == 2 ? TS_multipage : TS_name_ref;
    // A page whose tab is hidden is not on offer, so the request is dropped and the current page
    // stays.
    if (!PageControl3->isTabVisible(PageControl3->indexOf(sheet)))
        return;
    PageControl3->setCurrentWidget(sheet);
    if (page == 1)
        PageControl1->setCurrentWidget(TS_status);
}

// before_list_click disables the button, and a disabled button sends no click, so a click arrives
// only once the button has been enabled again.
void ConnectTab::SB1_edit_ADDClick()
{
    host.edit_list_in_graphic_editor();
}
