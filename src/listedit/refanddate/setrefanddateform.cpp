/*
 * Lets the user edit the dates, the main photo and the references of one row, or just put together
 * a set of references, in a modal window. edit_ref_and_date loads the row and its set and calls
 * show_ref_and_date_editor, which copies both into working and working_set, prepares the controls
 * and runs the dialog. The caller's element and set are overwritten only when the dialog is
 * accepted, and apply_ref_and_date then writes them to the archive. Choosing or cutting a main
 * photo is the exception: it changes the archive at once and is repeated in working. Leaving for
 * the main editor closes the dialog first and asks about changes afterwards.
 */
#include "listedit/refanddate/setrefanddateform.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "editing/pickers/rowpickers.h"
#include "editing/referencepanel/checklistbox.h"
#include "imageviews/imageview.h"
#include "imageviews/rowmainphoto.h"
#include "imageviews/viewsetup.h"
#include "listedit/alldates/setalldatesform.h"
#include "listedit/listeditmodule.h"
#include "listedit/refanddate/refanddateapply.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "model/rowdates.h"
#include "services/formplacement.h"
#include "services/formscaling.h"
#include "services/globalkeys.h"
#include "services/namedwidgets.h"
#include "services/popupmenu.h"
#include "services/programstyle.h"
#include "services/textfit.h"
#include "services/timerstatescope.h"
#include "services/toolbuttons.h"
#include "shell/quickviewer.h"
#include "shell/windows/fileservicewindows.h"
#include "shell/windows/shellwindows.h"
#include "texts/catalogue_texts.h"

namespace {

constexpr int ref_date_window_width = 820;
constexpr int ref_date_window_height = 600;
// IEV_ref and set_icon both have this size, so the summary column keeps its shape when set_up_mode
// shows one in place of the other. IEV_set_main is at least twice as large, 240 by 240.
constexpr int picture_size = 120;
constexpr int title_font_size = 12;

const ToolButtonLook ref_date_command_look{.text_only = true};

} // namespace

// The controls are made before they are connected, since the connections use their pointers.
// Titles and visibility that depend on the mode come later, at each opening.
TFormSetRefAndDate::TFormSetRefAndDate(ListEditModule &module_given, QWidget *parent)
    : QDialog(parent)
    , module(module_given)
{
    setObjectName(QStringLiteral("TFormSetRefAndDate"));
    setModal(true);
    // Closing this window must not count as closing the last window, which could end the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(t_ustanovka_ssylok_redaktirovanie);
    fill_background(this, common_background_color);
    make_controls();
    connect_controls();
    resize(ref_date_window_width, ref_date_window_height);
}

