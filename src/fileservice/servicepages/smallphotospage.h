#pragma once

#include <QWidget>

#include "editing/connecting/missingfiles.h"

class QPushButton;

// The service page of small photos ("Малые фото"): every small photo of the archive deleted and
// written anew from its photo, with a stop button and Esc. Small photos are the program's own
// cache: they are deleted outright, not into the trash.
class SmallPhotosPage : public QWidget, public SmallPhotoStop
{
    Q_OBJECT

public:
    explicit SmallPhotosPage(QWidget *parent = nullptr);

    QPushButton *SB_all_small_photo = nullptr;
    QPushButton *SB_interrupt_SPH = nullptr;
    bool stop_requested = false;

    // The number of small photos written.
    int SB_all_small_photoClick();
    void SB_interrupt_SPHClick();
    // Lets pending events run; when the stop was asked for and the user confirms, 1, else 0 (the
    // request is cleared).
    int small_photo_stop_requested() override;
    // SB_interrupt_SPH, shown with its request cleared, or hidden.
    void show_stop_button(bool shown) override;
};
