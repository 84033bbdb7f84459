/*
 * Builds the window's controls, gives them their first sizes and sets their texts. build_controls
 * must run before the other methods, because they use the panels without testing them. The parts
 * share one state object and one scan view, and reach each other through the window or through the
 * signals connected here. ge_first_layout works from the window's current width, so the window has
 * to have its opening size by then. Texts can be applied again at any later time, and the hint
 * setting is applied after them.
 */
#include "grapheditor/window/geform.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "grapheditor/editpage/editpage.h"
#include "grapheditor/printpage/printpage.h"
#include "grapheditor/savepage/savepage.h"
#include "grapheditor/scanning/gescanning.h"
#include "grapheditor/scanning/scanoptionspanel.h"
#include "grapheditor/scanpage/scanpage.h"
#include "grapheditor/setpanel/setpanel.h"
#include "grapheditor/setuppage/setuppage.h"
#include "imageviews/imageview.h"
#include "model/programsettings.h"
#include "services/controlnames.h"
#include "services/formscaling.h"
#include "services/namedwidgets.h"
#include "services/toolbuttons.h"
#include "texts/catalogue_texts.h"

namespace {

// The first layout gives the set what the hidden scan-source buttons leave of the window's
// width (their shares of 871, six 2-px bevels and 4 px), kept between 120 and 140 pixels.
constexpr int source_button_parts = 175 + 249 + 175 + 117 + 130;
// The parts above add up to 846 of these 871, so the set is left 25/871 of the width, less the 16
// pixels of bevels and margin.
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
    auto *background = make_holder(this, "PanelBKG_GE");
    outer->addWidget(background);
    auto *column = new QVBoxLayout(background);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(2);

    // The top panel drags the window and holds the help, size and exit buttons.
    PanelTop = make_holder(background, "PanelTop");
    PanelTop->setAutoFillBackground(true);
    auto *top = new QHBoxLayout(PanelTop);
    top->setContentsMargins(6, 2, 2, 2);
    LabelCaption = new QLabel(PanelTop);
    LabelCaption->setObjectName(QStringLiteral("LabelCaption"));
    // The caption takes all the spare width, which keeps the three buttons at the right edge.
    top->addWidget(LabelCaption, 1);
    SB_q = make_tool_button(PanelTop, "SB_q", {}, flat_text_button_look);
    SB_s = make_tool_button(PanelTop, "SB_s", {}, flat_text_button_look);
    SB_exit = make_tool_button(PanelTop, "SB_exit", {}, flat_text_button_look);
    SB_q->setText(QStringLiteral("?"));
    SB_s->setText(QStringLiteral("[ ]"));
    SB_exit->setText(QStringLiteral("X"));
    for (QToolButton *button : {SB_q, SB_s, SB_exit})
        top->addWidget(button);
    column->addWidget(PanelTop);

