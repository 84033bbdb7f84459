#pragma once
#include "shell/openeranswers.h"

#include <QString>


// The windows of the album part: the album viewer and the album editor. The album module answers
// them; any code opens them through album_windows(). An entry takes the caption of the command
// that asked: a report of a window not built yet names it.
class AlbumWindows
{
public:
    virtual ~AlbumWindows() = default;

    // The album viewer on the album of a row; go_to goes to the row the user chose in it.
    virtual void show_album_of_row(int list, int row, GoToReferenceReceiver *go_to, const QString &caption) = 0;
    // The album viewer on a copy of an album of the archive, from page first to page last; a
    // negative first or last shows every page.
    virtual void show_album(int album, int first_page, int last_page, const QString &caption) = 0;
    // True while the album viewer is shown: the viewers and media then leave the main window as
    // it is.
    virtual bool album_viewer_shown() const = 0;
    // The graphic editor hides the open album viewer while it is shown, and shows it again when
    // it closes.
    virtual void hide_album_viewer() = 0;
    virtual void show_album_viewer_again() = 0;

    // The album editor on the album of a row of the albums list.
    virtual void open_album_editor_for_row(int list, int row, const QString &caption) = 0;
};

// The installed windows of the album part, or without them windows that are not built
// (windowsnotbuilt.h). The composition root installs them (null takes them away again);
// installing answers the windows installed before (null for none).
AlbumWindows &album_windows();
AlbumWindows *install_album_windows(AlbumWindows *windows);
