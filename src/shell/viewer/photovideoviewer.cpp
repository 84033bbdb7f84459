/*
 * Builds the viewer window's controls and keeps their geometry in step with its size. The
 * constructor makes the top strip, the left panel and the picture area, joins the last two in
 * Splitter1, and only then connects signals and sets texts, because those steps touch controls of
 * all three parts. Clicks and selections travel by signals to the view mode, list and thumbnail
 * handlers. Resizes of three inner panels arrive through the event filter, which passes them to
 * the matching placing method. The destructor hands back program-wide state if the window is still
 * open.
 */
#include "shell/viewer/photovideoviewer.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QToolButton>

#include "imageviews/imageview.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/picturecontrol.h"
#include "imageviews/thumbnailset.h"
#include "imageviews/thumbnailview.h"
#include "imageviews/thumbnailviewtools.h"
#include "imageviews/viewsetup.h"
#include "model/programsettings.h"
#include "services/heartbeatstate.h"
#include "services/namedwidgets.h"
#include "services/programstyle.h"
#include "services/textfit.h"
#include "services/toolbuttons.h"
#include "shell/heartbeat.h"
#include "texts/catalogue_texts.h"

namespace {

constexpr int design_width = 1006;
constexpr int design_height = 700;
constexpr int button_height = 26;
constexpr int top_strip_font_size = 8;
constexpr int thumb_size_button_side = 24;

// A caption of several words in two lines, broken at the space nearest its middle.
QString two_line_caption(const QString &caption)
{
    // Doubling the position compares distances from the middle without halves. For "a bb ccc" the
    // size is 8 and the spaces are at 1 and 4, giving 6 and 0, so the break falls at 4 and the
    // result is "a bb" above "ccc". On a tie the earlier space stays, because the comparison is
    // strict.
    qsizetype best = -1;
    for (qsizetype i = caption.indexOf(QLatin1Char(' ')); i >= 0;
         i = caption.indexOf(QLatin1Char(' '), i + 1))
        if (best < 0 || qAbs(caption.size() - 2 * i) < qAbs(caption.size() - 2 * best))
            best = i;
    // The space itself is replaced by the line break, so the length does not change. A caption
    // without a space comes back as it was.
    return best < 0 ? caption : caption.left(best) + QLatin1Char('\n') + caption.mid(best + 1);
}

// The viewer's buttons lie flat and leave the keys with the picture.
ToolButtonLook viewer_button(bool checkable = false)
{
    return {.checkable = checkable,
            .flat = true,
            .focus = Qt::NoFocus,
            .min_height = button_height,
            .style_sheet = QStringLiteral("QToolButton { padding: 1px 0px; }")};
}

// A group of the top strip: its caption above a row of buttons.
QHBoxLayout *group_layout(QFrame *group, QLabel *caption)
{
    // The group must not have a layout yet, as this gives it one. The returned row is still empty
    // and belongs to the group's layout; the caller fills it, and the buttons stand in the order
    // in which they are added.
    group->setFrameShape(QFrame::StyledPanel);
    auto *layout = new QVBoxLayout(group);
    layout->setContentsMargins(2, 1, 2, 1);
    layout->setSpacing(0);
    caption->setAlignment(Qt::AlignCenter);
    layout->addWidget(caption);
    auto *row = new QHBoxLayout;
    row->setSpacing(1);
    layout->addLayout(row);
    return row;
}

} // namespace

