/*
 * Builds the main window's widgets, lays them out again at each resize and runs the work of its
 * shows. The constructor calls one build function per region, the hidden page first, joins the
 * regions in the root layout and then calls FormResize itself. Later resizes reach FormResize
 * through resizeEvent, and shows started by the program reach FormShow through showEvent. The
 * first show's work, put off while waiting_for_read is set, gives the two list widgets their
 * panels and clears first_show. eventFilter passes resizes and double clicks of inner parts on to
 * their handlers.
 */
#include "model/archivefolders.h"
#include "services/namedwidgets.h"
#include "shell/mainwindow.h"

#include <QButtonGroup>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

#include "imageviews/imageview.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/picturecontrol.h"
#include "imageviews/thumbnailview.h"
#include "imageviews/viewfit.h"
#include "imageviews/viewsetup.h"
#include "model/albumkind.h"
#include "model/albumkindsetting.h"
#include "model/currentarchive.h"
#include "model/listboxfill.h"
#include "model/listbuttons.h"
#include "model/messagebox.h"
#include "model/programconstants.h"
#include "model/splashprogress.h"
#include "services/buttonrows.h"
#include "services/cursors.h"
#include "services/fonts.h"
#include "services/formplacement.h"
#include "services/heartbeatstate.h"
#include "services/helpfile.h"
#include "services/messagewindow.h"
#include "services/programstyle.h"
#include "services/screenarea.h"
#include "services/textfit.h"
#include "services/textwidth.h"
#include "services/toolbuttons.h"
#include "shell/exitsequence.h"
#include "shell/maincommands.h"
#include "shell/mainwindowtexts.h"
#include "storage/infofile.h"

const QColor main_window_common_colour(214, 214, 214);

