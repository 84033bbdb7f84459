#include "grapheditor/window/geform.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "imageviews/imageview.h"
#include "model/programsettings.h"
#include "services/controlnames.h"
#include "services/formscaling.h"
#include "texts/catalogue_texts.h"

namespace {

QToolButton *make_button(QWidget *parent, const char *name)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

QWidget *make_panel(QWidget *parent, const char *name)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(QString::fromLatin1(name));
    return panel;
}

constexpr int left_panel_width = 140;
constexpr int thumbnail_frame = 2;

// The first layout gives the set what the hidden scan-source buttons leave of the window's
// width (their shares of 871, six 2-px bevels and 4 px), kept between 120 and 140 pixels.
constexpr int source_button_parts = 175 + 249 + 175 + 117 + 130;
constexpr int source_button_whole = 871;
constexpr int min_set_panel_width = 120;
constexpr int max_set_panel_width = 140;
constexpr int selection_panel_height = 35;

} // namespace

void TFormGE::build_controls()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *background = make_panel(this, "PanelBKG_GE");
    outer->addWidget(background);
    auto *column = new QVBoxLayout(background);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(2);

    // The top panel drags the window and holds the help, size and exit buttons.
    PanelTop = make_panel(background, "PanelTop");
    PanelTop->setAutoFillBackground(true);
    auto *top = new QHBoxLayout(PanelTop);
    top->setContentsMargins(6, 2, 2, 2);
    LabelCaption = new QLabel(PanelTop);
    LabelCaption->setObjectName(QStringLiteral("LabelCaption"));
    top->addWidget(LabelCaption, 1);
    SB_q = make_button(PanelTop, "SB_q");
    SB_s = make_button(PanelTop, "SB_s");
    SB_exit = make_button(PanelTop, "SB_exit");
    SB_q->setText(QStringLiteral("?"));
    SB_s->setText(QStringLiteral("[ ]"));
    SB_exit->setText(QStringLiteral("X"));
    for (QToolButton *button : {SB_q, SB_s, SB_exit})
        top->addWidget(button);
    column->addWidget(PanelTop);

    // The page buttons in one row; the print-mode button stands right of the first.
    PanelCaptionMenu = make_panel(background, "PanelCaptionMenu");
    auto *menu = new QHBoxLayout(PanelCaptionMenu);
    menu->setContentsMargins(0, 0, 0, 0);
    static const char *const page_button_names[ge_page_count]
        = {"SB_menu_SCAN", "SB_menu_EDIT", "SB_menu_SAVE", "SB_menu_PRINT", "SB_menu_SETUP"};
    for (int page = 0; page < ge_page_count; ++page) {
        page_buttons[page] = make_button(PanelCaptionMenu, page_button_names[page]);
        page_buttons[page]->setCheckable(true);
        menu->addWidget(page_buttons[page]);
        if (page == ge_page_scan) {
            SB_menu_TMP = make_button(PanelCaptionMenu, "SB_menu_TMP");
            SB_menu_TMP->hide();
            menu->addWidget(SB_menu_TMP);
        }
    }
    menu->addStretch(1);
    // The unpressed page buttons read white on the strip's dark ground.
    PanelCaptionMenu->setAutoFillBackground(true);
    QPalette strip = PanelCaptionMenu->palette();
    strip.setColor(QPalette::Window, QColor(0x2f, 0x4f, 0x6f));
    PanelCaptionMenu->setPalette(strip);
    column->addWidget(PanelCaptionMenu);

    auto *body = new QHBoxLayout;
    body->setSpacing(4);
    body->addWidget(build_left_panel());
    pages = new QStackedWidget(background);
    pages->setObjectName(QStringLiteral("PageControl1"));
    pages->addWidget(build_scan_page());
    pages->addWidget(build_edit_page());
    for (int page = ge_page_save; page < ge_page_count; ++page)
        pages->addWidget(later_page(page));
    body->addWidget(pages, 1);
    column->addLayout(body, 1);

    for (QWidget *control : std::initializer_list<QWidget *>{this, PanelTop, PanelCaptionMenu, LabelCaption})
        control->installEventFilter(this);
    build_set_menu();
}

void TFormGE::ge_first_layout()
{
    const int background = width();
    const int buttons = background * source_button_parts / source_button_whole;
    const int rest = background - buttons - 6 * 2 - 4;
    PanelListOfScan->setFixedWidth(std::clamp(rest, min_set_panel_width, max_set_panel_width));
    Panel7->setFixedHeight(selection_panel_height);
    PanelArchiveFiles->setFixedHeight(selection_panel_height);
    scale_form(this, 0, 0, true);
}

