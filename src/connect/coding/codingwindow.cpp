// The coding window's controls and the events every page shares: the top bar that drags the
// window, Esc, and the close.

#include "connect/coding/codingwindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "imageviews/imageview.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/lbiemv/lbiemvcontrols.h"
#include "model/programsettings.h"
#include "services/cp1251fields.h"
#include "services/globalkeys.h"
#include "texts/catalogue_texts.h"

namespace {

// These are minimum sizes in pixels, not fixed ones: the layouts may give the previews and list
// panels more room. The encoding page and the coded files page share them.
constexpr int preview_width = 320;
constexpr int preview_height = 240;
constexpr int list_panel_height = 260;

// The object name set by this helper and the two below lets a control be found with findChild or
// addressed in a style sheet, so a changed name can break such a lookup without a compile error.
QPushButton *coding_button(const QString &name, const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    return button;
}

QLabel *coding_label(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QFrame *coding_panel(const QString &name, QWidget *parent)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::StyledPanel);
    return panel;
}

// A field that shows "*" for each character and takes only letters the archive's texts hold.
QLineEdit *code_field(const QString &name, QWidget *parent, bool hidden_text)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(name);
    if (hidden_text) {
        field->setEchoMode(QLineEdit::Password);
        // Password mode alone would show the mask character of the current style. 42 is the
        // character code of "*", and the style sheet property takes the code, not the character.
        field->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    }
    refuse_letters_outside_cp1251(field);
    return field;
}

// A name too long for its line is cut in the middle: photos named alike by a camera keep the
// numbers that tell them apart; the line's hint gives the whole name.
void keep_both_ends_of_names(LBIEMV *list)
{
    list->list_box->setTextElideMode(Qt::ElideMiddle);
}

} // namespace

TFormCPic::TFormCPic()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FormCPic"));
    // Closing this window must not count as closing the last window, which would end the whole
    // program.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(t_kodirovanie_izobrazhenij);
    build_controls();
}

TFormCPic::~TFormCPic() = default;

// Puts the window together from top to bottom: the drag bar, the tabs, then the panel for a new
// code. The build functions set the member pointers, so a control may be used only after the
// function that makes it has run.
void TFormCPic::build_controls()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    top_bar = new QFrame(this);
    top_bar->setObjectName(QStringLiteral("PanelTop"));
    top_bar->setCursor(Qt::SizeAllCursor);
    // The bar is a plain QFrame with no drag handling of its own; its mouse events are watched in
    // eventFilter, which moves the window.
    top_bar->installEventFilter(this);
    auto *bar = new QHBoxLayout(top_bar);
    bar->setContentsMargins(6, 2, 2, 2);
    auto *caption = coding_label(QStringLiteral("LabelCaption"), t_kodirovanie_izobrazhenij, top_bar);
    // Mouse events pass through the caption to top_bar, so a drag can also start on the text.
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    bar->addWidget(caption, 1);
    SB_exit = new QToolButton(top_bar);
    SB_exit->setObjectName(QStringLiteral("SB_exit"));
    SB_exit->setText(QStringLiteral("X"));
    bar->addWidget(SB_exit);
    outer->addWidget(top_bar);

    PageControl3 = new QTabWidget(this);
    PageControl3->setObjectName(QStringLiteral("PageControl3"));
    TabSheet6 = build_code_page();
    TabSheet4 = build_encode_page();
    TabSheet3 = build_coded_page();
    PageControl3->addTab(TabSheet6, t_vvod_koda_dostupa);
    PageControl3->addTab(TabSheet4, t_kodirovanie_izobrazhenij);
    PageControl3->addTab(TabSheet3, t_prosmotr_kodirovannyh_fajlov);
    TS_Recode = build_recode_page();
    PageControl3->addTab(TS_Recode, t_perekodirovanie_alboma);
    // Hiding comes after addTab because indexOf gives -1 for a page that is not in the tab widget
    // yet. A hidden tab keeps its place and index, so it can be shown again by the same lookup.
    PageControl3->setTabVisible(PageControl3->indexOf(TS_Recode), false);
    TS_To_DELETE = build_sources_page();
    PageControl3->addTab(TS_To_DELETE, t_fajly_dlya_udaleniya);
    PageControl3->setTabVisible(PageControl3->indexOf(TS_To_DELETE), false);
    outer->addWidget(PageControl3, 1);

    // This panel belongs to the window and not to a page, so it can stand below the tabs whichever
    // page is current. The call has to come before the next line, which uses the pointer it sets.
    build_new_code_panel();
    outer->addWidget(PanelNewPassword);
    PanelNewPassword->hide();

    // This view is hidden and gets no place in a layout, so it takes no room in the window.
    IEV_SF = new ImageView(this);
    IEV_SF->setObjectName(QStringLiteral("IEV_SF"));
    IEV_SF->hide();

    // The connections are made after the pages are in: adding the first tab already emits
    // currentChanged, and lay_out_shown_lists reads the list pointers that the page builders set.
    connect(SB_exit, &QToolButton::clicked, this, &QWidget::close);
    // A list filled or sized while its page was hidden set its columns for the width its list had
    // then: narrow columns cut every name to its first letters.
    connect(PageControl3, &QTabWidget::currentChanged, this, [this] { lay_out_shown_lists(); });
}

