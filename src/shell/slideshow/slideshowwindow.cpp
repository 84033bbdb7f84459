/*
 * Builds the slide show window and keeps its picture view in the right place. The constructor
 * makes the two tab pages and the effect panel at fixed coordinates, without layouts, and connects
 * the controls to the handlers that change the settings. One ImageView serves both pages and the
 * full screen: move_view_to gives it a new parent and fits the picture to the new size. The
 * pressed buttons set up here have to agree with the starting values of the settings fields,
 * because pressing them from code does not run the click handlers.
 */
#include "shell/slideshow/slideshowwindow.h"

#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>

#include "imageviews/imageview.h"
#include "imageviews/viewtransition.h"
#include "model/programsettings.h"
#include "services/namedwidgets.h"
#include "services/programstyle.h"
#include "services/toolbuttons.h"
#include "shell/slideshow/slideshowtexts.h"
#include "texts/catalogue_texts.h"

namespace {

// The window's designed size and the places of its controls on the pages.
constexpr int show_window_width = 700;
constexpr int window_height = 450;
constexpr int show_margin = 8;
constexpr int view_width = 430;
constexpr int view_height = 300;
// 430 + 2 * 8 + 4 = 450, so the column ends at 680 and leaves 20 pixels of the 700 wide window
// free.
constexpr int column_x = view_width + 2 * show_margin + 4; // the right-hand column of buttons
constexpr int column_width = 230;
constexpr int show_button_height = 28;
constexpr int button_step = 32;
constexpr int colour_button_side = 28;
// Ten buttons of 40 with gaps of 2, starting at 4, end at 422 and so fit in the 430 wide effect
// panel. A wider button or an eleventh one needs these numbers worked out again.
constexpr int quick_pick_width = 40;
constexpr int quick_pick_gap = 2;
constexpr int effect_list_columns = 2;

// The button belongs to its parent and starts without a caption; set_captions or the caller
// supplies it. With Qt::NoFocus a click on it does not take the keyboard focus away from the view.
QToolButton *make_placed_button(QWidget *parent, const QString &name, bool checkable, const QRect &bounds)
{
    QToolButton *button = make_tool_button(parent, name, QString(),
                                           {.checkable = checkable, .text_only = true, .focus = Qt::NoFocus});
    button->setGeometry(bounds);
    return button;
}

QLabel *make_placed_label(QWidget *parent, const QString &name, const QRect &bounds, Qt::Alignment alignment)
{
    QLabel *label = make_label(parent, name);
    label->setGeometry(bounds);
    label->setAlignment(alignment);
    return label;
}

// The glyph of a colour button: a swatch of the colour, or for the dialog a band of hues.
QIcon colour_glyph(const QColor &colour)
{
    QPixmap swatch(18, 18);
    swatch.fill(Qt::transparent);
    QPainter painter(&swatch);
    // An invalid colour stands for the dialog button, which has no colour of its own.
    if (colour.isValid()) {
        painter.setBrush(colour);
    } else {
        QLinearGradient hues(0, 0, 18, 0);
        // Seven stops at 0, 1/6 and so on up to 1 get the hues 0, 60 up to 300 and 0 again, so the
        // band ends in the red it began with.
        for (int i = 0; i <= 6; ++i)
            hues.setColorAt(i / 6.0, QColor::fromHsv((i * 60) % 360, 220, 240));
        painter.setBrush(hues);
    }
    painter.setPen(QColor(90, 90, 90));
    // The outline of a 17 by 17 rectangle covers 18 pixels each way, which just fills the swatch.
    painter.drawRect(0, 0, 17, 17);
    return QIcon(swatch);
}

} // namespace