    // The page buttons in one row; the print-mode button stands right of the first.
    PanelCaptionMenu = make_holder(background, "PanelCaptionMenu");
    auto *menu = new QHBoxLayout(PanelCaptionMenu);
    menu->setContentsMargins(0, 0, 0, 0);
    static const char *const page_button_names[ge_page_count]
        = {"SB_menu_SCAN", "SB_menu_EDIT", "SB_menu_SAVE", "SB_menu_PRINT", "SB_menu_SETUP"};
    for (int page = 0; page < ge_page_count; ++page) {
        // The index in page_buttons is the page number, so the names above must stay in page
        // order.
        page_buttons[page]
            = make_tool_button(PanelCaptionMenu, page_button_names[page], {}, flat_text_button_look);
        // A checkable button can stay pressed to mark the page that is open.
        page_buttons[page]->setCheckable(true);
        menu->addWidget(page_buttons[page]);
        if (page == ge_page_scan) {
            // Made inside the loop because the row layout places widgets in the order they are
            // added. It is kept out of page_buttons, so loops over the pages do not touch it.
            SB_menu_TMP = make_tool_button(PanelCaptionMenu, "SB_menu_TMP", {}, flat_text_button_look);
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

    // The scan view, which page 0 shows and the edit page borrows.
    IEV_to_crop->setObjectName(QStringLiteral("IEV_to_crop"));
    IEV_to_crop->set_scroll_bars(ScrollBarSetting::both);
    IEV_to_crop->installEventFilter(this);

    auto *body = new QHBoxLayout;
    body->setSpacing(4);
    // The parts take the scan view by reference, so it must exist before this method runs.
    PanelListOfScan = new SetPanel(state, *this, *IEV_to_crop, this);
    body->addWidget(PanelListOfScan);
    pages = new QStackedWidget(background);
    pages->setObjectName(QStringLiteral("PageControl1"));
    PanelScanImage = new ScanPage(state, *this, *IEV_to_crop, this);
    // The pages are added in the order of their buttons, scan, edit, save, print and setup, so a
    // page's index in the stack equals its button's index.
    pages->addWidget(PanelScanImage);
    PanelEditImage = new EditPage(state, *this, *IEV_to_crop, this);
    pages->addWidget(PanelEditImage);
    PanelSave = new SavePage(state, *this, *IEV_to_crop, item_writer, drives, this);
    pages->addWidget(PanelSave);
    PanelPrintPage = new PrintPage(state, *this, *IEV_to_crop, item_writer, this);
    pages->addWidget(PanelPrintPage);
    PanelSetup = new SetupPage(state, this);
    pages->addWidget(PanelSetup);
    // Both ends of a connection must exist already, so the signals are joined only after the pages
    // are made.
    connect(PanelSetup, &SetupPage::delete_written_changed, PanelSave, &SavePage::apply_write_hints);
    scanner = new GeScanning(state, *this, *IEV_to_crop, this);
    connect(PanelSetup->Panel9, &ScanOptionsPanel::select_scanner_requested, scanner,
            &GeScanning::SB_select_scannerClick);
    connect(PanelListOfScan, &SetPanel::scan_requested, scanner, &GeScanning::SB_ScanClick);
    connect(PanelListOfScan, &SetPanel::batch_scan_requested, scanner, &GeScanning::SB_CopyClick);
    // The folder menu belongs to the set panel but is asked for by the save page, which also tells
    // whether a file is chosen there. The chosen command travels back to the save page through
    // folder_command.
    connect(PanelSave, &SavePage::folder_menu_requested, this,
            [this] { PanelListOfScan->show_folder_menu(PanelSave->folder_file_chosen()); });
    connect(PanelListOfScan, &SetPanel::folder_command, PanelSave, &SavePage::run_folder_command);
    // Only the pages stretch; the set panel keeps the fixed width given at the first layout.
    body->addWidget(pages, 1);
    column->addLayout(body, 1);

    // The caption covers most of the top panel and gets the mouse events there first, so it is
    // watched as well. The list's type is spelled out because pointers to different classes would
    // not deduce to one.
    for (QWidget *control : std::initializer_list<QWidget *>{this, PanelTop, PanelCaptionMenu, LabelCaption})
        control->installEventFilter(this);
}

void TFormGE::ge_first_layout()
{
    const int background = width();
    // Multiplied before dividing, since 846 / 871 alone is 0 in whole numbers. A width of 1100
    // gives 930600 / 871 = 1068.
    const int buttons = background * source_button_parts / source_button_whole;
    const int rest = background - buttons - 6 * 2 - 4;
    // At 1100 wide the rest is 1100 - 1068 - 12 - 4 = 16, which is raised to 120. The rest passes
    // 120 only in a window more than 4700 pixels wide.
    PanelListOfScan->setFixedWidth(std::clamp(rest, min_set_panel_width, max_set_panel_width));
    PanelScanImage->set_button_rows_height(selection_panel_height);
    // Scaling comes last, when the fixed width and height are already in place.
    scale_form(this, 0, 0, true);
}

void TFormGE::ge_apply_texts()
{
    setWindowTitle(t_skanirovanie_graficheskij_redaktor_pechat);
    LabelCaption->setText(t_skanirovanie_graficheskij_redaktor_pechat);
    // The first page gathers files for printing or for editing; print_mode is read at the moment
    // of the call.
    page_buttons[ge_page_scan]->setText(print_mode ? t_fajly_dlya_pechati : t_fajly_dlya_redaktirovaniya);
    page_buttons[ge_page_edit]->setText(t_redaktirovanie);
    page_buttons[ge_page_save]->setText(t_zapis_fajlov);
    page_buttons[ge_page_print]->setText(t_pechat);
    page_buttons[ge_page_setup]->setText(t_nastrojki);
    SB_menu_TMP->setText(t_redaktor_zapis);
    set_control_hint(SB_q, t_spravka_o_rabote_programmy_f1);
    set_control_hint(SB_s, t_razmer_ekrana);
    set_control_hint(SB_exit, t_vyhod);
    PanelListOfScan->apply_texts();
    PanelScanImage->apply_texts();
    PanelSave->apply_texts();
    PanelPrintPage->apply_texts();
    PanelSetup->apply_texts();
    PanelEditImage->apply_texts();
    // Applied after all the parts have set their texts, so that it covers the hints they have just
    // been given.
    ge_apply_hint_setting();
}

void TFormGE::ge_apply_hint_setting()
{
    set_hints_shown(this, program_settings().show_hints != 0);
}