void TFormCPic::lay_out_shown_lists()
{
    for (LBIEMV *list : {encode_list, old_coded_list, new_coded_list})
        if (list->isVisible())
            list->apply_layout();
}

void TFormCPic::build_new_code_panel()
{
    PanelNewPassword = coding_panel(QStringLiteral("PanelNewPassword"), this);
    // A child widget does not paint its own background by default, so without this call the
    // palette colour set below would not show.
    PanelNewPassword->setAutoFillBackground(true);
    QPalette light = PanelNewPassword->palette();
    light.setColor(QPalette::Window, QColor(238, 238, 238));
    PanelNewPassword->setPalette(light);
    auto *grid = new QGridLayout(PanelNewPassword);
    LabelNewHead = coding_label(QStringLiteral("LabelNewHead"), t_vvod_novogo_koda_dostupa, PanelNewPassword);
    QFont head = LabelNewHead->font();
    head.setBold(true);
    LabelNewHead->setFont(head);
    LabelNewRule = coding_label(QStringLiteral("LabelNewRule"), t_kod_dostupa_eto_nabor_bukv_i_ili_cifr, PanelNewPassword);
    LabelNewRule->setWordWrap(true);
    LabelCode1 = coding_label(QStringLiteral("LabelCode1"), t_vvedite_kod_dostupa, PanelNewPassword);
    LabelCode2 = coding_label(QStringLiteral("LabelCode2"), t_povtorite_kod_dostupa, PanelNewPassword);
    // The first field shows the code as it is typed and the second one masks it, so the repeat has
    // to come from memory or from looking at the first.
    Edit_Code_1 = code_field(QStringLiteral("Edit_Code_1"), PanelNewPassword, false);
    Edit_Code_2 = code_field(QStringLiteral("Edit_Code_2"), PanelNewPassword, true);
    SB_SET_NEW_CODE = coding_button(QStringLiteral("SB_SET_NEW_CODE"), t_ustanovit_novyj_kod, PanelNewPassword);
    grid->addWidget(LabelNewHead, 0, 0, 1, 2);
    grid->addWidget(LabelNewRule, 1, 0, 1, 2);
    grid->addWidget(LabelCode1, 2, 0);
    grid->addWidget(Edit_Code_1, 2, 1);
    grid->addWidget(LabelCode2, 3, 0);
    grid->addWidget(Edit_Code_2, 3, 1);
    grid->addWidget(SB_SET_NEW_CODE, 4, 0, 1, 2);

    // A change of the first code makes the repeat worthless, so it is emptied and must be typed
    // again. Clearing a filled field emits its own textChanged, but an already empty one emits
    // nothing, so the buttons are also updated directly here.
    connect(Edit_Code_1, &QLineEdit::textChanged, this, [this] {
        Edit_Code_2->clear();
        update_new_code_buttons();
    });
    connect(Edit_Code_2, &QLineEdit::textChanged, this, [this] { update_new_code_buttons(); });
    connect(SB_SET_NEW_CODE, &QPushButton::clicked, this, [this] { set_new_access_code(); });
    // Two empty fields have emitted no textChanged, so the starting state of the buttons has to be
    // set by hand.
    update_new_code_buttons();
}

