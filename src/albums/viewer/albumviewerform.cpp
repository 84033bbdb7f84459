// The album viewer's window: its controls, the bars laid out over the page, showing and closing,
// keys and the mouse.

#include "albums/viewer/albumviewerform.h"

#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QShowEvent>
#include <QStyle>
#include <QToolButton>

#include "albums/pagelayers/albumpageview.h"
#include "albums/viewer/albumviewerhost.h"
#include "model/programsettings.h"
#include "services/controlnames.h"
#include "services/cursors.h"
#include "services/globalkeys.h"
#include "services/heartbeatstate.h"
#include "services/programstyle.h"
#include "services/screenarea.h"
#include "services/toolbuttons.h"
#include "services/viewkeys.h"
#include "texts/catalogue_texts.h"

namespace {

// All in pixels. The eight buttons of the bottom bar take 8 * 32 + 7 * 2 = 270 of them in width.
constexpr int viewer_button_side = 32;
constexpr int viewer_edge = 3;
constexpr int viewer_button_gap = 2;

QFrame *make_viewer_bevel(QWidget *parent, const QString &name)
{
    auto *bevel = new QFrame(parent);
    bevel->setObjectName(name);
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    // The mouse passes through the line to whatever lies under it.
    bevel->setAttribute(Qt::WA_TransparentForMouseEvents);
    return bevel;
}

QToolButton *make_viewer_button(QWidget *parent, const QString &name, QStyle::StandardPixmap icon)
{
    QToolButton *button = make_tool_button(parent, name, {}, ToolButtonLook{});
    button->setIcon(parent->style()->standardIcon(icon));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setCursor(Qt::PointingHandCursor);
    button->resize(viewer_button_side, viewer_button_side);
    return button;
}

} // namespace