void TFormSetRefAndDate::make_controls()
{
    Label5 = make_label(this, QStringLiteral("Label5"));
    LL_oNeN = make_label(this, QStringLiteral("LL_oNeN"));
    // The layout ignores the width the title asks for, so a long title cannot widen the window.
    // set_caption_fitted fits the text to the width that is left.
    LL_oNeN->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    QFont bold = LL_oNeN->font();
    bold.setBold(true);
    LL_oNeN->setFont(bold);
    IEV_ref = new ImageView(this);
    IEV_ref->setObjectName(QStringLiteral("IEV_ref"));
    IEV_ref->setFixedSize(picture_size, picture_size);
    // Double clicks on the picture are handled in eventFilter, which receives them only through
    // this installation.
    IEV_ref->installEventFilter(this);
    set_icon = make_label(this, QStringLiteral("set_icon"));
    set_icon->setFixedSize(picture_size, picture_size);
    set_icon->setAlignment(Qt::AlignCenter);
    set_icon->setPixmap(style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(64, 64));
    Label3 = make_label(this, QStringLiteral("Label3"));
    LB_ref = new QListWidget(this);
    LB_ref->setObjectName(QStringLiteral("LB_ref"));
    LB_ref->setSelectionMode(QAbstractItemView::SingleSelection);

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    make_photo_page();
    make_lists_page();

    SB_ClearRef
        = make_tool_button(this, QStringLiteral("SB_ClearRef"), t_steret_nabor_ssylok, ref_date_command_look);
    // Has no text yet, because set_up_mode names it by what accepting does in the current mode.
    SB_SET_REF = make_tool_button(this, QStringLiteral("SB_SET_REF"), QString(), ref_date_command_look);
    SB_CANCEL = make_tool_button(this, QStringLiteral("SB_CANCEL"), t_otmena, ref_date_command_look);
    SB_SE = make_tool_button(this, QStringLiteral("SB_SE"), t_osnovnoj_redaktor, ref_date_command_look);
    SB_top_EDIT
        = make_tool_button(this, QStringLiteral("SB_top_EDIT"), t_osnovnoj_redaktor, ref_date_command_look);
    SB_Exit = make_tool_button(this, QStringLiteral("SB_Exit"), t_vyhod, ref_date_command_look);
    SB_screensize = make_tool_button(this, QStringLiteral("SB_screensize"), QStringLiteral("[ ]"),
                                     ref_date_command_look);
    SB_Help = make_tool_button(this, QStringLiteral("SB_Help"), t_spravka, ref_date_command_look);

    auto *top = new QHBoxLayout;
    top->addWidget(Label5);
    top->addWidget(LL_oNeN, 1);
    top->addWidget(SB_top_EDIT);
    top->addWidget(SB_screensize);
    top->addWidget(SB_Help);
    top->addWidget(SB_Exit);

    auto *summary = new QVBoxLayout;
    // The picture and the icon share one place in the column: only one of them is visible, the
    // picture for a row and the icon for a reference set.
    summary->addWidget(IEV_ref, 0, Qt::AlignHCenter);
    summary->addWidget(set_icon, 0, Qt::AlignHCenter);
    summary->addWidget(Label3);
    summary->addWidget(LB_ref, 1);
    summary->addWidget(SB_ClearRef);

    auto *middle = new QHBoxLayout;
    middle->addLayout(summary, 1);
    middle->addWidget(PageControl, 3);

    auto *closing = new QHBoxLayout;
    closing->addWidget(SB_SE);
    closing->addStretch(1);
    closing->addWidget(SB_SET_REF);
    closing->addWidget(SB_CANCEL);

    auto *column = new QVBoxLayout(this);
    column->addLayout(top);
    column->addLayout(middle, 1);
    column->addLayout(closing);
}

// PP_status concerns only rows that stand for a file, photos and sounds; set_up_mode hides it for
// other lists. The tab has no text here because it differs between these two cases.
void TFormSetRefAndDate::make_photo_page()
{
    TS_photo = new QWidget(PageControl);
    TS_photo->setObjectName(QStringLiteral("TS_photo"));

    PP_status = new QFrame(TS_photo);
    PP_status->setObjectName(QStringLiteral("PP_status"));
    PP_status->setFrameShape(QFrame::StyledPanel);
    Label2 = make_label(PP_status, QStringLiteral("Label2"));
    QFont bold = Label2->font();
    bold.setBold(true);
    Label2->setFont(bold);
    CB_DOC = new QCheckBox(t_kopiya_dokumenta, PP_status);
    CB_DOC->setObjectName(QStringLiteral("CB_DOC"));
    CheckBoxIllustr = new QCheckBox(t_tolko_dlya_illyustracii, PP_status);
    CheckBoxIllustr->setObjectName(QStringLiteral("CheckBoxIllustr"));
    Label4 = make_label(PP_status, QStringLiteral("Label4"));
    Label4->setWordWrap(true);
    auto *status = new QVBoxLayout(PP_status);
    status->addWidget(Label2);
    status->addWidget(CB_DOC);
    status->addWidget(CheckBoxIllustr);
    status->addWidget(Label4);

    IEV_set_main = new ImageView(TS_photo);
    IEV_set_main->setObjectName(QStringLiteral("IEV_set_main"));
    IEV_set_main->setMinimumSize(2 * picture_size, 2 * picture_size);
    IEV_set_main->installEventFilter(this);
    SBL_set_main_photo = make_tool_button(TS_photo, QStringLiteral("SBL_set_main_photo"),
                                          t_vybrat_osnovnoe_foto_2, ref_date_command_look);
    SBL_cut_main_photo = make_tool_button(TS_photo, QStringLiteral("SBL_cut_main_photo"),
                                          t_vyrezat_osnovnoe_foto, ref_date_command_look);
    // The button shows the date itself as its text, which show_date_caption fills in.
    SBL_set_date
        = make_tool_button(TS_photo, QStringLiteral("SBL_set_date"), QString(), ref_date_command_look);
    SBL_set_ALL_dates
        = make_tool_button(TS_photo, QStringLiteral("SBL_set_ALL_dates"), t_vse_daty, ref_date_command_look);
    for (QToolButton *button : {SBL_set_main_photo, SBL_cut_main_photo, SBL_set_date, SBL_set_ALL_dates})
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(SBL_set_main_photo);
    buttons->addWidget(SBL_cut_main_photo);
    buttons->addSpacing(12);
    buttons->addWidget(SBL_set_date);
    buttons->addWidget(SBL_set_ALL_dates);
    buttons->addSpacing(12);
    buttons->addWidget(PP_status);
    buttons->addStretch(1);

    auto *page = new QHBoxLayout(TS_photo);
    page->addWidget(IEV_set_main, 1);
    page->addLayout(buttons, 1);
    PageControl->addTab(TS_photo, QString());
}

