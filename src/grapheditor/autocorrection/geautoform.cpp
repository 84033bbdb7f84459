/*
 * Runs one correction at a time in a modal window. run_auto_correction sets up the panels for the
 * type with active at 0, turns active to 1, settles the layout and draws the first preview before
 * it enters exec. From then on slider moves, picked points and buttons end in
 * apply_auto_correction, which rebuilds the preview from the caller's picture and corrects either
 * that preview or the caller's own view. The member type decides both the correction and the
 * preview's size, so handlers that switch between automatic and picked white balance set it before
 * they refresh.
 */
#include "grapheditor/autocorrection/geautoform.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "grapheditor/autocorrection/correctiontypes.h"
#include "imageviews/imageops/sizing.h"
#include "imageviews/imageview.h"
#include "model/messagebox.h"
#include "model/waitcursor.h"
#include "model/waitwindow.h"
#include "services/bevelframes.h"
#include "services/formplacement.h"
#include "services/formscaling.h"
#include "texts/catalogue_texts.h"

namespace {

// The first opening's size and the fixed parts of the layout.
constexpr int first_width = 527;
constexpr int first_height = 478;
constexpr int slider_panel_width = 24;
constexpr int button_bar_height = 61;
constexpr int white_panel_height = 42;
// The buttons and their bevel frames.
constexpr int side_spacer_width = 4;
constexpr int button_height = 32;
constexpr int button_gap = 12;
constexpr int bevel_margin = 2;

QSlider *vertical_slider(QWidget *parent, const char *name)
{
    auto *bar = new QSlider(Qt::Vertical, parent);
    bar->setObjectName(QString::fromLatin1(name));
    // The minimum at the top.
    bar->setInvertedAppearance(true);
    // Keys and the wheel are turned round together with the drawing, so that they move the handle
    // the way it looks.
    bar->setInvertedControls(true);
    return bar;
}

// The label above a bar: its maximum less its position.
QString bar_label_text(const QSlider *bar)
{
    // With the minimum at the top, the number grows as the handle goes up: a bar from 0 to 255
    // standing at 10 reads 245, and one from -20 to 20 standing at 0 reads 20.
    return QString::number(bar->maximum() - bar->value());
}

void set_bar(QWidget *panel, QSlider *bar, QLabel *label, const CorrectionBar &setting)
{
    // Either call can emit valueChanged, the first when the old position falls outside the new
    // range. That reaches slider_moved, so setup_auto_correction keeps active at 0 meanwhile. A
    // bar whose panel stays hidden is set as well, because apply_auto_correction reads both bars
    // whatever is shown.
    bar->setRange(setting.minimum, setting.maximum);
    bar->setValue(setting.start);
    // A start position equal to the bar's last one changes nothing, so the label is written here
    // too and does not wait for a move.
    label->setText(bar_label_text(bar));
    panel->setVisible(setting.shown);
}

} // namespace

TFormGEAuto::TFormGEAuto()
    : QDialog(nullptr, Qt::Tool)
{
    setObjectName(QStringLiteral("FormGEAuto"));
    setModal(true);
    build_controls();
}

