// The album editor's page editor: one page of the current album in the page view, with what
// the user adds, changes, deletes, cuts, copies and pastes on it, and the stepping from page to
// page. The page shown is the archive's own page: every change is in the album at once.

#include "albums/editor/albumeditorform.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "albums/editor/pagetextquestion.h"
#include "albums/pagelayers/albumpageview.h"
#include "albums/pagelayers/pagetextlines.h"
#include "editing/pickers/rowpickers.h"
#include "imageviews/rowpictures.h"
#include "model/accessors.h"
#include "model/albumrecords.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "model/secretview.h"
#include "model/textlines.h"
#include "services/controlnames.h"
#include "services/editstringwindow.h"
#include "services/fonts.h"
#include "services/globalkeys.h"
#include "services/screenarea.h"
#include "shell/windows/albumwindows.h"
#include "shell/windows/connectwindows.h"
#include "shell/windows/listeditwindows.h"
#include "texts/catalogue_texts.h"

namespace {

constexpr int max_album_pages = 100;
// The top row's buttons at the screen factor 1.
constexpr int top_row_button_width = 120;
// The button column never narrower than this, nor wider than the other.
constexpr int least_button_column = 170;
constexpr int widest_button_column = 320;
// Up to this width the column's buttons take the narrow face.
constexpr int narrow_button_column = 200;
// A replaced photo is read at about the size a page shows, never at its file's.
constexpr int replacement_decode_box = 1600;

// The object name is how the control is identified at run time, so it repeats the member's name.
// The expanding policy lets buttons that share a row divide its width.
QToolButton *page_button(QWidget *parent, const QString &name, bool checkable = false)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setCheckable(checkable);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return button;
}

// A text of nothing but blanks is no text.
bool text_is_empty(const QList<QString> &lines)
{
    return join_text_lines(lines).trimmed().isEmpty();
}

} // namespace

