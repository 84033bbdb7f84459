// The controls of the service tab's pages, made once with the tab.

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include "connect/servicetab/servicetab.h"
#include "imageviews/imageview.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "texts/catalogue_texts.h"

namespace {

// The parent owns the button. The name goes through QLatin1String, so it has to be plain Latin-1
// text; the visible text comes separately from the catalogue.
QPushButton *service_button(QWidget *parent, const char *name, const QString &text)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

// Without a text the label starts empty, as the statistics and result labels do until their page
// is filled.
QLabel *service_label(QWidget *parent, const QString &name, const QString &text = QString())
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

// The caller adds the choice to a QButtonGroup, which keeps one button of the group checked at a
// time.
QRadioButton *service_choice(QWidget *parent, const QString &name, const QString &text)
{
    auto *choice = new QRadioButton(text, parent);
    choice->setObjectName(name);
    return choice;
}

// The page in a scroll area: the service pages are tall, and the window must still fit small
// screens.
QWidget *scrolled(QWidget *page)
{
    // The area has no parent yet; the tab widget it is added to takes it over, and the area in
    // turn takes over the page. The page's object name must be set before this call, since the
    // area's name is built from it: TabSheet12 gives TabSheet12_scroll.
    auto *area = new QScrollArea;
    area->setObjectName(page->objectName() + QStringLiteral("_scroll"));
    // Lets the page grow with the area, so that the stretches in its layout have room to work;
    // otherwise the page would keep its own size whatever the window's.
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(page);
    return area;
}

} // namespace

// Climbs from the page through its parents to the scroll area that holds it. A page in a scroll
// area is a child of the area's viewport, so the area is found two steps up. The comparison with
// area->widget() matters for nested pages: from TabSheet15 the climb reaches the area of
// TabSheet13, which holds another widget, and is not taken for TabSheet15's own tab.
QWidget *ServiceTab::tab_of(QWidget *page) const
{
    for (QWidget *widget = page; widget; widget = widget->parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(widget); area && area->widget() == page)
            return area;
    // A page added without a scroll area is its own tab; a null page comes back as null.
    return page;
}

// Builds the pages first and then adds them in the order in which the tabs stand. on_shown relies
// on the statistics having index 0. The titles are empty here and are set by SetServiceTabTexts.
void ServiceTab::make_pages()
{
    PageControlService = new QTabWidget(this);
    PageControlService->setObjectName(QStringLiteral("PageControlService"));
    (new QVBoxLayout(this))->addWidget(PageControlService);
    TabSheet12 = make_statistics_page();
    TabSheet13 = make_connected_files_page();
    TS_dop_list = make_row_list_page();
    PageControlService->addTab(scrolled(TabSheet12), QString());
    PageControlService->addTab(scrolled(TabSheet13), QString());
    // Added as it is, without a scroll area, so the code that shows, hides or names this tab
    // passes the page itself to indexOf and not tab_of.
    PageControlService->addTab(TS_next_code, QString());
    PageControlService->addTab(scrolled(TS_dop_list), QString());
    PageControlService->addTab(scrolled(TS_setup), QString());
    // Hidden until offer_other_code(true) is called; the tab keeps index 2 meanwhile.
    PageControlService->setTabVisible(PageControlService->indexOf(TS_next_code), false);
    // Connected after the pages are added: the first addTab on an empty tab widget selects that
    // page and emits currentChanged, which would run the reset while the tab is still being built.
    connect(PageControlService, &QTabWidget::currentChanged, this, [this] { PageControlServiceChange(); });
}

QWidget *ServiceTab::make_statistics_page()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet12"));
    auto *column = new QVBoxLayout(page);
    // The number is padded to two digits, so i = 1 gives LabelSTAT_01 and i = 13 gives
    // LabelSTAT_13. The label lands at index i - 1, and ShowStatistics writes to these indexes up
    // to 12, so it needs all thirteen labels in this order.
    for (int i = 1; i <= 13; ++i) {
        QLabel *label = service_label(page, QStringLiteral("LabelSTAT_%1").arg(i, 2, 10, QLatin1Char('0')));
        LabelSTAT.push_back(label);
        column->addWidget(label);
    }
    column->addSpacing(12);
    Label_dpi_2 = service_label(page, QStringLiteral("Label_dpi_2"));
    Label_dpi_3 = service_label(page, QStringLiteral("Label_dpi_3"));
    Label_dpi_4 = service_label(page, QStringLiteral("Label_dpi_4"));
    column->addWidget(Label_dpi_2);
    column->addWidget(Label_dpi_3);
    column->addWidget(Label_dpi_4);
    SpeedButton9 = service_button(page, "SpeedButton9", t_perehod_na_stranicu_testa_zapisi_malyh_foto);
    column->addWidget(SpeedButton9, 0, Qt::AlignLeft);
    // The stretch takes the spare height and keeps the labels together at the top.
    column->addStretch(1);
    connect(SpeedButton9, &QPushButton::clicked, this, [this] { SpeedButton9Click(); });
    return page;
}

