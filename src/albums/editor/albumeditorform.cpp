// The album editor's window: its controls, its frame and the switching of its four pages.

#include "albums/editor/albumeditorform.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>

#include "albums/pagelayers/albumpageview.h"
#include "imageviews/imageview.h"
#include "model/albumkind.h"
#include "model/programsettings.h"
#include "services/controlnames.h"
#include "services/globalkeys.h"
#include "services/namedwidgets.h"
#include "services/popupmenu.h"
#include "services/programstyle.h"
#include "services/toolbuttons.h"
#include "texts/catalogue_texts.h"


// Qt::Tool makes this a window of its own even with a parent. Most controls have no text yet;
// refresh_album_editor_texts fills them in.
TFormAlbom3Editor::TFormAlbom3Editor(QWidget *parent)
    : QWidget(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("FormAlbom3Editor"));
    build_controls();
}

TFormAlbom3Editor::~TFormAlbom3Editor() = default;

// Builds the top menu and the four stacked pages. The controls belong to their Qt parents, so none
// is deleted by hand.
void TFormAlbom3Editor::build_controls()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    PanelTopMenu = new QWidget(this);
    PanelTopMenu->setObjectName(QStringLiteral("PanelTopMenu"));
    auto *menu = new QHBoxLayout(PanelTopMenu);
    menu->setContentsMargins(0, 0, 0, 0);
    // The position here is the tab number used throughout: by the menu texts, the order of the
    // stacked pages and the tests in show_tab.
    const std::array<QString, tab_count> menu_names{
        QStringLiteral("SB_menu_select_album"), QStringLiteral("SB_menu_all_pages"),
        QStringLiteral("SB_menu_edit_page"), QStringLiteral("SB_menu_set_of_pic")};
    for (int i = 0; i < tab_count; ++i) {
        menu_buttons[size_t(i)] = make_tool_button(PanelTopMenu, menu_names[size_t(i)], {}, text_toggle_look);
        menu_buttons[size_t(i)]->setFixedWidth(180);
        menu->addWidget(menu_buttons[size_t(i)]);
        connect(menu_buttons[size_t(i)], &QToolButton::clicked, this, [this, i] { show_tab(i); });
    }
    menu->addStretch();
    SB_Help = make_tool_button(PanelTopMenu, QStringLiteral("SB_Help"), {}, text_button_look);
    SB_Help->setText(QStringLiteral("?"));
    // The button goes through the same handler as a real F1 key press, so both give the same
    // result.
    connect(SB_Help, &QToolButton::clicked, this, [] { handle_global_key(Qt::Key_F1); });
    SpeedButton1 = make_tool_button(PanelTopMenu, QStringLiteral("SpeedButton1"), {}, text_button_look);
    SpeedButton1->setText(QStringLiteral("X"));
    // Closing by QWidget::close sends the usual close event, just as closing the window by other
    // means does.
    connect(SpeedButton1, &QToolButton::clicked, this, &QWidget::close);
    SpeedButton2 = make_tool_button(PanelTopMenu, QStringLiteral("SpeedButton2"), {}, text_button_look);
    SpeedButton2->setIcon(style()->standardIcon(QStyle::SP_TitleBarMaxButton));
    SpeedButton2->setToolButtonStyle(Qt::ToolButtonIconOnly);
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { view_size_menu(this); });
    menu->addWidget(SB_Help);
    menu->addWidget(SpeedButton2);
    menu->addWidget(SpeedButton1);
    outer->addWidget(PanelTopMenu);

    PanelTotalBKG = new QStackedWidget(this);
    PanelTotalBKG->setObjectName(QStringLiteral("PanelTotalBKG"));
    // The stack must exist before this call, since the page takes PanelTotalBKG as its parent.
    PanelSelectAlbum = build_album_choice_page();
    PanelAllPages = build_all_pages();
    PanelPageEditor = build_page_editor();
    PanelSetOfPhoto = build_photo_set_page();
    // Pages get their stack index from the order of adding, and show_tab passes the tab number
    // straight to setCurrentIndex, so this order must match the menu's.
    for (QWidget *page : {PanelSelectAlbum, PanelAllPages, PanelPageEditor, PanelSetOfPhoto})
        PanelTotalBKG->addWidget(page);
    outer->addWidget(PanelTotalBKG, 1);
}

