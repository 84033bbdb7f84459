#pragma once

#include "albums/editor/albumeditorondemand.h"
#include "albums/viewer/albumviewerhost.h"
#include "albums/viewer/albumviewerondemand.h"
#include "shell/windows/windowsnotbuilt.h"

class TFormAlbom3Editor;
class TFormHistory3;
class TFormMain_v3;

// The album part as the program holds it: the album editor (window 5) and the album viewer
// (window 15), each made on first use, and the album windows it answers. Made once by the
// composition root.
class AlbumsModule final : public AlbumWindowsNotBuilt, public AlbumViewerHost
{
public:
    // Closing the editor or the viewer gives the main window back; F11 re-applies their texts.
    explicit AlbumsModule(TFormMain_v3 &main_window);
    ~AlbumsModule();
    AlbumsModule(const AlbumsModule &) = delete;
    AlbumsModule &operator=(const AlbumsModule &) = delete;

    // ---- The album windows
    void show_album_of_row(int list, int row, GoToReferenceReceiver *go_to, const QString &caption) override;
    void show_album(int album, int first_page, int last_page, const QString &caption) override;
    bool album_viewer_shown() const override;
    void hide_album_viewer() override;
    void show_album_viewer_again() override;
    // The editor on the album of a row of the albums list (the main window's current row).
    void open_album_editor_for_row(int list, int row, const QString &caption) override;
    void open_album_editor_on_album(int album);
    // The editor exists after it (true), made on its first use.
    bool ensure_album_editor_form();
    // The viewer exists after it (true), made on its first use.
    bool ensure_album_viewer_form();
    void refresh_album_editor_texts();
    void album_editor_to_front();

    TFormAlbom3Editor *editor() const { return editor_form.form(); }
    TFormHistory3 *viewer() const { return viewer_form.form(); }

    // ---- What the viewer asks
    bool album_editor_open() const override;
    int album_editor_album() const override;
    void open_album_editor_at(int album, int page) override;
    void album_viewer_closed() override;
    void hide_main_window() override;
    void send_main_window_back() override;

private:
    void connect_editor_and_viewer();

    TFormMain_v3 &main_window;
    AlbumEditorOnDemand editor_form;
    AlbumViewerOnDemand viewer_form;
    bool editor_and_viewer_connected = false;
};