// Nests two tab widgets: PageControl4 holds TabSheet15, and there PageControl5 with the four
// groups of checks stands beside a single result panel. The checks share that panel and its lists,
// which is why changing between them has to empty it.
QWidget *ServiceTab::make_connected_files_page()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet13"));
    PageControl4 = new QTabWidget(page);
    PageControl4->setObjectName(QStringLiteral("PageControl4"));
    TabSheet15 = new QWidget;
    TabSheet15->setObjectName(QStringLiteral("TabSheet15"));
    PageControl5 = new QTabWidget(TabSheet15);
    PageControl5->setObjectName(QStringLiteral("PageControl5"));
    auto *checks = new QHBoxLayout(TabSheet15);
    // The checks keep the width they ask for, and the result panel with stretch 1 takes the rest.
    checks->addWidget(PageControl5, 0);
    checks->addWidget(make_result_panel(), 1);
    TabSheet17 = make_file_tests_page();
    TabSheet18 = make_small_photo_page();
    TabSheet20 = make_references_page();
    TS_external = make_external_page();
    // These pages go in without scroll areas of their own; the area around TabSheet13 scrolls them
    // together with the result panel. Their tabs are therefore found by the page itself.
    PageControl5->addTab(TabSheet17, QString());
    PageControl5->addTab(TabSheet18, QString());
    PageControl5->addTab(TabSheet20, QString());
    PageControl5->addTab(TS_external, QString());
    PageControl4->addTab(TabSheet15, QString());
    (new QVBoxLayout(page))->addWidget(PageControl4);
    // Both inner tab widgets use one handler, which may ask about a running write before it
    // resets. As above, they are connected after their pages are in, so adding the first page does
    // not call it.
    connect(PageControl4, &QTabWidget::currentChanged, this, [this] { PageControl4Change(); });
    connect(PageControl5, &QTabWidget::currentChanged, this, [this] { PageControl4Change(); });
    return page;
}