TFormSShow_v2::TFormSShow_v2(QWidget *parent)
    : QDialog(parent, tool_window_flags)
{
    setObjectName(QStringLiteral("FormSShow_v2"));
    setModal(true);
    // Closing this window does not count towards ending the application when its last window
    // closes.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(show_window_width, window_height);
    background = common_background_color;
    fill_background(this, common_background_color);

    // FormCreate: the start page active, the page control and the view filling the window.
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(rect());
    TS_effects = new QWidget;
    TS_effects->setObjectName(QStringLiteral("TS_effects"));
    TS_sound = new QWidget;
    TS_sound->setObjectName(QStringLiteral("TS_sound"));
    // The order of the tabs matters: the page handler below takes index 1 to be the sound page.
    PageControl1->addTab(TS_effects, t_effekty_perehoda);
    PageControl1->addTab(TS_sound, t_zvuk_vkladka);

    IEV_SShow = new ImageView(this);
    IEV_SShow->setObjectName(QStringLiteral("IEV_SShow"));
    IEV_SShow->setFocusPolicy(Qt::StrongFocus);
    // The view can take the focus, and key presses then go to it first; the filter lets this
    // window see them before the view does.
    IEV_SShow->installEventFilter(this);
    transition = new ViewTransition(IEV_SShow);
    LabelSlideError = new QLabel(IEV_SShow);
    LabelSlideError->setObjectName(QStringLiteral("LabelSlideError"));
    LabelSlideError->setAlignment(Qt::AlignCenter);
    LabelSlideError->setWordWrap(true);
    // Clicks pass through the message to the view, so a double click still works while an error is
    // shown.
    LabelSlideError->setAttribute(Qt::WA_TransparentForMouseEvents);
    LabelSlideError->hide();

    // The panels must exist before the view can move into one. The effect panel is made after the
    // start page, so it is stacked above that page's controls.
    make_start_page();
    make_sound_page();
    make_effect_panel();
    move_view_to(PP_view_start);

    TimerSShow.setObjectName(QStringLiteral("TimerSShow"));
    connect(&TimerSShow, &QTimer::timeout, this, &TFormSShow_v2::timer_tick);
    // Connected after the tabs are added, because adding the first tab already emits
    // currentChanged, at a time when neither the view nor its panels exist. In full screen a page
    // change must not pull the view back into a tab.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int page) {
        if (!full_screen)
            move_view_to(page == 1 ? PP_view_sound : PP_view_start);
    });
    connect(IEV_SShow, &ImageView::double_clicked, this, [this] {
        if (full_screen)
            done(QDialog::Rejected);
        else
            SB_StartClick();
    });
    // Comes last because it writes to the controls of both pages and dereferences their pointers.
    set_captions();
}

TFormSShow_v2::~TFormSShow_v2() = default;