// Builds and connects the controls but gives most of them no text and no final place:
// refresh_page_editor_texts and lay_out_page_editor do that. PanelTotalBKG is the parent, so it
// must exist already.
QWidget *TFormAlbom3Editor::build_page_editor()
{
    auto *page = new QWidget(PanelTotalBKG);
    page->setObjectName(QStringLiteral("PanelPageEditor"));
    auto *rows = new QVBoxLayout(page);
    rows->setContentsMargins(0, 0, 0, 0);

    // The top row: what goes onto the page.
    auto *top_row = new QHBoxLayout;
    SB_add_photo = page_button(page, QStringLiteral("SB_add_photo"));
    SB_add_video = page_button(page, QStringLiteral("SB_add_video"));
    SB_add_text = page_button(page, QStringLiteral("SB_add_text"));
    SB_add_under = page_button(page, QStringLiteral("SB_add_under"));
    SB_title = page_button(page, QStringLiteral("SB_title"));
    for (QToolButton *button : {SB_add_photo, SB_add_video, SB_add_text, SB_add_under, SB_title}) {
        button->setFixedWidth(int(top_row_button_width * screen_rate()));
        top_row->addWidget(button);
    }
    top_row->addStretch();
    rows->addLayout(top_row);

    // Below it the page's panel and the button column, placed by lay_out_page_editor.
    page_editor_body = new QWidget(page);
    page_editor_body->setObjectName(QStringLiteral("PanelPageEditorBody"));
    // The body has no layout of its own. Its resize events reach eventFilter, which calls
    // lay_out_page_editor; without the filter its two panels would keep their first geometry.
    page_editor_body->installEventFilter(this);
    rows->addWidget(page_editor_body, 1);
    PanelPageView = new QWidget(page_editor_body);
    PanelPageView->setObjectName(QStringLiteral("PanelPageView"));
    IEV_album_page = new AlbumPageView(PanelPageView);
    IEV_album_page->setObjectName(QStringLiteral("IEV_album_page"));
    // Lets eventFilter take the key presses made while the page view has the focus.
    IEV_album_page->installEventFilter(this);
    // The title lies on the page where the viewer shows it.
    LabelPageTitle = new QLabel(IEV_album_page);
    LabelPageTitle->setObjectName(QStringLiteral("LabelPageTitle"));
    // A plain QLabel has no click signal, so presses and double clicks on the title are caught in
    // eventFilter.
    LabelPageTitle->installEventFilter(this);
    LabelPageTitle->hide();
    // Where the viewer's control bars will lie over the page: shown once the viewer measures them.
    PanelBottMenuAlbum = new QLabel(IEV_album_page);
    PanelBottMenuAlbum->setObjectName(QStringLiteral("PanelBottMenuAlbum"));
    PanelBottMenuAlbum->hide();
    PanelTopMenuAlbum = new QLabel(IEV_album_page);
    PanelTopMenuAlbum->setObjectName(QStringLiteral("PanelTopMenuAlbum"));
    PanelTopMenuAlbum->hide();
    // Both areas are kept as QWidget pointers but are made as QLabel. The casts here and in
    // refresh_page_editor_texts depend on that.
    for (QLabel *area : {static_cast<QLabel *>(PanelBottMenuAlbum), static_cast<QLabel *>(PanelTopMenuAlbum)}) {
        area->setFrameShape(QFrame::Box);
        area->setAlignment(Qt::AlignCenter);
    }
    connect(IEV_album_page, &AlbumPageView::layer_notified, this, &TFormAlbom3Editor::IEV_album_pageLayerNotify);
    connect(IEV_album_page, &AlbumPageView::view_resized, this, &TFormAlbom3Editor::IEV_album_pageResize);
    // One press runs both handlers in this order. QMenu::popup returns at once, so after a right
    // press the second handler still drops the text selection and refreshes the menu's actions
    // while the menu is opening.
    connect(IEV_album_page, &AlbumPageView::view_pressed, this, [this](Qt::MouseButton button, QPoint global) {
        IEV_album_pageMouseDown(button, global);
        IEV_album_pageClick();
    });

    Panel7 = new QWidget(page_editor_body);
    Panel7->setObjectName(QStringLiteral("Panel7"));
    auto *grid = new QGridLayout(Panel7);
    grid->setContentsMargins(0, 0, 0, 0);
    int row = 0;
    // A null right widget makes the left one span both columns. The row counter is shared with the
    // two addLayout calls below, which advance it themselves.
    const auto add_pair = [&](QWidget *left, QWidget *right) {
        grid->addWidget(left, row, 0, 1, right ? 1 : 2);
        if (right)
            grid->addWidget(right, row, 1);
        ++row;
    };
    SB_view_page = page_button(Panel7, QStringLiteral("SB_view_page"));
    add_pair(SB_view_page, nullptr);
    SB_change_pos = page_button(Panel7, QStringLiteral("SB_change_pos"));
    SB_del = page_button(Panel7, QStringLiteral("SB_del"));
    add_pair(SB_change_pos, nullptr);
    add_pair(SB_del, nullptr);
    CheckBoxDel = new QCheckBox(Panel7);
    CheckBoxDel->setObjectName(QStringLiteral("CheckBoxDel"));
    CheckBoxDel->setChecked(true);
    add_pair(CheckBoxDel, nullptr);
    auto *clipboard = new QHBoxLayout;
    SB_cut = page_button(Panel7, QStringLiteral("SB_cut"));
    SB_copy = page_button(Panel7, QStringLiteral("SB_copy"));
    SB_paste = page_button(Panel7, QStringLiteral("SB_paste"));
    for (QToolButton *button : {SB_cut, SB_copy, SB_paste})
        clipboard->addWidget(button);
    grid->addLayout(clipboard, row++, 0, 1, 2);
    SB_pic_size = page_button(Panel7, QStringLiteral("SB_pic_size"), true);
    SB_rotate = page_button(Panel7, QStringLiteral("SB_rotate"), true);
    // Auto-exclusive buttons of one parent form a group with one of them checked.
    // picture_mouse_mode relies on this: it looks at SB_pic_size alone and takes unchecked to mean
    // turning.
    SB_pic_size->setAutoExclusive(true);
    SB_rotate->setAutoExclusive(true);
    SB_pic_size->setChecked(true);
    add_pair(SB_pic_size, SB_rotate);
    SB_minus = page_button(Panel7, QStringLiteral("SB_minus"));
    SB_Plus = page_button(Panel7, QStringLiteral("SB_Plus"));
    // The captions follow the handlers, not the member names: SB_minus turns the picture by 1 and
    // SB_Plus by -1.
    SB_minus->setText(QStringLiteral("+1°"));
    SB_Plus->setText(QStringLiteral("-1°"));
    add_pair(SB_minus, SB_Plus);
    SB_to_front = page_button(Panel7, QStringLiteral("SB_to_front"));
    SB_to_back = page_button(Panel7, QStringLiteral("SB_to_back"));
    add_pair(SB_to_front, SB_to_back);
    Label_prev_next = new QLabel(Panel7);
    Label_prev_next->setObjectName(QStringLiteral("Label_prev_next"));
    Label_prev_next->setAlignment(Qt::AlignCenter);
    add_pair(Label_prev_next, nullptr);
    auto *navigation = new QHBoxLayout;
    SB_first = page_button(Panel7, QStringLiteral("SB_first"));
    SB_prev = page_button(Panel7, QStringLiteral("SB_prev"));
    SB_repaint_current_edit = page_button(Panel7, QStringLiteral("SB_repaint_current_edit"));
    SB_next = page_button(Panel7, QStringLiteral("SB_next"));
    SB_last = page_button(Panel7, QStringLiteral("SB_last"));
    SB_first->setText(QStringLiteral("|<"));
    SB_prev->setText(QStringLiteral("<"));
    SB_repaint_current_edit->setText(QStringLiteral("o"));
    SB_next->setText(QStringLiteral(">"));
    SB_last->setText(QStringLiteral(">|"));
    for (QToolButton *button : {SB_first, SB_prev, SB_repaint_current_edit, SB_next, SB_last})
        navigation->addWidget(button);
    grid->addLayout(navigation, row++, 0, 1, 2);
    // The empty last row takes the spare height, which keeps the buttons together at the top.
    grid->setRowStretch(row, 1);
    Label_clipboard_as = new QLabel(Panel7);
    Label_clipboard_as->setObjectName(QStringLiteral("Label_clipboard_as"));
    Label_clipboard_as->hide();

    PopupMenuCopy = new QMenu(this);
    PopupMenuCopy->setObjectName(QStringLiteral("PopupMenuCopy"));
    PUM_CUT = PopupMenuCopy->addAction(QString());
    PUM_COPY = PopupMenuCopy->addAction(QString());
    PUM_PASTE = PopupMenuCopy->addAction(QString());

    connect(SB_add_photo, &QToolButton::clicked, this, &TFormAlbom3Editor::SB_add_photoClick);
    connect(SB_add_video, &QToolButton::clicked, this, &TFormAlbom3Editor::SB_add_videoClick);
    connect(SB_add_text, &QToolButton::clicked, this, &TFormAlbom3Editor::SB_add_textClick);
    connect(SB_add_under, &QToolButton::clicked, this, &TFormAlbom3Editor::SB_add_underClick);
    connect(SB_title, &QToolButton::clicked, this, &TFormAlbom3Editor::SB_titleClick);
    connect(SB_view_page, &QToolButton::clicked, this, &TFormAlbom3Editor::SB_view_pageClick);
    connect(SB_change_pos, &QToolButton::clicked, this, &TFormAlbom3Editor::SB_change_posClick);
    connect(SB_del, &QToolButton::clicked, this, &TFormAlbom3Editor::SB_delClick);
    connect(SB_cut, &QToolButton::clicked, this, &TFormAlbom3Editor::PUM_CUTClick);
    connect(SB_copy, &QToolButton::clicked, this, &TFormAlbom3Editor::PUM_COPYClick);
    connect(SB_paste, &QToolButton::clicked, this, &TFormAlbom3Editor::PUM_PASTEClick);
    // The menu actions share their handlers with the three buttons, so both ways behave alike.
    connect(PUM_CUT, &QAction::triggered, this, &TFormAlbom3Editor::PUM_CUTClick);
    connect(PUM_COPY, &QAction::triggered, this, &TFormAlbom3Editor::PUM_COPYClick);
    connect(PUM_PASTE, &QAction::triggered, this, &TFormAlbom3Editor::PUM_PASTEClick);
    // Both mode buttons call the same handler, which asks which of them is checked now.
    connect(SB_pic_size, &QToolButton::clicked, this, &TFormAlbom3Editor::SB_pic_sizeClick);
    connect(SB_rotate, &QToolButton::clicked, this, &TFormAlbom3Editor::SB_pic_sizeClick);
    connect(SB_minus, &QToolButton::clicked, this, &TFormAlbom3Editor::SB_minusClick);
    connect(SB_Plus, &QToolButton::clicked, this, &TFormAlbom3Editor::SB_PlusClick);
    connect(SB_to_front, &QToolButton::clicked, this, &TFormAlbom3Editor::SB_to_frontClick);
    connect(SB_to_back, &QToolButton::clicked, this, &TFormAlbom3Editor::SB_to_backClick);
    connect(SB_first, &QToolButton::clicked, this, &TFormAlbom3Editor::SB_firstClick);
    connect(SB_prev, &QToolButton::clicked, this, &TFormAlbom3Editor::SB_prevClick);
    connect(SB_repaint_current_edit, &QToolButton::clicked, this, &TFormAlbom3Editor::SB_repaint_current_editClick);
    connect(SB_next, &QToolButton::clicked, this, &TFormAlbom3Editor::SB_nextClick);
    connect(SB_last, &QToolButton::clicked, this, &TFormAlbom3Editor::SB_lastClick);
    return page;
}