TFormVP_24::TFormVP_24(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::Tool)
{
    setObjectName(QStringLiteral("FormVP_24"));
    // The main window is hidden while the viewer is open, so the viewer can be the last window on
    // screen. Without this, closing it could end the whole program.
    setAttribute(Qt::WA_QuitOnClose, false);
    fill_background(this, common_background_color);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    build_top_strip();
    layout->addWidget(PP_top_menu);
    PanelVP_man = make_panel(this, QStringLiteral("PanelVP_man"));
    layout->addWidget(PanelVP_man, 1);
    auto *main_layout = new QHBoxLayout(PanelVP_man);
    main_layout->setContentsMargins(0, 0, 0, 0);
    Splitter1 = new QSplitter(Qt::Horizontal, PanelVP_man);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    // Neither side can be dragged down to nothing; a panel disappears only when code hides it.
    Splitter1->setChildrenCollapsible(false);
    main_layout->addWidget(Splitter1);
    build_left_panel();
    build_picture_area();
    Splitter1->addWidget(PanelLeftMain);
    Splitter1->addWidget(PanelVP_main);
    // Index 1 is the picture area, because it was added second. It takes the extra width when the
    // window grows, while the left panel keeps its own. Adding the panels in another order would
    // turn this round.
    Splitter1->setStretchFactor(1, 1);
    connect_controls();
    connect_commands();
    set_texts();
    resize(design_width, design_height);
}

TFormVP_24::~TFormVP_24()
{
    // A window taken down while open gives back what its show took.
    if (isVisible()) {
        standard_thumbnail_set.reset();
        // The saved value is put back rather than a plain 1, since the mosaic may already have
        // been off before the viewer opened.
        heartbeat().mosaic_enabled = mosaic_was_enabled;
        pop_timer_state(viewer_timer_slot);
    }
}