namespace {

constexpr int short_screen_height = 768;
// Takes effect in windows narrower than 400 pixels, where a tenth of the width falls below 40.
constexpr int side_column_minimum = 40;
constexpr int spacer_width = 4; // BB_1, Bevel1, Bevel82
constexpr int row_buttons_width = 150; // the row panel's column of view buttons
constexpr int reference_tools_width = 110;

// The main window's buttons share out the width of their strip.
QToolButton *make_hinted_button(QWidget *parent, const QString &name, const QString &caption,
                                const QString &hint = QString())
{
    QToolButton *button = make_tool_button(parent, name, caption,
                                           {.text_only = true, .width_policy = QSizePolicy::Expanding});
    button->setToolTip(hint);
    return button;
}

// The main window's labels are centred and wrap their texts.
QLabel *make_centred_label(QWidget *parent, const QString &name, const QString &text = QString())
{
    QLabel *label = make_label(parent, name, text);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

// Margins and spacing are set outright, since the style would otherwise supply its own, which the
// sums in FormResize do not count. The new layout belongs to the panel, which can hold one layout
// only.
QVBoxLayout *column_layout(QWidget *panel, int margin = 0, int spacing = 0)
{
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(spacing);
    return layout;
}

QHBoxLayout *row_layout(QWidget *panel, int margin = 0, int spacing = 0)
{
    auto *layout = new QHBoxLayout(panel);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(spacing);
    return layout;
}

} // namespace

// ---- Creation

TFormMain_v3::TFormMain_v3(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FormMain_v3"));
    // Created hidden and transparent: the heartbeat shows it and fades it in.
    setWindowOpacity(0.0);
    setAutoFillBackground(true);
    // Both start without a parent and get one when create_list_widgets places them in their panels
    // at the first show. Until then the destructor has to delete them.
    list_widget = new LBIEMV;
    reference_widget = new LBIEMV;
    commands = new MainCommands(this);
    exit_sequence = new ExitSequence(this);

    build_buffer_page();
    build_title_bar();
    build_mosaic_strip();
    build_left_column();
    build_right_column();
    build_centre();

    auto *root = column_layout(this);
    // The window may be made narrower than its parts want: they are squeezed, the columns
    // keep their rule.
    root->setSizeConstraint(QLayout::SetNoConstraint);
    root->addWidget(PanelBKG_TOP);
    root->addWidget(PP_SPH);
    auto *body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    body->addWidget(PP_left_column);
    body->addWidget(Panel11, 1);
    body->addWidget(PP_right);
    root->addLayout(body, 1);
    // The label is in no layout and place_regions lays it over Panel11, so it has to stand above
    // its siblings to be seen.
    LL_CREATE_LIST->raise();

    connect_controls();
    connect_commands();

    Panel12->hide();
    LL_CREATE_LIST->hide();
    // FormResize below fills the list buttons' captions from this table, so the reset has to come
    // first.
    reset_list_button_table();
    Bevel56->hide();
    if (commands->show_full_editors)
        show_message(mw_full_editors_notice);
    PanelSRC_regime->hide();
    LL_debug->hide();
    set_timer_mode(1);
    fit_form_to_work_area(this);

    // Image10 is filled with one colour, so pixel (2, 2) gives RGB 214, 214, 214. It must be read
    // before the views below take it as their background.
    common_background_color = Image10->picture().pixelColor(2, 2);
    splash_step();
    // Qt measures texts at the screen's real dpi already.
    if (QScreen *screen = this->screen(); !screen || qRound(screen->logicalDotsPerInch()) == 96)
        text_width_allowance = 1.0;
    IEV_lst->set_background(common_background_color);
    setup_image_view(IEV_main);
    IEV_main->set_background(common_background_color);
    // fit_form_to_work_area may have resized the window, but Qt holds back a hidden widget's
    // resize event until the widget is shown. Calling the layout here gives the parts their sizes
    // already.
    FormResize();

    set_thumbnail_placeholder_picture(II_buf->picture());
    SB_SORT_LIST->show();

    SB_SLIDE_SHOW->setText(mw_slide_show);
    SB_goto_line->setText(mw_go_to_row);
    SB_view_ref->setText(mw_view_by_reference);
    fit_button_to_glyph(SB_SORT_LIST_EDIT);
    fit_button_to_glyph(SB_EDIT_ref);
    SB_total_1->setFixedWidth(SB_EDIT_ref->width());
    install_mosaic();
}

TFormMain_v3::~TFormMain_v3()
{
    // A list widget that was never placed in its panel has no parent to delete it.
    if (list_widget && !list_widget->parent())
        delete list_widget;
    if (reference_widget && !reference_widget->parent())
        delete reference_widget;
}

// Makes a hidden child widget that owns pictures and views used for their contents, not for their
// place on the screen. It is added to no layout, so it takes no room in the window.
void TFormMain_v3::build_buffer_page()
{
    TS_buffer = new QWidget(this);
    TS_buffer->setObjectName(QStringLiteral("TS_buffer"));
    TS_buffer->hide();
    QImage background(8, 8, QImage::Format_RGB32);
    background.fill(main_window_common_colour);
    Image10 = new PictureControl(TS_buffer);
    Image10->setObjectName(QStringLiteral("Image10"));
    Image10->set_picture(background);
    QImage placeholder(140, 105, QImage::Format_RGB32);
    // darker(110) divides the brightness by 1.1, so 214 becomes about 195 and a placeholder stands
    // out from the common background. Its 140 by 105 pixels make a 4:3 picture.
    placeholder.fill(main_window_common_colour.darker(110));
    II_buf = new PictureControl(TS_buffer);
    II_buf->setObjectName(QStringLiteral("II_buf"));
    II_buf->set_picture(placeholder);
    PanelCountLabelWidth = make_panel(TS_buffer, QStringLiteral("PanelCountLabelWidth"));
    LabelCountWidth = make_centred_label(PanelCountLabelWidth, QStringLiteral("LabelCountWidth"));
    for (int i = 0; i < int(Image.size()); ++i) {
        Image[i] = new PictureControl(TS_buffer);
        Image[i]->setObjectName(QStringLiteral("Image%1").arg(i + 1));
    }
    ImageArrow = new PictureControl(TS_buffer);
    ImageArrow->setObjectName(QStringLiteral("ImageArrow"));
    // The hidden views decode pictures without a window of their own.
    IEV_image_buffer = new ImageView;
    IEV_image_buffer->setParent(TS_buffer);
    IEV_image_buffer->setObjectName(QStringLiteral("IEV_image_buffer"));
    IEV_main_photo = new ImageView(TS_buffer);
    IEV_main_photo->setObjectName(QStringLiteral("IEV_main_photo"));
}

void TFormMain_v3::build_title_bar()
{
    PanelBKG_TOP = make_panel(this, QStringLiteral("PanelBKG_TOP"));
    PanelBKG_TOP->setFrameShape(QFrame::StyledPanel);
    auto *bar = row_layout(PanelBKG_TOP, 2, 2);
    II_album_kind = new PictureControl(PanelBKG_TOP);
    II_album_kind->setObjectName(QStringLiteral("II_album_kind"));
    II_album_kind->hide();
    LL_title = make_centred_label(PanelBKG_TOP, QStringLiteral("LL_title"));
    LL_title->setWordWrap(false);
    QFont title_font = LL_title->font();
    title_font.setBold(true);
    LL_title->setFont(title_font);
    BevelTOP = make_panel(PanelBKG_TOP, QStringLiteral("BevelTOP"));
    BevelTOP->setFixedWidth(spacer_width);
    PP_top_right = make_panel(PanelBKG_TOP, QStringLiteral("PP_top_right"));
    auto *buttons = row_layout(PP_top_right, 0, 0);
    SB_top_EDIT = make_hinted_button(PP_top_right, QStringLiteral("SB_top_EDIT"), QStringLiteral("✎"),
                                     mw_main_editor_hint);
    SpeedButton2 = make_hinted_button(PP_top_right, QStringLiteral("SpeedButton2"), QStringLiteral("@"),
                                      mw_web_sites_hint);
    SB_screensize = make_hinted_button(PP_top_right, QStringLiteral("SB_screensize"), QStringLiteral("▭"),
                                       mw_screen_size_hint);
    SB_Help = make_hinted_button(PP_top_right, QStringLiteral("SB_Help"), QStringLiteral("?"), mw_help_hint);
    SB_Exit = make_hinted_button(PP_top_right, QStringLiteral("SB_Exit"), QStringLiteral("✕"), mw_exit_hint);
    Bevel1 = make_panel(PP_top_right, QStringLiteral("Bevel1"));
    Bevel1->setFixedWidth(spacer_width);
    for (QToolButton *button : {SB_top_EDIT, SpeedButton2, SB_screensize, SB_Help, SB_Exit}) {
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        button->setFixedWidth(36);
        buttons->addWidget(button);
        // Four gaps for five buttons, the count that FormResize uses for the width of
        // PP_top_right.
        if (button != SB_Exit)
            buttons->addSpacing(spacer_width);
    }
    bar->addWidget(II_album_kind);
    bar->addWidget(LL_title, 1);
    bar->addWidget(BevelTOP);
    bar->addWidget(PP_top_right);
}

void TFormMain_v3::build_mosaic_strip()
{
    PP_SPH = make_panel(this, QStringLiteral("PP_SPH"));
    BB_1 = make_panel(PP_SPH, QStringLiteral("BB_1"));
    BB_1->setFixedWidth(spacer_width);
    BB_1->hide();
    // The strip has no layout manager, so these panels keep the geometry they are given.
    // FormResize calls run_mosaic_layout once place_regions has set the strip's height. The views
    // start hidden.
    for (int i = 0; i < 14; ++i) {
        PP_mosaic[i] = make_panel(PP_SPH, QStringLiteral("PP_%1").arg(i + 1, 2, 10, QLatin1Char('0')));
        II_mosaic[i] = new ImageView(PP_mosaic[i]);
        II_mosaic[i]->setObjectName(QStringLiteral("II_%1").arg(i + 1));
        II_mosaic[i]->hide();
    }
}

void TFormMain_v3::build_left_column()
{
    PP_left_column = make_panel(this, QStringLiteral("PP_left_column"));
    auto *column = column_layout(PP_left_column);
    PP_left = make_panel(PP_left_column, QStringLiteral("PP_left"));
    auto *buttons = column_layout(PP_left, 2, 2);
    Bevel6 = make_panel(PP_left, QStringLiteral("Bevel6"));
    Bevel6->setFixedHeight(4);
    buttons->addWidget(Bevel6);
    SB_list_A = make_hinted_button(PP_left, QStringLiteral("SB_list_A"), QString());
    SB_person_list = make_hinted_button(PP_left, QStringLiteral("SB_person_list"), QString());
    SB_teachers = make_hinted_button(PP_left, QStringLiteral("SB_teachers"), QString());
    SB_Year = make_hinted_button(PP_left, QStringLiteral("SB_Year"), QString());
    SB_list_B = make_hinted_button(PP_left, QStringLiteral("SB_list_B"), QString());
    Bevel7 = make_panel(PP_left, QStringLiteral("Bevel7"));
    Bevel7->setFixedHeight(4);
    SB_album = make_hinted_button(PP_left, QStringLiteral("SB_album"), QString());
    SB_NULL = make_hinted_button(PP_left, QStringLiteral("SB_NULL"), QString());
    SB_NULL->hide();
    // One button of an exclusive group stays down, and a click on it cannot raise it. SB_NULL is
    // in the group so that checking it raises the six list buttons, which is how no list is shown
    // as chosen.
    auto *group = new QButtonGroup(this);
    group->setExclusive(true);
    int tag = 0;
    // The position in list_buttons() becomes the group id, 0 for SB_list_A up to 5 for SB_album,
    // the same index that list_button_of_index and list_button_table use.
    for (QToolButton *button : list_buttons()) {
        button->setCheckable(true);
        button->setFixedHeight(list_button_height);
        group->addButton(button, tag++);
        buttons->addWidget(button);
        if (button == SB_list_B)
            buttons->addWidget(Bevel7);
    }
    SB_NULL->setCheckable(true);
    // The id must stay clear of 0 to 5, and of -1, which QButtonGroup takes as a request to choose
    // an id and returns when no button is checked.
    group->addButton(SB_NULL, -2);
    SB_NULL->setChecked(true);
    Panel12 = make_panel(PP_left_column, QStringLiteral("Panel12"));
    Bevel56 = make_panel(PP_left_column, QStringLiteral("Bevel56"));
    SB0 = make_hinted_button(PP_left_column, QStringLiteral("SB0"), mw_hide_list);
    SB0->setFixedHeight(40);
    SB0->hide();
    SpeedButton1 = make_hinted_button(PP_left_column, QStringLiteral("SpeedButton1"), mw_cancel_small_photos);
    SpeedButton1->hide();
    column->addWidget(PP_left);
    column->addWidget(SB0);
    column->addWidget(Panel12);
    column->addWidget(Bevel56);
    column->addStretch(1);
    column->addWidget(SpeedButton1);
}

void TFormMain_v3::build_right_column()
{
    PP_right = make_panel(this, QStringLiteral("PP_right"));
    auto *column = column_layout(PP_right, 2, 2);
    SB_all_lists = make_hinted_button(PP_right, QStringLiteral("SB_all_lists"), mw_all_list_rows);
    SB_EDIT = make_hinted_button(PP_right, QStringLiteral("SB_EDIT"), mw_editor);
    SB_all_photo = make_hinted_button(PP_right, QStringLiteral("SB_all_photo"), mw_all_photos);
    SB_next_functions = make_hinted_button(PP_right, QStringLiteral("SB_next_functions"), mw_search_dates);
    Panel13 = make_panel(PP_right, QStringLiteral("Panel13"));
    Panel13->setContentsMargins(2, 2, 2, 2);
    auto *comment = column_layout(Panel13, 2);
    SB_info = make_hinted_button(Panel13, QStringLiteral("SB_info"), mw_comment);
    comment->addWidget(SB_info);
    PanelSRC_regime = make_panel(PP_right, QStringLiteral("PanelSRC_regime"));
    column->addSpacing(4);
    for (QToolButton *button : {SB_all_lists, SB_EDIT, SB_all_photo, SB_next_functions}) {
        button->setFixedHeight(list_button_height);
        column->addWidget(button);
    }
    column->addStretch(1);
    column->addWidget(Panel13);
    column->addWidget(PanelSRC_regime);
}

void TFormMain_v3::build_centre()
{
    Panel11 = make_panel(this, QStringLiteral("Panel11"));
    auto *centre = new QGridLayout(Panel11);
    centre->setContentsMargins(0, 0, 0, 0);
    IEV_main = new ImageView(Panel11);
    IEV_main->setObjectName(QStringLiteral("IEV_main"));
    PP_current_object = make_panel(Panel11, QStringLiteral("PP_current_object"));
    PP_current_object->hide();
    // Both share one cell, so whichever is shown fills the centre. Code that shows one has to hide
    // the other, or they would lie on top of each other.
    centre->addWidget(IEV_main, 0, 0);
    centre->addWidget(PP_current_object, 0, 0);

    build_list_panel();
    build_row_panel();
    build_references();
    auto *object = row_layout(PP_current_object, 2, 4);
    Splitter2 = new QSplitter(Qt::Vertical, PP_current_object);
    Splitter2->setObjectName(QStringLiteral("Splitter2"));
    // Dragging the handle stops at a panel's minimum size instead of closing the panel.
    Splitter2->setChildrenCollapsible(false);
    // addWidget makes the splitter the parent of both panels, so they must have been built by now.
    // The order of the two calls puts the row panel on top.
    Splitter2->addWidget(PP_selected);
    Splitter2->addWidget(PP_summ_ref);
    Splitter2->setStretchFactor(0, 1);
    Splitter2->setStretchFactor(1, 0);
    object->addWidget(PP_list);
    object->addWidget(Splitter2, 1);

    // Its parent is the window, as Panel11's is, so place_regions can copy Panel11's geometry
    // without converting coordinates.
    LL_CREATE_LIST = make_centred_label(this, QStringLiteral("LL_CREATE_LIST"), mw_creating_list);
    set_control_font_size(LL_CREATE_LIST, 16);
    LL_debug = make_centred_label(this, QStringLiteral("LL_debug"));
}

void TFormMain_v3::build_list_panel()
{
    PP_list = make_panel(PP_current_object, QStringLiteral("PP_list"));
    PP_list->setFrameShape(QFrame::StyledPanel);
    auto *column = column_layout(PP_list, 1, 2);
    Panel20 = make_panel(PP_list, QStringLiteral("Panel20"));
    auto *title = row_layout(Panel20, 0, 2);
    II_ref = new PictureControl(Panel20);
    II_ref->setObjectName(QStringLiteral("II_ref"));
    II_ref->hide();
    LL_name = make_centred_label(Panel20, QStringLiteral("LL_name"), mw_no_list);
    // A long list name must not widen the panel: the ignored size hint and the minimum of 10
    // pixels let the layout make the label narrower than its text.
    LL_name->setWordWrap(false);
    LL_name->setMinimumWidth(10);
    LL_name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    set_control_font_size(LL_name, 12);
    SB_SORT_LIST = make_hinted_button(Panel20, QStringLiteral("SB_SORT_LIST"), QStringLiteral("⇅"), mw_sort);
    SB_SORT_LIST_EDIT = make_hinted_button(Panel20, QStringLiteral("SB_SORT_LIST_EDIT"), QStringLiteral("✎"),
                                           mw_sort_edit_hint);
    for (QToolButton *button : {SB_SORT_LIST, SB_SORT_LIST_EDIT})
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    title->addWidget(II_ref);
    title->addWidget(LL_name, 1);
    title->addWidget(SB_SORT_LIST);
    title->addWidget(SB_SORT_LIST_EDIT);
    PP_obj_list = make_panel(PP_list, QStringLiteral("PP_obj_list"));
    LL_lst = make_centred_label(PP_list, QStringLiteral("LL_lst"), mw_list_missing);
    set_control_font_size(LL_lst, 14);
    LL_lst->hide();
    column->addWidget(Panel20);
    column->addWidget(PP_obj_list, 1);
    column->addWidget(LL_lst, 1);
}

void TFormMain_v3::build_row_panel()
{
    PP_selected = make_panel(PP_current_object, QStringLiteral("PP_selected"));
    PP_selected->setFrameShape(QFrame::StyledPanel);
    auto *column = column_layout(PP_selected, 2, 2);
    LL_name_idx = make_centred_label(PP_selected, QStringLiteral("LL_name_idx"));
    LL_name_idx->setWordWrap(false);
    LL_name_idx->setMinimumWidth(10);
    LL_name_idx->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    LL_name_idx->setFixedHeight(30);
    auto *middle = new QHBoxLayout;
    middle->setSpacing(4);
    Panel1 = make_panel(PP_selected, QStringLiteral("Panel1"));
    auto *photo = column_layout(Panel1);
    IEV_lst = new ImageView(Panel1);
    IEV_lst->setObjectName(QStringLiteral("IEV_lst"));
    photo->addWidget(IEV_lst);
    PP_row_buttons = make_panel(PP_selected, QStringLiteral("PP_row_buttons"));
    PP_row_buttons->setFixedWidth(row_buttons_width);
    auto *buttons = column_layout(PP_row_buttons, 0, 4);
    LL_date = make_centred_label(PP_row_buttons, QStringLiteral("LL_date"));
    LL_date->setMinimumHeight(60);
    SB_view_idx = make_hinted_button(PP_row_buttons, QStringLiteral("SB_view_idx"), mw_no_photos);
    SB_SLIDE_SHOW = make_hinted_button(PP_row_buttons, QStringLiteral("SB_SLIDE_SHOW"), mw_slide_show);
    SB_album_tmp = make_hinted_button(PP_row_buttons, QStringLiteral("SB_album_tmp"), mw_album);
    SB_ref_doc = make_hinted_button(PP_row_buttons, QStringLiteral("SB_ref_doc"), QString());
    buttons->addWidget(LL_date, 1);
    for (QToolButton *button : {SB_view_idx, SB_SLIDE_SHOW, SB_album_tmp, SB_ref_doc}) {
        button->setFixedHeight(48);
        buttons->addWidget(button);
    }
    SB_ref_doc->hide();
    middle->addWidget(Panel1, 1);
    middle->addWidget(PP_row_buttons);
    column->addWidget(LL_name_idx);
    column->addLayout(middle, 1);
}

void TFormMain_v3::build_references()
{
    PP_summ_ref = make_panel(PP_current_object, QStringLiteral("PP_summ_ref"));
    PP_summ_ref->setFrameShape(QFrame::StyledPanel);
    auto *column = column_layout(PP_summ_ref, 2, 2);
    auto *header = new QHBoxLayout;
    SB_ref = make_hinted_button(PP_summ_ref, QStringLiteral("SB_ref"), mw_references);
    SB_no_ref = make_hinted_button(PP_summ_ref, QStringLiteral("SB_no_ref"), mw_hide_references);
    // A QButtonGroup is exclusive unless told otherwise, so SB_ref and SB_no_ref work as a switch
    // with one of them down.
    auto *pair = new QButtonGroup(this);
    for (QToolButton *button : {SB_ref, SB_no_ref}) {
        button->setCheckable(true);
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        pair->addButton(button);
        header->addWidget(button);
    }
    SB_ref->setChecked(true);
    Label1 = make_centred_label(PP_summ_ref, QStringLiteral("Label1"), mw_editing);
    Label1->hide();
    header->addWidget(Label1);
    header->addStretch(1);

    PP_ref_butt = make_panel(PP_summ_ref, QStringLiteral("PP_ref_butt"));
    auto *body = column_layout(PP_ref_butt);
    PP_ref_ppl = make_panel(PP_ref_butt, QStringLiteral("PP_ref_ppl"));
    auto *people = column_layout(PP_ref_ppl, 0, 2);
    Panel21 = make_panel(PP_ref_ppl, QStringLiteral("Panel21"));
    Panel21->setFixedHeight(36);
    // Panel21 has no layout manager. Its resizes reach eventFilter, which calls
    // layout_reference_buttons.
    Panel21->installEventFilter(this);
    Bevel82 = make_panel(Panel21, QStringLiteral("Bevel82"));
    Bevel82->setFixedWidth(spacer_width);
    Bevel82->hide();
    // Exclusive by default as well, but no button is checked here, so the group starts with none
    // down. Its ids and the tag property both run from 0 to 4.
    auto *tags = new QButtonGroup(this);
    for (int i = 0; i < 5; ++i) {
        SBL[i] = make_hinted_button(Panel21, QStringLiteral("SBL_%1").arg(i), QString());
        SBL[i]->setCheckable(true);
        SBL[i]->setProperty("tag", i);
        tags->addButton(SBL[i], i);
    }
    auto *lower = new QHBoxLayout;
    lower->setSpacing(4);
    PP_IEMV_REF = make_panel(PP_ref_ppl, QStringLiteral("PP_IEMV_REF"));
    PP_ref_tools = make_panel(PP_ref_ppl, QStringLiteral("PP_ref_tools"));
    PP_ref_tools->setFixedWidth(reference_tools_width);
    auto *tools = column_layout(PP_ref_tools, 0, 4);
    SB_goto_line = make_hinted_button(PP_ref_tools, QStringLiteral("SB_goto_line"), mw_go_to_row);
    SB_view_ref = make_hinted_button(PP_ref_tools, QStringLiteral("SB_view_ref"), mw_view_by_reference);
    SB_SORT_REF = make_hinted_button(PP_ref_tools, QStringLiteral("SB_SORT_REF"), QStringLiteral("⇅"),
                                     mw_sort_references_hint);
    SB_EDIT_ref = make_hinted_button(PP_ref_tools, QStringLiteral("SB_EDIT_ref"), QStringLiteral("✎"));
    SB_total_1 = make_hinted_button(PP_ref_tools, QStringLiteral("SB_total_1"), QString());
    SB_total_1->hide();
    SB_EDIT_ref->hide();
    for (QToolButton *button : {SB_goto_line, SB_view_ref}) {
        button->setFixedHeight(44);
        tools->addWidget(button);
    }
    tools->addWidget(SB_SORT_REF);
    tools->addWidget(SB_EDIT_ref);
    tools->addWidget(SB_total_1);
    tools->addStretch(1);
    lower->addWidget(PP_IEMV_REF, 1);
    lower->addWidget(PP_ref_tools);
    people->addWidget(Panel21);
    people->addLayout(lower, 1);
    body->addWidget(PP_ref_ppl);
    column->addLayout(header);
    column->addWidget(PP_ref_butt, 1);
}

// The position of a button is its index into list_button_table and its id in the button group, so
// reordering the array would give the buttons other lists. The pointers are null until
// build_left_column has made the buttons.
std::array<QToolButton *, 6> TFormMain_v3::list_buttons() const
{
    return {SB_list_A, SB_person_list, SB_teachers, SB_Year, SB_list_B, SB_album};
}

// Gives null for an index outside 0 to 5, such as -1 or 6, so the result has to be checked before
// use.
QToolButton *TFormMain_v3::list_button_of_index(int index) const
{
    const auto buttons = list_buttons();
    return index >= 0 && index < int(buttons.size()) ? buttons[index] : nullptr;
}

// ---- Resizing

void TFormMain_v3::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

// Sets the fixed sizes from the outside in: columns and title bar first, then the strip, and then
// the parts over and inside the centre, which depend on the width the columns leave.
void TFormMain_v3::place_regions()
{
    // The columns take a tenth of the window each, never less than 40 pixels.
    const int column = qMax(side_column_minimum, width() / 10);
    PP_left_column->setFixedWidth(column);
    PP_right->setFixedWidth(column);
    const int bar = qMax(title_bar_height, LL_title ? LL_title->sizeHint().height() : 0);
    PanelBKG_TOP->setFixedHeight(bar);
    // The strip's pictures are as high as three quarters of their width.
    const int strip_width = qMax(0, width() - 15 * spacer_width);
    // Integer steps for a window 1000 wide: 1000 - 15 * 4 = 940, 940 / 14 = 67, 67 * 3 / 4 = 50,
    // plus 4 makes 54. The result stays between 24 and 120, and the upper limit is reached from a
    // width of 2230.
    PP_SPH->setFixedHeight(qBound(24, strip_width / 14 * 3 / 4 + 4, 120));
    // Applies the new sizes at once. Without it the layout would wait for a later event, and
    // Panel11 would still report its old width and geometry to the lines below.
    if (layout())
        layout()->activate();
    // A third of the centre: with a window of 1000 and two columns of 100 the centre has 800 and
    // the list 266.
    PP_list->setFixedWidth(qMax(60, Panel11->width() / 3));
    LL_CREATE_LIST->setGeometry(Panel11->geometry());
}

// Can run while the window is hidden, as the constructor's call does. The centre is tested with
// isHidden, which tells whether the panel itself was hidden and so works then too; isVisible would
// be false for each child of a hidden window.
void TFormMain_v3::FormResize()
{
    if (!PP_left)
        return;
    // The y is relative to PP_left, so a negative value means that the first list button has slid
    // above the panel's top edge. Hiding the spacers and Panel12 frees their height.
    if (SB_list_A->y() < 0) {
        Bevel6->hide();
        Bevel7->hide();
        Panel12->hide();
    }
    Panel20->setFixedWidth(qMax(0, PP_list->width() - 2));
    PP_top_right->setFixedWidth(5 * SB_screensize->width() + 4 * spacer_width);
    place_regions();
    // Needs the height that place_regions has just given the bar: 48 makes the button 42 wide.
    SB_Exit->setFixedWidth(qMax(24, PanelBKG_TOP->height() - 6));
    SB_Help->setFixedWidth(SB_Exit->width());
    // Replaces the width set before place_regions, now that SB_Exit has its new width: 5 * 42 + 4
    // * 4 = 226.
    PP_top_right->setFixedWidth(5 * SB_Exit->width() + 4 * spacer_width);
    // The comment button is square across its column.
    const int comment_side = qMax(20, PP_right->width() - 8);
    SB_info->setFixedHeight(comment_side);
    // A column of 100 gives a side of 92. The panel then needs its own margins of 2 above and
    // below, plus the 4 that build_right_column put into its layout: 4 + 92 + 4 = 100.
    Panel13->setFixedHeight(2 * Panel13->contentsMargins().top() + comment_side + 4);
    update_title();
    run_mosaic_layout();
    // Fitting shows the home picture; while the list view covers the centre it stays hidden,
    // else its edge would show through the list view's parts at the new size.
    if (!PP_current_object->isHidden())
        IEV_main->hide();
    else if (!IEV_main->is_empty())
        fit_view_capped(IEV_main);
    // Does more than fit captions to the new widths: through update_button_states it also refills
    // the shared photo set and sets which buttons are enabled, so both happen at each resize.
    update_list_button_captions();
    layout_reference_buttons();
    shrink_font_to_fit(SpeedButton1, 8);
}

// ---- Showing

void TFormMain_v3::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system, for example when a minimised window is
    // restored. Skipping it keeps FormShow for shows that the program asks for.
    if (!event->spontaneous())
        FormShow();
}