QWidget *TFormCPic::build_code_page()
{
    // The page is made without a parent, because the tab widget takes ownership when
    // build_controls adds it as a tab. The other page builders shown here do the same.
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet6"));
    auto *column = new QVBoxLayout(page);

    PanelPassword = coding_panel(QStringLiteral("PanelPassword"), page);
    auto *entry = new QGridLayout(PanelPassword);
    Label16 = coding_label(QStringLiteral("Label16"), t_vvedite_kod_dostupa_2, PanelPassword);
    Label28 = coding_label(QStringLiteral("Label28"), t_povtornyj_vvod_koda_dostupa, PanelPassword);
    // Hidden at the start; the label keeps its cell in the grid but takes no space until it is
    // shown.
    Label28->hide();
    Edit3 = code_field(QStringLiteral("Edit3"), PanelPassword, true);
    SpeedButton8 = coding_button(QStringLiteral("SpeedButton8"), t_ustanovit, PanelPassword);
    entry->addWidget(Label16, 0, 0, 1, 2);
    entry->addWidget(Edit3, 1, 0);
    entry->addWidget(SpeedButton8, 1, 1);
    entry->addWidget(Label28, 2, 0, 1, 2);
    column->addWidget(PanelPassword);

    PanelCodeRegime = coding_panel(QStringLiteral("PanelCodeRegime"), page);
    auto *regime = new QGridLayout(PanelCodeRegime);
    regime->addWidget(coding_label(QStringLiteral("LabelRegimeHead"),
                                   t_ustanovka_stepeni_sekretnosti_pri_zagruzke_alboma, PanelCodeRegime),
                      0, 0, 1, 3);
    regime->addWidget(coding_label(QStringLiteral("LabelRegimeIf"), t_esli_pri_zagruzke_programmy_kod_ne_vveden,
                                   PanelCodeRegime),
                      1, 0, 1, 3);
    regime->addWidget(coding_label(QStringLiteral("LabelRegimeOr"), t_ili_vveden_s_oshibkami_to, PanelCodeRegime),
                      2, 0, 1, 3);
    regime->setColumnStretch(2, 1); // each button's labels stand right beside it
    // Radio buttons with the same parent exclude each other, so these two form a group through
    // PanelCodeRegime. Giving one of them another parent would let both be on. Neither is checked
    // here.
    RadioButton1 = new QRadioButton(t_zapretit_zagruzku_programmy, PanelCodeRegime);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(t_razreshit_prosmotr_alboma_zapretit, PanelCodeRegime);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    LabelRegime1 = coding_label(QStringLiteral("LabelRegime1"), t_i_prosmotr_alboma, PanelCodeRegime);
    LabelRegime2a = coding_label(QStringLiteral("LabelRegime2a"), t_redaktirovanie_i_zapis_fajlov_prosmotr,
                                 PanelCodeRegime);
    LabelRegime2b = coding_label(QStringLiteral("LabelRegime2b"), t_sekretnyh_strok_i_sekretnyh_foto_video,
                                 PanelCodeRegime);
    // The wording of each choice runs on into these labels, so a click on them should act like one
    // on the button. Labels have no clicked signal, which is why eventFilter watches for the mouse
    // release.
    for (QLabel *label : {LabelRegime1, LabelRegime2a, LabelRegime2b})
        label->installEventFilter(this);
    regime->addWidget(RadioButton1, 3, 0);
    regime->addWidget(LabelRegime1, 3, 1);
    regime->addWidget(RadioButton2, 4, 0);
    regime->addWidget(LabelRegime2a, 4, 1);
    regime->addWidget(LabelRegime2b, 5, 1);
    column->addWidget(PanelCodeRegime);

    PanelRecodeArchive = coding_panel(QStringLiteral("PanelRecodeArchive"), page);
    auto *recode = new QVBoxLayout(PanelRecodeArchive);
    auto *recode_text = coding_label(QStringLiteral("LabelRecode1"),
                                     t_perekodirovat_albom_izmenit_kod_dostupa_i_perekodirovat_vse, PanelRecodeArchive);
    // Without word wrap the long sentence would set the minimum width of the panel, and with it
    // that of the window.
    recode_text->setWordWrap(true);
    auto *remove_text = coding_label(QStringLiteral("LabelRecode2"),
                                     t_ili_udalit_kod_dostupa_zapisat_kodirovannye_fajly_v, PanelRecodeArchive);
    remove_text->setWordWrap(true);
    recode->addWidget(recode_text);
    recode->addWidget(remove_text);
    SpeedButton22 = coding_button(QStringLiteral("SpeedButton22"), t_perekodirovat_ili_udalit_kod_dostupa,
                                  PanelRecodeArchive);
    recode->addWidget(SpeedButton22);
    column->addWidget(PanelRecodeArchive);
    column->addStretch(1);

    // The button follows the length of the text alone: it is enabled from shortest_code characters
    // on. Whether the code is the right one is left to enter_access_code.
    connect(Edit3, &QLineEdit::textChanged, this,
            [this] { SpeedButton8->setEnabled(Edit3->text().size() >= shortest_code); });
    connect(SpeedButton8, &QPushButton::clicked, this, [this] { enter_access_code(); });
    connect(SpeedButton22, &QPushButton::clicked, this, [this] { open_recode_page(); });
    // clicked is used and not toggled, because setChecked does not emit clicked. Code can
    // therefore show a setting on these buttons without writing it back, and eventFilter has to
    // call update_start_lock_setting itself.
    connect(RadioButton1, &QRadioButton::clicked, this, [this] { update_start_lock_setting(RadioButton1); });
    connect(RadioButton2, &QRadioButton::clicked, this, [this] { update_start_lock_setting(RadioButton2); });
    // The field starts empty and has emitted no textChanged, so the button is disabled by hand to
    // match.
    SpeedButton8->setEnabled(false);
    return page;
}

