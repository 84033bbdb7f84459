/*
 * Builds and runs a composite widget that shows its entries as a list, as thumbnails or as both,
 * under the control of a toolbar. Creation makes the child controls once inside a parent panel and
 * ends by clearing the widget to its empty state. Input from the list, the thumbnails and the
 * buttons goes first to the widget's own handlers and then out as signals. A resize of the panel
 * arrives through the event filter and leads to a new layout, which divides the area between the
 * controls shown.
 */
#include "imageviews/lbiemv/lbiemv.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QResizeEvent>
#include <QToolButton>

#include <algorithm>

#include "imageviews/lbiemv/lbiemvcontrols.h"
#include "imageviews/lbiemv/lbiemvhooks.h"
#include "imageviews/lbiemv/lbiemvlinewidths.h"
#include "imageviews/thumbnailview.h"
#include "imageviews/thumbnailviewtools.h"
#include "model/currentarchive.h"
#include "model/waitwindow.h"
#include "services/fonts.h"
#include "services/programstyle.h"
#include "services/textwidth.h"
#include "texts/catalogue_texts.h"

namespace {

int next_simple_group = 1; // running group number of the mode buttons of simple widgets

constexpr int toolbar_thickness = 31;
constexpr int spacer_height = 5;
constexpr int bevel_height = 33;
constexpr int splitter_width = 4;
constexpr int lying_splitter_height = 7;

QString button_hint(int number)
{
    switch (number) {
    case 7:
        return t_spisok_stroki;
    case 8:
        return t_spisok_stroki_i_foto;
    case 9:
        return t_spisok_izobrazheniya;
    case 10:
        return t_umenshit_razmer_malogo_foto;
    case 11:
        return t_standartnyj_razmer_malogo_foto;
    case 12:
        return t_uvelichit_razmer_malogo_foto;
    case 13:
        return t_vkl_prosmotr_v_otdelnom_okne;
    default:
        return t_vykl_prosmotr_v_otdelnom_okne;
    }
}

bool is_size_button(int number)
{
    return number >= view_smaller && number <= view_larger;
}

} // namespace

// Recovers the number that build_controls put into an object name. Digits are read from the second
// character on, so the prefix has to be exactly one character: "a12" gives 1, then 1 * 10 + 2 =
// 12, while "ab12" and "aSpacer" give 0. Reading stops at the first non-digit, and a null control
// gives 0.
int lbiemv_control_number(const QObject *control)
{
    if (!control)
        return 0;
    const QString name = control->objectName();
    if (name.size() < 2 || !name.at(1).isDigit())
        return 0;
    int number = 0;
    for (int i = 1; i < name.size() && name.at(i).isDigit(); ++i)
        number = number * 10 + name.at(i).digitValue();
    return number;
}

void lbiemv_form_close_hook() { }

LBIEMV::LBIEMV()
    : QWidget(nullptr)
{
}

LBIEMV::~LBIEMV() = default;

void LBIEMV::timer_step()
{
    // create leaves the count at 0, and as long as it is 0 a timer step loads nothing.
    if (timer_count != 0)
        load_visible_thumbnails();
}

// Puts the settings and the entries back to their defaults. Assigning through a base reference
// replaces just that part of the object, since a QWidget itself cannot be assigned. The paths are
// released before the entries are overwritten, as in reset.
void LBIEMV::reset_fields()
{
    static_cast<LbiemvSettings &>(*this) = LbiemvSettings();
    paths.release_to(cleared_paths);
    static_cast<LbiemvEntries &>(*this) = LbiemvEntries();
}

void LBIEMV::create_simple(QWidget *parent, const QString &prefix, int double_click, int prefix_lines,
                           int multi)
{
    LbiemvOptions options;
    options.button_group = next_simple_group++;
    options.show_list_and_pictures_button = 1;
    options.double_click_opens = double_click;
    options.prefix_mode = prefix_lines;
    options.multi_select = multi;
    create(parent, prefix, options);
}

