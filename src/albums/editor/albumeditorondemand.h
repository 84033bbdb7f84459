#pragma once

#include <memory>

#include "services/ondemandforms.h"

class TFormAlbom3Editor;

// The album editor as the creation of windows on first use reaches it (window 5): made on the
// first opening, given the default size, and kept for the rest of the run.
class AlbumEditorOnDemand : public OnDemandForm
{
public:
    AlbumEditorOnDemand();
    ~AlbumEditorOnDemand() override;

    int ensure_form() override;
    TFormAlbom3Editor *form() const { return made; }

private:
    std::unique_ptr<TFormAlbom3Editor> owned;
    TFormAlbom3Editor *made = nullptr;
    TFormAlbom3Editor *global = nullptr;
};