// Every tab is an empty page with a layout, and the single list_panel is placed into one of them
// at a time. The check lists therefore hold the content of the shown tab only.
void TFormSetRefAndDate::make_lists_page()
{
    TS_lists = new QWidget(PageControl);
    TS_lists->setObjectName(QStringLiteral("TS_lists"));
    TabLists = new QTabWidget(TS_lists);
    TabLists->setObjectName(QStringLiteral("TabLists"));
    TabLists->setUsesScrollButtons(true);

    // One panel of check lists and buttons serves every tab: it moves into the tab shown.
    list_panel = new QWidget(TabLists);
    list_panel->setObjectName(QStringLiteral("list_panel"));
    CLB_REF = new CheckListBox(list_panel);
    CLB_REF->setObjectName(QStringLiteral("CLB_REF"));
    // Mouse events over the lines go to the viewport of a list widget, not to the widget itself,
    // so the filter has to be installed there.
    CLB_REF->viewport()->installEventFilter(this);
    Label_no_limit = make_label(list_panel, QStringLiteral("Label_no_limit"),
                                         t_otmecheno_za_predelami_ogranichennogo_spiska);
    CLB_REF_no_limit = new CheckListBox(list_panel);
    CLB_REF_no_limit->setObjectName(QStringLiteral("CLB_REF_no_limit"));
    // Room for about six lines of text: with a font height of 16 that is 6 * 16 + 12 = 108 pixels.
    // The main list above takes the remaining height.
    CLB_REF_no_limit->setMaximumHeight(6 * fontMetrics().height() + 12);
    CLB_REF_no_limit->viewport()->installEventFilter(this);
    SB_del_from_limit = make_tool_button(list_panel, QStringLiteral("SB_del_from_limit"),
                                         t_udalit_stroku_iz_ogranichennogo_spiska, ref_date_command_look);
    SB_add_to_limit = make_tool_button(list_panel, QStringLiteral("SB_add_to_limit"),
                                       t_dobavit_stroku_v_ogranichennyj_spisok, ref_date_command_look);
    SB_clear_limit = make_tool_button(list_panel, QStringLiteral("SB_clear_limit"), t_dobavit_udalit_steret,
                                      ref_date_command_look);
    SpeedButton1 = make_tool_button(list_panel, QStringLiteral("SpeedButton1"), t_dobavit_udalit_steret,
                                    ref_date_command_look);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(SB_del_from_limit);
    buttons->addWidget(SB_add_to_limit);
    buttons->addStretch(1);
    buttons->addWidget(SB_clear_limit);
    buttons->addWidget(SpeedButton1);
    auto *panel = new QVBoxLayout(list_panel);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addWidget(CLB_REF, 1);
    panel->addWidget(Label_no_limit);
    panel->addWidget(CLB_REF_no_limit);
    panel->addLayout(buttons);

    // Each tab gets its own layout right away, because the panel is moved by adding it to that
    // layout. The texts follow in first_show and prepare_show.
    auto add_tab = [this](const QString &name) {
        auto *tab = new QWidget(TabLists);
        tab->setObjectName(name);
        auto *layout = new QVBoxLayout(tab);
        layout->setContentsMargins(2, 2, 2, 2);
        TabLists->addTab(tab, QString());
        return tab;
    };
    // Must be the first tab: the handler of currentChanged reads index 0 as the limited list and
    // counts the other lists from index 1.
    TS_limit = add_tab(QStringLiteral("TS_limit"));
    // Tabs are added in list order without gaps, since the tab index is turned back into a list
    // number by arithmetic. Lists without rows are hidden later instead of being left out.
    for (int list = first_tab_list; list <= last_tab_list; ++list)
        list_tabs[list - first_tab_list] = add_tab(QStringLiteral("TS_%1").arg(list));
    TS_limit->layout()->addWidget(list_panel);

    auto *page = new QVBoxLayout(TS_lists);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(TabLists);
    PageControl->addTab(TS_lists, t_ssylki);
}

