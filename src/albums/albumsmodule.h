#pragma once

#include "albums/editor/albumeditorondemand.h"
#include "shell/windows/windowsnotbuilt.h"

class TFormAlbom3Editor;
class TFormMain_v3;

// The album part as the program holds it: the album editor, made on first use (window 5), and
// the album windows it answers (the album viewer is not built yet). Made once by the composition
// root.
class AlbumsModule final : public AlbumWindowsNotBuilt
{
public:
    // Closing the editor gives the main window back; F11 re-applies the editor's texts.
    explicit AlbumsModule(TFormMain_v3 &main_window);
    ~AlbumsModule();
    AlbumsModule(const AlbumsModule &) = delete;
    AlbumsModule &operator=(const AlbumsModule &) = delete;

    // ---- The album windows
    // The editor on the album of a row of the albums list (the main window's current row).
    void open_album_editor_for_row(int list, int row, const QString &caption) override;
    void open_album_editor_on_album(int album);
    // The editor exists after it (true), made on its first use.
    bool ensure_album_editor_form();
    void refresh_album_editor_texts();
    void album_editor_to_front();

    TFormAlbom3Editor *editor() const { return editor_form.form(); }

private:
    TFormMain_v3 &main_window;
    AlbumEditorOnDemand editor_form;
};