// The player is made before the controls, because the event filter and the mouse handlers
// installed with them use it without a check.
TFormHistory3::TFormHistory3(AlbumViewerHost &host, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , player(make_album_video_playback())
    , host(host)
{
    setObjectName(QStringLiteral("FormHistory3"));
    build_controls();
    // The bars are measured at the default size before the first show: the album editor draws by
    // them from its first page on.
    resize(default_form_width, default_form_height);
    // A hidden window gets its resize event only when it is shown, so the layout is called
    // directly here.
    lay_out_bars();
}

TFormHistory3::~TFormHistory3()
{
    // Stops playback while the child widgets still exist: QWidget's destructor deletes those after
    // this class's members are gone.
    player->close();
}

// Creates the controls and connects them to their handlers, leaving the places of the bar buttons
// to lay_out_bars. The hints come last, as they need the buttons to exist.
void TFormHistory3::build_controls()
{
    IEV_album = new AlbumPageView(this);
    IEV_album->setObjectName(QStringLiteral("IEV_album"));
    // Both the view and its viewport are watched: eventFilter takes key presses from the first and
    // mouse events from the second.
    IEV_album->installEventFilter(this);
    IEV_album->viewport()->installEventFilter(this);
    // Moves without a button pressed bring the run button back after a video stopped.
    IEV_album->viewport()->setMouseTracking(true);
    LabelTitle = new QLabel(IEV_album);
    LabelTitle->setObjectName(QStringLiteral("LabelTitle"));
    LabelTitle->installEventFilter(this);
    LabelTitle->hide();
    connect(IEV_album, &AlbumPageView::view_pressed, this, [this](Qt::MouseButton button, QPoint global) {
        // The place is stored before either handler runs, so a handler can tell where on the page
        // the press was. It is in scene coordinates and so does not depend on the scrolling or
        // zoom.
        pressed_at = IEV_album->mapToScene(IEV_album->viewport()->mapFromGlobal(global));
        if (button == Qt::LeftButton)
            IEV_albumClick();
        else
            IEV_albumMouseDown(button);
    });

    SB_first_page = make_viewer_button(this, QStringLiteral("SB_first_page"), QStyle::SP_MediaSkipBackward);
    SB_prev_page = make_viewer_button(this, QStringLiteral("SB_prev_page"), QStyle::SP_MediaSeekBackward);
    SB_pages = make_viewer_button(this, QStringLiteral("SB_pages"), QStyle::SP_FileDialogDetailedView);
    SB_next_page = make_viewer_button(this, QStringLiteral("SB_next_page"), QStyle::SP_MediaSeekForward);
    SB_last_page = make_viewer_button(this, QStringLiteral("SB_last_page"), QStyle::SP_MediaSkipForward);
    SB_view_photo_video = make_viewer_button(this, QStringLiteral("SB_view_photo_video"), QStyle::SP_FileDialogContentsView);
    SB_info = make_viewer_button(this, QStringLiteral("SB_info"), QStyle::SP_MessageBoxInformation);
    SB_album_menu = make_viewer_button(this, QStringLiteral("SB_album_menu"), QStyle::SP_ToolBarVerticalExtensionButton);
    SB_screen_size = make_viewer_button(this, QStringLiteral("SB_screen_size"), QStyle::SP_TitleBarMaxButton);
    SB_exit = make_viewer_button(this, QStringLiteral("SB_exit"), QStyle::SP_TitleBarCloseButton);
    SB_video_RUN = make_viewer_button(this, QStringLiteral("SB_video_RUN"), QStyle::SP_MediaPlay);
    SB_video_SCREEN = make_viewer_button(this, QStringLiteral("SB_video_SCREEN"), QStyle::SP_TitleBarMaxButton);
    SB_video_pouse = make_viewer_button(this, QStringLiteral("SB_video_pouse"), QStyle::SP_MediaPause);
    SB_info_left = make_viewer_button(this, QStringLiteral("SB_info_left"), QStyle::SP_MessageBoxInformation);
    SB_info_right = make_viewer_button(this, QStringLiteral("SB_info_right"), QStyle::SP_MessageBoxInformation);
    BevelTop = make_viewer_bevel(this, QStringLiteral("BevelTop"));
    BevelBott = make_viewer_bevel(this, QStringLiteral("BevelBott"));
    BevelVideo = make_viewer_bevel(this, QStringLiteral("BevelVideo"));
    PanelViewVideo = new QWidget(this);
    PanelViewVideo->setObjectName(QStringLiteral("PanelViewVideo"));
    PanelViewVideo->installEventFilter(this);
    // Without tracking, moves with no button pressed would not arrive, and the run button could
    // not come back under a stopped or paused video.
    PanelViewVideo->setMouseTracking(true);
    // Hidden at first. lay_out_bars still keeps room for SB_info and SB_view_photo_video in the
    // bottom bar, so their neighbours stay put when they appear.
    for (QWidget *hidden : {static_cast<QWidget *>(SB_info), static_cast<QWidget *>(SB_video_RUN),
                            static_cast<QWidget *>(SB_video_SCREEN), static_cast<QWidget *>(SB_video_pouse),
                            static_cast<QWidget *>(SB_info_left), static_cast<QWidget *>(SB_info_right),
                            static_cast<QWidget *>(BevelVideo), PanelViewVideo, static_cast<QWidget *>(SB_view_photo_video)})
        hidden->hide();

    connect(SB_first_page, &QToolButton::clicked, this, &TFormHistory3::SB_first_pageClick);
    connect(SB_prev_page, &QToolButton::clicked, this, &TFormHistory3::SB_prev_pageClick);
    connect(SB_pages, &QToolButton::clicked, this, &TFormHistory3::SB_pagesClick);
    connect(SB_next_page, &QToolButton::clicked, this, &TFormHistory3::SB_next_pageClick);
    connect(SB_last_page, &QToolButton::clicked, this, &TFormHistory3::SB_last_pageClick);
    connect(SB_view_photo_video, &QToolButton::clicked, this, &TFormHistory3::SB_view_photo_videoClick);
    // Shares its handler with SB_view_photo_video; double clicks on the page and on the video
    // panel lead there as well.
    connect(SB_video_SCREEN, &QToolButton::clicked, this, &TFormHistory3::SB_view_photo_videoClick);
    connect(SB_album_menu, &QToolButton::clicked, this, &TFormHistory3::SB_album_menuClick);
    connect(SB_screen_size, &QToolButton::clicked, this, &TFormHistory3::SB_screen_sizeClick);
    connect(SB_exit, &QToolButton::clicked, this, &TFormHistory3::SB_exitClick);
    connect(SB_video_RUN, &QToolButton::clicked, this, &TFormHistory3::SB_video_RUNClick);
    connect(SB_video_pouse, &QToolButton::clicked, this, &TFormHistory3::SB_video_pouseClick);
    connect(SB_info_left, &QToolButton::clicked, this, &TFormHistory3::SB_info_leftClick);
    connect(SB_info_right, &QToolButton::clicked, this, &TFormHistory3::SB_info_rightClick);
    album_viewer_reapply_layout();
}

// Hints, shown only while the program's hint setting is on.
void TFormHistory3::album_viewer_reapply_layout()
{
    set_control_hint(SB_first_page, t_pervaya_stranica);
    set_control_hint(SB_prev_page, t_predyduschaya_stranica);
    set_control_hint(SB_pages, t_spisok_stranic);
    set_control_hint(SB_next_page, t_sleduyuschaya_stranica);
    set_control_hint(SB_last_page, t_poslednyaya_stranica);
    set_control_hint(SB_screen_size, t_razmer_ekrana);
    set_control_hint(SB_view_photo_video, t_prosmotr_v_otdelnom_okne);
    set_control_hint(SB_info, t_informaciya_ssylki_perehod);
    set_control_hint(SB_album_menu, t_menyu);
    set_control_hint(SB_exit, t_vyhod);
    set_control_hint(SB_video_RUN, t_prosmotr);
    set_control_hint(SB_video_SCREEN, t_prosmotr_v_otdelnom_okne);
    set_control_hint(SB_video_pouse, t_pauza);
    set_control_hint(SB_info_left, t_kommentarij_ssylki);
    set_control_hint(SB_info_right, t_kommentarij_ssylki);
    set_hints_shown(this, program_settings().show_hints != 0);
}

// ---- Bars

// The top bar: the exit button 3 pixels from the right edge, the size button 2 pixels left of
// it, a bevel under both. The bottom bar: the page buttons from the bottom left, 2 pixels apart,
// a bevel just above them. The editor's menu areas take the bars' sizes.
void TFormHistory3::lay_out_bars()
{
    // In a window 800 wide the exit button starts at 765 and the size button at 731; the bevel
    // runs from 731 over 66 pixels, exactly the two buttons and their gap.
    const int w = width();
    const int h = height();
    const int side = viewer_button_side;
    SB_exit->setGeometry(w - viewer_edge - side, 1, side, side);
    SB_screen_size->setGeometry(SB_exit->x() - viewer_button_gap - side, 1, side, side);
    BevelTop->setGeometry(SB_screen_size->x(), SB_exit->y() + side + 1, w - viewer_edge - SB_screen_size->x(), 2);
    int x = viewer_edge;
    const int top = h - 1 - side;
    for (QToolButton *button : {SB_first_page, SB_prev_page, SB_pages, SB_next_page, SB_last_page,
                                SB_view_photo_video, SB_info, SB_album_menu}) {
        // Hidden buttons are placed like the visible ones, so the bar's width does not depend on
        // what is shown.
        button->setGeometry(x, top, side, side);
        x += side + viewer_button_gap;
    }
    // x has run one gap past the last button, which is taken off again: 275 - 2 - 3 = 270.
    BevelBott->setGeometry(viewer_edge, top - 3, x - viewer_button_gap - viewer_edge, 2);
    // With a height of 600 the buttons start at 567 and end before 599, and the bevel is at 564.
    // That gives an offset of 599 - 564 + 7 = 42 and a bar height of 36; neither changes with the
    // window's size.
    bottom_bar_offset = SB_first_page->geometry().bottom() + 1 - BevelBott->y() + 7;
    bottom_bar_height = h - BevelBott->y();
    bottom_bar_width = BevelBott->width();
    top_bar_height = BevelTop->geometry().bottom() + 1;
    top_bar_width = BevelTop->width();
    for (QWidget *control : {static_cast<QWidget *>(SB_exit), static_cast<QWidget *>(SB_screen_size),
                             static_cast<QWidget *>(BevelTop), static_cast<QWidget *>(BevelBott)})
        control->raise();
    for (QToolButton *button : {SB_first_page, SB_prev_page, SB_pages, SB_next_page, SB_last_page,
                                SB_view_photo_video, SB_info, SB_album_menu, SB_info_left, SB_info_right})
        button->raise();
    IEV_album->video_button_height = bottom_bar_offset;
    // Sent last, when the measures above are up to date for whoever draws by them.
    emit bars_measured();
}

void TFormHistory3::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // bars_measured goes out from here while the page still has its former geometry, so its
    // receivers can rely on the bar fields but not yet on the page's rectangle.
    lay_out_bars();
    IEV_album->setGeometry(rect());
    // The page fills the whole window, so it has to stay beneath the bars and buttons.
    IEV_album->lower();
    // Both factors are 1.0 at the default size, and a window half as wide gives 0.5. The
    // conversion to double keeps the fraction that integer division would drop.
    IEV_album->horizontal_layout_factor = width() / double(default_form_width);
    IEV_album->vertical_layout_factor = height() / double(default_form_height);
    place_info_buttons();
    lay_out_video_buttons();
}

