/*
 * Runs a frameless full-screen picture viewer as a modal dialog, with a button bar, a strip for
 * multi-page files and a popup menu that stands in for the bar when it is hidden. The free
 * functions at the end pass requests to shell_windows(), and the window's own entry operations
 * load an item. Each show runs form_show_steps and each close runs form_close_steps, which resets
 * the set, the playback and the pages. The flag bare asks for a view without buttons; it has to be
 * set before the show, which uses it up.
 */
#include "shell/quickviewer.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QSplitter>
#include <QToolButton>

#include <cmath>

#include "imageviews/imageview.h"
#include "imageviews/thumbnailview.h"
#include "imageviews/viewfit.h"
#include "imageviews/viewsetup.h"
#include "model/albumkind.h"
#include "model/archiveevents.h"
#include "model/splashprogress.h"
#include "services/buttonrows.h"
#include "services/formscaling.h"
#include "services/globalkeys.h"
#include "services/programstyle.h"
#include "services/screenarea.h"
#include "services/toolbuttons.h"
#include "services/viewkeys.h"
#include "shell/media/mediaopening.h"
#include "shell/media/mediawindow.h"
#include "shell/media/soundplayback.h"
#include "shell/viewer/rightclickmode.h"
#include "shell/viewerfilekind.h"
#include "shell/windows/shellwindows.h"
#include "storage/attachedfileindex.h"
#include "texts/catalogue_texts.h"

namespace {

constexpr int zoom_button_step = 20;
constexpr int least_zoom_after_step = 5;
// Factors on the current zoom, whereas zoom_button_step is added in percentage points: from 50 %
// the keypad goes to 55 or 45, the buttons to 70 or 30.
constexpr double keypad_zoom_in = 1.1;
constexpr double keypad_zoom_out = 0.9;
constexpr int file_label_gap = 21;
constexpr int exit_button_margin = 4;

// The viewer's buttons lie flat and leave the keys with the picture.
ToolButtonLook viewer_button(bool checkable = false)
{
    return {.checkable = checkable, .flat = true, .focus = Qt::NoFocus, .min_height = 28};
}

// Lets keyPressEvent ignore the first half of a key combination; otherwise pressing Ctrl or Shift
// alone would already close a view that has no set.
bool is_modifier_key(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta
        || key == Qt::Key_AltGr || key == Qt::Key_CapsLock || key == Qt::Key_NumLock;
}

void fill_background(QWidget *widget)
{
    // A plain child widget does not paint its own palette background unless this is on, so the
    // colour set below would have no effect on it.
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, common_background_color);
    widget->setPalette(palette);
}

} // namespace