void TFormVP_24::build_top_strip()
{
    // The strip's controls are made first, each under its final parent, then restyled together,
    // and only at the end put into the two rows.
    PP_top_menu = make_panel(this, QStringLiteral("PP_top_menu"));
    // Two rows: the title between the exit and screen buttons, and under it the button groups,
    // so that the strip fits a window of the designed width on a 1024-pixel screen.
    auto *strip = new QVBoxLayout(PP_top_menu);
    strip->setContentsMargins(4, 2, 4, 2);
    strip->setSpacing(2);
    auto *title_row = new QHBoxLayout;
    auto *groups_row = new QHBoxLayout;
    groups_row->setSpacing(4);
    strip->addLayout(title_row);
    strip->addLayout(groups_row);
    SB_exit = make_tool_button(PP_top_menu, QStringLiteral("SB_exit"), t_vyhod, viewer_button());
    LabelName1 = make_label(PP_top_menu, QStringLiteral("LabelName1"));
    // The ignored width hint keeps a long title from widening the strip and with it the window;
    // the minimum of 120 keeps part of the title in sight when space is short.
    LabelName1->setMinimumWidth(120);
    LabelName1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    SpeedButton2 = make_tool_button(PP_top_menu, QStringLiteral("SpeedButton2"), t_ekran, viewer_button());

    Panel4 = make_panel(PP_top_menu, QStringLiteral("Panel4"));
    Panel4Caption = make_label(Panel4, QStringLiteral("Panel4Caption"), t_spisok_ekran);
    QHBoxLayout *modes = group_layout(Panel4, Panel4Caption);
    SpeedButton7 = make_tool_button(Panel4, QStringLiteral("SpeedButton7"), t_spisok, viewer_button(true));
    SpeedButton6
        = make_tool_button(Panel4, QStringLiteral("SpeedButton6"), t_tolko_izobrazhenie, viewer_button(true));
    SpeedButton5
        = make_tool_button(Panel4, QStringLiteral("SpeedButton5"), t_spisok_kartinki, viewer_button(true));
    SB_ref = make_tool_button(Panel4, QStringLiteral("SB_ref"), t_ssylki_kommentarij, viewer_button(true));
    // A button group is exclusive by default, so pressing one of the four checkable mode buttons
    // releases the others, and a click on the pressed one does not release it. A new mode button
    // has to join this group as well as the row.
    auto *mode_group = new QButtonGroup(this);
    for (QToolButton *button : {SpeedButton7, SpeedButton6, SpeedButton5, SB_ref}) {
        modes->addWidget(button);
        mode_group->addButton(button);
    }

    PP_SIZE = make_panel(PP_top_menu, QStringLiteral("PP_SIZE"));
    QHBoxLayout *sizes = group_layout(
        PP_SIZE, make_label(PP_SIZE, QStringLiteral("PP_SIZE_caption"), t_razmer_kartinki_gruppa));
    SB_100 = make_tool_button(PP_SIZE, QStringLiteral("SB_100"), QStringLiteral("100%"), viewer_button());
    SpeedButton1 = make_tool_button(PP_SIZE, QStringLiteral("SpeedButton1"), t_vpisat_vp, viewer_button());
    SpeedButton12 = make_tool_button(PP_SIZE, QStringLiteral("SpeedButton12"), t_uvelichit, viewer_button());
    SpeedButton8 = make_tool_button(PP_SIZE, QStringLiteral("SpeedButton8"), t_umenshit, viewer_button());
    for (QToolButton *button : {SB_100, SpeedButton1, SpeedButton12, SpeedButton8})
        sizes->addWidget(button);

    Panel6 = make_panel(PP_top_menu, QStringLiteral("Panel6"));
    QHBoxLayout *walking
        = group_layout(Panel6, make_label(Panel6, QStringLiteral("Panel6_caption"), t_vybor_izobrazheniya));
    SBNP_0 = make_tool_button(Panel6, QStringLiteral("SBNP_0"), t_k_nachalu_vp, viewer_button());
    SBNP_1 = make_tool_button(Panel6, QStringLiteral("SBNP_1"), t_predyduschee, viewer_button());
    SBNP_2 = make_tool_button(Panel6, QStringLiteral("SBNP_2"), t_sleduyuschee, viewer_button());
    SBNP_3 = make_tool_button(Panel6, QStringLiteral("SBNP_3"), t_k_poslednemu, viewer_button());
    for (QToolButton *button : {SBNP_0, SBNP_1, SBNP_2, SBNP_3})
        walking->addWidget(button);

    Panel7 = make_panel(PP_top_menu, QStringLiteral("Panel7"));
    auto *tools = new QHBoxLayout(Panel7);
    tools->setContentsMargins(0, 0, 0, 0);
    SpeedButton4 = make_tool_button(Panel7, QStringLiteral("SpeedButton4"), t_redaktory_vp, viewer_button());
    SpeedButton9 = make_tool_button(Panel7, QStringLiteral("SpeedButton9"), t_vo_ves_ekran, viewer_button());
    SB_play = make_tool_button(Panel7, QStringLiteral("SB_play"), t_zapusk_vp, viewer_button());
    for (QToolButton *button : {SpeedButton4, SpeedButton9, SB_play})
        tools->addWidget(button);

    // The strip's captions are small, so that the whole strip fits the window's designed width.
    for (QWidget *control : PP_top_menu->findChildren<QWidget *>())
        if (control != LabelName1)
            set_control_font_size(control, top_strip_font_size);

    // Only the captions in the four groups are broken; SB_exit and SpeedButton2 stay on one line.
    // This reads the text already on each button, so a caption set later has to be broken again by
    // its setter. "100%" has no space and stays whole.
    for (QFrame *group : {Panel4, PP_SIZE, Panel6, Panel7})
        for (QToolButton *button : group->findChildren<QToolButton *>())
            button->setText(two_line_caption(button->text()));

    title_row->addWidget(SB_exit);
    title_row->addWidget(LabelName1, 1);
    title_row->addWidget(SpeedButton2);
    groups_row->addWidget(Panel4);
    groups_row->addWidget(PP_SIZE);
    groups_row->addWidget(Panel6);
    groups_row->addWidget(Panel7);
    groups_row->addStretch(1);
}