QWidget *TFormGE::build_left_panel()
{
    PanelListOfScan = make_panel(this, "PanelListOfScan");
    PanelListOfScan->setFixedWidth(left_panel_width);
    auto *column = new QVBoxLayout(PanelListOfScan);
    column->setContentsMargins(0, 0, 0, 0);
    PP_add_file = make_panel(PanelListOfScan, "PP_add_file");
    auto *add_row = new QVBoxLayout(PP_add_file);
    add_row->setContentsMargins(0, 0, 0, 0);
    SB_get_file = make_button(PP_add_file, "SB_get_file");
    SB_get_file->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    add_row->addWidget(SB_get_file);
    column->addWidget(PP_add_file);
    PanelAddToPrint = make_panel(PanelListOfScan, "PanelAddToPrint");
    auto *print_row = new QVBoxLayout(PanelAddToPrint);
    print_row->setContentsMargins(0, 0, 0, 0);
    SB_add_to_print = make_button(PanelAddToPrint, "SB_add_to_print");
    print_row->addWidget(SB_add_to_print);
    column->addWidget(PanelAddToPrint);

    IEMV_scan_list = new QListWidget(PanelListOfScan);
    IEMV_scan_list->setObjectName(QStringLiteral("IEMV_scan_list"));
    IEMV_scan_list->setViewMode(QListView::IconMode);
    IEMV_scan_list->setFlow(QListView::TopToBottom);
    IEMV_scan_list->setMovement(QListView::Static);
    IEMV_scan_list->setWrapping(false);
    IEMV_scan_list->setSelectionMode(QAbstractItemView::SingleSelection);
    IEMV_scan_list->setStyleSheet(
        QStringLiteral("QListWidget::item:selected { border: %1px solid #2060d0; }").arg(thumbnail_frame));
    IEMV_scan_list->installEventFilter(this);
    // A thumbnail is dragged out with the left button (the print page takes it); pictures of the
    // program's lists are dropped in.
    IEMV_scan_list->setDragDropMode(QAbstractItemView::DragOnly);
    IEMV_scan_list->setAcceptDrops(true);
    IEMV_scan_list->viewport()->installEventFilter(this);
    for (QWidget *area : {static_cast<QWidget *>(IEMV_scan_list), PanelListOfScan}) {
        area->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(area, &QWidget::customContextMenuRequested, this, [this] { show_set_menu(true); });
    }
    column->addWidget(IEMV_scan_list, 1);
    LabelFN_to_save = new QLabel(PanelListOfScan);
    LabelFN_to_save->setObjectName(QStringLiteral("LabelFN_to_save"));
    LabelFN_to_save->setAlignment(Qt::AlignCenter);
    column->addWidget(LabelFN_to_save);
    SB_del_from_list = make_button(PanelListOfScan, "SB_del_from_list");
    SB_del_from_list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    column->addWidget(SB_del_from_list);
    return PanelListOfScan;
}

QWidget *TFormGE::build_scan_page()
{
    PanelScanImage = make_panel(this, "PanelScanImage");
    page_panels[ge_page_scan] = PanelScanImage;
    auto *column = new QVBoxLayout(PanelScanImage);
    column->setContentsMargins(0, 0, 0, 0);
    Panel7 = make_panel(PanelScanImage, "Panel7");
    auto *buttons = new QHBoxLayout(Panel7);
    buttons->setContentsMargins(0, 0, 0, 0);
    SB_Make_a_rectangular_selection = make_button(Panel7, "SB_Make_a_rectangular_selection");
    SB_Make_a_rectangular_selection->setText(QStringLiteral("[+]"));
    SB_Deselect = make_button(Panel7, "SB_Deselect");
    SB_Deselect->setText(QStringLiteral("[-]"));
    SB_add_to_set = make_button(Panel7, "SB_add_to_set");
    SpeedButton29 = make_button(Panel7, "SpeedButton29");
    SpeedButton29->setText(QStringLiteral("1:1"));
    SpeedButton30 = make_button(Panel7, "SpeedButton30");
    SpeedButton30->setText(QStringLiteral("[=]"));
    SpeedButton2 = make_button(Panel7, "SpeedButton2");
    SpeedButton2->setText(QStringLiteral("<->"));
    SpeedButton4 = make_button(Panel7, "SpeedButton4");
    SpeedButton4->setText(QStringLiteral("^v"));
    for (QToolButton *button : {SB_Make_a_rectangular_selection, SB_Deselect, SB_add_to_set})
        buttons->addWidget(button);
    buttons->addStretch(1);
    for (QToolButton *button : {SpeedButton29, SpeedButton30, SpeedButton2, SpeedButton4})
        buttons->addWidget(button);
    column->addWidget(Panel7);

    scan_stack = new QStackedWidget(PanelScanImage);
    IEV_to_crop = new ImageView(scan_stack);
    IEV_to_crop->setObjectName(QStringLiteral("IEV_to_crop"));
    IEV_to_crop->set_scroll_bars(ScrollBarSetting::both);
    IEV_to_crop->installEventFilter(this);
    scan_stack->addWidget(IEV_to_crop);
    scan_stack->addWidget(build_archive_panel());
    column->addWidget(scan_stack, 1);
    return PanelScanImage;
}