// The check box and tab handlers must not take the form's own filling for user input. The check
// boxes avoid it through the choice of signal, the tabs through the filling flag.
void TFormSetRefAndDate::connect_controls()
{
    connect(CLB_REF, &CheckListBox::check_clicked, this, [this](int line) { CLB_REFClickCheck(line); });
    connect(CLB_REF_no_limit, &CheckListBox::check_clicked, this,
            [this](int line) { CLB_REF_no_limitClickCheck(line); });
    connect(CLB_REF, &QListWidget::currentRowChanged, this, [this] { update_tab_buttons(); });
    connect(CLB_REF_no_limit, &QListWidget::currentRowChanged, this, [this] { update_tab_buttons(); });
    connect(LB_ref, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        LB_refClick(LB_ref->row(item));
    });
    connect(TabLists, &QTabWidget::currentChanged, this, [this](int index) {
        // Hiding tabs in prepare_show can change the current tab, and filling keeps that from
        // loading a list halfway through. A negative index means that there is no current tab.
        if (filling || index < 0)
            return;
        // Index 0 stands for the limited list and is passed on as 0. Index 1 is first_tab_list,
        // index 3 is first_tab_list + 2.
        show_tab_of_list(index == 0 ? 0 : first_tab_list + index - 1);
    });
    connect(SB_del_from_limit, &QToolButton::clicked, this, [this] { SB_del_from_limitClick(); });
    connect(SB_add_to_limit, &QToolButton::clicked, this, [this] { SB_add_to_limitClick(); });
    connect(SB_clear_limit, &QToolButton::clicked, this, [this] {
        // The menu is built anew for each click, so it reflects the state at that moment.
        MENU_POP_UP_2 menu = limited_list_menu();
        menu_chosen(menu.show(0));
    });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] {
        MENU_POP_UP_2 menu = list_tab_menu();
        menu_chosen(menu.show(0));
    });
    connect(SB_ClearRef, &QToolButton::clicked, this, [this] { SB_ClearRefClick(); });
    connect(SBL_set_main_photo, &QToolButton::clicked, this, [this] { SBL_set_main_photoClick(); });
    connect(SBL_cut_main_photo, &QToolButton::clicked, this, [this] { SBL_cut_main_photoClick(); });
    connect(SBL_set_date, &QToolButton::clicked, this, [this] { SBL_set_dateClick(); });
    connect(SBL_set_ALL_dates, &QToolButton::clicked, this, [this] { SBL_set_ALL_datesClick(); });
    // clicked is sent for user clicks but not for setChecked, so loading the boxes in set_up_mode
    // does not write into working.
    connect(CB_DOC, &QCheckBox::clicked, this, [this](bool on) { working.document_copy = on ? 1 : 0; });
    connect(CheckBoxIllustr, &QCheckBox::clicked, this,
            [this](bool on) { working.illustration_only = on ? 1 : 0; });
    connect(SB_SET_REF, &QToolButton::clicked, this, [this] { SB_SET_REFClick(); });
    // Rejecting drops working and working_set without a question. A main photo chosen or cut
    // before that stays, because it is already in the archive.
    connect(SB_CANCEL, &QToolButton::clicked, this, &QDialog::reject);
    connect(SB_Exit, &QToolButton::clicked, this, &QDialog::reject);
    connect(SB_SE, &QToolButton::clicked, this, [this] { go_to_main_editor(); });
    connect(SB_top_EDIT, &QToolButton::clicked, this, [this] { go_to_main_editor(); });
    connect(SB_screensize, &QToolButton::clicked, this, [this] { view_size_menu(this); });
    connect(SB_Help, &QToolButton::clicked, this, [] { shell_windows().show_program_help(); });
}

// ---- Opening

