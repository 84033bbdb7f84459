// Choosing one file of a kind from disk: the replacement file of a row, and the file manager's
// searches for a photo or video and for any file.

#include "connect/filemanager/filelisttab.h"
#include "connect/pagestate/connectioneditorhost.h"
#include "model/pathnames.h"
#include "shell/viewerfilekind.h"
#include "storage/opendialogs.h"
#include "texts/catalogue_texts.h"

QString FileListTab::ChooseFileOfKind(const QString &folder, int kind, bool go_to)
{
    if (chooser_folder.isEmpty())
        chooser_folder = host.left_tree_folder();
    if (!folder.isEmpty())
        chooser_folder = folder;
    QString pattern;
    QString caption;
    if (!file_dialog_filter_for_kind(kind, pattern, caption))
        return QString();
    QString path;
    bool chosen = false;
    if (kind == 1 || kind == 2) {
        // The picture dialog lists pictures and AVI videos under one filter.
        chosen = choose_image_file(as_folder_text(chooser_folder), t_poisk_foto_video, path) == 1;
    } else {
        chosen = open_file_dialog_of_connection_editor(chooser_folder, caption, pattern, path);
    }
    if (!chosen || path.isEmpty())
        return QString();
    if (go_to) {
        GoToFile(path);
        chooser_folder = folder_part_of(path);
    }
    return path;
}
