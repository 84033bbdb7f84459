/*
 * Builds the lists page's widgets, wires their signals to the page's handlers and lays out by hand
 * the parts Qt's layouts don't place. build_controls has to run before connect_controls, because
 * connecting uses the widget pointers that building sets. Afterwards control comes in two ways:
 * signals call the click and change handlers, while eventFilter catches double clicks in two edit
 * boxes and resizes of three panels. The list part and the Album's settings share one column, with
 * the settings hidden at first, and the row's panel keeps a fixed width at the right.
 */
#include <QBoxLayout>
#include <QButtonGroup>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QResizeEvent>
#include <QToolButton>

#include "fileservice/listspage/listspage.h"
#include "fileservice/listspage/mainscreenlistbuttons.h"
#include "imageviews/imageview.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/picturecontrol.h"
#include "imageviews/viewfit.h"
#include "model/accessors.h"
#include "model/listnumbers.h"
#include "texts/catalogue_texts.h"

// The lists page's controls and their layout.

namespace {

constexpr int row_panel_width = 325;
constexpr int list_buttons_height = 48;
constexpr int row_button_height = 34;
// The pixmap, the label that shows it and the minimum size of PP_pic all use this pair.
// eventFilter reads the size back from the label, so the photo follows a change here, but the
// drawing's strip height, button steps and gaps are plain numbers.
constexpr int main_screen_width = 300;
constexpr int main_screen_height = 210;

// Returns the same pointer with its own type, so a control can be created, named and stored in one
// expression.
template<class W> W *named(W *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

QFrame *panel(QWidget *parent, const char *name)
{
    auto *frame = named(new QFrame(parent), QLatin1String(name));
    frame->setFrameShape(QFrame::NoFrame);
    return frame;
}

QToolButton *button(QWidget *parent, const char *name, const QString &text = QString())
{
    auto *b = named(new QToolButton(parent), QLatin1String(name));
    b->setText(text);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    b->setMinimumHeight(row_button_height);
    return b;
}

// The layout is installed on owner at once. Qt accepts one layout for a widget, so calling this
// twice for the same owner leaves the second layout unattached.
QVBoxLayout *column(QWidget *owner, int margin = 0)
{
    auto *layout = new QVBoxLayout(owner);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(3);
    return layout;
}

// The main window as a small drawing: the title strip, the six list buttons on the left and the
// centre, where the start-up photo shows.
QPixmap main_screen_picture()
{
    QPixmap picture(main_screen_width, main_screen_height);
    // A new QPixmap has undefined pixels, so the fill comes before any drawing. This grey is also
    // what eventFilter samples for the start-up photo's background.
    picture.fill(QColor(214, 214, 214));
    QPainter painter(&picture);
    painter.setPen(QColor(96, 96, 96));
    // A pen outline reaches one pixel past the given width and height, so both are reduced by one
    // to keep the right and bottom edges inside the picture.
    painter.drawRect(0, 0, main_screen_width - 1, main_screen_height - 1);
    painter.fillRect(1, 1, main_screen_width - 2, 18, QColor(60, 110, 100));
    // Six buttons at a step of 29 start at rows 26, 55, 84, 113, 142 and 171. The last ends at row
    // 194, inside the height of 210.
    for (int i = 0; i < 6; ++i)
        painter.fillRect(6, 26 + i * 29, 40, 24, QColor(236, 236, 236));
    // With a width of 300 the centre covers columns 54 to 245. That leaves 8 pixels to the left
    // buttons, which end at 45, and 8 to the right ones, which start at 254.
    painter.fillRect(54, 26, main_screen_width - 108, main_screen_height - 34, QColor(188, 196, 196));
    for (int i = 0; i < 6; ++i)
        painter.fillRect(main_screen_width - 46, 26 + i * 29, 40, 24, QColor(236, 236, 236));
    return picture;
}

} // namespace

void ListsPage::build_controls()
{
    setObjectName(QStringLiteral("Panel_2_BKG_List"));
    auto *root = column(this, 2);

    // ---- The list buttons
    Panel6 = panel(this, "Panel6");
    Panel6->setFixedHeight(list_buttons_height);
    auto *buttons_row = new QHBoxLayout(Panel6);
    buttons_row->setContentsMargins(2, 2, 2, 2);
    list_buttons = new QButtonGroup(this);
    list_buttons->setExclusive(true);
    // Index 0 of SBL stays null, since SBL_0 is a separate member. Loops over the array therefore
    // start at 1.
    for (int i = 1; i <= 6; ++i) {
        SBL[i] = named(new QToolButton(Panel6), QStringLiteral("SBL_%1").arg(i));
        buttons_row->addWidget(SBL[i]);
    }
    SBL_0 = named(new QToolButton(Panel6), QStringLiteral("SBL_0"));
    SBL_PORTFOLIO = named(new QToolButton(Panel6), QStringLiteral("SBL_PORTFOLIO"));
    // An exclusive group doesn't let its checked button simply be released; another one has to be
    // checked instead. Checking this hidden button leaves all the visible ones up.
    SB_tmp_list = named(new QToolButton(Panel6), QStringLiteral("SB_tmp_list"));
    buttons_row->addWidget(SBL_0);
    buttons_row->addWidget(SBL_PORTFOLIO);
    buttons_row->addWidget(SB_tmp_list);
    for (int i = 1; i <= 6; ++i)
        list_buttons->addButton(SBL[i]);
    for (QToolButton *b : {SBL_0, SBL_PORTFOLIO, SB_tmp_list})
        list_buttons->addButton(b);
    // Exclusivity works on checkable buttons only, so all nine are made checkable, the hidden ones
    // included.
    for (QAbstractButton *b : list_buttons->buttons()) {
        b->setCheckable(true);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
    SBL[3]->hide(); // list 9 is not offered here
    SBL_0->hide();
    SB_tmp_list->hide();
    SBL_PORTFOLIO->setToolButtonStyle(Qt::ToolButtonTextOnly);
    SBL_PORTFOLIO->setText(t_albom);
    root->addWidget(Panel6);

    Panel1 = panel(this, "Panel1");
    auto *body = new QHBoxLayout(Panel1);
    body->setContentsMargins(0, 0, 0, 0);
    auto *list_side = new QVBoxLayout;
    body->addLayout(list_side, 1);
    root->addWidget(Panel1, 1);

    // ---- The list part
    Panel_BKG_List = panel(Panel1, "Panel_BKG_List");
    auto *list_head = column(Panel_BKG_List);
    Panel13 = panel(Panel_BKG_List, "Panel13");
    auto *name_column = column(Panel13);
    auto *name_row = new QHBoxLayout;
    LabelListName = named(new QLabel(t_nazvanie_spiska, Panel13), QStringLiteral("LabelListName"));
    EditListName = named(new QLineEdit(Panel13), QStringLiteral("EditListName"));
    name_row->addWidget(LabelListName);
    name_row->addWidget(EditListName, 1);
    name_column->addLayout(name_row);
    Label9 = named(new QLabel(Panel13), QStringLiteral("Label9"));
    name_column->addWidget(Label9);
    list_head->addWidget(Panel13);
    list_side->addWidget(Panel_BKG_List);
    Panel_IEV_List = panel(Panel1, "Panel_IEV_List");
    // The filter reports this panel's resizes to eventFilter, which then calls keep_list_readable.
    Panel_IEV_List->installEventFilter(this);
    list_side->addWidget(Panel_IEV_List, 1);
    list_widget = new LBIEMV;
    list_widget->create_simple(Panel_IEV_List, QStringLiteral("A"), 1, 0, 0);
    list_widget->owner_form = this;
    list_widget->apply_view_command(view_list_only);

    // ---- The Album's settings
    Panel14 = panel(Panel1, "Panel14");
    auto *settings = new QHBoxLayout(Panel14);
    settings->setContentsMargins(2, 2, 2, 2);
    auto *settings_left = new QVBoxLayout;
    Panel_FIO = panel(Panel14, "Panel_FIO");
    auto *title_row = new QHBoxLayout(Panel_FIO);
    title_row->setContentsMargins(0, 0, 0, 0);
    Label32 = named(new QLabel(t_zagolovok_alboma, Panel_FIO), QStringLiteral("Label32"));
    EditClassName = named(new QLineEdit(Panel_FIO), QStringLiteral("EditClassName"));
    title_row->addWidget(Label32);
    title_row->addWidget(EditClassName, 1);
    settings_left->addWidget(Panel_FIO);
    Panel61 = panel(Panel14, "Panel61");
    auto *title_panel = new QHBoxLayout(Panel61);
    title_panel->setContentsMargins(0, 0, 0, 0);
    II_title = named(new PictureControl(Panel61), QStringLiteral("II_title"));
    II_title->setCursor(Qt::PointingHandCursor);
    title_panel->addWidget(II_title);
    title_panel->addStretch(1);
    settings_left->addWidget(Panel61);
    main_screen_buttons = new MainScreenListButtons(Panel14);
    settings_left->addWidget(main_screen_buttons, 1);
    SpeedButton1 = button(Panel14, "SpeedButton1", t_zagruzit_anketu_dlya_redaktirovaniya);
    SpeedButton1->hide(); // the questionnaire is not offered: its panel stays hidden
    settings_left->addWidget(SpeedButton1);
    settings->addLayout(settings_left, 3);
    // PP_pic has no layout because the photo lies over the drawing. eventFilter places its four
    // children at each resize.
    PP_pic = panel(Panel14, "PP_pic");
    PP_pic->installEventFilter(this);
    // No member holds this label; eventFilter finds it by the name "Image2". If the name changed
    // only here, the lookup would return null and the next line there would use it.
    auto *picture = named(new QLabel(PP_pic), QStringLiteral("Image2"));
    picture->setPixmap(main_screen_picture());
    picture->resize(main_screen_width, main_screen_height);
    Label31 = named(new QLabel(t_spiski_na_knopkah_osnovnoj_ekran, PP_pic), QStringLiteral("Label31"));
    // Without a layout nothing else sizes the label, and eventFilter uses its height to work out
    // where the drawing starts.
    Label31->adjustSize();
    IEVtmp = named(new ImageView(PP_pic), QStringLiteral("IEVtmp"));
    Label50
        = named(new QLabel(t_foto_otobrazhaemoe_pri_zagruzke_programmy, PP_pic), QStringLiteral("Label50"));
    Label50->setAlignment(Qt::AlignCenter);
    Label50->adjustSize();
    // The 60 extra rows make room for the captions. At the minimum height of 270 the drawing
    // starts at row 30 and ends at row 239, leaving 30 rows above and 30 below.
    PP_pic->setMinimumSize(main_screen_width + 8, main_screen_height + 60);
    settings->addWidget(PP_pic, 2);
    list_side->addWidget(Panel14, 1);
    // A hidden widget takes no space in a layout, so the list part has the whole column until the
    // settings are shown.
    Panel14->hide();

    // This panel is in no layout and stays hidden, but its edit boxes must exist because
    // connect_controls connects them.
    PP_BKG_ankena = panel(this, "PP_BKG_ankena");
    auto *questionnaire = column(PP_BKG_ankena);
    ELN_1 = named(new QLineEdit(PP_BKG_ankena), QStringLiteral("ELN_1"));
    ELN_2 = named(new QLineEdit(PP_BKG_ankena), QStringLiteral("ELN_2"));
    ELN_3 = named(new QLineEdit(PP_BKG_ankena), QStringLiteral("ELN_3"));
    for (QLineEdit *edit : {ELN_1, ELN_2, ELN_3})
        questionnaire->addWidget(edit);
    PP_BKG_ankena->hide();

    // ---- The row
    Panel12 = panel(Panel1, "Panel12");
    Panel12->setFixedWidth(row_panel_width);
    auto *row_column = column(Panel12, 2);
    Panel_LE_data = panel(Panel12, "Panel_LE_data");
    EditLineName = named(new QLineEdit(Panel_LE_data), QStringLiteral("EditLineName"));
    column(Panel_LE_data, 3)->addWidget(EditLineName);
    row_column->addWidget(Panel_LE_data);
    Panel16 = panel(Panel12, "Panel16");
    Panel16->installEventFilter(this);
    IEV_LE = named(new ImageView(Panel16), QStringLiteral("IEV_LE"));
    column(Panel16)->addWidget(IEV_LE);
    // The photo's panel is the only stretching item in this column, so it takes the height the
    // name box and the buttons leave.
    row_column->addWidget(Panel16, 1);
    SBL_set_date = button(Panel12, "SBL_set_date");
    SBL_set_ALL_dates = button(Panel12, "SBL_set_ALL_dates", t_vse_daty);
    SBL_set_main_photo = button(Panel12, "SBL_set_main_photo", t_ustanovit_osnovnoe_foto);
    SBL_cut_main_photo = button(Panel12, "SBL_cut_main_photo", t_vyrezat_osnovnoe_foto);
    SB_goto_photo = button(Panel12, "SB_goto_photo", t_perejti_k_foto);
    SB_add_to_list = button(Panel12, "SB_add_to_list", t_dobavit_stroku_v_spisok_2);
    SpeedButton14 = button(Panel12, "SpeedButton14", t_dobavit_stroki_iz_teksta);
    SB_del_from_list = button(Panel12, "SB_del_from_list", t_udalit_stroku_spiska);
    SB_set_line_ref = button(Panel12, "SB_set_line_ref", t_ustanovka_ssylok);
    SB_sort_lst = button(Panel12, "SB_sort_lst", t_sortirovka);
    for (QToolButton *b :
         {SBL_set_date, SBL_set_ALL_dates, SBL_set_main_photo, SBL_cut_main_photo, SB_goto_photo,
          SB_add_to_list, SpeedButton14, SB_del_from_list, SB_set_line_ref, SB_sort_lst})
        row_column->addWidget(b);
    body->addWidget(Panel12);
}

// Each connection has the page as its context object, so Qt drops it when the page is destroyed.
// The buttons for dates, cutting, rows from text, references and sorting get no handler here.
void ListsPage::connect_controls()
{
    // The lambda copies i; a reference would outlive the loop variable.
    for (int i = 1; i <= 6; ++i)
        connect(SBL[i], &QToolButton::clicked, this, [this, i] { SBL_1Click(i); });
    connect(SBL_PORTFOLIO, &QToolButton::clicked, this, [this] { SBL_PORTFOLIOClick(); });
    connect(SBL_0, &QToolButton::clicked, this, [this] { SBL_0Click(); });
    connect(list_widget, &LBIEMV::clicked, this, [this](QObject *, bool) { Panel_IEV_ListClick(); });
    // A double click in the list runs the same handler as a single click. Panel_IEV_ListDblClick
    // is reached from the photo view IEV_LE instead.
    connect(list_widget, &LBIEMV::double_clicked, this, [this](QObject *) { Panel_IEV_ListClick(); });
    connect(list_widget, &LBIEMV::mouse_pressed, this,
            [this](QObject *, Qt::MouseButton mouse_button, int, int, bool moved) {
                Panel_IEV_ListMouseDown(mouse_button, moved);
            });
    connect(IEV_LE, &ImageView::double_clicked, this, [this] { Panel_IEV_ListDblClick(); });
    connect(IEVtmp, &ImageView::double_clicked, this, [this] {
        // Calling the handler directly bypasses the button's disabled state, so that state is
        // tested here. The view reacts only while the Album's settings list is current.
        if (state.lists_page_list == title_list && SBL_set_main_photo->isEnabled())
            SBL_set_main_photoClick();
    });
    // textChanged also fires when code sets the text, unlike textEdited. Filling a box from code
    // therefore needs the quiet flag to keep its handler from acting.
    connect(EditLineName, &QLineEdit::textChanged, this, [this] { EditLineNameChange(); });
    connect(EditListName, &QLineEdit::textChanged, this, [this] { EditListNameChange(); });
    connect(EditClassName, &QLineEdit::textChanged, this, [this] { EditClassNameChange(); });
    connect(ELN_1, &QLineEdit::textChanged, this, [this] { ELN_1Change(); });
    connect(ELN_2, &QLineEdit::textChanged, this, [this] { ELN_2Change(); });
    connect(ELN_3, &QLineEdit::textChanged, this, [this] { ELN_3Change(); });
    // QLineEdit has no double click signal, so the double click is taken from the event filter.
    EditLineName->installEventFilter(this);
    EditClassName->installEventFilter(this);
    connect(SB_add_to_list, &QToolButton::clicked, this, [this] { SB_add_to_listClick(); });
    connect(SB_del_from_list, &QToolButton::clicked, this, [this] { SB_del_from_listClick(); });
    connect(SBL_set_main_photo, &QToolButton::clicked, this, [this] { SBL_set_main_photoClick(); });
    connect(SB_goto_photo, &QToolButton::clicked, this, [this] { SB_goto_photoClick(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
}

void ListsPage::layout_list_buttons()
{
    // The eight list buttons share the width of their row.
    const int width = qMax(40, (Panel6->width() - 8 * 4) / 6);
    // Six buttons are left visible by build_controls, hence the division by 6. A row 1032 pixels
    // wide gives (1032 - 32) / 6 = 166 for each; one 200 wide would give 28, so the lower bound of
    // 40 applies.
    for (int i = 1; i <= 6; ++i)
        SBL[i]->setMaximumWidth(width);
    SBL_0->setMaximumWidth(width);
    SBL_PORTFOLIO->setMaximumWidth(width);
}

void ListsPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layout_list_buttons();
}

bool ListsPage::eventFilter(QObject *watched, QEvent *event)
{
    // Each test looks at the event type first. Other events, such as child-added ones sent while
    // build_controls is still filling the panels, thus pass without reading pointers not yet set.
    if (event->type() == QEvent::MouseButtonDblClick
        && (watched == EditLineName || watched == EditClassName)) {
        EditLineNameDblClick();
        // Returning true consumes the double click, so the edit box doesn't select the word under
        // the mouse.
        return true;
    }
    if (event->type() == QEvent::Resize && watched == Panel_IEV_List)
        keep_list_readable();
    // An empty or hidden view is skipped, as there is no picture to fit to the new size.
    if (event->type() == QEvent::Resize && watched == Panel16 && IEV_LE->is_shown() && !IEV_LE->is_empty())
        fit_view_capped(IEV_LE);
    if (event->type() == QEvent::Resize && watched == PP_pic) {
        // The main screen's picture at the left edge, centred in height; the start-up photo
        // over its centre, its bottom 10 pixels above the picture's.
        auto *picture = PP_pic->findChild<QLabel *>(QStringLiteral("Image2"));
        const int w = picture->width();
        const int h = picture->height();
        const int top = qMax(Label31->height() + 4, (PP_pic->height() - h) / 2);
        picture->move(0, top);
        // With the 300 by 210 drawing at row 30, the photo is 165 by 140 at column 67, row 90. It
        // ends above row 230, and the drawing ends above row 240.
        const int photo_width = qRound(w * 0.55);
        const int photo_height = h * 2 / 3;
        IEVtmp->setGeometry((w - photo_width) / 2, top + h - 10 - photo_height, photo_width, photo_height);
        // Pixel (10, 20) lies under the title strip, which ends at row 18, and above the first
        // button at row 26. It gives the plain grey, so the view's empty margins match the
        // drawing.
        IEVtmp->set_background(picture->pixmap().toImage().pixelColor(10, 20));
        Label31->move(14, top - 24);
        // The caption is centred under the drawing but never starts left of the panel. In a low
        // panel it moves up to stay inside the bottom edge.
        Label50->move(qMax(0, (w - Label50->width()) / 2),
                      qMin(PP_pic->height() - Label50->height(), top + h + 4));
        if (!IEVtmp->is_empty())
            fit_view_capped(IEVtmp);
    }
    // Resizes are not consumed, so the panels still handle them themselves.
    return QWidget::eventFilter(watched, event);
}