void TFormAlbom3Editor::refresh_page_editor_texts()
{
    SB_add_photo->setText(t_dobavit_foto);
    SB_add_video->setText(t_dobavit_video);
    SB_add_text->setText(t_dobavit_tekst);
    SB_add_under->setText(t_dobavit_podpis);
    SB_title->setText(t_zagolovok_stranicy_2);
    SB_view_page->setText(t_prosmotr_stranicy);
    // Neutral captions for the time before a selection. update_page_editor_buttons replaces them
    // with the wording for a text or a photo, and does not bring them back when the selection
    // goes; it then just disables the buttons.
    SB_change_pos->setText(t_izmenit);
    SB_del->setText(t_udalit);
    CheckBoxDel->setText(t_zapros_pered_udaleniem);
    SB_pic_size->setText(t_izmenit_razmer_izobrazheniya_2);
    SB_rotate->setText(t_povernut_izobrazhenie_2);
    SB_to_front->setText(t_podnyat_foto_na_1_uroven);
    SB_to_back->setText(t_opustit_foto_na_1_uroven);
    Label_prev_next->setText(t_pred_sled_stranica);
    for (auto [button, action, text] : {std::tuple{SB_cut, PUM_CUT, &t_vyrezat},
                                        std::tuple{SB_copy, PUM_COPY, &t_kopirovat_3},
                                        std::tuple{SB_paste, PUM_PASTE, &t_vstavit}}) {
        button->setText(*text);
        set_control_hint(button, *text);
        action->setText(*text);
    }
    set_control_hint(SB_first, t_pervaya_stranica);
    set_control_hint(SB_prev, t_predyduschaya_stranica);
    set_control_hint(SB_repaint_current_edit, t_pererisovat_tekuschuyu_stranicu);
    set_control_hint(SB_next, t_sleduyuschaya_stranica);
    set_control_hint(SB_last, t_poslednyaya_stranica);
    set_control_hint(SB_minus, t_povorot_izobrazheniya);
    set_control_hint(SB_Plus, t_povorot_izobrazheniya);
    set_control_hint(PanelBottMenuAlbum, t_oblastvyvoda_menyu);
    set_control_hint(PanelTopMenuAlbum, t_oblastvyvoda_menyu);
    static_cast<QLabel *>(PanelBottMenuAlbum)->setText(t_menyu);
    static_cast<QLabel *>(PanelTopMenuAlbum)->setText(t_menyu);
}