// ---- Showing and closing

void TFormHistory3::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Shows that come from the window system, such as after minimizing, and shows after a mere
    // hide are passed over. The timer state is thus pushed once and popped once for each opening.
    if (event->spontaneous() || timer_held)
        return;
    timer_held = true;
    push_timer_state(timer_slot);
    right_click_action = program_settings().album_viewer_page_answer;
    suppress_idle_polling(true);
    fill_background(this, common_background_color);
    IEV_album->setBackgroundBrush(common_background_color);
}

void TFormHistory3::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    // The viewer_open test keeps the closing work from running a second time for a viewer already
    // closed.
    if (event->isAccepted() && viewer_open)
        FormClose();
}

void TFormHistory3::close_album_viewer()
{
    if (viewer_open)
        close();
}

// Undoes what opening and showing set up. The flag is cleared and the timer state given back
// before the host is told, so the host already finds is_open() false and may act on it.
void TFormHistory3::FormClose()
{
    close_media();
    viewer_open = false;
    row_album = false;
    // Only a viewer that was really shown holds the timer state; popping without the push would
    // upset the slot's balance.
    if (timer_held) {
        timer_held = false;
        pop_timer_state(timer_slot);
        suppress_idle_polling(false);
    }
    host.album_viewer_closed();
}

// Like the other show and hide calls below, does nothing once the viewer is closed, so none of
// them can bring back a closed window.
void TFormHistory3::set_album_viewer_visible(bool visible)
{
    if (viewer_open)
        setVisible(visible);
}