// Builds the controls on the first call that has a parent. Once they exist, a call changes nothing
// but timer_count, so new options or another parent have no effect; move_to_panel changes the
// parent. A null parent before that leaves the widget unbuilt, and a later call can still build
// it.
void LBIEMV::create(QWidget *parent, const QString &prefix, const LbiemvOptions &options)
{
    if (!is_created()) {
        if (!parent)
            return;
        // reset_fields would put this back to its default, so a value set before create is carried
        // over for build_controls, which reads it.
        const int wanted_bevel = bevel_wanted;
        reset_fields();
        bevel_wanted = wanted_bevel;
        parent_panel = parent;
        name_prefix = prefix;
        button_group = options.button_group;
        hint_mode = options.hint_mode;
        toolbar_side = options.vertical_toolbar_side;
        toolbar_at_bottom = options.toolbar_at_bottom;
        double_click_opens = options.double_click_opens;
        prefix_mode = options.prefix_mode;
        list_placement = options.list_placement;
        multi_select = options.multi_select;
        list_drag = options.list_drag;
        wait_texts = options.wait_texts;
        size_buttons_shown = 1;
        set_control_text(parent, QString());
        parent_hint = parent->toolTip();
        build_controls(options);
        // A size of 0 means 140. build_controls has already set up the thumbnail view with the
        // earlier size; the closing clear sets it up again through make_thumbnail_view, and only
        // then does the size chosen here reach the view.
        thumbnail_size = default_thumbnail_size = options.thumbnail_size != 0 ? options.thumbnail_size : 140;
        apply_hint_setting();
        list_box->setToolTip(QString());
        thumbnail_view->setToolTip(QString());
        set_text_colours(options.colour_scheme);
        if (wait_texts)
            close_wait();
        clear();
    }
    timer_count = 0;
}