TFormSmallView::TFormSmallView(QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FormSmallView"));
    setModal(true);
    // Makes move events arrive with no button held, which mouseMoveEvent needs to raise the video
    // window while a file plays.
    setMouseTracking(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    PanelButtons = new QFrame(this);
    PanelButtons->setObjectName(QStringLiteral("PanelButtons"));
    SB_100p = make_tool_button(PanelButtons, QStringLiteral("SB_100p"), QStringLiteral("100%"),
                               viewer_button(true));
    SB_100p->setToolTip(t_masshtab_100);
    SB_Feet
        = make_tool_button(PanelButtons, QStringLiteral("SB_Feet"), t_vpisat_v_ekran, viewer_button(true));
    SB_Img_PLUS
        = make_tool_button(PanelButtons, QStringLiteral("SB_Img_PLUS"), QStringLiteral("+"), viewer_button());
    SB_Img_MINUS = make_tool_button(PanelButtons, QStringLiteral("SB_Img_MINUS"), QStringLiteral("−"),
                                    viewer_button());
    SpeedButton2
        = make_tool_button(PanelButtons, QStringLiteral("SpeedButton2"), t_sglazhivanie, viewer_button(true));
    SpeedButton1 = make_tool_button(PanelButtons, QStringLiteral("SpeedButton1"), t_bez_sglazhivaniya,
                                    viewer_button(true));
    LabelFileName = new QLabel(PanelButtons);
    LabelFileName->setObjectName(QStringLiteral("LabelFileName"));
    SB_Exit = make_tool_button(PanelButtons, QStringLiteral("SB_Exit"), t_vyhod, viewer_button());
    for (QToolButton *button :
         {SB_100p, SB_Feet, SB_Img_PLUS, SB_Img_MINUS, SpeedButton2, SpeedButton1, SB_Exit})
        button->adjustSize();
    // Button groups are exclusive by default: checking one button of a pair releases the other.
    // The code that sets the zoom and smoothing buttons relies on this and never unchecks one
    // itself.
    auto *zoom_group = new QButtonGroup(this);
    zoom_group->addButton(SB_100p);
    zoom_group->addButton(SB_Feet);
    auto *smoothing_group = new QButtonGroup(this);
    smoothing_group->addButton(SpeedButton2);
    smoothing_group->addButton(SpeedButton1);
    layout->addWidget(PanelButtons);

    SP_multipage = new QSplitter(Qt::Vertical, this);
    SP_multipage->setObjectName(QStringLiteral("SP_multipage"));
    layout->addWidget(SP_multipage, 1);
    PanelBKG_SV = new QWidget;
    PanelBKG_SV->setObjectName(QStringLiteral("PanelBKG_SV"));
    Bevel1 = new QFrame(PanelBKG_SV);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::Box);
    Bevel1->setFrameShadow(QFrame::Sunken);
    ImageEnViewSmallView = new ImageView(PanelBKG_SV);
    ImageEnViewSmallView->setObjectName(QStringLiteral("ImageEnViewSmallView"));
    ImageEnViewSmallView->setFocusPolicy(Qt::StrongFocus);
    IEMV_multipage_PANEL = new QWidget;
    IEMV_multipage_PANEL->setObjectName(QStringLiteral("IEMV_multipage_PANEL"));
    IEMV_multipage = new ThumbnailView;
    IEMV_multipage->setObjectName(QStringLiteral("IEMV_multipage"));
    Panel1 = new QWidget;
    Panel1->setObjectName(QStringLiteral("Panel1"));
    SB_prev = make_tool_button(Panel1, QStringLiteral("SB_prev"), QStringLiteral("◀"), viewer_button());
    SB_next = make_tool_button(Panel1, QStringLiteral("SB_next"), QStringLiteral("▶"), viewer_button());
    for (QToolButton *button : {SB_prev, SB_next}) {
        button->setMinimumHeight(0);
        button->setFixedSize(page_button_panel_extent, page_button_panel_extent);
    }
    page_view.bind_controls(IEMV_multipage, ImageEnViewSmallView, PanelBKG_SV, IEMV_multipage_PANEL, Panel1,
                            SB_next, SB_prev, SP_multipage);
    IEMV_multipage_PANEL->resize(IEMV_multipage_PANEL->width(), page_strip_extent);
    Bevel1->setGeometry(PanelBKG_SV->rect());
    // The frame fills the whole panel, so it has to lie beneath the picture view, its sibling, or
    // it would cover it.
    Bevel1->lower();

    connect(SB_100p, &QToolButton::clicked, this, &TFormSmallView::zoom_100);
    connect(SB_Feet, &QToolButton::clicked, this, &TFormSmallView::zoom_fit);
    connect(SB_Img_PLUS, &QToolButton::clicked, this, &TFormSmallView::zoom_up);
    connect(SB_Img_MINUS, &QToolButton::clicked, this, &TFormSmallView::zoom_down);
    connect(SpeedButton2, &QToolButton::clicked, this, &TFormSmallView::apply_smoothing_buttons);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFormSmallView::apply_smoothing_buttons);
    connect(SB_Exit, &QToolButton::clicked, this, &TFormSmallView::close_view);
    connect(ImageEnViewSmallView, &ImageView::double_clicked, this, &TFormSmallView::close_view);
    connect(ImageEnViewSmallView, &ImageView::mouse_pressed, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint) { picture_mouse_pressed(button); });
    connect(IEMV_multipage, &ThumbnailView::clicked, this, &TFormSmallView::strip_selection_changed);
    connect(IEMV_multipage, &ThumbnailView::selection_moved_by_key, this,
            &TFormSmallView::strip_selection_changed);
    // The page buttons go through the strip's selection and then call the same handler as a click
    // on the strip, so there is one path that changes the page. A selection outside the pages is
    // turned away there.
    connect(SB_next, &QToolButton::clicked, this, [this] {
        IEMV_multipage->select_item(page_view.current_page + 1);
        strip_selection_changed();
    });
    connect(SB_prev, &QToolButton::clicked, this, [this] {
        IEMV_multipage->select_item(page_view.current_page - 1);
        strip_selection_changed();
    });
    // The strip never shrinks below its least size (fit_strip_thumbs gives it back).
    connect(SP_multipage, &QSplitter::splitterMoved, this, [this] { page_view.fit_strip_thumbs(); });
    PanelBKG_SV->installEventFilter(this);
    IEMV_multipage_PANEL->installEventFilter(this);
}

TFormSmallView::~TFormSmallView() = default;

// ---- Showing and closing