void TFormHistory3::hide_album_viewer()
{
    // Hiding is not closing: viewer_open stays true and the timer state stays held until
    // FormClose.
    if (viewer_open)
        hide();
}

void TFormHistory3::show_album_viewer_again()
{
    if (!viewer_open)
        return;
    show();
    raise();
    activateWindow();
}

void TFormHistory3::album_viewer_to_front()
{
    if (!viewer_open)
        return;
    // Does what a left click on the page does, but pressed_at still holds the place of the last
    // real press.
    IEV_albumClick();
    raise();
    activateWindow();
}

// ---- Keys and mouse

void TFormHistory3::FormKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    // Keys reach this from the window and, through eventFilter, from the page, so they act alike
    // wherever the focus is. Commands 2, 12 and 14 go back a page as 1, 11 and 13 go forward.
    switch (album_view_command_of_key(key, modifiers)) {
    case 1: // right
    case 11: // down
    case 13: // page forward
        SB_next_pageClick();
        break;
    case 2:
    case 12:
    case 14:
        SB_prev_pageClick();
        break;
    case 5:
        SB_first_pageClick();
        break;
    case 6:
        SB_last_pageClick();
        break;
    case 3: // Escape, Backspace
        // While a video plays, the key goes to the pause handler and the window stays open;
        // otherwise it closes the viewer.
        if (video_playing())
            SB_video_pouseClick();
        else
            close_album_viewer();
        break;
    default:
        handle_global_key(key);
        break;
    }
}

void TFormHistory3::keyPressEvent(QKeyEvent *event)
{
    FormKeyDown(event->key(), event->modifiers());
    // Accepted even when no command matched, so the key does not travel on to a parent widget.
    event->accept();
}