// The page's panel is 4/3 as wide as it is high, the button column takes the rest: in the
// narrow face while it is 200 pixels wide or less. The page view is the largest 4/3 rectangle
// in its panel.
void TFormAlbom3Editor::lay_out_page_editor()
{
    const QRect area = page_editor_body->rect();
    const int gap = 6;
    // For an area of 1000 by 600 the page wants 800, which leaves 1000 - 800 - 6 = 194 for the
    // column, within the limits, and the narrow face is used. At 1400 by 600 the remainder of 594
    // is cut to 320.
    int column = std::clamp(area.width() - area.height() * 4 / 3 - gap, least_button_column, widest_button_column);
    // In a very small window the least width must give way: at 300 pixels the column gets 150
    // instead of 170, and the page's panel 144.
    column = std::min(column, area.width() / 2);
    const int panel_width = std::max(area.width() - column - gap, 0);
    PanelPageView->setGeometry(0, 0, panel_width, area.height());
    Panel7->setGeometry(panel_width + gap, 0, column, area.height());
    QFont face = Panel7->font();
    face.setFamily(column <= narrow_button_column ? program_narrow_font_family : program_font_family);
    Panel7->setFont(face);
    // The smaller of the two limits wins. In a panel of 1074 by 600 the view is 800 by 600 and
    // starts at x = 137, centred by the division below.
    const int view_width = std::min(panel_width, area.height() * 4 / 3);
    const int view_height = view_width * 3 / 4;
    IEV_album_page->setGeometry((panel_width - view_width) / 2, (area.height() - view_height) / 2, view_width,
                                view_height);
}

// ---- Pages

void TFormAlbom3Editor::render_current_page()
{
    // With no valid album or page nothing is drawn, but the buttons are still brought up to date,
    // so they do not offer actions on a page that is not there.
    ALBUM_3 *album = current_album();
    if (album && current_page >= 0 && current_page < album->page_count()) {
        // The view gets the album's settings before it draws the page with them. The text labels
        // are there only after the drawing, so their event filters are attached last.
        IEV_album_page->set_up_album_page(LabelPageTitle, *album, false);
        IEV_album_page->render_album_page(&album->pages[current_page], false, true);
        attach_text_label_handlers();
    }
    // Must come before apply_mouse_mode, which reads the current_picture set here. Each rendering
    // also goes back to the move and resize mode.
    update_page_editor_buttons();
    SB_pic_size->setChecked(true);
    apply_mouse_mode();
    place_viewer_menu_areas();
}

// Takes the sizes as the viewer measured them and keeps them unscaled, so that each later
// rendering can scale them to the page view's size at that moment.
void TFormAlbom3Editor::set_viewer_bars(int bottom_height, int bottom_width, int top_height, int top_width)
{
    viewer_bottom_bar_height = bottom_height;
    viewer_bottom_bar_width = bottom_width;
    viewer_top_bar_height = top_height;
    viewer_top_bar_width = top_width;
    place_viewer_menu_areas();
}

// The viewer's bars at the page's scale: the bottom bar at the view's bottom left, the top bar
// at its top right. Shown once the viewer has measured them.
void TFormAlbom3Editor::place_viewer_menu_areas()
{
    const QSize view = IEV_album_page->viewport()->size();
    // The bar sizes belong to a page 1024 pixels wide. On a view 512 wide the scale is 0.5, so a
    // bar of 400 by 60 covers 200 by 30.
    const double scale = view.width() / 1024.0;
    const int bottom_height = int(viewer_bottom_bar_height * scale);
    const int top_height = int(viewer_top_bar_height * scale);
    const int top_width = int(viewer_top_bar_width * scale);
    PanelBottMenuAlbum->setGeometry(0, view.height() - bottom_height, int(viewer_bottom_bar_width * scale),
                                    bottom_height);
    PanelTopMenuAlbum->setGeometry(view.width() - top_width, 0, top_width, top_height);
    // Tests the measured height, not the scaled one; zero means the viewer has not reported that
    // bar.
    PanelBottMenuAlbum->setVisible(viewer_bottom_bar_height > 0);
    PanelTopMenuAlbum->setVisible(viewer_top_bar_height > 0);
}

// A page view of another size draws the page again at its new scale (the selection goes). The
// album does not grow here: only going to a page does that.
void TFormAlbom3Editor::IEV_album_pageResize()
{
    // A resize may be reported while the editor is closed or another tab is shown, and also when
    // the page is already drawn at this size. Drawing then would cost time and lose the selection
    // for nothing.
    if (!editor_open || current_tab != 2 || IEV_album_page->viewport()->size() == IEV_album_page->shown_size())
        return;
    render_current_page();
}

// The central step for changing the page: it grows the album if needed, brings the number into
// range and sets the navigation buttons. Callers may pass numbers outside the album; -1 from the
// previous button on page 0 ends as page 0.
void TFormAlbom3Editor::go_to_album_page(int page, bool no_render)
{
    ALBUM_3 *album = current_album();
    if (!album)
        return;
    const int count = album->page_count();
    // With 10 pages, going to page 8 or 9 makes 12. An album of 98 pages can still grow to 100;
    // from 99 on the message is shown instead, and the move to the page goes on.
    if (page >= count - 2) {
        if (count < max_album_pages - 1)
            album->ensure_page_count(count + 2);
        else
            show_message(t_maksimalnoe_chislo_stranic_v_albome + QString::number(max_album_pages));
    }
    const int last = album->page_count() - 1;
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires.
    current_page = std::clamp(page, 0, std::max(last, 0));
    SB_first->setEnabled(current_page != 0);
    SB_prev->setEnabled(current_page != 0);
    SB_next->setEnabled(current_page < last);
    SB_last->setEnabled(current_page < last);
    // Does the closing steps of render_current_page without drawing, so the selection and mouse
    // mode still match the buttons.
    if (no_render) {
        update_page_editor_buttons();
        SB_pic_size->setChecked(true);
        apply_mouse_mode();
    } else {
        render_current_page();
    }
}

