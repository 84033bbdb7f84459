/*
 * Builds all the effect pages once, then for each run puts a chosen set of them into the tabs. A
 * changed setting or tab goes through refresh_preview, which computes effect_on afresh from the
 * small copy. When the user accepts, run calls the same effect_on with the same controls on the
 * whole picture, so preview and result share one path. The small copy also acts as a switch: while
 * it is null, refresh_preview does nothing.
 */
#include "grapheditor/editing/effectdialog.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "imageviews/imageops/corrections.h"
#include "imageviews/imageops/effects.h"
#include "imageviews/imageops/sizing.h"
#include "imageviews/imageops/turns.h"
#include "imageviews/imageview.h"
#include "model/messagebox.h"
#include "model/waitcursor.h"
#include "texts/catalogue_texts.h"

namespace {

constexpr int preview_side = 320;

// The pages, by what they do.
enum Page : int {
    // The values are indexes into the pages array, which has exactly 8 places; a new page needs
    // the array enlarged too.
    page_brightness,
    page_saturation,
    page_sharpness,
    page_blur,
    page_grey,
    page_negative,
    page_sepia,
    page_rotation,
};

QSlider *setting(QWidget *page, QFormLayout *form, const QString &caption, int minimum, int maximum)
{
    auto *slider = new QSlider(Qt::Horizontal, page);
    slider->setRange(minimum, maximum);
    slider->setValue(0);
    form->addRow(caption, slider);
    return slider;
}

} // namespace