void TFormGEAuto::build_controls()
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    auto *main = new QVBoxLayout;
    IEV_Auto = new ImageView(this);
    IEV_Auto->setObjectName(QStringLiteral("IEV_Auto"));
    // Without tracking, moves would arrive only while a button is held, and the colour under the
    // pointer could not follow it before the click.
    IEV_Auto->setMouseTracking(true);
    IEV_Auto->installEventFilter(this);
    main->addWidget(IEV_Auto, 1);

    PanelA = new QWidget(this);
    PanelA->setObjectName(QStringLiteral("PanelA"));
    PanelA->setAutoFillBackground(true);
    auto *white = new QHBoxLayout(PanelA);
    white->setContentsMargins(2, 2, 2, 2);
    PanelColor = new QWidget(PanelA);
    PanelColor->setObjectName(QStringLiteral("PanelColor"));
    // A swatch shows its colour through the palette's window role, which a plain child widget
    // paints only with this on; show_colour depends on it.
    PanelColor->setAutoFillBackground(true);
    auto *colour = new QHBoxLayout(PanelColor);
    colour->setContentsMargins(2, 2, 2, 2);
    Label2 = new QLabel(PanelColor);
    Label2->setObjectName(QStringLiteral("Label2"));
    colour->addWidget(Label2, 1);
    PanelSelectedColor = new QWidget(PanelColor);
    PanelSelectedColor->setObjectName(QStringLiteral("PanelSelectedColor"));
    PanelSelectedColor->setAutoFillBackground(true);
    PanelSelectedColor->setFixedWidth(32);
    colour->addWidget(PanelSelectedColor);
    white->addWidget(PanelColor);
    // The two buttons are placed by hand in their own panel, each in a bevel frame.
    PanelAButtons = new QWidget(PanelA);
    PanelAButtons->setObjectName(QStringLiteral("PanelAButtons"));
    // The panel has no layout of its own, so the filter catches its size changes and
    // frame_white_buttons places the buttons.
    PanelAButtons->installEventFilter(this);
    SB_View = new QToolButton(PanelAButtons);
    SB_View->setObjectName(QStringLiteral("SB_View"));
    SB_Reset = new QToolButton(PanelAButtons);
    SB_Reset->setObjectName(QStringLiteral("SB_Reset"));
    Bevel_View = new QFrame(PanelAButtons);
    Bevel_Reset = new QFrame(PanelAButtons);
    white->addWidget(PanelAButtons, 1);
    main->addWidget(PanelA);

    PanelSB = new QWidget(this);
    PanelSB->setObjectName(QStringLiteral("PanelSB"));
    PanelSB->installEventFilter(this);
    SB_Ok = new QPushButton(PanelSB);
    SB_Ok->setObjectName(QStringLiteral("SB_Ok"));
    SB_Ok->setDefault(true);
    SB_Cancel = new QPushButton(PanelSB);
    SB_Cancel->setObjectName(QStringLiteral("SB_Cancel"));
    // An auto-default button would take over Enter when focused; this way Enter stays with SB_Ok.
    SB_Cancel->setAutoDefault(false);
    Bevel_Ok = new QFrame(PanelSB);
    Bevel_Cancel = new QFrame(PanelSB);
    main->addWidget(PanelSB);
    row->addLayout(main, 1);

    // From right to left: the second slider, then the first.
    const auto slider_panel = [this, row](const char *name, QLabel *&label, QSlider *&bar, const char *bar_name,
                                          const char *label_name) {
        // The label and the bar come in as references to the member pointers, so the call itself
        // fills TB1, TB2 and their labels. The connections below need them set.
        auto *panel = new QWidget(this);
        panel->setObjectName(QString::fromLatin1(name));
        auto *column = new QVBoxLayout(panel);
        column->setContentsMargins(0, 0, 0, 0);
        label = new QLabel(panel);
        label->setObjectName(QString::fromLatin1(label_name));
        label->setAlignment(Qt::AlignCenter);
        column->addWidget(label);
        bar = vertical_slider(panel, bar_name);
        column->addWidget(bar, 1, Qt::AlignHCenter);
        row->addWidget(panel);
        return panel;
    };
    PanelTBL = slider_panel("PanelTBL", LL_TB1_name, TB1, "TB1", "LL_TB1_name");
    PanelTBR = slider_panel("PanelTBR", LL_TB2_name, TB2, "TB2", "LL_TB2_name");

    connect(TB1, &QSlider::valueChanged, this, [this] { slider_moved(TB1, LL_TB1_name); });
    connect(TB2, &QSlider::valueChanged, this, [this] { slider_moved(TB2, LL_TB2_name); });
    connect(SB_Reset, &QToolButton::clicked, this, [this] { SB_ResetClick(); });
    connect(SB_View, &QToolButton::clicked, this, [this] { SB_ViewClick(); });
    connect(SB_Ok, &QPushButton::clicked, this, [this] { SB_OkClick(); });
    connect(SB_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(IEV_Auto, &ImageView::mouse_pressed, this, [this](Qt::MouseButton button) {
        if (button == Qt::LeftButton)
            preview_clicked();
    });
}