void TFormAlbom3Editor::SB_lastClick()
{
    // The last page lies within the range that makes an album grow. From 10 pages this shows page
    // 9 of an album that now has 12, so the next button stays enabled until growth stops.
    if (const ALBUM_3 *album = current_album())
        go_to_album_page(album->page_count() - 1);
}

// ---- Selection and buttons

void TFormAlbom3Editor::update_page_editor_buttons()
{
    // Read from the page view each time, because the selection changes there. The code below and
    // apply_mouse_mode work from this copy, so call this method after anything that may change the
    // current layer.
    current_picture = IEV_album_page->current_layer();
    const bool text = IEV_album_page->selected_text() > 0;
    const bool picture = current_picture > 0;
    // A selected text takes precedence over a current picture, in the same order as
    // SB_change_posClick and delete_selection, so the captions name what the buttons will act on.
    if (text) {
        SB_change_pos->setText(t_izmenit_tekst);
        SB_del->setText(t_udalit_tekst);
    } else if (picture) {
        SB_change_pos->setText(t_zamenit_foto);
        SB_del->setText(t_udalit_foto);
    }
    SB_change_pos->setEnabled(text || picture);
    SB_del->setEnabled(text || picture);
    // Changing the order needs a second picture to swap with.
    SB_to_front->setEnabled(picture && IEV_album_page->picture_entries().size() >= 2);
    SB_to_back->setEnabled(SB_to_front->isEnabled());
    SB_pic_size->setEnabled(picture);
    SB_rotate->setEnabled(picture);
    SB_add_under->setEnabled(picture);
    if (!picture)
        apply_mouse_mode();
    // Pasting depends on the clipboard alone and not on a selection, so what was copied on one
    // page can be put on another. The three buttons below copy their state from the menu actions
    // to keep the two in step.
    PUM_PASTE->setEnabled(clipboard_kind != 0);
    PUM_CUT->setEnabled(picture || text);
    PUM_COPY->setEnabled(picture || text);
    SB_cut->setEnabled(PUM_CUT->isEnabled());
    SB_copy->setEnabled(PUM_COPY->isEnabled());
    SB_paste->setEnabled(PUM_PASTE->isEnabled());
}

// The one place where the checked button becomes a layer mode; handlers that change the
// interaction ask here, so a selection made later follows the chosen mode.
int TFormAlbom3Editor::picture_mouse_mode() const
{
    return SB_pic_size->isChecked() ? layers_move_and_resize : layers_move_and_rotate;
}

// With a picture current, its mode is changed while the choice of layer stays as it is. The
// one-degree buttons are shown just for a picture in turning mode, as they have no use otherwise.
void TFormAlbom3Editor::apply_mouse_mode()
{
    if (current_picture > 0)
        IEV_album_page->set_page_layer_interaction(
            picture_mouse_mode(), layer_unchanged);
    const bool turning = current_picture > 0 && SB_rotate->isChecked();
    SB_minus->setVisible(turning);
    SB_Plus->setVisible(turning);
}

void TFormAlbom3Editor::SB_pic_sizeClick()
{
    apply_mouse_mode();
}

// The code is ignored: whatever happened to a layer, the text selection is dropped. Left in place,
// it would take precedence and the delete button would act on the text instead of the picture.
void TFormAlbom3Editor::IEV_album_pageLayerNotify(int)
{
    IEV_album_page->select_text(0);
    update_page_editor_buttons();
}

// Refreshes the buttons before the menu opens, since the menu's actions get their enabled state
// there.
void TFormAlbom3Editor::IEV_album_pageMouseDown(Qt::MouseButton button, QPoint global)
{
    current_picture = IEV_album_page->current_layer();
    if (button == Qt::RightButton) {
        update_page_editor_buttons();
        PopupMenuCopy->popup(global);
    }
}

void TFormAlbom3Editor::IEV_album_pageClick()
{
    IEV_album_page->select_text(0);
    update_page_editor_buttons();
}

// The title is not one of the text entries, so a click on it leaves nothing selected: the
// background becomes the layer and the text selection is cleared.
void TFormAlbom3Editor::LabelPageTitleClick()
{
    IEV_album_page->set_page_layer_interaction(
        picture_mouse_mode(), layer_background);
    IEV_album_page->select_text(0);
    update_page_editor_buttons();
}

// Call this after each step that adds or rebuilds text labels. A new label has no filter of this
// window, and without one its double click and its context menu would not work. Repeated calls are
// harmless to labels already attached, and null entries are skipped.
void TFormAlbom3Editor::attach_text_label_handlers()
{
    for (QLabel *label : IEV_album_page->text_labels())
        if (label) {
            // Installed after the page view's own filter, so it sees the label's events first.
            label->removeEventFilter(this);
            label->installEventFilter(this);
        }
}

