/*
 * Makes the album viewer's window at its first use and hands its number to the code that opens
 * windows by number; the window is owned here, so it lives as long as this object.
 */
#include "albums/viewer/albumviewerondemand.h"

#include "albums/viewer/albumviewerform.h"

AlbumViewerOnDemand::AlbumViewerOnDemand(AlbumViewerHost &host)
    : host(host)
{
}

AlbumViewerOnDemand::~AlbumViewerOnDemand() = default;

int AlbumViewerOnDemand::ensure_form()
{
    return ensure_form_instance<TFormHistory3>(TFormHistory3::window_number, made, global, true,
                                               [this](QWidget *) {
                                                   owned = std::make_unique<TFormHistory3>(host);
                                                   return owned.get();
                                               });
}