void TFormSShow_v2::make_start_page()
{
    PP_view_start = new QWidget(TS_effects);
    PP_view_start->setObjectName(QStringLiteral("PP_view_start"));
    PP_view_start->setGeometry(show_margin, show_margin, view_width, view_height);

    // 8 + 300 + 8 = 316 here; the slider then starts at 338 and its end labels run from 364 to
    // 382.
    const int slider_top = show_margin + view_height + 8;
    LabelDT = make_placed_label(TS_effects, QStringLiteral("LabelDT"), QRect(show_margin, slider_top, view_width, 20),
                         Qt::AlignCenter);
    TB_DT = new QSlider(Qt::Horizontal, TS_effects);
    TB_DT->setObjectName(QStringLiteral("TB_DT"));
    TB_DT->setGeometry(show_margin, slider_top + 22, view_width, 24);
    TB_DT->setRange(slide_interval_least, slide_interval_most);
    TB_DT->setValue(slide_interval_at_start);
    TB_DT->setTickPosition(QSlider::TicksBelow);
    // A click beside the handle moves the slider by one second; Qt's default page step of 10 would
    // cross a third of the range.
    TB_DT->setPageStep(1);
    LabelMin = make_placed_label(TS_effects, QStringLiteral("LabelMin"), QRect(show_margin, slider_top + 48, 40, 18),
                          Qt::AlignLeft | Qt::AlignVCenter);
    LabelMax = make_placed_label(TS_effects, QStringLiteral("LabelMax"),
                          QRect(show_margin + view_width - 40, slider_top + 48, 40, 18),
                          Qt::AlignRight | Qt::AlignVCenter);
    LabelMin->setText(QString::number(slide_interval_least));
    LabelMax->setText(QString::number(slide_interval_most));
    LabelDT->setText(slide_interval_text(interval));
    // Connected after the range and the value are set, so building the page does not run
    // TB_DTChange. The caption therefore has to be written by hand above.
    connect(TB_DT, &QSlider::valueChanged, this, &TFormSShow_v2::TB_DTChange);

    int y = show_margin;
    // Each call hands out the next rectangle of the right-hand column and moves y down by 28 + 4 =
    // 32, so the order of the calls is the order of the buttons on the page. The first three start
    // at 8, 40 and 72; after the extra 12 the next two start at 116 and 148.
    const auto next_row = [&y](int height) {
        const QRect bounds(column_x, y, column_width, height);
        y += height + (button_step - show_button_height);
        return bounds;
    };
    SB_TransType_RAND
        = make_placed_button(TS_effects, QStringLiteral("SB_TransType_RAND"), true, next_row(show_button_height));
    SB_TransType_No
        = make_placed_button(TS_effects, QStringLiteral("SB_TransType_No"), true, next_row(show_button_height));
    SB_TransType_SEL
        = make_placed_button(TS_effects, QStringLiteral("SB_TransType_SEL"), true, next_row(show_button_height));
    y += 12;
    SpeedButton2
        = make_placed_button(TS_effects, QStringLiteral("SpeedButton2"), true, next_row(show_button_height));
    SpeedButton1
        = make_placed_button(TS_effects, QStringLiteral("SpeedButton1"), true, next_row(show_button_height));
    y += 12;
    Label4 = make_placed_label(TS_effects, QStringLiteral("Label4"), QRect(column_x, y, 44, colour_button_side),
                        Qt::AlignLeft | Qt::AlignVCenter);
    // The order has to match the tags handled in SB_colorClick: black, white, the common colour,
    // and an invalid colour for the dialog.
    const std::array<QColor, 4> glyphs
        = {QColor(Qt::black), QColor(Qt::white), common_background_color, QColor()};
    for (int i = 0; i < 4; ++i) {
        SB_color[std::size_t(i)] = make_placed_button(
            TS_effects, QStringLiteral("SB_color_%1").arg(i), true,
            QRect(column_x + 48 + i * (colour_button_side + 8), y, colour_button_side, colour_button_side));
        SB_color[std::size_t(i)]->setIcon(colour_glyph(glyphs[std::size_t(i)]));
        // make_placed_button makes text buttons, so the style is changed here to let the icon
        // show.
        SB_color[std::size_t(i)]->setToolButtonStyle(Qt::ToolButtonIconOnly);
        SB_color[std::size_t(i)]->setProperty("tag", i);
    }
    // The top at 264 and the height of 44 put the lower edge at 308, level with the lower edge of
    // the preview.
    SB_Start = make_placed_button(TS_effects, QStringLiteral("SB_Start"), false,
                                  QRect(column_x, show_margin + view_height - 44, column_width, 44));
    QFont start_font = SB_Start->font();
    start_font.setBold(true);
    SB_Start->setFont(start_font);
    SB_Cancel = make_placed_button(TS_effects, QStringLiteral("SB_Cancel"), false,
                                   QRect(column_x, show_margin + view_height + 8, column_width, show_button_height));

    // Button groups are exclusive by default, so in each group one press releases the others. The
    // buttons pressed here match the starting values random, finish_after_show true and the common
    // background colour.
    transition_group = new QButtonGroup(this);
    for (QToolButton *button : {SB_TransType_RAND, SB_TransType_No, SB_TransType_SEL})
        transition_group->addButton(button);
    SB_TransType_RAND->setChecked(true);
    ending_group = new QButtonGroup(this);
    ending_group->addButton(SpeedButton2);
    ending_group->addButton(SpeedButton1);
    SpeedButton2->setChecked(true);
    colour_group = new QButtonGroup(this);
    for (QToolButton *button : SB_color)
        colour_group->addButton(button);
    SB_color[2]->setChecked(true);

    for (QToolButton *button : {SB_TransType_RAND, SB_TransType_No, SB_TransType_SEL})
        connect(button, &QToolButton::clicked, this, &TFormSShow_v2::SB_TransTypeClick);
    // These two need no handler of their own: applying the settings reads SpeedButton2, and the
    // group keeps SpeedButton1 its opposite.
    for (QToolButton *button : {SpeedButton2, SpeedButton1})
        connect(button, &QToolButton::clicked, this, &TFormSShow_v2::apply_slide_show_settings);
    for (int i = 0; i < 4; ++i)
        connect(SB_color[std::size_t(i)], &QToolButton::clicked, this, [this, i] { SB_colorClick(i); });
    connect(SB_Start, &QToolButton::clicked, this, &TFormSShow_v2::SB_StartClick);
    connect(SB_Cancel, &QToolButton::clicked, this, [this] { done(QDialog::Rejected); });
}