void TFormVP_24::build_left_panel()
{
    PanelLeftMain = make_panel(this, QStringLiteral("PanelLeftMain"));
    // An explicit minimum replaces the one Qt would work out from the contents, so the splitter
    // can make this panel narrower than its buttons need. That is the case place_scroll_box deals
    // with.
    PanelLeftMain->setMinimumWidth(40);
    auto *left = new QVBoxLayout(PanelLeftMain);
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(0);

    // The text list, the thumbnails and the references panel share one column with equal stretch,
    // and none is hidden here. Whichever of them is visible alone gets the full height.
    ListBoxSourceList = new QListWidget(PanelLeftMain);
    ListBoxSourceList->setObjectName(QStringLiteral("ListBoxSourceList"));
    left->addWidget(ListBoxSourceList, 1);

    PanelThumbnails = make_panel(PanelLeftMain, QStringLiteral("PanelThumbnails"));
    auto *thumbnails = new QVBoxLayout(PanelThumbnails);
    thumbnails->setContentsMargins(0, 0, 0, 0);
    thumbnails->setSpacing(0);
    IEMView_VP = new ThumbnailView(PanelThumbnails);
    IEMView_VP->setObjectName(QStringLiteral("IEMView_VP"));
    // A person's photos may be many thousand: the column holds decoded only the pictures in
    // sight and near them, as the list widgets do.
    IEMView_VP->set_bounded_hold(true);
    thumbnails->addWidget(IEMView_VP, 1);
    PanelThumbSize = make_panel(PanelThumbnails, QStringLiteral("PanelThumbSize"));
    // "Размер картинки:" above its three buttons and the scroll box: the panel is narrow.
    auto *sizes = new QGridLayout(PanelThumbSize);
    sizes->setContentsMargins(2, 2, 2, 2);
    sizes->setSpacing(2);
    Label2 = make_label(PanelThumbSize, QStringLiteral("Label2"));
    SB_1 = make_tool_button(PanelThumbSize, QStringLiteral("SB_1"), QStringLiteral("+"), viewer_button());
    SB_3 = make_tool_button(PanelThumbSize, QStringLiteral("SB_3"), QStringLiteral("="), viewer_button());
    SB_5 = make_tool_button(PanelThumbSize, QStringLiteral("SB_5"), QStringLiteral("−"), viewer_button());
    SB_1->setFixedSize(thumb_size_button_side, thumb_size_button_side);
    SB_1->setMinimumHeight(0);
    CheckBoxScroll = new QCheckBox(PanelThumbSize);
    CheckBoxScroll->setObjectName(QStringLiteral("CheckBoxScroll"));
    // The label spans all five columns. Column 4 holds nothing and takes the spare width, which
    // keeps the buttons and the box together at the left. place_scroll_box counts on this grid:
    // the box is in row 1, column 3, or alone in row 2.
    sizes->addWidget(Label2, 0, 0, 1, 5);
    sizes->addWidget(SB_1, 1, 0);
    sizes->addWidget(SB_3, 1, 1);
    sizes->addWidget(SB_5, 1, 2);
    sizes->addWidget(CheckBoxScroll, 1, 3);
    sizes->setColumnStretch(4, 1);
    thumbnails->addWidget(PanelThumbSize);
    left->addWidget(PanelThumbnails, 1);

    PanelRefComment = make_panel(PanelLeftMain, QStringLiteral("PanelRefComment"));
    auto *references_layout = new QVBoxLayout(PanelRefComment);
    references_layout->setContentsMargins(2, 2, 2, 2);
    references_layout->setSpacing(2);
    // This panel is left empty here; the references widget is made inside it on first use, so
    // reference_widget can still be null.
    PanelLBIEMV_ref = make_panel(PanelRefComment, QStringLiteral("PanelLBIEMV_ref"));
    references_layout->addWidget(PanelLBIEMV_ref, 1);
    auto *reference_row = new QHBoxLayout;
    ImageEnViewSmallPhoto = new ImageView(PanelRefComment);
    ImageEnViewSmallPhoto->setObjectName(QStringLiteral("ImageEnViewSmallPhoto"));
    ImageEnViewSmallPhoto->setFixedSize(96, 96);
    reference_row->addWidget(ImageEnViewSmallPhoto);
    auto *reference_texts = new QVBoxLayout;
    LabelNameRef = make_label(PanelRefComment, QStringLiteral("LabelNameRef"));
    LabelDateRef_1 = make_label(PanelRefComment, QStringLiteral("LabelDateRef_1"));
    LabelDateRef_2 = make_label(PanelRefComment, QStringLiteral("LabelDateRef_2"));
    SB_go_to_line
        = make_tool_button(PanelRefComment, QStringLiteral("SB_go_to_line"), QString(), viewer_button());
    // The list's type is written out because labels and a button are mixed, and the compiler could
    // not deduce one common pointer type from them.
    for (QWidget *control :
         std::initializer_list<QWidget *>{LabelNameRef, LabelDateRef_1, LabelDateRef_2, SB_go_to_line})
        reference_texts->addWidget(control);
    reference_texts->addStretch(1);
    reference_row->addLayout(reference_texts, 1);
    references_layout->addLayout(reference_row);
    PanelComment = make_panel(PanelRefComment, QStringLiteral("PanelComment"));
    auto *comment = new QVBoxLayout(PanelComment);
    comment->setContentsMargins(0, 0, 0, 0);
    comment->setSpacing(2);
    auto *date_row = new QHBoxLayout;
    LabelDateName = make_label(PanelComment, QStringLiteral("LabelDateName"));
    LabelDateSrc = make_label(PanelComment, QStringLiteral("LabelDateSrc"));
    // As with the title, a long date text is cut off instead of pushing the left panel wider.
    LabelDateSrc->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    date_row->addWidget(LabelDateName);
    date_row->addWidget(LabelDateSrc, 1);
    comment->addLayout(date_row);
    auto *edit_row = new QHBoxLayout;
    SpeedButton3 = make_tool_button(PanelComment, QStringLiteral("SpeedButton3"), QString(), viewer_button());
    SB_EDIT_DATES
        = make_tool_button(PanelComment, QStringLiteral("SB_EDIT_DATES"), QString(), viewer_button());
    edit_row->addWidget(SpeedButton3);
    edit_row->addWidget(SB_EDIT_DATES);
    edit_row->addStretch(1);
    comment->addLayout(edit_row);
    MemoVPComment = new QPlainTextEdit(PanelComment);
    MemoVPComment->setObjectName(QStringLiteral("MemoVPComment"));
    MemoVPComment->setReadOnly(true);
    MemoVPComment->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    comment->addWidget(MemoVPComment, 1);
    references_layout->addWidget(PanelComment);
    left->addWidget(PanelRefComment, 1);
}

