#pragma once

#include <QList>
#include <QMainWindow>
#include <QString>

#include <array>

#include "connect/addeimage/connectionoptions.h"
#include "editing/editorchanges/editorchanges.h"
#include "model/listbox.h"
#include "shell/heartbeat.h"
#include "storage/drives.h"

class ConnectionSettingsPage;
class DriveWatch;
class QAction;
class QMenu;
class QTabWidget;
class QToolButton;
class ReferencePanel;
class ReferenceTab;

// The timer-state slot the connection editor holds while it is shown (the busy flag only).
constexpr int connection_editor_timer_slot = 7;
// Drive buttons of each tree; the last stays hidden, so five volumes get a button.
constexpr int connection_drive_buttons = 6;

// The file connection editor: a large window with the file manager, the connect page and the
// service page. It hides the main window while it is shown and gives it back when it closes,
// after the changes made meanwhile were applied to the archive. The heartbeat polls it for
// changes of the mounted volumes, which it lists as drive buttons and as items of the drive
// menu. The pages' own work comes with their parts; this window is the frame they live in.
class TFormADD_EImage final : public QMainWindow, public DrivePollingWindow
{
    Q_OBJECT

public:
    TFormADD_EImage(DriveWatch &drives, ReferencePanel &references);

    // A row's file: list <= 0 or row < 0 opens at the file last current. A subject row (list 7
    // and up) opens at its main photo's file, or at no file when it has none.
    void open_connection_editor_at(int list, int row);
    // The heartbeat's poll: rebuilds the drive boxes when asked to or when the mount list
    // changed; 1 while the window is shown.
    int refresh_connection_editor();
    int poll_drives() override { return refresh_connection_editor(); }

    // True, after telling the user, while the batch connect dialog attaches files: the commands
    // that change files or the archive then do nothing.
    bool AttachInProgress();
    void ShowPage(int page);
    void UpdateConnectTabVisibility(bool list_empty);
    void RebuildDriveBoxes();

    // ---- Settings page: the options for the run, copied from and into its controls
    void StoreSettings();
    void LoadSettings();
    void N58Click(); // "Настройки подключения" of the list menus: the settings page, loaded

    // ---- The reference panel on the connect tab's first page
    void BindReferencePanel();
    // The marked rows become the panel's targets; the panel shows only while there are some.
    void UpdateReferencePanel();

    // ---- Menu commands
    void N11Click(); // write the information file
    void N12Click(); // write a backup
    void N14Click(); // leave
    void place_by_menu(int mode);

    // ---- State of the window, kept from one opening to the next unless closing clears it
    struct Entry
    {
        int list = 0; // 0: a free file
        int row = -1;
        QString path;
    };
    int editor_shown = 0;
    int editor_refresh_requested = 0;
    EditorChanges changes;
    int reindex_on_next_open = 0;
    int editor_page = 0;
    Entry current_entry;
    QString current_file_path;
    QString left_folder;
    QString target_folder;
    int left_drive_choice = -1; // -1 the Album folder, 0..5 a drive button
    int target_drive_choice = -1;
    int window_placing = 0;
    int folder_list_armed = 0;
    int copy_panel_shown = 0;
    bool first_open_pending = true;
    bool first_show_pending = true;
    QList<MountedVolume> drive_box; // the volumes the drive buttons and the drive menu list
    ConnectionOptions options; // from their defaults at every program start
    LIST_BOX marked_entries; // the main file list's marked entries (list 0: a free file)

    // ---- Controls
    QMenu *MenuFile = nullptr;
    QAction *N11 = nullptr;
    QAction *N12 = nullptr;
    QAction *N14 = nullptr;
    QMenu *MenuScreen = nullptr;
    QAction *N39 = nullptr;
    QAction *N38 = nullptr;
    QAction *N40 = nullptr;
    QTabWidget *PageControlTotalAdd = nullptr;
    QWidget *TabSheet1 = nullptr;
    QWidget *TabSheet2 = nullptr;
    QWidget *TabSheet11 = nullptr;
    QWidget *PanelDrive = nullptr; // the left tree's drives
    QWidget *Panel14 = nullptr; // the copy panel's drives
    std::array<QToolButton *, connection_drive_buttons> left_buttons{}; // SBC .. SBH
    std::array<QToolButton *, connection_drive_buttons> target_buttons{}; // SDC .. SDH
    QMenu *PopupMenuDIR = nullptr;
    QMenu *N8 = nullptr; // "Выбрать диск для просмотра"
    QTabWidget *PageControl3 = nullptr; // the connect tab's pages
    QWidget *TS_name_ref = nullptr;
    ReferenceTab *reference_host = nullptr; // PanelSetRef and its buttons, on TS_name_ref
    QTabWidget *PageControlService = nullptr;
    ConnectionSettingsPage *TS_setup = nullptr;

signals:
    // show 0 hides the main window; show 1 gives it back, refreshed from the archive.
    void main_window_shown(int show, int refresh);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void make_controls();
    void make_menus();
    void make_reference_and_settings_pages(ReferencePanel &references);
    void SetPageTexts();
    QWidget *make_drive_panel(const QString &name, std::array<QToolButton *, connection_drive_buttons> &buttons,
                              const QString &prefix);
    void SetTexts();
    void PrepareForOpen();
    void FormShow();
    void FormClose();
    void PageControlTotalAddChange();
    void colour_drive_buttons();
    void left_drive_click(int index);
    void target_drive_click(int index);
    void OnDriveMenuItem(const QString &root);
    QString album_folder() const;

    DriveWatch &drives;
    bool show_handled = false; // the show handler ran and the close handler has not yet
};