// Lays out the list of albums on the left and the chosen album's settings, Panel2, on the right.
// choose_album hides Panel2 while no album is chosen.
QWidget *TFormAlbom3Editor::build_album_choice_page()
{
    auto *page = new QWidget(PanelTotalBKG);
    page->setObjectName(QStringLiteral("PanelSelectAlbum"));
    auto *columns = new QHBoxLayout(page);

    auto *choice = new QVBoxLayout;
    Label1 = make_label(page, QStringLiteral("Label1"));
    ListBoxListOfAlbums = new QListWidget(page);
    ListBoxListOfAlbums->setObjectName(QStringLiteral("ListBoxListOfAlbums"));
    // This signal also follows the keyboard and changes made by the program, not just the mouse,
    // which is why fill_album_list blocks it while refilling.
    connect(ListBoxListOfAlbums, &QListWidget::currentRowChanged, this,
            [this] { ListBoxListOfAlbumsClick(); });
    auto *album_buttons = new QHBoxLayout;
    SB_create_new_album = make_tool_button(page, QStringLiteral("SB_create_new_album"), {}, text_button_look);
    SB_delete_album = make_tool_button(page, QStringLiteral("SB_delete_album"), {}, text_button_look);
    connect(SB_create_new_album, &QToolButton::clicked, this, &TFormAlbom3Editor::SB_create_new_albumClick);
    connect(SB_delete_album, &QToolButton::clicked, this, &TFormAlbom3Editor::SB_delete_albumClick);
    album_buttons->addWidget(SB_create_new_album);
    album_buttons->addWidget(SB_delete_album);
    choice->addWidget(Label1);
    choice->addWidget(ListBoxListOfAlbums, 1);
    choice->addLayout(album_buttons);
    columns->addLayout(choice, 1);

    Panel2 = new QWidget(page);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto *settings = new QGridLayout(Panel2);
    Label3 = make_label(Panel2, QStringLiteral("Label3"));
    EditAlbumName = new QLineEdit(Panel2);
    EditAlbumName->setObjectName(QStringLiteral("EditAlbumName"));
    EditAlbumName->setFixedWidth(300);
    // textChanged is emitted for setText as well as for typing, so the handler relies on the
    // selecting flag to tell the two apart.
    connect(EditAlbumName, &QLineEdit::textChanged, this, &TFormAlbom3Editor::EditAlbumNameChange);
    Label16 = make_label(Panel2, QStringLiteral("Label16"));
    IEV_main_photo = new ImageView(Panel2);
    IEV_main_photo->setObjectName(QStringLiteral("IEV_main_photo"));
    IEV_main_photo->setFixedSize(200, 200);
    IEV_main_photo->setCursor(Qt::PointingHandCursor);
    // A double click opens the same picker as the button. The view is hidden while the album has
    // no main photo to show, so then only the button is left.
    connect(IEV_main_photo, &ImageView::double_clicked, this, &TFormAlbom3Editor::SB_set_main_photoClick);
    SB_set_main_photo = make_tool_button(Panel2, QStringLiteral("SB_set_main_photo"), {}, text_button_look);
    connect(SB_set_main_photo, &QToolButton::clicked, this, &TFormAlbom3Editor::SB_set_main_photoClick);
    Label8 = make_label(Panel2, QStringLiteral("Label8"));
    Label2 = make_label(Panel2, QStringLiteral("Label2"));
    auto *fonts = new QHBoxLayout;
    // The sizes and the colours are two choices of one panel.
    auto *font_sizes_group = new QButtonGroup(Panel2);
    // Button groups are exclusive by default: pressing a size releases the other sizes but leaves
    // the checked colour alone. SB_font_12Click expects one checked button of each kind.
    auto *colours_group = new QButtonGroup(Panel2);
    // The click handler finds the size by the button's position, not by its text: SB_font_16 is at
    // position 2, where font_sizes also has 16.
    const std::array<int, 5> sizes{12, 14, 16, 18, 20};
    for (size_t i = 0; i < sizes.size(); ++i) {
        font_buttons[i]
            = make_tool_button(Panel2, QStringLiteral("SB_font_%1").arg(sizes[i]), {}, text_toggle_look);
        font_sizes_group->addButton(font_buttons[i]);
        font_buttons[i]->setText(QString::number(sizes[i]));
        // A click by the user emits this signal but setChecked does not, so show_album_settings
        // calls the handler itself after setting the buttons.
        connect(font_buttons[i], &QToolButton::clicked, this, &TFormAlbom3Editor::SB_font_12Click);
        fonts->addWidget(font_buttons[i]);
    }
    for (size_t i = 0; i < colour_buttons.size(); ++i) {
        colour_buttons[i]
            = make_tool_button(Panel2, QStringLiteral("SB_color_%1").arg(i), {}, text_toggle_look);
        colours_group->addButton(colour_buttons[i]);
        colour_buttons[i]->setText(QStringLiteral("A"));
        colour_buttons[i]->hide();
        connect(colour_buttons[i], &QToolButton::clicked, this, &TFormAlbom3Editor::SB_font_12Click);
        fonts->addWidget(colour_buttons[i]);
    }
    fonts->addStretch();
    settings->addWidget(Label3, 0, 0);
    settings->addWidget(EditAlbumName, 1, 0);
    settings->addWidget(Label16, 2, 0);
    settings->addWidget(IEV_main_photo, 3, 0);
    settings->addWidget(SB_set_main_photo, 4, 0);
    settings->addWidget(Label8, 5, 0);
    settings->addWidget(Label2, 6, 0);
    settings->addLayout(fonts, 7, 0);

    // Background, shadow and the like stay as the album has them: their panel is never shown.
    PanelBkgFon = new QWidget(Panel2);
    PanelBkgFon->setObjectName(QStringLiteral("PanelBkgFon"));
    auto *fon = new QHBoxLayout(PanelBkgFon);
    Label6 = make_label(PanelBkgFon, QStringLiteral("Label6"));
    fon->addWidget(Label6);
    // These buttons are needed although their panel is hidden: show_album_settings checks one of
    // them for each chosen album.
    for (int n = 0; n < background_count; ++n) {
        background_buttons[size_t(n)]
            = make_tool_button(PanelBkgFon, QStringLiteral("SB_fon_%1").arg(n), {}, text_toggle_look);
        // Auto-exclusive buttons release one another only among children of the same parent, so
        // they must all stay directly in PanelBkgFon.
        background_buttons[size_t(n)]->setAutoExclusive(true);
        connect(background_buttons[size_t(n)], &QToolButton::clicked, this, [this, n] { SB_fon_0Click(n); });
        fon->addWidget(background_buttons[size_t(n)]);
    }
    settings->addWidget(PanelBkgFon, 8, 0);
    // A widget hidden explicitly stays hidden when its parent is shown, so choose_album can show
    // Panel2 without bringing this panel up.
    PanelBkgFon->hide();
    settings->addWidget(build_hidden_settings(Panel2), 9, 0);
    // Row 10 is empty and takes the spare height, which keeps the settings together at the top.
    settings->setRowStretch(10, 1);
    columns->addWidget(Panel2, 1);
    return page;
}