void TFormSmallView::show_modal()
{
    // A second exec inside the first would leave two nested loops for one window. The show steps
    // are run directly instead, because a window that is already visible gets no new show event.
    if (in_modal_loop()) {
        // Asked from inside the window's own loop: the new item takes the place of the old.
        form_show_steps();
        return;
    }
    // The whole work area from the first frame on: a window that is first mapped without a size
    // would be shown outside the modal chain.
    setGeometry(available_work_area(this));
    setWindowState(windowState() | Qt::WindowMaximized);
    ++modal_depth;
    exec();
    --modal_depth;
}

// Ends the current view before another one is shown. Inside the modal loop only the close steps
// run and the dialog stays open for the next item; outside it the dialog is really closed.
void TFormSmallView::close_if_shown()
{
    if (!shown)
        return;
    const int bare_requested = bare; // asked for the show that follows
    if (in_modal_loop())
        form_close_steps();
    else
        done(QDialog::Rejected);
    // form_close_steps clears bare on either path, so without this the request for a view without
    // buttons would be lost before the next show.
    bare = bare_requested;
}

void TFormSmallView::close_view()
{
    if (shown || isVisible())
        done(QDialog::Rejected);
}

// QDialog's accept, reject and window close all end here, so the close steps run whichever way the
// dialog is closed, and before the base class hides it and ends exec.
void TFormSmallView::done(int result)
{
    form_close_steps();
    QDialog::done(result);
}

void TFormSmallView::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    form_show_steps();
}

// Brings the window to its starting state for the item just loaded. It runs from showEvent, and
// directly from show_modal when the window is already open, so it must not count on the window
// being newly shown.
void TFormSmallView::form_show_steps()
{
    fill_background(this);
    fill_background(PanelBKG_SV);
    ImageEnViewSmallView->set_background(common_background_color);
    // The request serves one show only. The panel itself stays hidden until form_close_steps shows
    // it again, and the menu test further down reads that hidden state.
    if (bare) {
        PanelButtons->hide();
        bare = 0;
    }
    shown = 1;
    setWindowTitle(program_title());
    SpeedButton2->setText(t_sglazhivanie);
    SpeedButton1->setText(t_bez_sglazhivaniya);
    // Settles the layout at once, since hiding the button panel changes the room left for the
    // picture and the sizes are read just below.
    if (layout())
        layout()->activate();
    Bevel1->setGeometry(PanelBKG_SV->rect());

    setup_image_view(ImageEnViewSmallView);
    // Smoothing starts switched off. The filter setting is applied after the fit, and
    // press_smoothing_button then makes the buttons follow whatever filter the view ended up with.
    SpeedButton1->setChecked(true);
    apply_smoothing_buttons();
    SB_Feet->setChecked(true);
    if (!ImageEnViewSmallView->is_empty()) {
        // Fit is the assumed state; a result of exactly 100 means the picture is shown at its own
        // size, so the 100 % button is pressed instead.
        if (fit_view_capped(ImageEnViewSmallView) == 100)
            SB_100p->setChecked(true);
        ImageEnViewSmallView->setFocus();
    }

    apply_zoom_filter_setting(ImageEnViewSmallView);
    press_smoothing_button();
    IEMV_multipage->look.background = common_background_color;
    IEMV_multipage->update_view();

    // Without the button panel the popup menu is the way to reach the commands, so it is built and
    // offered just for that case.
    menu_offered = PanelButtons->isHidden() ? 1 : 0;
    if (menu_offered)
        build_popup_menu();

    // Placing and scaling the buttons is done once in the window's life; later shows only place
    // the file label and the exit button again. With a button 28 high the panel becomes 34, which
    // leaves 3 above and below before scaling.
    if (first_show) {
        first_show = 0;
        PanelButtons->setFixedHeight(SB_Feet->height() + 6);
        for (QToolButton *button : {SB_Feet, SB_Exit})
            button->move(button->x(), (PanelButtons->height() - button->height()) / 2);
        arrange_in_row({SB_100p, SB_Feet, SB_Img_PLUS, SB_Img_MINUS, SpeedButton2, SpeedButton1}, 6, 4, 4,
                       true);
        scale_form(this, 0, 0, true);
    }
    lay_out_buttons();
    page_view.fit_strip_thumbs();
    // With a single page, or none, both tests fail and both page buttons are disabled.
    SB_next->setEnabled(page_view.current_page < page_view.page_count - 1);
    SB_prev->setEnabled(page_view.current_page != 0);
}

