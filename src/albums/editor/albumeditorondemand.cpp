/*
 * Gives the shared creation helper its two steps for the album editor, building the window into
 * the owning pointer and sizing it, so the window lives as long as this object.
 */
#include "albums/editor/albumeditorondemand.h"

#include "albums/editor/albumeditorform.h"
#include "services/formplacement.h"

AlbumEditorOnDemand::AlbumEditorOnDemand() = default;

AlbumEditorOnDemand::~AlbumEditorOnDemand() = default;

int AlbumEditorOnDemand::ensure_form()
{
    return ensure_form_instance<TFormAlbom3Editor>(
        TFormAlbom3Editor::window_number, made, global, true,
        [this](QWidget *) {
            owned = std::make_unique<TFormAlbom3Editor>();
            return owned.get();
        },
        [](TFormAlbom3Editor *form) { apply_default_form_size(form); });
}