// Names the main controls with the prefix and a number, which lbiemv_control_number can read back.
// The order at the end matters: unwanted buttons are hidden first, place_buttons then fits the
// button panel to those left, and arrange_controls uses that panel's width to place the caption
// beside it.
void LBIEMV::build_controls(const LbiemvOptions &options)
{
    setParent(parent_panel);
    setObjectName(name_prefix + QStringLiteral("1"));
    parent_panel->installEventFilter(this);

    if (toolbar_at_bottom) {
        top_spacer = new QWidget(this);
        top_spacer->setObjectName(name_prefix + QStringLiteral("Spacer"));
    }

    list_box = new LbiemvListBox(this);
    list_box->hide();
    list_box->setObjectName(name_prefix + QStringLiteral("2"));
    QFont list_font = list_box->font();
    set_font_height(list_font, font_height_table_entry(12));
    list_box->setFont(list_font);
    list_box->setFrameShape(options.list_border && toolbar_side == 0 ? QFrame::StyledPanel : QFrame::NoFrame);
    list_box->setCursor(Qt::PointingHandCursor);
    list_box->setSelectionMode(multi_select ? QAbstractItemView::ExtendedSelection
                                            : QAbstractItemView::SingleSelection);
    list_box->setUniformItemSizes(true);
    set_list_drag_mode(list_drag ? 0 : 1);
    list_width = parent_panel->width() / 2;

    splitter = new LbiemvSplitter(this);
    splitter->setObjectName(name_prefix + QStringLiteral("3"));
    splitter->hide();

    make_thumbnail_view();
    thumbnail_view->hide();

    toolbar = new QFrame(this);
    toolbar->setObjectName(name_prefix + QStringLiteral("5"));
    button_panel = new QFrame(toolbar);
    button_panel->setObjectName(name_prefix + QStringLiteral("6"));
    button_panel->setFrameShape(QFrame::Panel);
    button_panel->setFrameShadow(toolbar_at_bottom || toolbar_side != 0 ? QFrame::Sunken : QFrame::Raised);

    // A QButtonGroup is exclusive by default, so checking one button releases the others of its
    // group. The size buttons belong to neither group and cannot be checked; they act once per
    // click.
    auto *mode_group = new QButtonGroup(this);
    auto *information_group = new QButtonGroup(this);
    for (int number = lbiemv_first_button; number <= lbiemv_last_button; ++number) {
        auto *button = new QToolButton(button_panel);
        button->setObjectName(name_prefix + QString::number(number));
        button->setAutoRaise(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setIcon(QIcon(lbiemv_button_picture(number - lbiemv_first_button)));
        button->setProperty("hint", button_hint(number));
        if (number <= view_pictures_only) {
            button->setCheckable(true);
            mode_group->addButton(button);
        } else if (number >= view_information_on) {
            button->setCheckable(true);
            information_group->addButton(button);
        }
        buttons[number - lbiemv_first_button] = button;
    }

    caption_panel = new QFrame(toolbar);
    caption_panel->setObjectName(name_prefix + QStringLiteral("15"));
    caption_label = new QLabel(caption_panel);
    caption_label->setObjectName(name_prefix + QStringLiteral("16"));
    caption_label->setAlignment(Qt::AlignCenter);
    caption_label->setAttribute(Qt::WA_TranslucentBackground);

    if (options.show_information_buttons) {
        info_on_selection = 1;
        buttons[view_information_on - lbiemv_first_button]->setChecked(true);
    } else {
        buttons[view_information_on - lbiemv_first_button]->hide();
        buttons[view_information_off - lbiemv_first_button]->hide();
        info_on_selection = 0;
    }
    if (!options.show_list_and_pictures_button)
        buttons[view_list_and_pictures - lbiemv_first_button]->hide();
    if (toolbar_side != 0)
        caption_panel->hide();

    if (bevel_wanted) {
        bevel = new QFrame(this);
        bevel->setObjectName(name_prefix + QStringLiteral("BevelForMenuRegime"));
        bevel->setFrameShape(QFrame::NoFrame);
        auto *line = new QFrame(bevel);
        line->setObjectName(name_prefix + QStringLiteral("BevelLine"));
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
    }

    connect_controls();
    fill_parent();
    // The list starts at about a quarter of the panel: a width of 800 gives (400 - 4) / 2 = 198.
    // arrange_controls later starts from this width.
    list_box->resize((parent_panel->width() / 2 - splitter_width) / 2, list_box->height());
    place_buttons();
    arrange_controls();
}

// For the list and the buttons the widget's own handler runs before the signal is emitted, so
// receivers find its work done and get its result where there is one. A mouse release has no
// handler and is just passed on. make_thumbnail_view connects the thumbnails in the same way.
void LBIEMV::connect_controls()
{
    connect(list_box, &LbiemvListBox::clicked, this, [this] { handle_list_click(); });
    connect(list_box, &LbiemvListBox::selection_moved_by_key, this, [this] { handle_list_click(); });
    connect(list_box, &LbiemvListBox::double_clicked, this, [this] {
        on_double_click(list_box);
        emit double_clicked(list_box);
    });
    connect(list_box, &LbiemvListBox::mouse_pressed, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint at) {
                const bool moved = on_mouse_down(list_box, button, at.x(), at.y());
                emit mouse_pressed(list_box, button, at.x(), at.y(), moved);
            });
    connect(list_box, &LbiemvListBox::mouse_released, this, [this](Qt::MouseButton button, QPoint at) {
        emit mouse_released(list_box, button, at.x(), at.y());
    });
    connect(list_box, &LbiemvListBox::mouse_moved, this, [this](QPoint at) {
        handle_mouse_move_xy(list_box, at.x(), at.y());
        emit mouse_moved(list_box, at.x(), at.y());
    });
    // A positive delta widens a list on the left but shrinks one on the right or at the bottom: 10
    // turns a width of 200 into 210 or 190. A list that fills the area has no neighbour to trade
    // space with, so nothing is done for it.
    connect(splitter, &LbiemvSplitter::dragged, this, [this](int delta) {
        switch (list_align) {
        case ListAlign::left:
            list_box->resize(list_box->width() + delta, list_box->height());
            break;
        case ListAlign::right:
            list_box->resize(list_box->width() - delta, list_box->height());
            break;
        case ListAlign::bottom:
            list_box->resize(list_box->width(), std::max(1, list_box->height() - delta));
            break;
        case ListAlign::client:
            return;
        }
        apply_layout();
    });
    for (QToolButton *button : buttons)
        connect(button, &QToolButton::clicked, this, [this, button] {
            const bool reached = on_click(button);
            emit clicked(button, reached);
        });
    list_box->installEventFilter(this);
}

void LBIEMV::handle_list_click()
{
    const bool reached = on_click(list_box);
    emit clicked(list_box, reached);
}