void TFormVP_24::build_picture_area()
{
    PanelVP_main = make_panel(this, QStringLiteral("PanelVP_main"));
    fill_background(PanelVP_main, common_background_color);
    // The frame, the splitter and the placeholder picture lie over one another in PanelVP_main,
    // which a box layout could not do. The panel therefore has no layout, and layout_picture_area
    // sets their places by hand.
    BevelOutVideo = make_panel(PanelVP_main, QStringLiteral("BevelOutVideo"));
    BevelOutVideo->setFrameShape(QFrame::Box);
    BevelOutVideo->setFrameShadow(QFrame::Sunken);
    SP_multipage = new QSplitter(Qt::Vertical, PanelVP_main);
    SP_multipage->setObjectName(QStringLiteral("SP_multipage"));
    // This panel, the strip's panel, its thumbnail view and the page button panel get no parent in
    // this method; they are handed to page_view together with the splitter.
    PanelVP_view = new QWidget;
    PanelVP_view->setObjectName(QStringLiteral("PanelVP_view"));
    ImageEnViewVP_main = new ImageView(PanelVP_view);
    ImageEnViewVP_main->setObjectName(QStringLiteral("ImageEnViewVP_main"));
    // The viewer's buttons refuse the focus, so the picture has to accept it by click and by Tab
    // for the keys to have somewhere to go.
    ImageEnViewVP_main->setFocusPolicy(Qt::StrongFocus);
    auto *view_layout = new QVBoxLayout(PanelVP_view);
    view_layout->setContentsMargins(0, 0, 0, 0);
    view_layout->addWidget(ImageEnViewVP_main);
    Panel_IEMV_multi = new QWidget;
    Panel_IEMV_multi->setObjectName(QStringLiteral("Panel_IEMV_multi"));
    IEMV_multipage = new ThumbnailView;
    IEMV_multipage->setObjectName(QStringLiteral("IEMV_multipage"));
    Panel2 = new QWidget;
    Panel2->setObjectName(QStringLiteral("Panel2"));
    SB_prev = make_tool_button(Panel2, QStringLiteral("SB_prev"), QStringLiteral("◀"), viewer_button());
    SB_next = make_tool_button(Panel2, QStringLiteral("SB_next"), QStringLiteral("▶"), viewer_button());
    for (QToolButton *button : {SB_prev, SB_next}) {
        button->setMinimumHeight(0);
        button->setFixedSize(page_button_panel_extent, page_button_panel_extent);
    }
    // All eight controls must exist by now. Several parameters have the same pointer type, so the
    // compiler would not notice a swap; mind that SB_next comes before SB_prev.
    page_view.bind_controls(IEMV_multipage, ImageEnViewVP_main, PanelVP_view, Panel_IEMV_multi, Panel2,
                            SB_next, SB_prev, SP_multipage);
    // Made after the splitter, the placeholder lies above it and covers the view when shown. It
    // starts hidden.
    ImageVideo = new PictureControl(PanelVP_main);
    ImageVideo->setObjectName(QStringLiteral("ImageVideo"));
    ImageVideo->hide();
    // Installed last, because a resize caught by the filter uses the frame, the splitter and the
    // placeholder at once.
    PanelVP_main->installEventFilter(this);
}

