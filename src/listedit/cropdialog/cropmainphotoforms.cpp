/*
 * Owns the one crop dialog, makes it when first needed and passes requests on to it.
 */
#include "listedit/cropdialog/cropmainphotoforms.h"

#include "listedit/cropdialog/cropmainphotoform.h"

CropMainPhotoForms::~CropMainPhotoForms()
{
    delete made;
}

int CropMainPhotoForms::ensure_form()
{
    return ensure_form_instance<TFormCropMainPhoto>(TFormCropMainPhoto::window_number, made, global, true,
                                                    [](QWidget *) { return new TFormCropMainPhoto; });
}

bool CropMainPhotoForms::crop_main_photo_from(int list, int row, ImageView *view, bool from_clipboard)
{
    // A dialog already on screen refuses a second request, since its modal loop and target row
    // belong to the first.
    if (!create_form_on_demand(TFormCropMainPhoto::window_number) || !made || made->isVisible())
        return false;
    return made->crop_main_photo_from(list, row, view, from_clipboard);
}
