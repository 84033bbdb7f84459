#pragma once

#include "services/ondemandforms.h"

class ImageView;
class TFormCropMainPhoto;

// The crop dialog for main photos as the creation of windows on first use makes it (window 31);
// the list editing module registers it and opens it for every part of the program through the
// window opener.
class CropMainPhotoForms : public OnDemandForm
{
public:
    CropMainPhotoForms() = default;
    ~CropMainPhotoForms() override;
    CropMainPhotoForms(const CropMainPhotoForms &) = delete;
    CropMainPhotoForms &operator=(const CropMainPhotoForms &) = delete;

    int ensure_form() override;
    // 1 when the dialog exists after the call.
    int ensure_crop_main_photo_form() { return ensure_form(); }
    TFormCropMainPhoto *form() const { return made; }

    // The dialog on the picture of view for (list, row), or on the clipboard's picture: true
    // when a main photo was created; false, showing nothing, when the dialog cannot be made.
    bool crop_main_photo_from(int list, int row, ImageView *view, bool from_clipboard);
    bool crop_main_photo(int list, int row, ImageView *view) { return crop_main_photo_from(list, row, view, false); }

private:
    TFormCropMainPhoto *made = nullptr;
    TFormCropMainPhoto *global = nullptr;
};