bool TFormSetRefAndDate::edit_ref_and_date(int list, int row, bool main_editor_buttons)
{
    // The list number is checked before the row is looked up. Both a wrong list and a missing row
    // end in the same message and false.
    const VIC2_ELEMENT *row_record = list >= 1 && list <= last_list ? archive_row(list, row) : nullptr;
    if (!row_record) {
        show_message(t_otsutstvuet_stroka_dlya_redaktirovaniya);
        return false;
    }
    // The editor works on a copy, so the archive row keeps its values until apply_ref_and_date
    // replaces it.
    VIC2_ELEMENT element = *row_record;
    LIST_BOX set;
    collect_row_references(element, set);
    const bool confirmed
        = show_ref_and_date_editor(element, set, row_title(list, row), list, row, main_editor_buttons, mode_edit_row);
    if (confirmed)
        apply_ref_and_date(list, row, element, set);
    // When the user left for the main editor and agreed to keep the changes, they were applied
    // during closing. The result is then true although the dialog was rejected, and nothing is
    // applied twice.
    return confirmed || applied_when_leaving;
}

// element and set go in as starting values and are overwritten only on acceptance. On any other
// end the caller finds them unchanged and gets false.
bool TFormSetRefAndDate::show_ref_and_date_editor(VIC2_ELEMENT &element, LIST_BOX &set, const QString &title,
                                                  int list, int row, bool main_editor_buttons, int mode_given)
{
    // The form has only one set of working fields, so a second call while it is open would
    // overwrite the edit in progress.
    if (isVisible())
        return false;
    working = element;
    working_set = set;
    edited_list = list;
    edited_row = row;
    // Any value other than mode_reference_set counts as editing a row.
    mode = mode_given == mode_reference_set ? mode_reference_set : mode_edit_row;
    going_to_main_editor = false;
    applied_when_leaving = false;
    set_up_mode(title, main_editor_buttons);
    // The starting state is kept only after set_up_mode, which empties working for a reference
    // set. Copied earlier, it would differ from working at once and look like a change.
    opened = working;
    opened_set = working_set;

    bool confirmed = false;
    {
        // The inner block ends the timer scope as soon as the dialog closes, before
        // finish_go_to_main_editor opens another window.
        const TimerStateScope quiet(timer_slot);
        prepare_show();
        confirmed = exec() == QDialog::Accepted;
    }
    if (confirmed) {
        element = working;
        set = working_set;
    } else if (going_to_main_editor) {
        // Has to run before the clearing below, as it may still write working and working_set to
        // the archive.
        finish_go_to_main_editor();
    }
    working.clear();
    working_set.clear();
    return confirmed;
}

// Sets everything that depends on the mode or on the kind of row. It runs at each opening, so
// every setting is made for both cases and nothing stays from the previous use.
void TFormSetRefAndDate::set_up_mode(const QString &title, bool main_editor_buttons)
{
    QString shown_title = title;
    // A title given by the caller wins; the row's own title is used only when that is empty and
    // the row exists.
    if (shown_title.isEmpty() && row_exists(edited_list, edited_row))
        shown_title = row_title(edited_list, edited_row);
    const bool editing = mode == mode_edit_row;
    if (editing) {
        setWindowTitle(t_redaktirovanie_skobka + shown_title + t_zakryvayushchaya_skobka);
    } else {
        setWindowTitle(QString());
        // A reference set belongs to no element, so the fields of the one passed in are dropped.
        working.clear();
    }
    SB_SE->setVisible(editing && main_editor_buttons);
    SB_top_EDIT->setVisible(editing && main_editor_buttons);

    const bool file_row = editing && (edited_list == photo_list || edited_list == sound_list);
    PP_status->setVisible(file_row);
    PageControl->setTabText(PageControl->indexOf(TS_photo), file_row ? t_data_parametry : t_osnovnoe_foto_daty);
    if (file_row) {
        // The document mark can be changed only for photos. A sound row shows the box greyed,
        // while the illustration box works for both.
        CB_DOC->setEnabled(edited_list == photo_list);
        CB_DOC->setChecked(working.document_copy != 0);
        CheckBoxIllustr->setChecked(working.illustration_only != 0);
        Label2->setText(edited_list == sound_list ? t_zvukozapis : t_foto_propisnymi);
    }

    IEV_ref->setVisible(editing);
    set_icon->setVisible(!editing);
    Label3->setText(editing ? t_ustanovleny_ssylki_na : QString());
    Label5->setText(editing ? t_dlya : QString());
    SB_ClearRef->setVisible(!editing);
    SB_SET_REF->setText(editing ? t_ustanovit_izmenennye_parametry : t_ustanovit_nabor_ssylok);
    // Kept because the text is fitted again in showEvent, when the label has its real width, and
    // is also passed to the window with all dates.
    title_text = shown_title;
    set_caption_fitted(LL_oNeN, title_text, title_font_size);
}