// Makes the panel with both result lists, the labels for the selected file and the buttons that
// act on it. The buttons start visible here; the constructor's ResetServicePages hides and
// disables them before the tab is shown.
QWidget *ServiceTab::make_result_panel()
{
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("PanelServiceResults"));
    auto *column = new QVBoxLayout(panel);
    Label15 = service_label(panel, QStringLiteral("Label15"));
    PanelLBIEMV_SERVICE_top = new QWidget(panel);
    PanelLBIEMV_SERVICE_top->setObjectName(QStringLiteral("PanelLBIEMV_SERVICE_top"));
    Label14 = service_label(panel, QStringLiteral("Label14"));
    PanelLBIEMV_SERVICE_bottom = new QWidget(panel);
    PanelLBIEMV_SERVICE_bottom->setObjectName(QStringLiteral("PanelLBIEMV_SERVICE_bottom"));
    Label19 = service_label(panel, QStringLiteral("Label19"));
    Labell_TEST_fn = service_label(panel, QStringLiteral("Labell_TEST_fn"));
    Label25 = service_label(panel, QStringLiteral("Label25"));
    Label24_FN = service_label(panel, QStringLiteral("Label24_FN"));
    SB_del_file_from_arch = service_button(panel, "SB_del_file_from_arch", t_udalit_fajl_iz_alboma);
    SB_change_file_find
        = service_button(panel, "SB_change_file_find", t_zamenit_fajl_na_drugoj_sohraniv_vse_ssylki_i);
    SB_del_ALL_files_from_arch
        = service_button(panel, "SB_del_ALL_files_from_arch", t_udalit_vse_propavshie_fajly_iz_alboma);
    SB_TEST_go_to_file = service_button(panel, "SB_TEST_go_to_file", t_perejti_k_fajlu_2);
    column->addWidget(Label15);
    // Height left to the two lists is shared 3 to 2: of 500 pixels the upper one gets about 300
    // and the lower one about 200, unless a minimum height decides otherwise.
    column->addWidget(PanelLBIEMV_SERVICE_top, 3);
    column->addWidget(Label14);
    column->addWidget(PanelLBIEMV_SERVICE_bottom, 2);
    auto *file_line = new QHBoxLayout;
    file_line->addWidget(Label19);
    // The path takes the width left beside Label19, and the click handler reads this width to
    // choose the font size.
    file_line->addWidget(Labell_TEST_fn, 1);
    column->addLayout(file_line);
    column->addWidget(Label25);
    column->addWidget(Label24_FN);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(SB_del_file_from_arch);
    buttons->addWidget(SB_change_file_find);
    buttons->addWidget(SB_del_ALL_files_from_arch);
    buttons->addWidget(SB_TEST_go_to_file);
    buttons->addStretch(1);
    column->addLayout(buttons);

    // The lists are set up inside the two panels made above, so the panels must exist first.
    // ResetServicePages clears both lists right after the pages are built, which makes them a
    // precondition for it.
    upper = new LBIEMV;
    lower = new LBIEMV;
    upper->create_simple(PanelLBIEMV_SERVICE_top, QStringLiteral("SVT"), 1, 0, 0);
    lower->create_simple(PanelLBIEMV_SERVICE_bottom, QStringLiteral("SVB"), 1, 0, 0);
    // A click on a list goes to its handler, which stores the row; the four buttons below then
    // work with the selection.
    connect(upper, &LBIEMV::clicked, this, [this] { PanelLBIEMV_SERVICE_topClick(); });
    connect(lower, &LBIEMV::clicked, this, [this] { PanelLBIEMV_SERVICE_bottomClick(); });
    connect(SB_del_file_from_arch, &QPushButton::clicked, this, [this] { SB_del_file_from_archClick(); });
    connect(SB_change_file_find, &QPushButton::clicked, this, [this] { SB_change_file_findClick(); });
    connect(SB_del_ALL_files_from_arch, &QPushButton::clicked, this,
            [this] { SB_del_ALL_files_from_archClick(); });
    connect(SB_TEST_go_to_file, &QPushButton::clicked, this, [this] { SB_TEST_go_to_fileClick(); });
    return panel;
}

// Three buttons, each starting a check whose results appear in the shared panel beside this page.
QWidget *ServiceTab::make_file_tests_page()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet17"));
    auto *column = new QVBoxLayout(page);
    SB_TEST_file_exist = service_button(page, "SB_TEST_file_exist", t_test_nalichiya_fajlov_v_albome);
    SB_parallel = service_button(page, "SB_parallel", t_fajly_v_parallelnyh_papkah);
    SB_out_of = service_button(page, "SB_out_of", t_fajly_za_predelami_alboma);
    column->addWidget(SB_TEST_file_exist);
    column->addWidget(SB_parallel);
    column->addWidget(SB_out_of);
    column->addStretch(1);
    connect(SB_TEST_file_exist, &QPushButton::clicked, this, [this] { SB_TEST_file_existClick(); });
    connect(SB_parallel, &QPushButton::clicked, this, [this] { SB_parallelClick(); });
    connect(SB_out_of, &QPushButton::clicked, this, [this] { SB_out_ofClick(); });
    return page;
}

