#pragma once

#include <QDialog>
#include <QImage>

#include <array>

#include "imageviews/imageops/opresult.h"

class ImageView;
class QDoubleSpinBox;
class QPushButton;
class QSlider;
class QTabWidget;

// Which pages the effect dialog offers: the editing menu's picture settings, its effects, or the
// rotation menu's free turn.
constexpr int effect_pages_editing = 1;
constexpr int effect_pages_effects = 2;
constexpr int effect_pages_rotation = 3;

// The effect dialog of the graphic editor's edit page: a page per effect, each previewed on a
// small copy of the picture as its settings move, and applied to the whole picture on
// "Применить". The caller's picture is never changed.
class EffectDialog : public QDialog
{
    Q_OBJECT

public:
    explicit EffectDialog(QWidget *parent);

    // Runs modally over the picture with the given pages; true with the changed picture in
    // result when the user applied an effect. A failure of the whole picture is reported.
    bool run(int pages, const QImage &picture, QImage &result);
    // The effect of the page shown, with its settings, on a picture.
    ImageOpResult effect_on(const QImage &picture) const;

    // ---- Controls
    QTabWidget *tabs = nullptr;
    ImageView *preview = nullptr;
    QSlider *brightness = nullptr;
    QSlider *contrast = nullptr;
    QSlider *saturation = nullptr;
    QSlider *sharpness = nullptr;
    QSlider *blur = nullptr;
    QDoubleSpinBox *angle = nullptr;
    QPushButton *SB_Ok = nullptr;
    QPushButton *SB_Cancel = nullptr;

private:
    QImage small; // the preview-size copy each change starts from
    QImage whole;
    std::array<QWidget *, 8> pages{}; // in the order of the tabs built
    void refresh_preview();
};