void TFormSShow_v2::make_sound_page()
{
    PP_view_sound = new QWidget(TS_sound);
    PP_view_sound->setObjectName(QStringLiteral("PP_view_sound"));
    // The same place and size as on the start page, so the shared view does not jump when the tab
    // changes.
    PP_view_sound->setGeometry(show_margin, show_margin, view_width, view_height);
    SB_SND_1 = make_placed_button(TS_sound, QStringLiteral("SB_SND_1"), true,
                                  QRect(column_x, show_margin, column_width, show_button_height));
    SB_SND_2 = make_placed_button(TS_sound, QStringLiteral("SB_SND_2"), true,
                                  QRect(column_x, show_margin + button_step, column_width, show_button_height));
    SB_SND_3 = make_placed_button(TS_sound, QStringLiteral("SB_SND_3"), true,
                                  QRect(column_x, show_margin + 2 * button_step, column_width, show_button_height));
    sound_group = new QButtonGroup(this);
    for (QToolButton *button : {SB_SND_1, SB_SND_2, SB_SND_3}) {
        sound_group->addButton(button);
        connect(button, &QToolButton::clicked, this, &TFormSShow_v2::SB_SNDClick);
    }
    // Matches the starting value SoundChoice::none, which is also why the list of recordings below
    // starts hidden.
    SB_SND_1->setChecked(true);

    PP_List_sound = new QFrame(TS_sound);
    PP_List_sound->setObjectName(QStringLiteral("PP_List_sound"));
    // Below the three buttons: 8 + 3 * 32 + 8 = 112. The frame is then 300 + 40 - 112 = 228 high,
    // and the list gets 206 of it under its label.
    const int list_top = show_margin + 3 * button_step + 8;
    PP_List_sound->setGeometry(column_x, list_top, column_width, view_height + 40 - list_top);
    Label13 = make_placed_label(PP_List_sound, QStringLiteral("Label13"), QRect(0, 0, column_width, 20),
                         Qt::AlignLeft | Qt::AlignVCenter);
    LB_sounds = new QListWidget(PP_List_sound);
    LB_sounds->setObjectName(QStringLiteral("LB_sounds"));
    LB_sounds->setGeometry(0, 22, column_width, PP_List_sound->height() - 22);
    // itemClicked comes from the user's clicks and not from setCurrentRow, so the handler can set
    // the current row without being called again.
    connect(LB_sounds, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { LB_soundsClick(LB_sounds->row(item)); });
    PP_List_sound->hide();
}