// Done once per form, at the first opening, because scaling a second time would start from sizes
// that are already scaled.
void TFormSetRefAndDate::first_show()
{
    shown_before = true;
    scale_form(this, 0, 0, true);
    keep_form_in_work_area(this, 2);
    setup_image_view(IEV_ref);
    setup_image_view(IEV_set_main);
    // Set again after scaling and view setup, so the picture keeps picture_size whatever those
    // steps did to it.
    IEV_ref->setFixedSize(picture_size, picture_size);
    for (int list = first_tab_list; list <= last_tab_list; ++list) {
        const int index = TabLists->indexOf(list_tabs[list - first_tab_list]);
        TabLists->setTabText(index, list_name(list));
    }
    TabLists->setTabText(TabLists->indexOf(TS_limit), t_ogranichennyj_spisok_vkladka);
    // Quotes the caption of CB_DOC instead of repeating it, so the explanation and the box use the
    // same words.
    Label4->setText(t_nazvanie_v_menyu_i_pri_prosmotre + CB_DOC->text() + t_mozhno_izmenit_v_osnovnom_redaktore);
}

// Runs before every exec, after set_up_mode has settled mode and working, and fills both pages
// from them.
void TFormSetRefAndDate::prepare_show()
{
    if (!shown_before)
        first_show();
    const bool editing = mode == mode_edit_row;
    PageControl->setTabVisible(PageControl->indexOf(TS_photo), editing);
    if (editing) {
        PageControl->setCurrentWidget(TS_photo);
        update_photo_buttons();
        show_main_photos();
    }
    // The window opens on the lists in both modes. When a row is edited, the photo page has been
    // filled too and is reached through its tab.
    PageControl->setCurrentWidget(TS_lists);
    show_date_caption();
    filling = true;
    for (int list = first_tab_list; list <= last_tab_list; ++list) {
        const int index = TabLists->indexOf(list_tabs[list - first_tab_list]);
        // The tabs carry the list names of the Album open now.
        TabLists->setTabText(index, list_name(list));
        // Only lists with rows get a visible tab. The tab of last_tab_list stays hidden even when
        // that list has rows.
        TabLists->setTabVisible(index, list < last_tab_list && row_count(list) > 0);
    }
    filling = false;
    // Called directly, because the change signal was muted while the tabs were set. This loads the
    // limited list into the panel.
    show_tab_of_list(0);
    // Reset last, so nothing counted while the window was being filled passes for a change by the
    // user.
    change_count = 0;
}

void TFormSetRefAndDate::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The title is fitted to the width the label has once the window is laid out.
    set_caption_fitted(LL_oNeN, title_text, title_font_size);
}

// ---- The photo page

void TFormSetRefAndDate::update_photo_buttons()
{
    // The photos are counted in the archive, not in working_set. With one photo only cutting is
    // possible; choosing needs at least two. A row of the photo list gets neither.
    const bool not_photo = edited_list != photo_list;
    const int photos = row_reference_count(edited_list, edited_row, photo_list);
    SBL_set_main_photo->setEnabled(not_photo && photos > 1);
    SBL_cut_main_photo->setEnabled(not_photo && photos >= 1);
}

// The picture comes from the archive row, so the handlers below write a new main photo there
// before they call this. A view that gets no picture is cleared and does not keep the previous
// one.
void TFormSetRefAndDate::show_main_photos()
{
    for (ImageView *view : {IEV_ref, IEV_set_main}) {
        view->clear();
        if (!show_row_main_photo(edited_list, edited_row, view))
            view->clear();
    }
    // The views stay in their places; a row without a main photo shows them empty.
    IEV_ref->setVisible(mode == mode_edit_row);
    IEV_set_main->setVisible(true);
}

// Reads working, so a date that was edited but not yet applied is already shown.
void TFormSetRefAndDate::show_date_caption()
{
    SBL_set_date->setText(element_date_text(working, edited_list, true, 0));
}