void TFormMain_v3::apply_small_screen_rules()
{
    ensure_work_area_measured();
    if (available_work_area().height() >= short_screen_height)
        return;
    // A short screen: the spacers shrink, and the buttons of both columns get smaller fonts so
    // that every one of them stays on the screen.
    Bevel6->setFixedHeight(7);
    Bevel7->setFixedHeight(7);
    if (height() > available_work_area().height())
        resize(width(), available_work_area().height());
    list_button_font_size = 12;
    list_button_height = 64;
    for (QToolButton *button : {SB_list_A, SB_list_B, SB_Year, SB_person_list, SB_teachers, SB_next_functions,
                                SB_album, SB_all_lists, SB_all_photo, SB_EDIT}) {
        button->setFixedHeight(list_button_height);
        set_control_font_size(button, list_button_font_size);
    }
}

// Runs at each show the program asks for. A window still waiting for the first read gets its size,
// title and captions here, while first_show stays set and first_show_work is left for later.
void TFormMain_v3::FormShow()
{
    setWindowTitle(QGuiApplication::applicationDisplayName());
    fit_form_to_work_area(this);
    apply_small_screen_rules();
    if (first_show) {
        // Shown before the first read, the window waits for it with this work.
        if (!waiting_for_read)
            first_show_work();
    } else if (!splash_showing)
        set_timer_mode(2);
    update_title();
    update_list_button_captions();
    if (take_file_service_home_request())
        SB0Click();
    SB_info->setToolTip(archive_comment_hint());
}