void TFormVP_24::connect_controls()
{
    connect(SB_exit, &QToolButton::clicked, this, &TFormVP_24::close_viewer);
    // The mode comes from the constant in each lambda, not from the button's place: from left to
    // right the buttons give modes 1, 0, 2 and 3.
    connect(SpeedButton6, &QToolButton::clicked, this, [this] { select_view_mode(viewer_mode_picture); });
    connect(SpeedButton7, &QToolButton::clicked, this, [this] { select_view_mode(viewer_mode_list); });
    connect(SpeedButton5, &QToolButton::clicked, this, [this] { select_view_mode(viewer_mode_thumbnails); });
    connect(SB_ref, &QToolButton::clicked, this, [this] { select_view_mode(viewer_mode_references); });
    // This signal also comes when code changes the selection. The window raises quiet around its
    // own changes, so that they do not count as a user's choice and show the item again.
    connect(ListBoxSourceList, &QListWidget::itemSelectionChanged, this, [this] {
        if (!quiet)
            ListBoxSourceListClick();
    });
    connect(IEMView_VP, &ThumbnailView::clicked, this, &TFormVP_24::IEMView_VPClick);
    // Moving through the thumbnails by key ends in the same handler as a click, so both ways keep
    // the text list's line in step.
    connect(IEMView_VP, &ThumbnailView::selection_moved_by_key, this, &TFormVP_24::IEMView_VPClick);
    connect(Splitter1, &QSplitter::splitterMoved, this, [this] { left_panel_resized(); });
    connect(CheckBoxScroll, &QCheckBox::toggled, this,
            [this](bool on) { set_thumbnail_scroll_bar(IEMView_VP, on); });
    connect(SP_multipage, &QSplitter::splitterMoved, this, [this] { page_view.fit_strip_thumbs(); });
    // splitterMoved reports only moves of the handle, while the filter also sees width changes
    // that come from the window or from code. One drag can thus call left_panel_resized twice, so
    // it has to bear repeated calls.
    PanelLeftMain->installEventFilter(this);
    PanelThumbSize->installEventFilter(this);
}

void TFormVP_24::set_texts()
{
    // Fills the controls that were made without a caption. The top strip got its texts when it was
    // built and is not touched here, so calling this again would not renew them.
    SB_go_to_line->setText(t_perejti_k_stroke);
    SpeedButton3->setText(t_izmenit_datu_vp);
    SB_EDIT_DATES->setText(t_dobavit_izmenit_kommentarij);
    Label2->setText(t_razmer_kartinki);
    CheckBoxScroll->setText(t_prokrutka);
    LabelDateName->setText(t_data_vp);
    apply_viewer_hint_mode();
}