// Shadow and alignment are honoured by the page view; the page-control position and the pocket
// kind are only kept. The user changes none of them here: the panels stay hidden.
QWidget *TFormAlbom3Editor::build_hidden_settings(QWidget *parent)
{
    auto *holder = new QWidget(parent);
    auto *rows = new QVBoxLayout(holder);
    rows->setContentsMargins(0, 0, 0, 0);
    // Fills a panel with an optional label and one exclusive row of buttons. The number of buttons
    // comes from the array, so names needs at least as many entries. The lambda gives the panel
    // its layout, so the panel must not have one yet.
    const auto button_row = [](QWidget *panel, QLabel *label, auto &buttons, const QStringList &names) {
        auto *row = new QHBoxLayout(panel);
        if (label)
            row->addWidget(label);
        auto *group = new QButtonGroup(panel);
        for (size_t i = 0; i < buttons.size(); ++i) {
            buttons[i] = make_tool_button(panel, names[qsizetype(i)], {}, text_toggle_look);
            group->addButton(buttons[i]);
            row->addWidget(buttons[i]);
        }
        row->addStretch();
    };

    PanelSetShadow = new QWidget(holder);
    PanelSetShadow->setObjectName(QStringLiteral("PanelSetShadow"));
    auto *shadow_and_alignment = new QHBoxLayout(PanelSetShadow);
    // PanelSetShadow already has a layout, so each of its two rows needs a widget of its own.
    auto *shadows = new QWidget(PanelSetShadow);
    button_row(shadows, nullptr, shadow_buttons,
               {QStringLiteral("SB_shadow_NO"), QStringLiteral("SB_shadow_1"), QStringLiteral("SB_shadow_2")});
    auto *alignments = new QWidget(PanelSetShadow);
    button_row(alignments, nullptr, alignment_buttons, {QStringLiteral("SB_txt_left"), QStringLiteral("SB_txt_center")});
    shadow_and_alignment->addWidget(shadows);
    shadow_and_alignment->addWidget(alignments);
    // Only the shadow and alignment buttons are connected; those for the page control and the
    // pockets merely show the album's value.
    connect(shadow_buttons[0], &QToolButton::clicked, this, &TFormAlbom3Editor::SB_shadow_NOClick);
    connect(shadow_buttons[1], &QToolButton::clicked, this, &TFormAlbom3Editor::SB_shadow_1Click);
    connect(shadow_buttons[2], &QToolButton::clicked, this, &TFormAlbom3Editor::SB_shadow_2Click);
    connect(alignment_buttons[0], &QToolButton::clicked, this, &TFormAlbom3Editor::SB_txt_leftClick);
    connect(alignment_buttons[1], &QToolButton::clicked, this, &TFormAlbom3Editor::SB_txt_centerClick);

    PanelDrive = new QWidget(holder);
    PanelDrive->setObjectName(QStringLiteral("PanelDrive"));
    Label10 = make_label(PanelDrive, QStringLiteral("Label10"));
    button_row(PanelDrive, Label10, drive_buttons,
               {QStringLiteral("SB_drive_0"), QStringLiteral("SB_drive_1"), QStringLiteral("SB_drive_2")});

    PanelPorket = new QWidget(holder);
    PanelPorket->setObjectName(QStringLiteral("PanelPorket"));
    Label9 = make_label(PanelPorket, QStringLiteral("Label9"));
    button_row(PanelPorket, Label9, pocket_buttons,
               {QStringLiteral("SB_porket_0"), QStringLiteral("SB_porket_1"), QStringLiteral("SB_porket_2")});

    for (QWidget *panel : {PanelSetShadow, PanelDrive, PanelPorket}) {
        rows->addWidget(panel);
        panel->hide();
    }
    return holder;
}