void TFormGEAuto::first_sizing()
{
    // Done at the first opening only: a second run would throw away the size the user has given
    // the window.
    resize(first_width, first_height);
    PanelTBL->setFixedWidth(slider_panel_width);
    PanelTBR->setFixedWidth(slider_panel_width);
    PanelSB->setFixedHeight(button_bar_height);
    PanelA->setFixedHeight(white_panel_height);
    scale_form(this, 0, 0, true);
    place_form(this, 2);
    if (layout())
        layout()->activate();
    // The product comes before the integer division, since 176 / 469 alone would be 0. A PanelA
    // 500 wide gives 88000 / 469 = 187.
    PanelColor->setFixedWidth(PanelA->width() * 176 / 469);
}

int reset_button_width(int panel_width)
{
    // A panel 308 wide leaves 300 between its spacers, so the button gets 225.
    return static_cast<int>((panel_width - 2 * side_spacer_width) * 3 * 0.25);
}

void TFormGEAuto::frame_ok_and_cancel()
{
    // Between two side spacers, the two buttons share the width with a gap between them.
    const int w = PanelSB->width();
    const int top = (PanelSB->height() - button_height) / 2;
    const int side = w / 6;
    // For a panel 600 wide, side is 100 and each button (600 - 200 - 12) / 2 = 194: the first
    // spans 100 to 294, the second 306 to 500. A panel too narrow for the gap gives 0 instead of a
    // negative width.
    const int width = std::max(0, (w - 2 * side - button_gap) / 2);
    SB_Ok->setGeometry(side, top, width, button_height);
    SB_Cancel->setGeometry(side + width + button_gap, top, width, button_height);
    frame_button_with_bevel(SB_Ok, Bevel_Ok);
    frame_button_with_bevel(SB_Cancel, Bevel_Cancel);
}

void TFormGEAuto::frame_white_buttons()
{
    if (PanelA->isHidden())
        return;
    const int w = PanelAButtons->width();
    const int h = PanelAButtons->height() - 2 * bevel_margin;
    const int reset = reset_button_width(w);
    // SB_Reset is set against the right spacer and SB_View takes what is left. In a panel 308
    // wide, SB_Reset covers 79 to 304 and SB_View, 63 wide, covers 4 to 67, which leaves the gap
    // of 12.
    SB_Reset->setGeometry(w - side_spacer_width - reset, bevel_margin, reset, h);
    SB_View->setGeometry(side_spacer_width, bevel_margin, std::max(0, w - 2 * side_spacer_width - reset - button_gap),
                         h);
    frame_button_with_bevel(SB_Reset, Bevel_Reset);
    frame_button_with_bevel(SB_View, Bevel_View);
}

void TFormGEAuto::show_view_button(bool shown)
{
    // The button and its frame come and go together.
    SB_View->setVisible(shown);
    frame_white_buttons();
    Bevel_View->setVisible(shown);
}

void TFormGEAuto::show_colour(QWidget *swatch, const QColor &colour)
{
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, colour);
    swatch->setPalette(palette);
}

void TFormGEAuto::setup_auto_correction(int correction)
{
    SB_Ok->setText(t_primenit);
    SB_Cancel->setText(t_otmena);
    SB_Reset->setText(t_vybrat_tochku);
    Label2->setText(t_vyberite_tochku_na_izobrazhenii);
    SB_View->setText(t_prosmotr);
    // Must come before the bars are set: their signals would otherwise each run a correction on a
    // half-prepared window.
    active = 0;
    PanelTBL->hide();
    PanelTBR->hide();
    PanelA->hide();
    PanelColor->hide();
    IEV_Auto->setCursor(Qt::SizeAllCursor);
    LL_TB1_name->clear();
    LL_TB2_name->clear();
    // Kept even when the number is unknown; corrected_by_type then falls to its default case.
    type = correction;
    CorrectionType shown;
    if (!correction_type(correction, shown)) {
        // The window still opens, on the plain picture; applying then changes nothing.
        show_message(t_oshibka_nomera_funkcii_avtopreobrazovaniya);
    } else if (shown.point_picking) {
        PanelA->show();
        SB_View->setText(t_avto);
        PanelColor->show();
        // Both swatches start in the panel's own colour, so no colour from an earlier opening
        // shows.
        show_colour(PanelColor, PanelA->palette().color(QPalette::Window));
        show_colour(PanelSelectedColor, PanelA->palette().color(QPalette::Window));
        IEV_Auto->setCursor(Qt::CrossCursor);
    } else {
        set_bar(PanelTBL, TB1, LL_TB1_name, shown.tb1);
        set_bar(PanelTBR, TB2, LL_TB2_name, shown.tb2);
    }
    setWindowTitle(t_avtoredaktirovanie + shown.title);
}