void TFormVP_24::apply_viewer_hint_mode()
{
    const bool on = program_settings().show_hints != 0;
    // With hints off an empty text is set instead of skipping the control, which removes a hint
    // given earlier. The method can therefore be called again whenever the setting changes.
    const auto hint
        = [on](QWidget *control, const QString &text) { control->setToolTip(on ? text : QString()); };
    for (QWidget *control : std::initializer_list<QWidget *>{ImageEnViewSmallPhoto, LabelNameRef,
                                                             LabelDateRef_1, LabelDateRef_2})
        hint(control, t_dvojnoj_schelchok_dlya_perehoda_k_vybrannoj_stroke);
    hint(ImageVideo, t_dvojnoj_schelchok_dlya_prosmotra_proslushivaniya);
    hint(LabelDateSrc, t_dvojnoj_schelchok_dlya_redaktirovaniya);
    hint(MemoVPComment, t_dvojnoj_schelchok_dlya_redaktirovaniya_kommentariya);
    hint(SB_1, t_uvelichit_razmer_malogo_foto);
    hint(SB_3, t_standartnyj_razmer_malogo_foto);
    hint(SB_5, t_umenshit_razmer_malogo_foto);
}

bool TFormVP_24::eventFilter(QObject *watched, QEvent *event)
{
    // The command filter goes first. An event it takes stops here: neither the placing below nor
    // the watched control sees it.
    if (command_event_filter(watched, event))
        return true;
    // Qt sends this event after the new size is set, so the placing methods can read the panel's
    // current width or rectangle. The resize is only observed; the event still goes on to the
    // panel.
    if (event->type() == QEvent::Resize) {
        if (watched == PanelVP_main)
            layout_picture_area();
        else if (watched == PanelLeftMain)
            left_panel_resized();
        else if (watched == PanelThumbSize)
            place_scroll_box();
    }
    return QWidget::eventFilter(watched, event);
}

void TFormVP_24::place_scroll_box()
{
    // The cast is unchecked and holds only as long as build_left_panel gives this panel a grid.
    auto *sizes = static_cast<QGridLayout *>(PanelThumbSize->layout());
    const QMargins margins = sizes->contentsMargins();
    // The width needed for one row: both margins, three buttons of SB_1's width with a gap after
    // each, and the box with its whole caption. With margins of 2, gaps of 2 and a 24-pixel button
    // this is 4 + 3 * 26 = 82, plus the box; a box of 90 needs 172. A panel of 172 keeps it beside
    // the buttons, one of 171 moves it below.
    const int beside = margins.left() + margins.right() + 3 * (SB_1->width() + sizes->horizontalSpacing())
        + CheckBoxScroll->sizeHint().width();
    const bool own_row = PanelThumbSize->width() < beside;
    const int index = sizes->indexOf(CheckBoxScroll);
    int row = 0, column = 0, rows = 0, columns = 0;
    // The grid itself remembers where the box stands, so no separate flag can fall out of step
    // with it.
    sizes->getItemPosition(index, &row, &column, &rows, &columns);
    // Nothing is moved when the box is already in the right row. This matters because moving it
    // changes the panel's height, which can bring another resize event and this method again; the
    // width is then the same, and the second call ends here.
    if ((row == 2) == own_row)
        return;
    // The box leaves its old cell first, so that the grid holds it only once. removeWidget does
    // not delete it or change its parent.
    sizes->removeWidget(CheckBoxScroll);
    if (own_row)
        sizes->addWidget(CheckBoxScroll, 2, 0, 1, 5);
    else
        sizes->addWidget(CheckBoxScroll, 1, 3);
}

void TFormVP_24::layout_picture_area()
{
    // The splitter and the frame both get the panel's full rectangle, from its own origin, so they
    // overlap completely.
    SP_multipage->setGeometry(PanelVP_main->rect());
    BevelOutVideo->setGeometry(PanelVP_main->rect());
    // Keeps the frame at the bottom of the stack; above the splitter it would cover the picture
    // and take its mouse events.
    BevelOutVideo->lower();
    // A hidden placeholder is not moved, so its place may be out of date until place_placeholder
    // runs for it again.
    if (ImageVideo->isVisible())
        place_placeholder();
}