// Sets all texts of the window and can be repeated at any time, since each call overwrites the
// last. It must run after build_controls, as it uses the controls without checking them.
void TFormAlbom3Editor::refresh_album_editor_texts()
{
    setWindowTitle(program_title());
    // Holds pointers, so the texts are read at the time of the call without being copied into the
    // array. The order is that of the tabs.
    const std::array<const QString *, tab_count> menu_texts{&t_vybor_alboma, &t_vse_stanicy, &t_redaktor_ctranicy,
                                                             &t_nabor_foto_video};
    for (int i = 0; i < tab_count; ++i)
        menu_buttons[size_t(i)]->setText(*menu_texts[size_t(i)]);
    Label1->setText(t_spisok_gotovyh_albomov);
    SB_create_new_album->setText(t_sozdat_novyj_albom);
    SB_delete_album->setText(t_udalit_albom);
    Label3->setText(t_nazvanie_alboma);
    Label16->setText(t_ustanovit_osnovnoe_foto);
    SB_set_main_photo->setText(t_vybrat_osnovnoe_foto);
    Label8->setText(t_format_teksta_na_stranicah_alboma);
    Label2->setText(t_razmer_fonta);
    Label6->setText(t_fon);
    Label9->setText(t_tip_karmanov_dlya_foto);
    pocket_buttons[0]->setText(t_net_3);
    Label10->setText(t_panel_upravleniya_stranicami);
    // The button's position is the number kept in the album, so a stored 1 presses this button and
    // a stored 0 the next one.
    drive_buttons[1]->setText(t_sverhu);
    drive_buttons[0]->setText(t_snizu);
    drive_buttons[2]->setText(t_peremeschaemaya);
    set_hints_shown(this, program_settings().show_hints != 0);
    // The other three pages set their own texts, so this one call covers the whole window.
    refresh_all_pages_texts();
    refresh_page_editor_texts();
    refresh_photo_set_texts();
}