// Must run once per window: a second run would connect the signals again, and each click would
// then be handled twice.
void TFormMain_v3::create_list_widgets()
{
    reference_widget->init_thumb_size(105);
    reference_widget->create_simple(PP_IEMV_REF, QStringLiteral("D"), 0, 0, 0);
    list_widget->create_simple(PP_obj_list, QStringLiteral("K"), 1, 0,
                               0); // a double click opens the quick viewer
    for (LBIEMV *widget : {list_widget, reference_widget})
        widget->owner_form = this;
    connect(list_widget, &LBIEMV::clicked, this, [this](QObject *sender, bool) { PP_obj_listClick(sender); });
    connect(reference_widget, &LBIEMV::clicked, this,
            [this](QObject *sender, bool) { PP_IEMV_REFClick(sender); });
    // Acts as a click on SB_goto_line. The handler is called directly, past the button, so the
    // button's enabled state has to be tested here.
    connect(reference_widget, &LBIEMV::double_clicked, this, [this](QObject *) {
        if (SB_goto_line->isEnabled())
            SB_goto_lineClick();
    });
}

void TFormMain_v3::first_show_work()
{
    set_album_kind(current_album_kind);
    // Half as high again as its neighbours, 96 for a height of 64. It comes after
    // apply_small_screen_rules, which gives this button the common height on a short screen.
    SB_next_functions->setFixedHeight(SB_all_lists->height() * 3 / 2);
    if (!II_album_kind->picture().isNull()) {
        II_album_kind->setFixedWidth(II_album_kind->picture().width() + 14);
        II_album_kind->show();
    }
    // The title row, row 0 of list 19, starts as the current row.
    main_current_list = 19;
    main_current_row = 0;
    common_background_color = Image10->picture().pixelColor(2, 2);
    IEV_main_photo->set_background(common_background_color);
    find_help_file(compose_help_file_name(help_file_name));
    // The button is enabled only if the search left a path to an existing file; a folder of that
    // name does not count.
    SB_Help->setEnabled(!help_file_path.isEmpty() && QFileInfo(help_file_path).isFile());
    emit set_comment_editor_folder(archive_folders().album_folder);
    run_mosaic_source_rebuild();
    // With first_show still 1, rebuild_home_picture does not call ShowList for an archive without
    // photos; the list widgets have no panels until create_list_widgets below.
    rebuild_home_picture();
    VIC2_BASE &archive = current_archive();
    // Drops whatever the steps above have counted as changes, so both counts start from zero.
    archive.change_count = 0;
    archive.small_photo_change_count = 0;
    create_list_widgets();
    // From here on FormShow takes its branch for later shows, and rebuild_home_picture may call
    // ShowList.
    first_show = 0;
    ShowList(-1);
    emit load_custom_header_picture();
}