// Must run again whenever the label's text or the panel's width may have changed, hence the calls
// from form_show_steps and set_file_label.
void TFormSmallView::lay_out_buttons()
{
    LabelFileName->adjustSize();
    // QRect::right() is the last pixel inside the button, so 1 is added to reach its edge: a
    // button at x 100 with width 50 gives 149, and the label starts at 150 + 21 = 171.
    LabelFileName->move(SpeedButton1->geometry().right() + 1 + file_label_gap,
                        (PanelButtons->height() - LabelFileName->height()) / 2);
    SB_Exit->move(PanelButtons->width() - SB_Exit->width() - exit_button_margin, SB_Feet->y());
}

// Undoes what a show has set up, so that nothing carries over to the next one. It also runs
// without the dialog closing, from close_if_shown, and so leaves the window's visibility alone.
void TFormSmallView::form_close_steps()
{
    shown = 0;
    menu_offered = 0;
    bare = 0;
    PanelButtons->show();
    stop_all_playback();
    set.clear();
    set_count = 0;
    current = 0;
    media_playing = 0;
    page_view.close_pages();
}

// ---- Zoom and smoothing

void TFormSmallView::zoom_up()
{
    // A fitted zoom is seldom a whole number; rounding first keeps the steps whole, so 33.4 % goes
    // to 53 %.
    const long zoom = std::lround(ImageEnViewSmallView->zoom());
    ImageEnViewSmallView->set_zoom(double(zoom + zoom_button_step));
}

void TFormSmallView::zoom_down()
{
    // A step that lands on 0 % or below gives the least step instead: a view of no size shows
    // nothing and cannot be zoomed back.
    long zoom = std::lround(ImageEnViewSmallView->zoom()) - zoom_button_step;
    // From 20 % the step gives 0 and from 5 % it gives -15; both end at 5 %.
    if (zoom <= 0)
        zoom = least_zoom_after_step;
    ImageEnViewSmallView->set_zoom(double(zoom));
}

void TFormSmallView::zoom_100()
{
    ImageEnViewSmallView->set_zoom(100.0);
    SB_100p->setChecked(true);
}

void TFormSmallView::zoom_fit()
{
    ImageEnViewSmallView->fit();
    SB_Feet->setChecked(true);
}

// Takes the result of a fit, where only exactly 100 stands for full size; any other value presses
// the fit button.
void TFormSmallView::press_zoom_button_for(int fit_result)
{
    if (fit_result == 100)
        SB_100p->setChecked(true);
    else
        SB_Feet->setChecked(true);
}

// Sets the buttons from the view's filter, the reverse of apply_smoothing_buttons. setChecked does
// not emit clicked, so the two do not call each other, and code that checks a button must apply
// the filter itself.
void TFormSmallView::press_smoothing_button()
{
    if (ImageEnViewSmallView->zoom_filter() != ZoomFilter::none)
        SpeedButton2->setChecked(true);
    else
        SpeedButton1->setChecked(true);
}

void TFormSmallView::apply_smoothing_buttons()
{
    ImageEnViewSmallView->set_zoom_filter(SpeedButton2->isChecked() ? ZoomFilter::smooth : ZoomFilter::none);
}

// Keeps the full path in shown_file but displays the file name alone; an empty path clears the
// label. The label's width changes with its text, so it is laid out again.
void TFormSmallView::set_file_label(const QString &path)
{
    shown_file = path;
    LabelFileName->setText(path.isEmpty() ? QString()
                                          : t_fajl + QStringLiteral("  ") + QFileInfo(path).fileName());
    lay_out_buttons();
}

// ---- Keys and mouse

void TFormSmallView::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    // The keypad's plus and minus are handled before everything else, so they zoom even when no
    // set is open and other keys would close the view.
    if (keypad && key == Qt::Key_Plus) {
        ImageEnViewSmallView->set_zoom(ImageEnViewSmallView->zoom() * keypad_zoom_in);
        return;
    }
    if (keypad && key == Qt::Key_Minus) {
        ImageEnViewSmallView->set_zoom(ImageEnViewSmallView->zoom() * keypad_zoom_out);
        return;
    }
    // A modifier pressed on its way to another key closes nothing.
    if (is_modifier_key(key))
        return;
    // With no set there is nothing to step through, so the key closes the view. The key still goes
    // on to the switch; a second close_view there does nothing, because the window is no longer
    // shown.
    if (set_count == 0)
        close_view();
    switch (view_command_of_key(key, modifiers)) {
    case 1:
        show_next();
        break;
    case 2:
        show_previous();
        break;
    case 3:
        close_view();
        break;
    case 5:
        show_first();
        break;
    case 6:
        show_last();
        break;
    default:
        break;
    }
    // Reached also after a viewer command has been carried out, but not for keypad zooming or a
    // lone modifier key.
    handle_global_key(key);
}