// The upper buttons start the checks and stay in view; the pictures, the smoothing choice and the
// write buttons sit in one panel, so that PrepareServiceLists can hide them with a single call.
QWidget *ServiceTab::make_small_photo_page()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet18"));
    auto *column = new QVBoxLayout(page);
    SB_test_small_photo = service_button(page, "SB_test_small_photo", t_test_malyh_foto_alboma);
    SB_test_small_photo_list
        = service_button(page, "SB_test_small_photo_list", t_test_malyh_foto_iz_spiska_podklyucheniya);
    SB_delete_not_used = service_button(page, "SB_delete_not_used", t_poisk_udalenie_lishnih_malyh_foto);
    SB_interrupt_SPH = service_button(page, "SB_interrupt_SPH", t_otmena_sozdaniya_malyh_foto);
    // There is nothing to stop yet; show_stop_button passes the start and end of a run on to
    // SetSmallPhotoRunning.
    SB_interrupt_SPH->hide();
    column->addWidget(SB_test_small_photo);
    column->addWidget(SB_test_small_photo_list);
    column->addWidget(SB_delete_not_used);
    column->addWidget(SB_interrupt_SPH, 0, Qt::AlignLeft);

    PanelTestResultSmallPhoto = new QWidget(page);
    PanelTestResultSmallPhoto->setObjectName(QStringLiteral("PanelTestResultSmallPhoto"));
    auto *result = new QVBoxLayout(PanelTestResultSmallPhoto);
    // Without margins of its own the panel lines up with the buttons above it.
    result->setContentsMargins(0, 0, 0, 0);
    auto *views = new QHBoxLayout;
    IEV_TO_SMALL = new ImageView(PanelTestResultSmallPhoto);
    IEV_TO_SMALL->setObjectName(QStringLiteral("IEV_TO_SMALL"));
    IEV_small_photo = new ImageView(PanelTestResultSmallPhoto);
    IEV_small_photo->setObjectName(QStringLiteral("IEV_small_photo"));
    // The source picture takes the spare width, while the small photo stays at the fixed size
    // LayOutPanels gives it.
    views->addWidget(IEV_TO_SMALL, 1);
    views->addWidget(IEV_small_photo, 0);
    result->addLayout(views, 1);
    Label_GB = service_label(PanelTestResultSmallPhoto, QStringLiteral("Label_GB"),
                             t_parametry_sglazhivaniya_malogo_foto);
    result->addWidget(Label_GB);
    RB_Lanczos3 = service_choice(PanelTestResultSmallPhoto, QStringLiteral("RB_Lanczos3"),
                                 QStringLiteral("Lanczos3"));
    RB_Hermit
        = service_choice(PanelTestResultSmallPhoto, QStringLiteral("RB_Hermit"), QStringLiteral("Hermit"));
    RB_Bicubic = service_choice(PanelTestResultSmallPhoto, QStringLiteral("RB_Bicubic"),
                                t_bikubicheskoe_medlennyj_algoritm);
    RB_BSpline = service_choice(PanelTestResultSmallPhoto, QStringLiteral("RB_BSpline"), t_splajn);
    auto *filters = new QButtonGroup(PanelTestResultSmallPhoto);
    for (QRadioButton *choice : {RB_Lanczos3, RB_Hermit, RB_Bicubic, RB_BSpline}) {
        filters->addButton(choice);
        result->addWidget(choice);
        // Changing the choice toggles two buttons, the old one off and the new one on, so
        // take_filter_choice runs twice for one change and has to cope with being repeated.
        connect(choice, &QRadioButton::toggled, this, [this] { take_filter_choice(); });
    }
    // Checked after the signals are connected, so this also runs take_filter_choice and the start
    // choice is taken over like a click. All four buttons exist by now, which that method can
    // count on.
    RB_Lanczos3->setChecked(true);
    SB_create_small_photo
        = service_button(PanelTestResultSmallPhoto, "SB_create_small_photo", t_perepisat_maloe_foto);
    SB_create_small_photo_absent = service_button(PanelTestResultSmallPhoto, "SB_create_small_photo_absent",
                                                  t_perepisat_vse_otsutstvuyuschie_malye_foto);
    SB_create_ALL_of_small_photo = service_button(PanelTestResultSmallPhoto, "SB_create_ALL_of_small_photo",
                                                  t_perepisat_vse_malye_foto_iz_spiskov);
    result->addWidget(SB_create_small_photo);
    result->addWidget(SB_create_small_photo_absent);
    result->addWidget(SB_create_ALL_of_small_photo);
    // While the panel is shown, its stretch of 1 gives it the spare height. While it is hidden,
    // the spacer added last takes that height and keeps the buttons at the top.
    column->addWidget(PanelTestResultSmallPhoto, 1);
    PanelTestResultSmallPhoto->hide();
    column->addStretch(0);

    connect(SB_test_small_photo, &QPushButton::clicked, this, [this] { SB_test_small_photoClick(); });
    connect(SB_test_small_photo_list, &QPushButton::clicked, this,
            [this] { SB_test_small_photo_listClick(); });
    connect(SB_delete_not_used, &QPushButton::clicked, this, [this] { SB_delete_notClick(); });
    connect(SB_interrupt_SPH, &QPushButton::clicked, this, [this] { SB_interrupt_SPHClick(); });
    connect(SB_create_small_photo, &QPushButton::clicked, this, [this] { SB_create_small_photoClick(); });
    connect(SB_create_small_photo_absent, &QPushButton::clicked, this,
            [this] { SB_create_small_photo_absentClick(); });
    connect(SB_create_ALL_of_small_photo, &QPushButton::clicked, this,
            [this] { SB_create_ALL_of_small_photoClick(); });
    return page;
}