// Creates the thumbnail view on the first call; later calls empty and reuse the same object. The
// connections are made only once, because repeating them would run every handler twice per click.
// The look is set on both paths from the current thumbnail_size and multi_select, so a reset
// brings changes of these into the view.
void LBIEMV::make_thumbnail_view()
{
    if (!thumbnail_view) {
        thumbnail_view = new ThumbnailView(this);
        thumbnail_view->setObjectName(name_prefix + QStringLiteral("4"));
        ThumbnailView *view = thumbnail_view;
        connect(view, &ThumbnailView::clicked, this, [this, view] {
            const bool reached = on_click(view);
            emit clicked(view, reached);
        });
        connect(view, &ThumbnailView::selection_moved_by_key, this, [this, view] {
            const bool reached = on_click(view);
            emit clicked(view, reached);
        });
        connect(view, &ThumbnailView::double_clicked, this, [this, view] {
            on_double_click(view);
            emit double_clicked(view);
        });
        connect(view, &ThumbnailView::mouse_pressed, this,
                [this, view](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint at) {
                    const bool moved = on_mouse_down(view, button, at.x(), at.y());
                    emit mouse_pressed(view, button, at.x(), at.y(), moved);
                });
        connect(view, &ThumbnailView::mouse_released, this, [this, view](Qt::MouseButton button, QPoint at) {
            emit mouse_released(view, button, at.x(), at.y());
        });
        connect(view, &ThumbnailView::mouse_moved, this, [this, view](QPoint at) {
            handle_mouse_move_xy(view, at.x(), at.y());
            emit mouse_moved(view, at.x(), at.y());
        });
        view->installEventFilter(this);
    } else {
        // A fresh view in every respect: no pictures, no selection, the look set anew.
        thumbnail_view->clear();
        thumbnail_view->set_scroll_bar_mode(ThumbnailView::ScrollBarMode::as_needed);
    }
    ThumbnailView *view = thumbnail_view;
    setup_thumbnail_view(view);
    view->store_type = ThumbnailView::StoreType::thumb;
    view->look.background = common_background_color;
    view->look.selection_colour = Qt::red;
    view->look.thumbnail_border_colour = common_background_color;
    view->look.grid_width = -1;
    view->look.horizontal_border = 5;
    view->look.vertical_border = 5;
    view->look.selection_width = 4;
    view->look.upper_gap = 0;
    view->look.bottom_gap = 0;
    view->look.thumb_width = thumbnail_size;
    view->look.thumb_height = thumbnail_size;
    view->multi_selection = multi_select != 0;
    // A long list holds decoded only the pictures in sight and near them.
    view->set_bounded_hold(true);
    view->setCursor(Qt::PointingHandCursor);
    view->setToolTip(list_box ? list_box->toolTip() : QString());
    view->update_view();
}

void LBIEMV::place_buttons()
{
    const auto button = [this](int number) { return buttons[number - lbiemv_first_button]; };
    // isHidden tells whether the button itself is hidden. isVisible would also be false while the
    // window is not on screen, and the buttons would then count as absent.
    const bool with_8 = !button(view_list_and_pictures)->isHidden();
    const bool with_info = !button(view_information_on)->isHidden();
    for (int number = lbiemv_first_button; number <= lbiemv_last_button; ++number) {
        const int height = is_size_button(number) ? 19 : 25;
        button(number)->resize(height - 1, height);
    }
    if (toolbar_side == 0) {
        const auto put
            = [&](int number, int left) { button(number)->move(left, is_size_button(number) ? 6 : 3); };
        put(7, 3);
        int left9 = 28;
        if (with_8) {
            put(8, 28);
            left9 = 53;
        }
        put(9, left9);
        // With button 8 shown, button 9 is at 53, so buttons 10 to 14 land at 81, 100, 119, 141
        // and 166, and the panel is 166 + 28 = 194 wide. Without button 8 it is 25 narrower.
        // Without the information buttons it ends after button 12, at 119 + 22 = 141.
        const int left10 = left9 + 28;
        put(10, left10);
        put(11, left10 + 19);
        put(12, left10 + 38);
        put(13, left10 + 38 + 22);
        put(14, left10 + 38 + 22 + 25);
        const int panel_width = with_info ? button(14)->x() + 28 : button(12)->x() + 22;
        button_panel->resize(panel_width, toolbar_thickness);
        return;
    }
    const int panel_width = toolbar_thickness;
    int top = 3;
    int last_bottom = 0;
    // Places a button at top, as wide as the panel less its margins, and moves top past it and the
    // gap. With all buttons shown, the first spans 3 to 28, the second starts at 29 and the last
    // ends at 202, which makes the panel 205 high.
    const auto stack = [&](int number, int gap_after) {
        const int margin = is_size_button(number) ? 6 : 3;
        QToolButton *b = button(number);
        b->setGeometry(margin, top, panel_width - 2 * margin, b->height());
        last_bottom = top + b->height();
        top = last_bottom + gap_after;
    };
    stack(7, 1);
    if (with_8)
        stack(8, 1);
    stack(9, 6);
    stack(12, 1);
    stack(11, 1);
    stack(10, 6);
    if (with_info) {
        stack(13, 1);
        stack(14, 1);
    }
    button_panel->resize(panel_width, last_bottom + 3);
}