bool TFormGEAuto::run_auto_correction(int correction, ImageView *view)
{
    // Only borrowed: the view has to outlive this call, which does not return until the dialog
    // closes.
    caller_view = view;
    setup_auto_correction(correction);
    active = 1;
    if (first_use) {
        first_use = false;
        first_sizing();
    } else if (layout()) {
        // Setting up showed or hid panels, which changes the room left for the preview.
        // refresh_auto_preview measures that room, so the layout must be settled before the first
        // correction.
        layout()->activate();
    }
    show_wait(t_vypolnyayutsya_preobrazovaniya);
    // The automatic white balance also needs its picking controls put away, which the plain path
    // does not do.
    if (type == correction_auto_white)
        show_auto_white_preview();
    else
        apply_auto_correction(false, type);
    close_wait();
    const bool applied = exec() == QDialog::Accepted;
    // From here on the refresh and apply methods return at once, and no pointer to the caller's
    // view is kept between openings.
    caller_view = nullptr;
    return applied;
}

void TFormGEAuto::refresh_auto_preview()
{
    if (active != 1 || !caller_view)
        return;
    IEV_Auto->clear();
    QImage copy = caller_view->image();
    // Point picking keeps the full size because the picked coordinates are later used on the
    // caller's picture, where a scaled copy's pixel would be another place. The height check
    // guards the divisions below.
    if (type != correction_white_at_point && copy.height() >= 1) {
        // The preview works on a copy of the preview's own size, so that a slider step is quick.
        const QSize box = IEV_Auto->client_size().expandedTo(QSize(1, 1));
        // The side that limits the fit is taken from the box and the other follows the picture's
        // proportions. A 4000 x 3000 picture in a 500 x 400 box becomes 500 x 375; in an 800 x 400
        // box it becomes 533 x 400. Smaller pictures are enlarged by the same rule, and a very
        // thin one keeps at least 1 pixel.
        const bool box_wider = double(box.width()) / box.height() > double(copy.width()) / copy.height();
        const int width = box_wider ? std::max(1, copy.width() * box.height() / copy.height()) : box.width();
        const int height = box_wider ? box.height() : std::max(1, copy.height() * box.width() / copy.width());
        const ImageOpResult small = resampled_fast_linear(copy, width, height);
        if (small.ok())
            copy = small.picture;
    }
    IEV_Auto->set_image(copy);
    if (copy.height() >= 1)
        IEV_Auto->fit();
    // Set again on each refresh, so a caller wanting another value has to assign it afterwards, as
    // preview_clicked does.
    auto_fit = type == correction_white_at_point;
}

void TFormGEAuto::apply_auto_correction(bool to_caller, int correction)
{
    if (active != 1 || !caller_view)
        return;
    const CursorWait wait;
    refresh_auto_preview();
    ImageView *target = to_caller ? caller_view : IEV_Auto;
    // The picture is read after the refresh, so the preview is always corrected from a fresh copy.
    // With to_caller set, the input is the caller's full-size picture and not the scaled one.
    const ImageOpResult result = corrected_by_type(correction, target->image(), TB1->value(), TB2->value(), white_point);
    if (!result.ok()) {
        // On failure the target keeps its uncorrected picture, and a message appears only if the
        // operation gave a reason.
        if (!result.failure.isEmpty())
            show_message(result.failure);
        return;
    }
    target->set_image_keeping_zoom(result.picture);
    if (correction == correction_auto_white)
        show_colour(PanelColor, PanelA->palette().color(QPalette::Window));
}

void TFormGEAuto::show_auto_white_preview()
{
    // The caller must already have set type to correction_auto_white: the refresh inside chooses
    // the copy's size by the member, and SB_OkClick applies the member too.
    apply_auto_correction(false, correction_auto_white);
    show_view_button(false);
    IEV_Auto->setCursor(Qt::SizeAllCursor);
    PanelColor->hide();
}