// The column pairs each check with the button that passes its rows on: SpeedButton4 with
// SpeedButton7, then SpeedButton6 with SpeedButton5. The two passing buttons carry the same text,
// so their place is what tells them apart.
QWidget *ServiceTab::make_references_page()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet20"));
    auto *column = new QVBoxLayout(page);
    Label23 = service_label(page, QStringLiteral("Label23"), t_proverki);
    SpeedButton4 = service_button(page, "SpeedButton4", t_test_nalichiya_v_albome_fajlov_bez_ssylok);
    SpeedButton7 = service_button(page, "SpeedButton7", t_fajly_na_stranicu_ustanovki_ssylok);
    SpeedButton6 = service_button(page, "SpeedButton6", t_fajly_tolko_dlya_illyustracii);
    SpeedButton5 = service_button(page, "SpeedButton5", t_fajly_na_stranicu_ustanovki_ssylok);
    SpeedButton12 = service_button(page, "SpeedButton12", t_perejti_k_fajlu_2);
    // The element type is written out because the list mixes a label with buttons, and a plain
    // braced list of different pointer types would not compile. The order here is the order on the
    // page.
    for (QWidget *control : std::initializer_list<QWidget *>{Label23, SpeedButton4, SpeedButton7,
                                                             SpeedButton6, SpeedButton5, SpeedButton12})
        column->addWidget(control);
    column->addStretch(1);
    connect(SpeedButton4, &QPushButton::clicked, this, [this] { SpeedButton4Click(); });
    connect(SpeedButton6, &QPushButton::clicked, this, [this] { SpeedButton6Click(); });
    // Both buttons call one method; the argument is 0 for the first check's rows and 1 for the
    // second's.
    connect(SpeedButton7, &QPushButton::clicked, this, [this] { ShowServiceRowsInList(0); });
    connect(SpeedButton5, &QPushButton::clicked, this, [this] { ShowServiceRowsInList(1); });
    connect(SpeedButton12, &QPushButton::clicked, this, [this] { SpeedButton12Click(); });
    return page;
}

// One button counts the outside files and three copy them; the copy buttons differ only in the
// mode they pass on.
QWidget *ServiceTab::make_external_page()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TS_external"));
    auto *column = new QVBoxLayout(page);
    SB_count_external = service_button(page, "SB_count_external",
                                       t_podschitat_razmer_fajlov_nahodyaschihsya_za_predelami_papki_alboma);
    SB_copy_all_ext
        = service_button(page, "SB_copy_all_ext", t_skopirovat_v_papku_alboma_vse_fajly_raspolozhennye_za);
    SB_copy_only_ext = service_button(page, "SB_copy_only_ext",
                                      t_skopirovat_v_papku_alboma_vneshnie_fajly_za_isklyucheniem);
    SB_copy_only_parallel
        = service_button(page, "SB_copy_only_parallel", t_skopirovat_v_papku_alboma_vneshnie_fajly_tolko_iz);
    // These controls are all buttons, so the braced list needs no explicit type.
    for (QPushButton *button : {SB_count_external, SB_copy_all_ext, SB_copy_only_ext, SB_copy_only_parallel})
        column->addWidget(button);
    column->addStretch(1);
    connect(SB_count_external, &QPushButton::clicked, this, [this] { SB_count_externalClick(); });
    // The mode must match the button's text: 0 copies all outside files, 1 leaves out those in
    // folders beside the Album, 2 takes just those.
    connect(SB_copy_all_ext, &QPushButton::clicked, this, [this] { CopyOutsideFiles(0); });
    connect(SB_copy_only_ext, &QPushButton::clicked, this, [this] { CopyOutsideFiles(1); });
    connect(SB_copy_only_parallel, &QPushButton::clicked, this, [this] { CopyOutsideFiles(2); });
    return page;
}