// A changed size makes Qt send this widget a resize event, and resizeEvent then redoes the layout.
void LBIEMV::fill_parent()
{
    if (parent_panel)
        setGeometry(parent_panel->rect());
}

// Cuts the free area down from the outside in: spacer, toolbar, bevel, list and splitter, with the
// rest for the thumbnails. Each control takes a strip and then moves that edge of the area, so the
// order of the blocks decides what lies further out. right() and bottom() of a QRect name the last
// pixel inside, hence the + 1 for strips at those edges.
void LBIEMV::arrange_controls()
{
    if (!is_created())
        return;
    QRect area = rect();
    if (top_spacer) {
        top_spacer->setGeometry(area.left(), area.top(), area.width(), spacer_height);
        area.setTop(area.top() + spacer_height);
    }
    if (toolbar_side == 0 && !toolbar_at_bottom) {
        toolbar->setGeometry(area.left(), area.top(), area.width(), toolbar_thickness);
        area.setTop(area.top() + toolbar_thickness);
    }
    // The bevel comes after a toolbar at the top, so it lies directly below it. Its line fills the
    // last two of its 33 rows, starting at 31.
    if (bevel) {
        bevel->setGeometry(area.left(), area.top(), area.width(), bevel_height);
        for (QObject *child : bevel->children())
            if (auto *line = qobject_cast<QFrame *>(child))
                line->setGeometry(0, bevel_height - 2, area.width(), 2);
        area.setTop(area.top() + bevel_height);
    }
    if (toolbar_side == 0 && toolbar_at_bottom) {
        // With a bottom() of 299 the toolbar starts at 299 - 31 + 1 = 269, and the remaining area
        // ends at 268.
        toolbar->setGeometry(area.left(), area.bottom() - toolbar_thickness + 1, area.width(),
                             toolbar_thickness);
        area.setBottom(area.bottom() - toolbar_thickness);
    }
    if (toolbar_side == 0) {
        const int bp = button_panel->width();
        button_panel->setGeometry(toolbar->width() - bp, 0, bp, toolbar_thickness);
        // The caption gets what the buttons leave. When the toolbar is narrower than the button
        // panel, that is 0, and the panel's left end is cut off.
        caption_panel->setGeometry(0, 0, std::max(0, toolbar->width() - bp), toolbar_thickness);
    } else {
        const int left = toolbar_side == 1 ? area.left() : area.right() - toolbar_thickness + 1;
        toolbar->setGeometry(left, area.top(), toolbar_thickness, area.height());
        button_panel->setGeometry(0, 0, toolbar_thickness, button_panel->height());
        if (toolbar_side == 1)
            area.setLeft(area.left() + toolbar_thickness);
        else
            area.setRight(area.right() - toolbar_thickness);
    }
    caption_label->setGeometry(caption_panel->rect());

    const bool list_on = list_shown();
    const bool splitter_on = splitter->isVisibleTo(this);
    if (list_on) {
        switch (list_align) {
        case ListAlign::client:
            list_box->setGeometry(area);
            area = QRect();
            break;
        case ListAlign::left: {
            // The list keeps its present width as far as the area allows: 200 becomes 150 in an
            // area 150 wide. The inner max stops the upper bound from falling below 0, because
            // std::clamp needs ordered bounds.
            const int w = std::clamp(list_box->width(), 0, std::max(0, area.width()));
            list_box->setGeometry(area.left(), area.top(), w, area.height());
            area.setLeft(area.left() + w);
            if (splitter_on) {
                splitter->setGeometry(area.left(), area.top(), splitter_width, area.height());
                area.setLeft(area.left() + splitter_width);
            }
            break;
        }
        case ListAlign::right: {
            const int w = std::clamp(list_box->width(), 0, std::max(0, area.width()));
            list_box->setGeometry(area.right() - w + 1, area.top(), w, area.height());
            area.setRight(area.right() - w);
            if (splitter_on) {
                splitter->setGeometry(area.right() - splitter_width + 1, area.top(), splitter_width,
                                      area.height());
                area.setRight(area.right() - splitter_width);
            }
            break;
        }
        case ListAlign::bottom: {
            // With an area bottom of 299 and a list 100 high, the list starts at 200, the splitter
            // covers 193 to 199 and the area left ends at 192.
            const int h = std::clamp(list_box->height(), 0, std::max(0, area.height()));
            list_box->setGeometry(area.left(), area.bottom() - h + 1, area.width(), h);
            area.setBottom(area.bottom() - h);
            if (splitter_on) {
                splitter->setGeometry(area.left(), area.bottom() - lying_splitter_height + 1, area.width(),
                                      lying_splitter_height);
                area.setBottom(area.bottom() - lying_splitter_height);
            }
            break;
        }
        }
    }
    // The area is invalid when the list fills it or, with its splitter, has used it up; the
    // thumbnail view then keeps its old geometry.
    if (thumbnails_shown() && area.isValid())
        thumbnail_view->setGeometry(area);
}