void TFormGEAuto::SB_ResetClick()
{
    // Changed before the refresh, so that the preview comes back uncorrected and at full size,
    // ready for picking. For any other type the click only redraws the plain preview.
    if (type == correction_auto_white)
        type = correction_white_at_point;
    refresh_auto_preview();
    if (type != correction_white_at_point)
        return;
    show_view_button(true);
    PanelColor->show();
    auto_fit = true;
    IEV_Auto->fit();
    IEV_Auto->setCursor(Qt::CrossCursor);
}

void TFormGEAuto::SB_ViewClick()
{
    type = correction_auto_white;
    show_auto_white_preview();
}

void TFormGEAuto::SB_OkClick()
{
    // type, not the last argument used for a preview, decides what the caller's picture gets.
    apply_auto_correction(true, type);
    accept();
}

void TFormGEAuto::slider_moved(QSlider *bar, QLabel *label)
{
    // The label follows even during setup, when the next call does nothing because active is 0.
    label->setText(bar_label_text(bar));
    apply_auto_correction(false, type);
}

void TFormGEAuto::hover_at(const QPoint &position)
{
    const QImage &picture = IEV_Auto->image();
    // An empty picture has no pixel to read, and the clamp below would get an upper bound of -1.
    if (picture.isNull())
        return;
    // Turns a position in the view into a picture pixel, taking the picture as centred: half of
    // the spare room is subtracted, then the zoom divided out. A 1000 x 600 picture at 50 percent
    // in a 500 x 400 view has margins 0 and 100, so position (250, 100) is pixel (500, 100).
    const double zoom = IEV_Auto->zoom() * 0.01;
    const QSize view = IEV_Auto->client_size();
    const int margin_x = static_cast<int>(view.width() - picture.width() * zoom);
    const int margin_y = static_cast<int>(view.height() - picture.height() * zoom);
    const int x = static_cast<int>((position.x() - margin_x / 2) / zoom);
    const int y = static_cast<int>((position.y() - margin_y / 2) / zoom);
    // A pointer over the margin gives the nearest edge pixel, which keeps pixelColor within the
    // picture.
    hover_point = QPoint(std::clamp(x, 0, picture.width() - 1), std::clamp(y, 0, picture.height() - 1));
    show_colour(PanelSelectedColor, picture.pixelColor(hover_point));
}

void TFormGEAuto::preview_clicked()
{
    if (type == correction_auto_white)
        type = correction_white_at_point;
    // A hidden SB_View means that no picking is under way, so the click is ignored until
    // SB_ResetClick shows the button again.
    if (type != correction_white_at_point || SB_View->isHidden())
        return;
    white_point = hover_point;
    show_view_button(false);
    PanelColor->hide();
    apply_auto_correction(false, correction_white_at_point);
    // After the correction, because the refresh inside it has just turned auto_fit on for this
    // type.
    auto_fit = false;
    IEV_Auto->setCursor(Qt::SizeAllCursor);
}

bool TFormGEAuto::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && watched == PanelSB)
        frame_ok_and_cancel();
    // Show counts as well as Resize: frame_white_buttons skips its work while PanelA is hidden, so
    // a size change from that time is made up for here.
    if ((event->type() == QEvent::Resize || event->type() == QEvent::Show) && watched == PanelAButtons)
        frame_white_buttons();
    if (watched == IEV_Auto && event->type() == QEvent::MouseMove && type == correction_white_at_point)
        hover_at(static_cast<QMouseEvent *>(event)->position().toPoint());
    // The filter sees the press before the view does, so hover_point is already at the pressed
    // place when preview_clicked copies it, even if no move came first.
    if (watched == IEV_Auto && event->type() == QEvent::MouseButtonPress && type == correction_white_at_point)
        hover_at(static_cast<QMouseEvent *>(event)->position().toPoint());
    // The events are only watched; passing them on lets the view and the panels handle them as
    // usual.
    return QDialog::eventFilter(watched, event);
}

void TFormGEAuto::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    if (auto_fit && !IEV_Auto->is_empty())
        IEV_Auto->fit();
}