// Receives the events of several kinds of widget and sorts them by the watched object: page grid,
// editor body, page view, title, then text labels. Returning true ends the event here; false lets
// the widget handle it too.
bool TFormAlbom3Editor::eventFilter(QObject *watched, QEvent *event)
{
    if (page_grid_event(watched, event))
        return true;
    if (watched == page_editor_body && event->type() == QEvent::Resize) {
        lay_out_page_editor();
        return false;
    }
    // Key presses are consumed, so the page view does not also act on them, for instance by
    // scrolling.
    if (watched == IEV_album_page && event->type() == QEvent::KeyPress) {
        IEV_album_pageKeyDown(static_cast<QKeyEvent *>(event)->key());
        return true;
    }
    if (watched == LabelPageTitle) {
        if (event->type() == QEvent::MouseButtonPress) {
            LabelPageTitleClick();
            return true;
        }
        if (event->type() == QEvent::MouseButtonDblClick) {
            SB_titleClick();
            return true;
        }
        return false;
    }
    // A text label is recognised by being a QLabel whose parent is the page view's viewport.
    // Anything else goes to the base class.
    auto *label = qobject_cast<QLabel *>(watched);
    if (!label || label->parent() != IEV_album_page->viewport())
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        if (!editor_open)
            return true;
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // The background is made the layer before the drag begins, so that the press on the text
        // does not leave a picture current.
        IEV_album_page->set_page_layer_interaction(
            picture_mouse_mode(), layer_background);
        IEV_album_page->begin_text_drag(label, mouse->position().toPoint());
        // A right press opens the menu instead of moving the text, so the drag just begun is ended
        // again. The buttons are refreshed first to give the menu its right state.
        if (mouse->button() == Qt::RightButton) {
            IEV_album_page->end_text_drag();
            update_page_editor_buttons();
            PopupMenuCopy->popup(mouse->globalPosition().toPoint());
        }
        update_page_editor_buttons();
        return true;
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
        // Qt sends the second press of a double click as this event: no drag starts from it.
        // The label double-clicked is the text changed.
        IEV_album_page->set_page_layer_interaction(picture_mouse_mode(), layer_background);
        // The label's name is one character followed by its index from 0, while selections count
        // from 1 and 0 means none. A name ending in 4 after its first character therefore selects
        // text 5.
        IEV_album_page->select_text(label->objectName().mid(1).toInt() + 1);
        SB_change_posClick();
        return true;
    }
    return false; // moving and releasing: the page view drags the label
}

void TFormAlbom3Editor::IEV_album_pageKeyDown(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        view_current_page();
        break;
    case Qt::Key_Escape:
        if (ask_yes_no(t_vyhodim_iz_rezhima_redaktirovaniya))
            close();
        break;
    // The key obeys the button's state, so it does nothing without a selection, and it asks first
    // under the same check box.
    case Qt::Key_Delete:
        if (SB_del->isEnabled())
            SB_delClick();
        break;
    default:
        handle_global_key(key);
        break;
    }
}

// The album viewer on this page alone.
void TFormAlbom3Editor::view_current_page()
{
    if (!current_album() || current_page < 0)
        return;
    // Works on a copy, as replace changes the string in place and the button's text must keep its
    // line break. The caption itself is to be one line.
    QString caption = t_prosmotr_stranicy;
    album_windows().show_album(current_album_index, current_page, current_page,
                               caption.replace(QLatin1Char('\n'), QLatin1Char(' ')));
}

void TFormAlbom3Editor::SB_view_pageClick()
{
    view_current_page();
}

// ---- Adding

void TFormAlbom3Editor::add_source_to_page(const LAYERS_SRC &entry)
{
    // A page number outside the album can remain when no page has been opened; nothing is appended
    // then.
    ALBUM_3 *album = current_album();
    if (!album || current_page < 0 || current_page >= album->page_count())
        return;
    // A picture without placement takes its default place; the page record takes that place at
    // the next rebuild.
    const bool unplaced = entry.x == 0 && entry.y == 0 && entry.width == 0 && entry.height == 0;
    IEV_album_page->append_picture(entry, unplaced);
    update_page_editor_buttons();
}

// The first call after a reset of picker_counter opens the picker afresh; later ones keep what it
// showed and start at the row picked last. A cancelled pick counts as well. A last row of -1 is
// passed on as 0.
bool TFormAlbom3Editor::pick_photo(const QString &title, LIST_BOX &picked)
{
    const bool keep_shown = picker_counter > 0;
    ++picker_counter;
    return list_edit_windows().pick_rows(title, photo_set, false, picker_list_and_thumbnails, keep_shown,
                                     std::max(last_picked_row, 0), picked);
}

void TFormAlbom3Editor::SB_add_photoClick()
{
    // A reset counter means the photo set may be another one, where the old row number would point
    // at a different photo.
    if (picker_counter == 0)
        last_picked_row = -1;
    LIST_BOX picked;
    int list = 0;
    int row = 0;
    // A cancelled picker and a confirmed one without a row both leave the page as it was.
    if (!pick_photo(t_dobavit_foto_na_stranicu_alboma, picked) || first_picked_row(picked, list, row) == 0)
        return;
    // Stores the position within photo_set, not the row number in its list, because the picker
    // starts from a position in the set.
    last_picked_row = photo_set.find(list, row);
    LAYERS_SRC entry;
    entry.list = list;
    entry.row = row;
    add_source_to_page(entry);
}

void TFormAlbom3Editor::SB_add_videoClick()
{
    // The set of videos is made anew for each pick from the unlocked rows of list 2, so it follows
    // changes made to the list or the access since the last time.
    second_set.clear();
    for (int row = 0; row < row_count(2); ++row)
        if (row_unlocked(2, row))
            second_set.add(2, row);
    // The video picker has shown other rows, so the next photo pick must not keep them: it opens
    // afresh and forgets its last row.
    picker_counter = 0;
    LIST_BOX picked;
    int list = 0;
    int row = 0;
    if (!pick_one_row_kept(t_dobavit_video_na_stranicu_alboma, second_set, false, picked)
        || first_picked_row(picked, list, row) == 0)
        return;
    LAYERS_SRC entry;
    entry.list = list;
    entry.row = row;
    add_source_to_page(entry);
}