void TFormSetRefAndDate::SBL_set_main_photoClick()
{
    if (!SBL_set_main_photo->isEnabled())
        return;
    const int photo = pick_main_photo_of_row(edited_list, edited_row, row_main_photo(edited_list, edited_row));
    // A negative number means that nothing was chosen, and then neither the archive nor the
    // counter changes.
    if (photo < 0)
        return;
    set_row_main_photo(edited_list, edited_row, photo);
    // The same photo goes into the working copy, because apply_ref_and_date replaces the whole
    // archive row with it. Without this line, accepting would bring the old main photo back.
    working.main_photo = photo;
    show_main_photos();
    ++change_count;
}

void TFormSetRefAndDate::SBL_cut_main_photoClick()
{
    if (!SBL_cut_main_photo->isEnabled())
        return;
    if (!module.crop_main_photo_from(edited_list, edited_row, IEV_set_main, false, {}))
        return;
    // The dialog made a new photo row and made it the row's main photo in the archive.
    working.main_photo = row_main_photo(edited_list, edited_row);
    // The new photo is already in the archive, so the archive is marked as changed even if the
    // dialog is cancelled later.
    mark_archive_changed();
    ++change_count;
    // The row may now have one photo more. Going from 1 to 2 makes choosing a main photo possible.
    update_photo_buttons();
    show_main_photos();
}

void TFormSetRefAndDate::SBL_set_dateClick()
{
    // The date is edited directly in working and reaches the archive only when the dialog's result
    // is applied. Rows of the person list pass 1 here, all others 0.
    if (!module.edit_date(working.first_date, true, edited_list == person_list ? 1 : 0, {}))
        return;
    ++change_count;
    show_date_caption();
}

void TFormSetRefAndDate::SBL_set_ALL_datesClick()
{
    if (!module.all_dates_form()->edit_element_dates(working, edited_list, edited_row, title_text))
        return;
    ++change_count;
    // The full set of dates includes the one shown on the button, so its text is renewed as well.
    show_date_caption();
}

// ---- Closing

void TFormSetRefAndDate::SB_SET_REFClick()
{
    // In the other mode the result is only a set handed back to the caller, so the archive is not
    // marked.
    if (mode != mode_reference_set)
        mark_archive_changed();
    accept();
}

// Combines the counter of actions with a comparison against the state at opening. Changed ticks
// and check boxes need no counting of their own, since they show up in working_set or working.
bool TFormSetRefAndDate::has_changes() const
{
    return change_count != 0 || !(working == opened) || !(working_set == opened_set);
}

void TFormSetRefAndDate::go_to_main_editor()
{
    // Set before the dialog is closed, because show_ref_and_date_editor reads it right after exec
    // returns to tell this way out from a plain cancel.
    going_to_main_editor = true;
    reject();
}

void TFormSetRefAndDate::finish_go_to_main_editor()
{
    // Ticked references count as changes too: they are not dropped without asking.
    if (has_changes() && ask_yes_no(t_dannye_byli_izmeneny_primenit_izmeneniya)) {
        // Applied before the main editor opens, so that it starts from the changed row. The flag
        // then lets edit_ref_and_date return true.
        apply_ref_and_date(edited_list, edited_row, working, working_set);
        applied_when_leaving = true;
    }
    // Opens after either answer: No gives up the unapplied changes but not the move to the main
    // editor.
    file_service_windows().open_file_service(edited_list, edited_row, 0, 1, 0, t_osnovnoj_redaktor);
}

// Does not pass keys on to QDialog, so its handling of Enter for a default button does not take
// place here. Escape is therefore handled explicitly and works like Cancel.
void TFormSetRefAndDate::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    handle_global_key(event->key());
}

bool TFormSetRefAndDate::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == IEV_ref || watched == IEV_set_main) {
            // Both pictures show the main photo of the edited row, so either one opens the same
            // small view.
            show_small_view_row_bare(edited_list, edited_row);
            return true;
        }
        int list = 0;
        int row = 0;
        // A double click counts only with a selected line, which supplies list and row. Without
        // one, the event goes on to the normal handling below.
        if (watched == CLB_REF->viewport() && selected_row(list, row)) {
            shell_windows().show_small_info(list, row);
            return true;
        }
        if (watched == CLB_REF_no_limit->viewport() && selected_outside_row(list, row)) {
            shell_windows().show_small_info(list, row);
            return true;
        }
    }
    // Everything not handled above must reach the base class, or the pictures and lists would lose
    // their ordinary events.
    return QDialog::eventFilter(watched, event);
}