// Offers seven kinds of rows, one of which is turned into a list by the button below.
QWidget *ServiceTab::make_row_list_page()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TS_dop_list"));
    auto *column = new QVBoxLayout(page);
    Label4 = service_label(page, QStringLiteral("Label4"), t_sozdat_spisok_iz_fajlov);
    column->addWidget(Label4);
    // The order ties each caption to a button: captions[0] belongs to RB_L_1 and captions[6] to
    // RB_L_7. A caption moved here changes what a choice appears to mean while its index in RB_L
    // stays the same.
    const QString captions[]
        = {t_fajl_tolko_dlya_illyustracii, t_mnogostranichnoe_foto, t_mnogostranichnoe_foto_so_stranicami,
           t_neobyazatelnoe_foto_video,    t_osoboe_foto_video,     t_fajly_bez_ssylok,
           t_fajly_s_odnoj_ssylkoj};
    auto *choices = new QButtonGroup(page);
    // The bound repeats the number of captions, so a new caption needs both changed.
    for (int i = 0; i < 7; ++i) {
        QRadioButton *choice = service_choice(page, QStringLiteral("RB_L_%1").arg(i + 1), captions[i]);
        choices->addButton(choice);
        RB_L.push_back(choice);
        column->addWidget(choice);
    }
    // Index 2 is RB_L_3, the multi-page photo together with its pages. With one button checked
    // from the start, the exclusive group keeps a choice set at every click on SB_set_list.
    RB_L[2]->setChecked(true);
    SB_set_list = service_button(page, "SB_set_list", t_sozdat_spisok);
    column->addWidget(SB_set_list, 0, Qt::AlignLeft);
    column->addStretch(1);
    connect(SB_set_list, &QPushButton::clicked, this, [this] { SB_set_listClick(); });
    return page;
}

// Sets the tab titles alone; buttons and labels got their texts when they were made. It needs the
// finished pages, as each tab is looked up by its widget.
void ServiceTab::SetServiceTabTexts()
{
    // A page in a scroll area has to be looked up through tab_of: indexOf would return -1 for the
    // page itself, and setTabText would then change nothing.
    PageControlService->setTabText(PageControlService->indexOf(tab_of(TabSheet12)), t_statistika);
    PageControlService->setTabText(PageControlService->indexOf(tab_of(TabSheet13)), t_podklyuchennye_fajly);
    PageControlService->setTabText(PageControlService->indexOf(tab_of(TS_dop_list)), t_spisok);
    PageControlService->setTabText(PageControlService->indexOf(tab_of(TS_setup)), t_nastrojki_podklyucheniya);
    // This page and those of PageControl4 and PageControl5 were added directly, so they are looked
    // up as they are.
    PageControlService->setTabText(PageControlService->indexOf(TS_next_code), t_drugoj_kod_dostupa);
    PageControl4->setTabText(PageControl4->indexOf(TabSheet15), t_proverki);
    PageControl5->setTabText(PageControl5->indexOf(TabSheet17), t_nalichie_fajlov);
    PageControl5->setTabText(PageControl5->indexOf(TabSheet18), t_malye_foto);
    PageControl5->setTabText(PageControl5->indexOf(TabSheet20), t_ssylki);
    PageControl5->setTabText(PageControl5->indexOf(TS_external), t_vneshnie_fajly);
}

void ServiceTab::LayOutPanels()
{
    // The small photo is shown at its own size; the picture it is made from beside it.
    IEV_small_photo->setFixedSize(144, 144);
    // At least as large as the small photo, so the two can be compared, but free to grow.
    IEV_TO_SMALL->setMinimumSize(144, 144);
    // The minimum heights keep the lists usable in a low window; the surrounding scroll area
    // scrolls instead of squeezing them.
    PanelLBIEMV_SERVICE_top->setMinimumHeight(120);
    PanelLBIEMV_SERVICE_bottom->setMinimumHeight(80);
    // PageControl5 has stretch 0 in its row, so this minimum keeps the result panel from narrowing
    // it below 470 pixels.
    PageControl5->setMinimumWidth(470);
    // Labels that are empty at times, such as 8 and 12, still keep a line's height, so the lines
    // below do not jump: a font height of 16 gives 20.
    for (QLabel *label : LabelSTAT)
        label->setMinimumHeight(label->fontMetrics().height() + 4);
}