void TFormAlbom3Editor::SB_add_textClick()
{
    ALBUM_3 *album = current_album();
    if (!album || current_page < 0 || current_page >= album->page_count())
        return;
    // A drag must not stay active while the text window is open, since the mouse release may then
    // go to that window and the label would go on following the mouse.
    IEV_album_page->end_text_drag();
    VIC2_COMMENT edited;
    if (!connect_windows().edit_text_lines_copy(VIC2_COMMENT(), t_dobavlenie_teksta_v_albom, edited))
        return;
    // A text of nothing would be a label that can never be clicked again.
    if (text_is_empty(edited.lines))
        return;
    // Only the lines are filled in; the position keeps the record's initial values.
    ALBUM_PAGE_TEXT_3 block;
    block.lines = edited.lines;
    IEV_album_page->append_text_block(block);
    attach_text_label_handlers();
    update_page_editor_buttons();
}

// Adds an empty-handed caption step: the page view makes the block, and the usual text change then
// fills it. Without a block from the page view nothing happens.
void TFormAlbom3Editor::SB_add_underClick()
{
    QLabel *caption = IEV_album_page->add_caption_block();
    if (!caption)
        return;
    // Selecting the new caption sends SB_change_posClick below to its text branch; otherwise it
    // could offer to replace the photo. The index comes from the label's name as in eventFilter.
    IEV_album_page->select_text(caption->objectName().mid(1).toInt() + 1);
    IEV_album_page->set_page_layer_interaction(
        picture_mouse_mode(), layer_background);
    attach_text_label_handlers();
    // Cancelling the text window leaves the caption block as it was added, while confirming an
    // empty text removes it through delete_selection.
    SB_change_posClick();
    IEV_album_page->set_page_layer_interaction(
        picture_mouse_mode(), layer_background);
    update_page_editor_buttons();
}

void TFormAlbom3Editor::SB_titleClick()
{
    ALBUM_3 *album = current_album();
    if (!album || current_page < 0 || current_page >= album->page_count())
        return;
    QString title = album->pages[current_page].name;
    // An empty title takes the title away.
    const int allowed = edit_string_allow_empty;
    // This switch is shared by the whole program, so its earlier value is put back right after the
    // dialog, whether it was confirmed or cancelled.
    edit_string_allow_empty = 1;
    const bool confirmed
        = edit_string_modal(-1, edit_string_text_mode, title, t_zagolovok_stranicy, t_novyj_zagolovok_stranicy, t_otmena);
    edit_string_allow_empty = allowed;
    if (!confirmed)
        return;
    // The album is fetched and the page checked again because events run while the dialog is open,
    // and a pointer taken before it may no longer hold.
    album = current_album();
    if (!album || current_page < 0 || current_page >= album->page_count())
        return;
    album->pages[current_page].name = title;
    // Shown as every render shows it, so that it looks the same after the Album is read again.
    IEV_album_page->show_page_title(title, album->pages[current_page].caption_place != 0);
}

// ---- Changing and deleting

void TFormAlbom3Editor::SB_change_posClick()
{
    if (!editor_open)
        return;
    // Brings current_picture up to date before the choice below. With both a text and a picture
    // marked, the text is the one changed.
    update_page_editor_buttons();
    IEV_album_page->end_text_drag();
    if (IEV_album_page->selected_text() > 0)
        edit_selected_text();
    else if (current_picture > 0)
        replace_current_photo();
}

// Edits a copy of the selected text's lines and writes them back only after confirmation, so
// cancelling changes nothing.
void TFormAlbom3Editor::edit_selected_text()
{
    const int number = IEV_album_page->selected_text() - 1;
    // The cast turns -1, which stands for no selection, into a huge number, so this one comparison
    // rejects both a missing and an outdated selection.
    if (size_t(number) >= IEV_album_page->text_entries().size())
        return;
    VIC2_COMMENT lines;
    lines.lines = IEV_album_page->text_entries()[size_t(number)].lines;
    VIC2_COMMENT edited;
    if (!connect_windows().edit_text_lines_copy(lines, t_izmenit_tekst, edited))
        return;
    // Selects the text again after the dialog, because delete_selection finds its target by the
    // selection.
    IEV_album_page->select_text(number + 1);
    // A text changed to nothing goes, as a deletion does.
    if (text_is_empty(edited.lines)) {
        // If the user declines the question, the text stays with its old lines, as the empty ones
        // have not been stored.
        delete_selection(CheckBoxDel->isChecked());
        return;
    }
    IEV_album_page->set_text_lines(number, edited.lines);
    attach_text_label_handlers();
}

// Uses the photo set and the counter of pick_photo, so a picker opened for either purpose keeps
// its view for the next one. It does not record the picked row as the last one.
void TFormAlbom3Editor::replace_current_photo()
{
    LIST_BOX picked;
    int list = 0;
    int row = 0;
    const bool keep_shown = picker_counter > 0;
    ++picker_counter;
    if (!pick_one_row_kept(t_zamenit_foto, photo_set, keep_shown, picked) || first_picked_row(picked, list, row) == 0)
        return;
    const ALBUM_3 *album = current_album();
    if (!album || current_page < 0 || current_page >= album->page_count())
        return;
    // The image is read before the page is touched. If the file cannot be read, the old photo
    // stays.
    const PictureRead read = read_item_image(list, row, replacement_decode_box);
    if (!read.ok())
        return;
    IEV_album_page->replace_current_picture(list, row, read.image);
    update_page_editor_buttons();
}