void TFormSmallView::mousePressEvent(QMouseEvent *event)
{
    // Presses the picture and the page strip let pass have been answered through their signals.
    const QWidget *child = childAt(event->position().toPoint());
    // Without this test a right press on the picture could run right_button twice, once from the
    // mouse_pressed signal and once here, and a left press on the picture would close the view.
    if (child
        && (child == ImageEnViewSmallView || ImageEnViewSmallView->isAncestorOf(child)
            || IEMV_multipage->isAncestorOf(child)))
        return;
    if (event->button() == Qt::RightButton)
        right_button();
    else if (event->button() == Qt::LeftButton)
        close_view();
}

void TFormSmallView::mouseMoveEvent(QMouseEvent *event)
{
    if (media_playing && media_window)
        media_window->raise_video_window();
    QDialog::mouseMoveEvent(event);
}

bool TFormSmallView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == PanelBKG_SV) {
        if (event->type() == QEvent::MouseButtonDblClick) {
            close_view();
            return true;
        }
        // The frame is in no layout, so it has to be resized by hand along with its panel.
        if (event->type() == QEvent::Resize)
            Bevel1->setGeometry(PanelBKG_SV->rect());
    } else if (watched == IEMV_multipage_PANEL && event->type() == QEvent::Resize
               && IEMV_multipage_PANEL->isVisible()) {
        page_view.fit_strip_thumbs();
    }
    return QDialog::eventFilter(watched, event);
}

void TFormSmallView::picture_mouse_pressed(Qt::MouseButton button)
{
    if (button == Qt::RightButton)
        right_button();
}

// Shared by the picture and the bare window area. The menu opens only in a view without buttons,
// and only if the right-click setting is not "next"; otherwise the press moves on to the next
// item.
void TFormSmallView::right_button()
{
    if (menu_offered && right_click_mode() != right_click_next)
        run_menu_command(popup_menu.show(0));
    else
        show_next();
}

void TFormSmallView::strip_selection_changed()
{
    // Returns early for no selection, a page outside the file and the page already shown, so
    // clicking the current thumbnail neither reloads it nor resets its zoom.
    const int page = IEMV_multipage->selected_item();
    if (page < 0 || page >= page_view.page_count || page == page_view.current_page)
        return;
    page_view.show_page(page, fit_capped);
    // The zoom is rounded before the comparison, so 99.6 % counts as 100; the 1 merely stands for
    // "not 100".
    press_zoom_button_for(std::lround(ImageEnViewSmallView->zoom()) == 100 ? 100 : 1);
}

// ---- The entry operations

namespace {

// A request for a bare view that no window used (a row without a picture, a file that was
// played) must not strip the buttons off the next, unrelated show.
void forget_unused_bare_request(TFormSmallView *window)
{
    // After a modal show the close steps have already cleared the flag; this matters when the item
    // opened no window.
    if (!window->in_modal_loop())
        window->bare = 0;
}

} // namespace

void TFormSmallView::show_small_view_row(int list, int row)
{
    // Drops the set of an earlier call first, so that the single row is not treated as a member of
    // it.
    set.clear();
    set_count = 0;
    show_item(list, row, 0);
    forget_unused_bare_request(this);
}

void TFormSmallView::show_small_view_file(const QString &path, int kind)
{
    show_file(path, kind);
    forget_unused_bare_request(this);
}

void show_small_view(int photo_row)
{
    shell_windows().show_small_view(photo_row);
}

void show_small_view_row(int list, int row)
{
    shell_windows().show_small_view_row(list, row);
}

void show_small_view_row_bare(int list, int row)
{
    // The request has to come before the show, because the flag is read while the window is being
    // shown.
    hide_small_view_buttons();
    show_small_view_row(list, row);
}

void show_small_view_set(const LIST_BOX &rows, int start, int page)
{
    shell_windows().show_small_view_set(rows, start, page);
}

void show_small_view_file(const QString &path, int kind)
{
    shell_windows().show_small_view_file(path, kind);
}

void show_small_view_bitmap(const ImageView *view)
{
    shell_windows().show_small_view_bitmap(view);
}

void show_small_view_bitmap_bare(const ImageView *view)
{
    hide_small_view_buttons();
    show_small_view_bitmap(view);
}

void close_small_view()
{
    shell_windows().close_small_view();
}

// Applies to the next show only, so it must be called anew before each view that is to appear
// without buttons.
void hide_small_view_buttons()
{
    shell_windows().hide_small_view_buttons();
}
