#pragma once

// What the album viewer asks of the album part around it: the album editor's state, and the
// windows it gives the screen back to when it closes. The albums module answers it.
class AlbumViewerHost
{
public:
    virtual ~AlbumViewerHost() = default;
    virtual bool album_editor_open() const = 0;
    // The album the editor has current (-1 without an editor).
    virtual int album_editor_album() const = 0;
    // The editor on an album of the archive, in its page editor on a page.
    virtual void open_album_editor_at(int album, int page) = 0;
    // The viewer closed: the editor comes to the front with its page drawn again, or the main
    // window is shown refreshed.
    virtual void album_viewer_closed() = 0;
    // The viewer opens while the editor is not open: the main window hides; or it goes back.
    virtual void hide_main_window() = 0;
    virtual void send_main_window_back() = 0;
};