void TFormAlbom3Editor::SB_delClick()
{
    delete_selection(CheckBoxDel->isChecked());
}

// Removes the selected text, or else the current picture, asking first if told to. Without a
// usable selection it returns with nothing changed, which lets PUM_CUTClick call it
// unconditionally.
void TFormAlbom3Editor::delete_selection(bool ask)
{
    const int text = IEV_album_page->selected_text() - 1;
    // Texts are turned into an index from 0 above, but the layer number stays counted from 1.
    // Layer 3 is therefore picture entry 2, and a number equal to the entry count is still valid.
    const int picture = IEV_album_page->current_layer();
    if (text >= 0 && size_t(text) < IEV_album_page->text_entries().size()) {
        const QList<QString> &lines = IEV_album_page->text_entries()[size_t(text)].lines;
        if (ask && !ask_yes_no(page_text_delete_question(lines)))
            return;
        // The reference to the lines was needed for the question alone and must not be used after
        // this call, which changes the entries.
        IEV_album_page->remove_text_label(text);
        attach_text_label_handlers();
    } else if (picture > 0 && size_t(picture) <= IEV_album_page->picture_entries().size()) {
        const LAYERS_SRC &entry = IEV_album_page->picture_entries()[size_t(picture - 1)];
        if (ask
            && !ask_yes_no(t_udalit_foto + t_vopros_i_skobka + row_title(entry.list, entry.row)
                           + QStringLiteral("]")))
            return;
        IEV_album_page->remove_picture(picture);
    } else {
        return;
    }
    // The old numbers could name a different entry after the removal, so both selections are
    // cleared before the buttons are refreshed.
    IEV_album_page->select_text(0);
    IEV_album_page->set_page_layer_interaction(
        picture_mouse_mode(), layer_background);
    update_page_editor_buttons();
}

// ---- Clipboard and order

void TFormAlbom3Editor::copy_selection()
{
    // Copies the entry by value, the text before the picture as elsewhere. With nothing selected
    // the clipboard keeps its earlier content.
    const int text = IEV_album_page->selected_text() - 1;
    const int picture = IEV_album_page->current_layer();
    if (text >= 0 && size_t(text) < IEV_album_page->text_entries().size()) {
        clipboard_text = IEV_album_page->text_entries()[size_t(text)];
        clipboard_kind = 2;
        // The caption has to be read before the pointer is cleared on the next line. The label
        // belongs to the page view and may be gone when the text is pasted on another page, so the
        // clipboard must not keep it.
        Label_clipboard_as->setText(clipboard_text.label ? clipboard_text.label->text() : QString());
        clipboard_text.label = nullptr;
    } else if (picture > 0 && size_t(picture) <= IEV_album_page->picture_entries().size()) {
        clipboard_picture = IEV_album_page->picture_entries()[size_t(picture - 1)];
        // A picture at its default place is pasted where it stood, not at the next default place.
        if (clipboard_picture.width <= 0) {
            const QRect at = rounded_rect(IEV_album_page->picture_layer(picture)->layer_rect());
            clipboard_picture.x = at.x();
            clipboard_picture.y = at.y();
            clipboard_picture.width = at.width();
            clipboard_picture.height = at.height();
        }
        clipboard_kind = 1;
    }
}

void TFormAlbom3Editor::PUM_COPYClick()
{
    copy_selection();
    update_page_editor_buttons();
}

// Copying must come first, since deletion removes the entry. No question is asked because the
// removed item can be pasted back.
void TFormAlbom3Editor::PUM_CUTClick()
{
    copy_selection();
    delete_selection(false);
    update_page_editor_buttons();
}

void TFormAlbom3Editor::PUM_PASTEClick()
{
    // The clipboard is not emptied, so the same item can be pasted repeatedly, each time at its
    // stored place. add_source_to_page checks the page itself; the text branch has to do so here.
    if (clipboard_kind == 1) {
        add_source_to_page(clipboard_picture);
    } else if (clipboard_kind == 2) {
        ALBUM_3 *album = current_album();
        if (!album || current_page < 0 || current_page >= album->page_count())
            return;
        ALBUM_PAGE_TEXT_3 block;
        // A page record names its position left and top where the layer entry has x and y. The
        // label is not carried over, as the page view makes a new one for the block.
        block.left = clipboard_text.x;
        block.top = clipboard_text.y;
        block.reserved_numbers = clipboard_text.reserved_numbers;
        block.lines = clipboard_text.lines;
        IEV_album_page->append_text_block(block);
        attach_text_label_handlers();
    }
    update_page_editor_buttons();
}

// Moves the picture by one place in the order, not right to the top. SB_to_backClick is the same
// with the opposite sign.
void TFormAlbom3Editor::SB_to_frontClick()
{
    if (current_picture > 0)
        IEV_album_page->swap_picture_layer(1);
    update_page_editor_buttons();
}

void TFormAlbom3Editor::SB_to_backClick()
{
    if (current_picture > 0)
        IEV_album_page->swap_picture_layer(-1);
    update_page_editor_buttons();
}

// The buttons for turning are visible just while a picture is current and the turning mode is on,
// so no check is made here.
void TFormAlbom3Editor::SB_minusClick()
{
    IEV_album_page->turn_current_picture(1);
}

void TFormAlbom3Editor::SB_PlusClick()
{
    IEV_album_page->turn_current_picture(-1);
}