void LBIEMV::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    apply_layout();
}

bool LBIEMV::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent_panel && event->type() == QEvent::Resize) {
        fill_parent();
        return false;
    }
    if (event->type() == QEvent::KeyPress && owner_form
        && (watched == list_box || watched == thumbnail_view)) {
        // The owner's key handling runs first, as for its own controls; a key it takes goes no
        // further.
        const auto *key = static_cast<QKeyEvent *>(event);
        // The copy's accepted flag serves as the owner's answer. New events start out accepted, so
        // the flag is cleared before sending. Returning it as the filter's result keeps a taken
        // key from the list or the thumbnail view, while any other key reaches them as usual.
        QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(),
                       ushort(key->count()));
        copy.setAccepted(false);
        QCoreApplication::sendEvent(owner_form, &copy);
        return copy.isAccepted();
    }
    return QWidget::eventFilter(watched, event);
}

void LBIEMV::clear()
{
    reset(&current_archive());
}

// Empties the widget and goes back to the list-only view. The widget is hidden while its contents
// are cleared, so no half-cleared state is drawn. Before create only the control steps are
// skipped; the entries are still cleared. A null archive keeps the one set earlier, whereas clear
// passes the current one.
void LBIEMV::reset(VIC2_BASE *with_archive)
{
    if (is_created()) {
        hide();
        thumbnail_view->hide();
        list_box->hide();
        list_box->clear();
        make_thumbnail_view();
        caption_label->clear();
        caption_text.clear();
        button_panel->hide();
    }
    paths.release_to(cleared_paths);
    static_cast<LbiemvEntries &>(*this) = LbiemvEntries();
    apply_hint_setting();
    if (with_archive)
        archive = with_archive;
    if (is_created())
        show();
    apply_view_command(view_list_only);
}

void LBIEMV::clear_if_empty()
{
    if (count() == 0)
        clear();
}

void LBIEMV::move_to_panel(QWidget *panel)
{
    if (!is_created() || !panel)
        return;
    parent_panel->removeEventFilter(this);
    // eventFilter compares the watched object with this pointer, so it has to change together with
    // the filter; otherwise resizes of the new panel would be ignored.
    parent_panel = panel;
    setParent(panel);
    panel->installEventFilter(this);
    fill_parent();
    // setParent hides the widget, so it has to be shown again.
    show();
    apply_thumb_size();
    update();
}

void LBIEMV::share_form_key_handler(QWidget *form)
{
    owner_form = form;
}

// Tells whether the list would show once this widget does, so the layout gets the right answer
// even while the widget itself is hidden. False before the list is made.
bool LBIEMV::list_shown() const
{
    return list_box && list_box->isVisibleTo(this);
}

bool LBIEMV::thumbnails_shown() const
{
    return thumbnail_view && thumbnail_view->isVisibleTo(this);
}