// The grid has three columns: the list on the left and the gathering buttons beside it, both three
// rows high, and on the right the preview, its labels and the options, one below the other.
QWidget *TFormCPic::build_encode_page()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet4"));
    auto *grid = new QGridLayout(page);

    PanelLBIEMV_List = new QWidget(page);
    PanelLBIEMV_List->setObjectName(QStringLiteral("PanelLBIEMV_List"));
    PanelLBIEMV_List->setMinimumSize(300, list_panel_height);
    encode_list = new LBIEMV;
    encode_list->create_simple(PanelLBIEMV_List, QStringLiteral("L"), 0, 0, 0);
    keep_both_ends_of_names(encode_list);
    grid->addWidget(PanelLBIEMV_List, 0, 0, 3, 1);

    auto *gather = new QVBoxLayout;
    SB_find_photo = coding_button(QStringLiteral("SB_find_photo"), t_poisk_foto, page);
    SB_find_photo->setToolTip(t_poisk_foto_ili_spiska_foto_dlya_kodirovaniya);
    // Go by the captions and connections here, not by the names: SB_all_photo gathers the secret
    // photos and SB_all_secret gathers all photos of the album.
    SB_all_photo = coding_button(QStringLiteral("SB_all_photo"), t_vse_sekretnye, page);
    SB_all_secret = coding_button(QStringLiteral("SB_all_secret"), t_vse_foto_alboma, page);
    SpeedButton17 = coding_button(QStringLiteral("SpeedButton17"), t_steret_spisok, page);
    SpeedButton17->setToolTip(t_steret_spisok_fajlov_dlya_kodirovaniya);
    SB_delete_string_from_list = coding_button(QStringLiteral("SB_delete_string_from_list"), t_udalit_iz_spiska, page);
    SB_delete_string_from_list->setToolTip(t_udalit_fajl_iz_spiska_dlya_kodirovaniya);
    SB_photos_with_references = coding_button(QStringLiteral("SB_photos_with_references"), t_foto_so_ssylkami_na, page);
    SB_photos_with_references->setEnabled(false);
    for (QPushButton *button : {SB_find_photo, SB_all_photo, SB_all_secret, SpeedButton17, SB_delete_string_from_list,
                                SB_photos_with_references})
        gather->addWidget(button);
    gather->addStretch(1);
    grid->addLayout(gather, 0, 1, 3, 1);

    ImageEnView3 = new ImageView(page);
    ImageEnView3->setObjectName(QStringLiteral("ImageEnView3"));
    ImageEnView3->setMinimumSize(preview_width, preview_height);
    grid->addWidget(ImageEnView3, 0, 2);
    auto *labels = new QVBoxLayout;
    LabelTitle = coding_label(QStringLiteral("LabelTitle"), QString(), page);
    LabelFile = coding_label(QStringLiteral("LabelFile"), QString(), page);
    LabelDate = coding_label(QStringLiteral("LabelDate"), QString(), page);
    labels->addLayout(build_encode_view_buttons(page));
    labels->addWidget(LabelTitle);
    labels->addWidget(LabelFile);
    labels->addWidget(LabelDate);
    grid->addLayout(labels, 1, 2);

    auto *options = new QVBoxLayout;
    CheckBoxChangeName = new QCheckBox(t_zamenyat_nazvanie_fajla, page);
    CheckBoxChangeName->setObjectName(QStringLiteral("CheckBoxChangeName"));
    CheckBoxChangeName->setToolTip(t_nazvanie_fajla_budet_zameneno_na_poryadkovyj_nomer);
    CheckBoxChangeName->setChecked(true);
    CheckBox6 = new QCheckBox(page);
    CheckBox6->setObjectName(QStringLiteral("CheckBox6"));
    // On two lines: on one it is wider than the page's right column at the window's size.
    CheckBox2 = new QCheckBox(t_avtomaticheski_ustanavlivat_dlya.trimmed() + QLatin1Char('\n')
                                  + t_zakodirovannyh_foto_status_sekretnoe_foto,
                              page);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    // The box is ticked before toggled is connected below, so building the page does not write
    // record.automatic_secret; a later change of the box does.
    CheckBox2->setChecked(true);
    options->addWidget(CheckBoxChangeName);
    options->addWidget(CheckBox6);
    options->addWidget(CheckBox2);
    auto *compression = new QHBoxLayout;
    compression->addWidget(coding_label(QStringLiteral("LabelNoCompression"), t_bez_szhatiya, page));
    TrackBarCompression = new QSlider(Qt::Horizontal, page);
    TrackBarCompression->setObjectName(QStringLiteral("TrackBarCompression"));
    TrackBarCompression->setRange(0, 9);
    // The value is set before valueChanged is connected at the end of this function. With the
    // connection made first, building the page would replace coding_compression_level in the
    // program settings with 5.
    TrackBarCompression->setValue(5);
    TrackBarCompression->setToolTip(t_stepen_szhatiya_izobrazheniya);
    compression->addWidget(TrackBarCompression, 1);
    compression->addWidget(coding_label(QStringLiteral("LabelMostCompression"), t_maksimum, page));
    options->addLayout(compression);
    auto *actions = new QHBoxLayout;
    SpeedButton14 = coding_button(QStringLiteral("SpeedButton14"), t_zakodirovat_fajl, page);
    SpeedButton14->setToolTip(t_zakodirovat_vybrannyj_fajl);
    SpeedButton15 = coding_button(QStringLiteral("SpeedButton15"), t_zakodirovat_vse, page);
    SpeedButton15->setToolTip(t_zakodirovat_vse_fajly_iz_spiska_kodirovaniya);
    SB_interrupt_Encode = coding_button(QStringLiteral("SB_interrupt_Encode"), t_prekratit_kodirovanie, page);
    // Hidden at the start, as there is no run to stop until encoding has begun.
    SB_interrupt_Encode->hide();
    actions->addWidget(SpeedButton14);
    actions->addWidget(SpeedButton15);
    actions->addWidget(SB_interrupt_Encode);
    options->addLayout(actions);
    grid->addLayout(options, 2, 2);

    connect(encode_list, &LBIEMV::clicked, this, [this] { show_encode_entry(); });
    connect(SB_find_photo, &QPushButton::clicked, this, [this] { find_photos(); });
    connect(SB_all_photo, &QPushButton::clicked, this, [this] { gather_all_secret_photos(); });
    connect(SB_all_secret, &QPushButton::clicked, this, [this] { gather_all_photos(); });
    connect(SpeedButton17, &QPushButton::clicked, this, [this] { clear_encode_list(); });
    connect(SB_delete_string_from_list, &QPushButton::clicked, this, [this] { remove_encode_entry(); });
    connect(SpeedButton14, &QPushButton::clicked, this, [this] { encode_current_entry(); });
    connect(SpeedButton15, &QPushButton::clicked, this, [this] { encode_all_entries(); });
    // The click just sets a flag and ends nothing by itself. The running work has to read
    // stop_requested, and the event loop has to get a turn during the run for the click to arrive
    // at all.
    connect(SB_interrupt_Encode, &QPushButton::clicked, this, [this] { stop_requested = 1; });
    // The level goes straight into the shared program settings on each change of the slider, while
    // the tick of CheckBox2 below goes into this window's own record.
    connect(TrackBarCompression, &QSlider::valueChanged, this,
            [](int value) { program_settings().coding_compression_level = value; });
    connect(CheckBox2, &QCheckBox::toggled, this, [this](bool on) { record.automatic_secret = on; });
    return page;
}

