#pragma once

#include <QString>
#include <QStringList>

#include <memory>

#include "editing/connecting/batchconnection.h"
#include "fileservice/servicepages/addallform.h"
#include "shell/windows/windowsnotbuilt.h"

class DriveWatch;
class ReferencePanel;
class TFormLoadProcess;
class TFormMain_v3;
class TForm_SE_files;
class ShellWindows;

// The file service as the program holds it: its window, the batch connect dialog made on first
// use and the connector that dialog attaches files with. Made once, it connects the window to
// the main window, the heartbeat, the global keys and the archive's events, and answers the
// file service's windows. The reference panel of its references page is the list editing
// part's, handed in.
class FileServiceModule final : public FileServiceWindowsNotBuilt
{
public:
    // The window's drive list follows the mount list the heartbeat's drive polls share.
    FileServiceModule(TFormMain_v3 &main_window, ReferencePanel &reference_panel, ShellWindows &windows,
                      DriveWatch &drives);
    ~FileServiceModule();
    FileServiceModule(const FileServiceModule &) = delete;
    FileServiceModule &operator=(const FileServiceModule &) = delete;

    // The start-up photo is written no wider than the splash window shows its picture; the splash
    // settles that width when it closes, so this follows the splash's own handling of its close.
    void follow_splash(TFormLoadProcess &splash);

    // ---- The file service's windows
    void open_file_service(int list, int row, int mode, int page, int flag, const QString &caption) override;
    void open_file_service_at(int list, int row, int mode, const QString &caption) override;
    void open_add_all(const QStringList &paths, const QString &title, AddAllReceiver *caller,
                      const QString &caption) override;
    // The batch connect dialog attaches through this connector (the connection editor's) instead
    // of the file service's own.
    void use_batch_connector(BatchConnector &connector);
    void use_own_batch_connector() { use_batch_connector(batch_connector); }
    // The file service's own connector: its current file and its row chooser.
    BatchConnector &own_batch_connector() { return batch_connector; }
    // The list editor changed the lists: the rows that get references on connecting are
    // gathered again.
    void clear_auto_reference_rows();

    std::unique_ptr<TForm_SE_files> window;

private:
    FileBatchConnector batch_connector;
    AddAllForms add_all_forms; // the batch connect dialog, window 20

    void connect_main_window(TFormMain_v3 &main_window);
    void connect_heartbeat_and_keys();
    void connect_archive_events(TFormMain_v3 &main_window);
};