void TFormSShow_v2::make_effect_panel()
{
    PP_perehod = new QFrame(TS_effects);
    PP_perehod->setObjectName(QStringLiteral("PP_perehod"));
    PP_perehod->setFrameShape(QFrame::StyledPanel);
    // Over the preview and the interval, down to the slider's end labels.
    PP_perehod->setGeometry(show_margin, show_margin, view_width, view_height + 78);
    // A child widget does not paint its own background by default, and the preview and slider
    // beneath would show through.
    PP_perehod->setAutoFillBackground(true);
    // The panel is 378 high, so the quick picks start at 378 - 28 - 6 = 344 and the list, 334 high
    // from 4, ends at 338.
    const int picks_top = PP_perehod->height() - show_button_height - 6;
    LB_effects = new QListWidget(PP_perehod);
    LB_effects->setObjectName(QStringLiteral("LB_effects"));
    LB_effects->setGeometry(4, 4, view_width - 8, picks_top - 10);
    // Two columns: the lines run down the first column and on down the second.
    LB_effects->setFlow(QListView::TopToBottom);
    LB_effects->setWrapping(true);
    LB_effects->setResizeMode(QListView::Adjust);
    LB_effects->setUniformItemSizes(true);
    const int inner_width = LB_effects->width() - 2 * LB_effects->frameWidth();
    // One pixel less than half the inner width lets both columns fit side by side. With a frame of
    // 1 pixel the inner width is 422 - 2 = 420 and a cell is 209 wide.
    LB_effects->setGridSize(QSize(inner_width / effect_list_columns - 1, 18));
    connect(LB_effects, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { LB_effectsClick(LB_effects->row(item)); });

    quick_pick_group = new QButtonGroup(this);
    for (int i = 0; i < int(SB_effect.size()); ++i) {
        const int effect = quick_pick_effects[std::size_t(i)];
        QToolButton *button = make_placed_button(
            PP_perehod, QStringLiteral("SB_effect_A%1").arg(10 + i), true,
            QRect(4 + i * (quick_pick_width + quick_pick_gap), picks_top, quick_pick_width, show_button_height));
        button->setText(QString::number(effect));
        // Some effects have a blank name; their tooltip shows the number instead of nothing.
        const QString name = transition_effect_name(effect).trimmed();
        button->setToolTip(name.isEmpty() ? QString::number(effect) : name);
        quick_pick_group->addButton(button);
        // The position is captured by value, since i is gone by the time a click comes.
        connect(button, &QToolButton::clicked, this, [this, i] { SB_effectClick(i); });
        SB_effect[std::size_t(i)] = button;
    }
    // Never seen, but a member of the group: pressing it releases the ten visible picks when the
    // chosen effect is not among them.
    SB_effect_spare
        = make_placed_button(PP_perehod, QStringLiteral("SB_effect_spare"), true, QRect(0, 0, 1, 1));
    quick_pick_group->addButton(SB_effect_spare);
    SB_effect_spare->hide();
    PP_perehod->hide();
}

void TFormSShow_v2::set_captions()
{
    setWindowTitle(t_slajd_shou);
    // The hint setting is read when this runs, so a later change of it does not reach the tooltip
    // until the captions are set again.
    TB_DT->setToolTip(program_settings().show_hints ? t_prodolzhitelnost_pokaza_odnogo_slajda_sekundy
                                                    : QString());
    SB_TransType_No->setText(t_bez_effektov);
    SB_TransType_RAND->setText(t_sluchajnyj_vybor);
    SB_TransType_SEL->setText(t_vybor_effekta);
    Label4->setText(t_fon);
    SB_Start->setText(t_zapusk_slajd_shou);
    SB_Cancel->setText(t_otmena);
    SpeedButton2->setText(t_zavershit_posle_pokaza);
    SpeedButton1->setText(t_beskonechnyj_cikl);
    SB_SND_1->setText(t_bez_zvukovogo_soprovozhdeniya);
    SB_SND_2->setText(t_nostalgiya);
    SB_SND_3->setText(t_zvukozapis_iz_alboma);
    Label13->setText(t_spisok_zvukozapisej);
}

// Takes the place of a layout: outside full screen the tabs follow the window, and the view keeps
// the size of its panel. The resize call in the constructor comes before these widgets exist, but
// Qt holds back the resize event of a hidden window until it is shown.
void TFormSShow_v2::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // The platform sizes a window for the full screen after the request: the view follows.
    if (full_screen && IEV_SShow->parentWidget() == this)
        IEV_SShow->setGeometry(rect());
    else
        PageControl1->setGeometry(rect());
}

void TFormSShow_v2::move_view_to(QWidget *panel)
{
    // The transition is finished first, before the view that it was made for changes its parent
    // and size.
    transition->finish();
    IEV_SShow->setParent(panel);
    IEV_SShow->setGeometry(panel->rect());
    // setParent hides a widget, so the view has to be shown again after each move.
    IEV_SShow->show();
    // Fitting depends on the new geometry and therefore comes after it.
    fit_view();
}

void TFormSShow_v2::fit_view()
{
    if (!IEV_SShow->is_empty())
        IEV_SShow->fit();
    // The message is placed even when the view is empty, since it stands in for a picture that
    // cannot be shown. It keeps 20 pixels clear on each side: a view of 430 by 300 gives it 390 by
    // 260.
    LabelSlideError->setGeometry(IEV_SShow->rect().adjusted(20, 20, -20, -20));
}
