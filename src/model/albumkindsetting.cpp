/*
 * Switches the album kind in the program and the archive together, then tells the windows.
 */
#include "model/albumkindsetting.h"

#include "model/albumkind.h"
#include "model/mainviewrequests.h"
#include "model/currentarchive.h"
#include "texts/catalogue_texts.h"

void set_album_kind(int kind)
{
    if (kind < 0 || kind >= int(album_kind_titles.size()))
        kind = 0;
    current_album_kind = kind;
    current_archive().album_kind = kind;
    current_kind_title = album_kind_title(kind);
    // Sent last, so that receivers already find the new kind and title.
    emit main_view_requests().apply_album_kind();
}