// Two lists stand side by side, one for files that were coded before and one for those coded in
// this run of the program. They share one preview, one name label and one set of buttons, which
// act on the entry selected last.
QWidget *TFormCPic::build_coded_page()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet3"));
    auto *grid = new QGridLayout(page);
    grid->addWidget(coding_label(QStringLiteral("LabelOldCoded"), t_v_albome_uzhe_imelis_zakodirovannye_fajly, page),
                    0, 0);
    grid->addWidget(coding_label(QStringLiteral("LabelNewCoded"), t_fajly_zakodirovannye_pri_etom_zapuske_redaktora,
                                 page),
                    0, 1);
    PanelLBIEMV_old_coded_files = new QWidget(page);
    PanelLBIEMV_old_coded_files->setObjectName(QStringLiteral("PanelLBIEMV_old_coded_files"));
    PanelLBIEMV_old_coded_files->setMinimumSize(260, list_panel_height);
    PanelLBIEMV_NEW_coded_files = new QWidget(page);
    PanelLBIEMV_NEW_coded_files->setObjectName(QStringLiteral("PanelLBIEMV_NEW_coded_files"));
    PanelLBIEMV_NEW_coded_files->setMinimumSize(260, list_panel_height);
    old_coded_list = new LBIEMV;
    old_coded_list->create_simple(PanelLBIEMV_old_coded_files, QStringLiteral("S"), 0, 0, 0);
    new_coded_list = new LBIEMV;
    new_coded_list->create_simple(PanelLBIEMV_NEW_coded_files, QStringLiteral("U"), 0, 0, 0);
    keep_both_ends_of_names(old_coded_list);
    keep_both_ends_of_names(new_coded_list);
    grid->addWidget(PanelLBIEMV_old_coded_files, 1, 0);
    grid->addWidget(PanelLBIEMV_NEW_coded_files, 1, 1);

    ImageEnView2 = new ImageView(page);
    ImageEnView2->setObjectName(QStringLiteral("ImageEnView2"));
    ImageEnView2->setMinimumSize(preview_width, preview_height);
    grid->addWidget(ImageEnView2, 0, 2, 2, 1);
    LabelFNCode = coding_label(QStringLiteral("LabelFNCode"), QString(), page);
    grid->addWidget(LabelFNCode, 2, 0, 1, 3);

    Panel2 = coding_panel(QStringLiteral("Panel2"), page);
    auto *decode = new QGridLayout(Panel2);
    decode->addWidget(coding_label(QStringLiteral("LabelDecodeHead"),
                                   t_raskodirovat_izobrazhenie_i_zapisat_v_obychnom_formate, Panel2),
                      0, 0, 1, 4);
    RadioButton5 = new QRadioButton(QStringLiteral("PNG"), Panel2);
    RadioButton5->setObjectName(QStringLiteral("RadioButton5"));
    RadioButton6 = new QRadioButton(QStringLiteral("JPG"), Panel2);
    RadioButton6->setObjectName(QStringLiteral("RadioButton6"));
    // JPG is the starting choice. The two buttons exclude each other through their parent Panel2,
    // apart from the pair on the code page.
    RadioButton6->setChecked(true);
    SpeedButton19 = coding_button(QStringLiteral("SpeedButton19"), t_zapisat_kopiyu_fajla_v_obychnom_formate, Panel2);
    // This button replaces the album's own file with a plain one, while SpeedButton19 above writes
    // a copy and leaves the album as it is.
    SpeedButton18 = coding_button(QStringLiteral("SpeedButton18"),
                                  t_zapisat_fajl_alboma_v_obychnom_nekodirovannom_formate, Panel2);
    SpeedButton18->setToolTip(t_zapisat_fajl_v_nekodirovannom_formate_i_zamenit_v);
    CheckBox3 = new QCheckBox(t_ubrat_status_sekretnoe_foto_prisvoit_status_obychnoe_foto, Panel2);
    CheckBox3->setObjectName(QStringLiteral("CheckBox3"));
    SpeedButton20 = coding_button(QStringLiteral("SpeedButton20"), t_perejti_k_fajlu_v_redaktore_podklyucheniya, Panel2);
    decode->addWidget(RadioButton5, 1, 0);
    decode->addWidget(RadioButton6, 1, 1);
    decode->addWidget(SpeedButton19, 1, 2);
    decode->addWidget(SpeedButton18, 2, 0, 1, 3);
    decode->addWidget(CheckBox3, 3, 0, 1, 3);
    decode->addWidget(SpeedButton20, 4, 0, 1, 3);
    grid->addWidget(Panel2, 3, 0, 1, 2);
    auto *view_buttons = new QVBoxLayout;
    SpeedButton1 = coding_button(QStringLiteral("SpeedButton1"), t_prosmotr_foto, page);
    SpeedButton2 = coding_button(QStringLiteral("SpeedButton2"), t_kratkaya_informaciya_o_fajle, page);
    view_buttons->addWidget(SpeedButton1);
    view_buttons->addWidget(SpeedButton2);
    view_buttons->addStretch(1);
    grid->addLayout(view_buttons, 3, 2);

    // Both lists use the same handler and pass themselves along, so that it knows which of them
    // the selected entry comes from.
    connect(old_coded_list, &LBIEMV::clicked, this, [this] { select_coded_entry(old_coded_list); });
    connect(new_coded_list, &LBIEMV::clicked, this, [this] { select_coded_entry(new_coded_list); });
    connect(SpeedButton19, &QPushButton::clicked, this, [this] { write_decoded_copy_of_selected(); });
    connect(SpeedButton18, &QPushButton::clicked, this, [this] { write_album_file_plain(); });
    connect(SpeedButton20, &QPushButton::clicked, this, [this] { go_to_connection_editor(); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { view_selected_coded_photo(); });
    // A double click on the preview does the same as SpeedButton1.
    connect(ImageEnView2, &ImageView::double_clicked, this, [this] { view_selected_coded_photo(); });
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { show_selected_coded_info(); });
    return page;
}