void TFormMain_v3::keyPressEvent(QKeyEvent *event)
{
    // Qt delivers a key event already accepted, so main_key_press has to ignore it explicitly for
    // a key it does not take. Such a key then gets QWidget's default handling.
    main_key_press(event);
    if (!event->isAccepted())
        QWidget::keyPressEvent(event);
}

// Sees only events of objects the filter is installed on, as build_references does for Panel21.
// Resizes and leaves go on to the widget as well, while a handled double click returns true and
// stops here, so the widget under the pointer does not get it.
bool TFormMain_v3::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        if (watched == Panel21)
            layout_reference_buttons();
        else if (watched == Panel1)
            Panel1Resize();
        else if (watched == LL_name_idx || watched == LL_date)
            fit_row_texts();
        else if (watched == PP_IEMV_REF)
            keep_list_part_readable(reference_widget);
        else if (watched == PP_obj_list)
            keep_list_part_readable(list_widget);
    } else if (event->type() == QEvent::Leave && (watched == IEV_main || watched == IEV_main_photo)) {
        reset_cursors(this);
    } else if (event->type() == QEvent::MouseButtonDblClick && watched == LL_name_idx) {
        RenameCurrentRow();
        return true;
    } else if (event->type() == QEvent::MouseButtonDblClick && watched == LL_title) {
        commands->edit_archive_title_command();
        return true;
    } else if (event->type() == QEvent::MouseButtonDblClick && watched == II_album_kind) {
        commands->show_about_text();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
