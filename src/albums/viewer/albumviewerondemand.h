#pragma once

#include <memory>

#include "services/ondemandforms.h"

class AlbumViewerHost;
class TFormHistory3;

// The album viewer as the creation of windows on first use reaches it (window 15): made on the
// first opening and kept for the rest of the run.
class AlbumViewerOnDemand : public OnDemandForm
{
public:
    explicit AlbumViewerOnDemand(AlbumViewerHost &host);
    ~AlbumViewerOnDemand() override;

    int ensure_form() override;
    TFormHistory3 *form() const { return made; }

private:
    AlbumViewerHost &host;
    std::unique_ptr<TFormHistory3> owned;
    TFormHistory3 *made = nullptr;
    TFormHistory3 *global = nullptr;
};