bool TFormHistory3::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true keeps the key from the view, which would otherwise use the arrow and page
    // keys for scrolling.
    if (watched == IEV_album && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        FormKeyDown(key->key(), key->modifiers());
        return true;
    }
    if (watched == IEV_album->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        SB_view_photo_videoClick();
        return true;
    }
    // Moves are noted but not consumed, so the watched widget still gets them.
    if (event->type() == QEvent::MouseMove) {
        if (watched == IEV_album->viewport())
            IEV_albumMouseMove();
        else if (watched == PanelViewVideo)
            PanelViewVideoMouseMove();
    }
    if (watched == PanelViewVideo) {
        if (event->type() == QEvent::MouseButtonPress) {
            // A press pauses a playing video and resumes a paused one, swapping the run and pause
            // buttons. In the other states it changes nothing, yet it is still consumed.
            if (video_playing())
                SB_video_pouseClick();
            else if (player->state() == AlbumVideoPlayback::State::paused) {
                player->resume();
                SB_video_pouse->show();
                SB_video_RUN->hide();
            }
            return true;
        }
        // Qt sends an ordinary press before the double click, so the branch above has already
        // paused or resumed the video by now.
        if (event->type() == QEvent::MouseButtonDblClick) {
            SB_view_photo_videoClick();
            return true;
        }
        return false;
    }
    // The title and the text labels take right clicks as the page does.
    if (event->type() == QEvent::MouseButtonPress) {
        auto *label = qobject_cast<QLabel *>(watched);
        // The title is named separately because its parent is the view itself, while the text
        // labels are children of the viewport. Other buttons than the right one fall through to
        // the label.
        if (label && (label == LabelTitle || label->parent() == IEV_album->viewport())) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::RightButton) {
                IEV_albumMouseDown(Qt::RightButton);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TFormHistory3::attach_label_handlers()
{
    for (QLabel *label : IEV_album->text_labels())
        if (label) {
            // May run again over labels that already have the filter: taking it off first leaves
            // it installed once, so a right click is answered once.
            label->removeEventFilter(this);
            label->installEventFilter(this);
        }
}

void TFormHistory3::IEV_albumMouseDown(Qt::MouseButton button)
{
    if (button != Qt::RightButton)
        return;
    // An answer of 1 turns the page; any other answer, such as right_click_menu, opens the menu.
    if (view_album_picture() == right_click_next)
        SB_next_pageClick();
    else
        SB_album_menuClick();
}

// ---- Videos

// A cursor left by a busy step (the program-wide one) or set on the page goes back to the
// arrow as soon as the mouse moves over the page.
void TFormHistory3::IEV_albumMouseMove()
{
    reset_cursors(IEV_album);
    // The viewport can have a cursor of its own that covers the view's, so it is cleared
    // separately.
    IEV_album->viewport()->unsetCursor();
    PanelViewVideoMouseMove();
}

// A video that came to its end or was paused (by the player itself as well) is left without
// its pause button's use: a move of the mouse brings the run button back under it.
void TFormHistory3::PanelViewVideoMouseMove()
{
    // No visible panel means no video on the page, and so nothing to run again.
    if (!PanelViewVideo->isVisible())
        return;
    const AlbumVideoPlayback::State state = player->state();
    // A playing video keeps its pause button, and a closed player has nothing to resume.
    if (state != AlbumVideoPlayback::State::stopped && state != AlbumVideoPlayback::State::paused)
        return;
    SB_video_pouse->hide();
    // bottom() is the panel's last row of pixels, so adding 3 leaves two rows free: a panel at 100
    // with a height of 200 ends at row 299 and the button starts at 302.
    SB_video_RUN->move(PanelViewVideo->x(), PanelViewVideo->geometry().bottom() + 3);
    SB_video_RUN->show();
    SB_video_RUN->raise();
}

// Takes ownership of the new player after closing the old one. It must not be null, since
// video_playing, close_media and the destructor use the player without a check.
void TFormHistory3::set_video_playback(std::unique_ptr<AlbumVideoPlayback> playback)
{
    if (player)
        player->close();
    player = std::move(playback);
}

bool TFormHistory3::video_playing() const
{
    // Paused and stopped both count as not playing; callers that treat them differently ask the
    // player's state themselves.
    return player->state() == AlbumVideoPlayback::State::playing;
}

void TFormHistory3::close_media()
{
    // The player lets go of the video before its panel disappears. With the panel hidden,
    // PanelViewVideoMouseMove returns at once, so a later mouse move does not bring up the run
    // button.
    player->close();
    PanelViewVideo->hide();
    SB_video_pouse->hide();
}
