// The windows of each part as the composition root installs them, each falling back to windows
// that are not built while none is installed.

#include <utility>

#include "shell/windows/windowsnotbuilt.h"

namespace {

// One part's installed windows: the part's module, or a stand-in of a test.
template<class Windows, class NotBuilt>
class InstalledWindows
{
public:
    // Reads the pointer anew on each call, so an install or a removal shows from the next call on.
    // The result refers to a real object even while none is installed, and callers need no null
    // check.
    Windows &get()
    {
        // Built on the first call, even when windows are installed by then, and shared by later
        // calls. Each part has its own, since each template instance has its own static.
        static NotBuilt none_built;
        return installed ? *installed : none_built;
    }
    // Not owned: nothing here deletes it, so the windows must live until they are replaced or
    // taken away with null.
    Windows *installed = nullptr;
};

InstalledWindows<ShellWindows, ShellWindowsNotBuilt> shell_part;
InstalledWindows<ListEditWindows, ListEditWindowsNotBuilt> list_edit_part;
InstalledWindows<ConnectWindows, ConnectWindowsNotBuilt> connect_part;
InstalledWindows<AlbumWindows, AlbumWindowsNotBuilt> album_part;
InstalledWindows<GraphicEditorWindows, GraphicEditorWindowsNotBuilt> graphic_editor_part;
InstalledWindows<FileServiceWindows, FileServiceWindowsNotBuilt> file_service_part;

} // namespace

ShellWindows &shell_windows()
{
    return shell_part.get();
}

// The exchange stores the new pointer and hands back the old one, so a caller can restore it:
// installing B over A returns A.
ShellWindows *install_shell_windows(ShellWindows *windows)
{
    return std::exchange(shell_part.installed, windows);
}

ListEditWindows &list_edit_windows()
{
    return list_edit_part.get();
}

ListEditWindows *install_list_edit_windows(ListEditWindows *windows)
{
    return std::exchange(list_edit_part.installed, windows);
}

ConnectWindows &connect_windows()
{
    return connect_part.get();
}

ConnectWindows *install_connect_windows(ConnectWindows *windows)
{
    return std::exchange(connect_part.installed, windows);
}

AlbumWindows &album_windows()
{
    return album_part.get();
}

AlbumWindows *install_album_windows(AlbumWindows *windows)
{
    return std::exchange(album_part.installed, windows);
}

GraphicEditorWindows &graphic_editor_windows()
{
    return graphic_editor_part.get();
}

GraphicEditorWindows *install_graphic_editor_windows(GraphicEditorWindows *windows)
{
    return std::exchange(graphic_editor_part.installed, windows);
}

FileServiceWindows &file_service_windows()
{
    return file_service_part.get();
}

FileServiceWindows *install_file_service_windows(FileServiceWindows *windows)
{
    return std::exchange(file_service_part.installed, windows);
}
