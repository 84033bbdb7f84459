// The coding window's encoding page preview: its view buttons (fit, 1:1, zoom in and out, the
// small information window), the wheel zoom and a double click to the small viewer, as the
// program's other previews have them.

#include <QHBoxLayout>
#include <QToolButton>

#include "connect/coding/codingwindow.h"
#include "imageviews/imageview.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "model/listnumbers.h"
#include "shell/windows/shellwindows.h"
#include "texts/catalogue_texts.h"

namespace {

QToolButton *view_button(const QString &name, const QString &text, const QString &hint, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(hint);
    // A click on a button leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

// ImageEnView3 must exist before this call, which sets its wheel and connects to its signals. The
// buttons belong to page, but the caller has to place the returned layout.
QLayout *TFormCPic::build_encode_view_buttons(QWidget *page)
{
    auto *row = new QHBoxLayout;
    SB_feet_ADD = view_button(QStringLiteral("SB_feet_ADD"), QStringLiteral("[ ]"), t_vpisat_v_oblast_vyvoda, page);
    SB_100_ADD = view_button(QStringLiteral("SB_100_ADD"), QStringLiteral("1:1"), t_masshtab_1_1, page);
    SB_plus_ADD = view_button(QStringLiteral("SB_plus_ADD"), QStringLiteral("+"), t_uvelichit_izobrazhenie, page);
    SB_minus_ADD = view_button(QStringLiteral("SB_minus_ADD"), QStringLiteral("-"), t_umenshit_izobrazhenie, page);
    SB_info_ADD = view_button(QStringLiteral("SB_info_ADD"), QStringLiteral("i"), t_kratkaya_informaciya_o_fajle, page);
    // A checkable button toggles itself when clicked, so both handlers end with
    // mark_encode_view_fit(), which puts the state back to what the zoom says.
    for (QToolButton *button : {SB_feet_ADD, SB_100_ADD})
        button->setCheckable(true);
    for (QToolButton *button : {SB_feet_ADD, SB_100_ADD, SB_plus_ADD, SB_minus_ADD, SB_info_ADD})
        row->addWidget(button);
    row->addStretch(1);

    ImageEnView3->mouse_wheel_params().zoom = true;
    ImageEnView3->mouse_wheel_params().zoom_at_mouse = true;
    connect(SB_feet_ADD, &QToolButton::clicked, this, [this] {
        ImageEnView3->fit();
        mark_encode_view_fit();
    });
    connect(SB_100_ADD, &QToolButton::clicked, this, [this] {
        ImageEnView3->set_zoom(100);
        mark_encode_view_fit();
    });
    connect(SB_plus_ADD, &QToolButton::clicked, this, [this] { zoom_encode_view(encode_view_zoom_step); });
    connect(SB_minus_ADD, &QToolButton::clicked, this, [this] { zoom_encode_view(-encode_view_zoom_step); });
    connect(SB_info_ADD, &QToolButton::clicked, this, [this] {
        // The row is read at the click, as the current entry changes after the buttons are built.
        const int row = current_encode_row();
        if (row >= 0)
            shell_windows().show_small_info(photo_list, row);
    });
    connect(ImageEnView3, &ImageView::double_clicked, this, [this] {
        const int row = current_encode_row();
        if (row >= 0 && !ImageEnView3->is_empty())
            shell_windows().show_small_view_row(photo_list, row);
    });
    // Keeps the two buttons right when the zoom changes without them, as by the wheel.
    connect(ImageEnView3, &ImageView::zoom_changed, this, [this](double) { mark_encode_view_fit(); });
    return row;
}

// Gives -1 when there is no current entry or it is not a photo; the click handlers then do
// nothing.
int TFormCPic::current_encode_row() const
{
    int list = 0;
    int row = -1;
    if (encode_list->current_item(list, row) == 0 || list != photo_list)
        return -1;
    return row;
}

void TFormCPic::enable_encode_view_buttons(bool on)
{
    for (QToolButton *button : {SB_feet_ADD, SB_100_ADD, SB_plus_ADD, SB_minus_ADD, SB_info_ADD})
        button->setEnabled(on);
}

// The step is added to the zoom in percent and may be negative.
void TFormCPic::zoom_encode_view(int step)
{
    if (ImageEnView3->is_empty())
        return;
    // Never down to nothing: the zoom stays above 0.
    const double zoom = ImageEnView3->zoom() + step;
    // A step that would reach 0 or less is dropped, not shortened: a zoom of 15 with a step of -20
    // stays at 15.
    if (zoom > 0)
        ImageEnView3->set_zoom(zoom);
}

// Works from the view alone, so it may be called at any time. An empty view leaves both buttons
// up.
void TFormCPic::mark_encode_view_fit()
{
    // The 1:1 button is down at 100%, the fit button at any other zoom.
    const bool real_size = !ImageEnView3->is_empty() && qRound(ImageEnView3->zoom()) == 100;
    // setChecked() does not emit clicked, so the zoom handlers are not started from here. The zoom
    // is rounded, so 99.6 counts as 100.
    SB_100_ADD->setChecked(real_size);
    SB_feet_ADD->setChecked(!real_size && !ImageEnView3->is_empty());
}