EffectDialog::EffectDialog(QWidget *parent)
    : QDialog(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("EffectDialog"));
    setModal(true);
    auto *column = new QVBoxLayout(this);
    preview = new ImageView(this);
    preview->setObjectName(QStringLiteral("preview"));
    preview->setMinimumSize(preview_side, preview_side * 3 / 4);
    column->addWidget(preview, 1);
    tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabs"));
    column->addWidget(tabs);

    const auto page = [this](int index) {
        auto *widget = new QWidget(this);
        // Kept apart from the tabs, because run takes pages out and puts them back: removeTab does
        // not delete the page's widget, so its controls and their connections last as long as the
        // dialog.
        pages[size_t(index)] = widget;
        return widget;
    };
    QWidget *light = page(page_brightness);
    auto *light_form = new QFormLayout(light);
    brightness = setting(light, light_form, t_yarkost, -100, 100);
    contrast = setting(light, light_form, t_kontrast, -100, 100);
    QWidget *colour = page(page_saturation);
    saturation = setting(colour, new QFormLayout(colour), t_nasyshchennost, -100, 200);
    QWidget *sharp = page(page_sharpness);
    sharpness = setting(sharp, new QFormLayout(sharp), t_rezkost, 0, 100);
    QWidget *soft = page(page_blur);
    blur = setting(soft, new QFormLayout(soft), t_razmytie, 0, 20);
    // These three effects have no settings; choosing their tab is enough to show them.
    page(page_grey);
    page(page_negative);
    page(page_sepia);
    QWidget *turn = page(page_rotation);
    auto *turn_form = new QFormLayout(turn);
    angle = new QDoubleSpinBox(turn);
    angle->setObjectName(QStringLiteral("angle"));
    angle->setRange(-360, 360);
    angle->setDecimals(1);
    angle->setSingleStep(0.5);
    turn_form->addRow(t_ugol_povorota_gradusov, angle);

    auto *buttons = new QHBoxLayout;
    SB_Ok = new QPushButton(t_primenit, this);
    SB_Ok->setObjectName(QStringLiteral("SB_Ok"));
    SB_Ok->setDefault(true);
    SB_Cancel = new QPushButton(t_otmena, this);
    SB_Cancel->setObjectName(QStringLiteral("SB_Cancel"));
    SB_Cancel->setAutoDefault(false);
    buttons->addStretch(1);
    buttons->addWidget(SB_Ok);
    buttons->addWidget(SB_Cancel);
    buttons->addStretch(1);
    column->addLayout(buttons);

    for (QSlider *slider : {brightness, contrast, saturation, sharpness, blur})
        connect(slider, &QSlider::valueChanged, this, [this] { refresh_preview(); });
    connect(angle, &QDoubleSpinBox::valueChanged, this, [this] { refresh_preview(); });
    // Each page has its own effect, so a change of tab alone must redraw the preview.
    connect(tabs, &QTabWidget::currentChanged, this, [this] { refresh_preview(); });
    connect(SB_Ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(SB_Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

ImageOpResult EffectDialog::effect_on(const QImage &picture) const
{
    // The page is found by its widget and not by its tab position, since a run offers only some
    // pages: with the effects, tab 0 is page_blur, which is 3. No tab gives -1 and an unlisted
    // widget gives 8, and both fall to the default case.
    const int index = tabs->currentIndex() < 0 ? -1 : int(std::find(pages.begin(), pages.end(), tabs->currentWidget()) - pages.begin());
    switch (index) {
    case page_brightness:
        return brightness_contrast_saturation(picture, brightness->value(), contrast->value(), 0);
    case page_saturation:
        return brightness_contrast_saturation(picture, 0, 0, saturation->value());
    case page_sharpness:
        return auto_sharpened(picture, sharpness->value(), 0.02);
    // The slider counts thousandths of the longer side. At 10, a picture 3200 wide gets a radius
    // of 32 and its 320 wide preview 3. At 1 the preview's division gives 0, which is raised to 1
    // so that a moved slider still blurs; only position 0 means no blur.
    case page_blur:
        // The radius follows the picture's size, so that the preview shows what the whole gets.
        return blurred(picture, blur->value() > 0
                                    ? std::max(1, blur->value() * std::max(picture.width(), picture.height()) / 1000)
                                    : 0);
    case page_grey:
        return greyscale(picture);
    case page_negative:
        return negative(picture);
    case page_sepia:
        return sepia(picture);
    case page_rotation:
        // The preview's background is passed for the whole picture as well, so both are turned
        // with the same colour.
        return rotated_by(picture, angle->value(), preview->background());
    default:
        return {};
    }
}

void EffectDialog::refresh_preview()
{
    // Null outside the time between the preparation of a run and the end of its exec, so stray
    // changes of the controls cost nothing.
    if (small.isNull())
        return;
    const ImageOpResult shown = effect_on(small);
    // A failed effect shows the plain copy without a message; run reports only a failure on the
    // whole picture.
    preview->set_image(shown.ok() ? shown.picture : small);
    preview->fit();
}

bool EffectDialog::run(int effect_pages, const QImage &picture, QImage &result)
{
    whole = picture;
    {
        // Removing and adding tabs changes the current one, and each change would ask for a
        // preview. The signals stay blocked to the end of this block, and refresh_preview is
        // called once after it.
        const QSignalBlocker blocker(tabs);
        while (tabs->count() > 0)
            tabs->removeTab(0);
        for (QSlider *slider : {brightness, contrast, saturation, sharpness, blur}) {
            // All the settings go back to 0, including those of pages not offered, so nothing
            // carries over from an earlier run.
            const QSignalBlocker quiet(slider);
            slider->setValue(0);
        }
        const QSignalBlocker quiet(angle);
        angle->setValue(0);
        const auto add = [this](int index, const QString &caption) { tabs->addTab(pages[size_t(index)], caption); };
        if (effect_pages == effect_pages_editing) {
            setWindowTitle(t_redaktirovat_izobrazhenie);
            add(page_brightness, t_yarkost_i_kontrast);
            add(page_saturation, t_nasyshchennost);
            add(page_sharpness, t_rezkost);
        } else if (effect_pages == effect_pages_effects) {
            setWindowTitle(t_effekty);
            add(page_blur, t_razmytie);
            add(page_grey, t_ottenki_serogo);
            add(page_negative, t_negativ);
            add(page_sepia, t_sepiya);
        } else {
            setWindowTitle(t_povorot);
            add(page_rotation, t_povorot);
        }
    }
    // Settings move the preview of a small copy; only "Применить" works on the whole picture.
    const QSize box = picture.size().scaled(preview_side, preview_side, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    // A 4000 x 3000 picture gives a 320 x 240 copy, and a 6000 x 10 one would give a height of 0,
    // which is raised to 1. If the resampling fails, the picture itself serves as the copy.
    const ImageOpResult copy = resampled_fast_linear(picture, box.width(), box.height());
    small = copy.ok() ? copy.picture : picture;
    refresh_preview();
    const bool applied = exec() == QDialog::Accepted;
    small = QImage();
    if (!applied) {
        whole = QImage();
        return false;
    }
    ImageOpResult changed;
    {
        const CursorWait wait;
        // The dialog is closed, but its tab and controls still stand as the user left them, and
        // effect_on reads them again.
        changed = effect_on(whole);
    }
    whole = QImage();
    if (!changed.ok()) {
        if (!changed.failure.isEmpty())
            show_message(changed.failure);
        return false;
    }
    // Written only here, so a cancelled or failed run leaves the caller's result as it was.
    result = changed.picture;
    return true;
}