void TFormAlbom3Editor::album_editor_to_front()
{
    // Does nothing unless the editor is open, so a text refresh or a returning viewer cannot bring
    // up a closed window.
    if (editor_open) {
        raise();
        activateWindow();
    }
}

// Switches to a page and prepares its content. A number outside the four tabs is ignored and
// leaves the present page as it is.
void TFormAlbom3Editor::show_tab(int tab)
{
    if (tab < 0 || tab >= tab_count)
        return;
    // Set before the rest because colour_menu_buttons reads it; AlbumsModule also reads it to
    // decide whether the page needs painting when the viewer closes.
    current_tab = tab;
    // The checked states are set from the tab number rather than left to the click, which keeps
    // them right when the switch comes from code or the current tab is pressed again.
    menu_buttons[size_t(tab)]->setChecked(true);
    for (int i = 0; i < tab_count; ++i)
        menu_buttons[size_t(i)]->setChecked(i == tab);
    PanelTotalBKG->setCurrentIndex(tab);
    // Tab 0 has no branch: its list and settings are filled by fill_album_list and choose_album.
    if (tab == 1) {
        lay_out_page_grid(-1);
    } else if (tab == 2) {
        // The page editor is laid out first and only then given its page, which after choosing an
        // album is page 0.
        lay_out_page_editor();
        go_to_album_page(current_page);
    } else if (tab == 3) {
        show_photo_set_page();
    }
    colour_menu_buttons();
    raise();
}

void TFormAlbom3Editor::colour_menu_buttons()
{
    for (int i = 0; i < tab_count; ++i) {
        // The palette is copied, changed in one role and set back, so the button's other colours
        // remain.
        QPalette colours = menu_buttons[size_t(i)]->palette();
        colours.setColor(QPalette::Button, i == current_tab ? palette().color(QPalette::Highlight) : QColor(Qt::white));
        menu_buttons[size_t(i)]->setPalette(colours);
    }
}

void TFormAlbom3Editor::keyPressEvent(QKeyEvent *event)
{
    // The key goes to the global handler first and then to QWidget in any case, whether or not the
    // handler had a use for it.
    handle_global_key(event->key());
    QWidget::keyPressEvent(event);
}

// The window is dragged by its background and its top menu.
void TFormAlbom3Editor::mousePressEvent(QMouseEvent *event)
{
    // Only the left button starts a drag. Qt passes a press up to the window when the control
    // under the mouse does not accept it, so buttons and fields keep their own clicks.
    if (event->button() == Qt::LeftButton) {
        dragging = true;
        // Global coordinates are needed because the window moves under the mouse, which would
        // shift positions measured inside it.
        drag_from = event->globalPosition().toPoint();
    }
    QWidget::mousePressEvent(event);
}

void TFormAlbom3Editor::mouseMoveEvent(QMouseEvent *event)
{
    if (dragging) {
        const QPoint at = event->globalPosition().toPoint();
        // Moves by the distance since the last event: from (100, 100) to (110, 105) the window
        // goes 10 right and 5 down. The new point then becomes the start, or the same distance
        // would be added again.
        move(pos() + (at - drag_from));
        drag_from = at;
    }
    QWidget::mouseMoveEvent(event);
}

void TFormAlbom3Editor::mouseReleaseEvent(QMouseEvent *event)
{
    // Releasing any button ends the drag, even if it is not the one that began it.
    dragging = false;
    QWidget::mouseReleaseEvent(event);
}