// Handles mouse events for the drag bar and the three labels of the start setting. Returning true
// ends the handling of an event; what is not used here goes on to QWidget::eventFilter.
bool TFormCPic::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == top_bar) {
        if (event->type() == QEvent::MouseButtonPress) {
            dragging = true;
            // Global coordinates are needed, because positions relative to the bar would shift
            // with the window as it moves.
            drag_start = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
            return true;
        }
        if (event->type() == QEvent::MouseMove && dragging) {
            const QPoint now = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
            // The window moves by the step since the last event. With the window at (100, 50) and
            // the pointer going from (110, 60) to (115, 58), it lands at (105, 48). drag_start
            // then takes the new point; without that the earlier steps would be added again.
            move(pos() + now - drag_start);
            drag_start = now;
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            dragging = false;
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        // A click on a start setting's label selects its button.
        if (watched == LabelRegime1) {
            RadioButton1->setChecked(true);
            // setChecked does not emit clicked, so the setting has to be passed on directly.
            update_start_lock_setting(RadioButton1);
            return true;
        }
        if (watched == LabelRegime2a || watched == LabelRegime2b) {
            RadioButton2->setChecked(true);
            update_start_lock_setting(RadioButton2);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TFormCPic::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        // Esc goes through close() like the exit button, so closeEvent runs form_close either way.
        // The return keeps Esc from reaching handle_global_key.
        close();
        return;
    }
    // Keys that a focused child accepts, such as letters typed into a code field, do not get this
    // far; Qt passes on to the window just those the child ignores.
    handle_global_key(event->key());
    QWidget::keyPressEvent(event);
}

void TFormCPic::closeEvent(QCloseEvent *event)
{
    // form_close runs while the window is still open; the base class then accepts the event. The
    // constructor does not set WA_DeleteOnClose, so closing hides the window and its controls live
    // on.
    form_close();
    QWidget::closeEvent(event);
}