QWidget *TFormGE::build_archive_panel()
{
    PanelArchive = make_panel(this, "PanelArchive");
    auto *column = new QVBoxLayout(PanelArchive);
    column->setContentsMargins(0, 0, 0, 0);
    PanelArchiveFiles = make_panel(PanelArchive, "PanelArchiveFiles");
    auto *buttons = new QHBoxLayout(PanelArchiveFiles);
    buttons->setContentsMargins(0, 0, 0, 0);
    SB_by_date = make_button(PanelArchiveFiles, "SB_by_date");
    SB_all_photos = make_button(PanelArchiveFiles, "SB_all_photos");
    SB_by_find = make_button(PanelArchiveFiles, "SB_by_find");
    SB_by_find->hide(); // the search is not offered here
    SB_add_from_archive = make_button(PanelArchiveFiles, "SB_add_from_archive");
    for (QToolButton *button : {SB_by_date, SB_all_photos, SB_by_find})
        buttons->addWidget(button);
    buttons->addStretch(1);
    buttons->addWidget(SB_add_from_archive);
    column->addWidget(PanelArchiveFiles);
    PanelIEMV_Find = make_panel(PanelArchive, "PanelIEMV_Find");
    column->addWidget(PanelIEMV_Find, 1);
    return PanelArchive;
}

QWidget *TFormGE::later_page(int page)
{
    static const char *const names[ge_page_count]
        = {"PanelScanImage", "PanelEditImage", "Panel_SAVE", "Panel_PRINT", "Panel_SETUP"};
    QWidget *panel = make_panel(this, names[page]);
    page_panels[page] = panel;
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    later_labels[page] = new QLabel(panel);
    later_labels[page]->setAlignment(Qt::AlignCenter);
    later_labels[page]->setWordWrap(true);
    column->addWidget(later_labels[page], 1);
    return panel;
}

void TFormGE::ge_apply_texts()
{
    setWindowTitle(t_skanirovanie_graficheskij_redaktor_pechat);
    LabelCaption->setText(t_skanirovanie_graficheskij_redaktor_pechat);
    page_buttons[ge_page_scan]->setText(print_mode ? t_fajly_dlya_pechati : t_fajly_dlya_redaktirovaniya);
    page_buttons[ge_page_edit]->setText(t_redaktirovanie);
    page_buttons[ge_page_save]->setText(t_zapis_fajlov);
    page_buttons[ge_page_print]->setText(t_pechat);
    page_buttons[ge_page_setup]->setText(t_nastrojki);
    SB_menu_TMP->setText(t_redaktor_zapis);
    set_control_hint(SB_q, t_spravka_o_rabote_programmy_f1);
    set_control_hint(SB_s, t_razmer_ekrana);
    set_control_hint(SB_exit, t_vyhod);
    SB_get_file->setText(t_dobavit_izobrazhenie_v_spisok);
    SB_add_to_print->setText(t_pechat);
    SB_del_from_list->setText(t_udalit_iz_spiska_redaktirovaniya);
    set_control_hint(SB_del_from_list, t_udalit_izobrazhenie_iz_spiska);
    SB_add_to_set->setText(t_dobavit_vydelennoe_izobrazhenie_v_nabor);
    set_control_hint(SB_add_to_set, t_dobavit_vydelennuyu_oblast_v_spisok_v_kachestve_novogo);
    set_control_hint(SB_Make_a_rectangular_selection, t_vydelit_pryamougolnuyu_oblast_dlya_sozdaniya_novogo_izobrazheniya_v);
    set_control_hint(SB_Deselect, t_udalit_pryamougolnoe_vydelenie);
    set_control_hint(SpeedButton29, t_masshtab_100);
    set_control_hint(SpeedButton30, t_vpisat_v_ekran);
    set_control_hint(SpeedButton2, t_vpisat_po_shirine);
    set_control_hint(SpeedButton4, t_vpisat_po_vysote);
    SB_add_from_archive->setText(t_dobavit_v_nabor_dlya_redaktirovaniya_pechati);
    set_control_hint(SB_add_from_archive, t_dobavit_vybrannoe_izobrazhenie_v_nabor_dlya_redaktirovaniya_pechati);
    set_control_hint(SB_by_date, t_ustanovka_daty_dlya_poiska_fajlov);
    SB_all_photos->setText(t_vse_foto_alboma);
    set_control_hint(SB_all_photos, t_vse_foto_alboma);
    SB_by_date->setText(date_is_undefined(condition_date) ? t_poisk_po_date
                                                          : t_data_22 + date_display_text(condition_date));
    // The pages still to come say so under their own names.
    for (int page = ge_page_save; page < ge_page_count; ++page)
        later_labels[page]->setText(QLatin1Char('"') + page_buttons[page]->text() + QLatin1Char('"')
                                    + t_eta_chast_programmy_esche_ne_gotova);
    apply_edit_texts();
    ge_apply_hint_setting();
}

void TFormGE::ge_apply_hint_setting()
{
    set_hints_shown(this, program_settings().show_hints != 0);
}
