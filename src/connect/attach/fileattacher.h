#pragma once

#include <QString>
#include <QStringList>

#include <memory>

#include "editing/connecting/batchconnection.h"
#include "editing/connecting/batchconnector.h"
#include "shell/openeranswers.h"
#include "storage/connectedrealfiles.h"

class FileAttacherHost;
struct AttachState;
struct ConnectionOptions;
struct ImageParams;
class SmallPhotoFilesAhead;

// Connecting files from the connection editor's main file list: one file at once, or the marked
// (or all) files through the batch connect dialog, which calls back for every file. Each file
// becomes a row of its kind's list, titled by the naming settings, with its EXIF or file date,
// its small photo, an EXIF comment when chosen, the player choice of a video or sound and, for a
// video, a main photo when the user agrees. Every row made enters the index of connected files at
// once, so that no file is connected twice; nor is a file whose real file is connected (a link).
class FileAttacher final : public BatchConnector, public AddAllReceiver
{
public:
    // The run's options and attach state, and the current file's path the editor shares with
    // the file service.
    FileAttacher(FileAttacherHost &host, ConnectionOptions &options, AttachState &attach,
                 QString &current_file_path);
    ~FileAttacher() override;
    // The file service's connector: the current file it shares and its row chooser.
    void share_with(BatchConnector &service) { service_side = &service; }

    // 1 when a row was made and filled; list and row name the new row as soon as it exists, also
    // when 0 comes after a small photo that could not be written.
    int AttachSourceFile(const QString &path, const QString &name_prefix, int &row, int &list);
    // Mode 0 the one file (the marked or the current free file), 1 the marked files, 2 every
    // entry of the list.
    void AttachFiles(int mode);
    // The time estimate of the small photos; once one was built the batch question is not asked.
    QString format_attach_time_estimate(int count, const QString &prefix);
    // True to go on: the file lies inside the Album, the warning is off, or the user agreed.
    bool confirm_files_outside_album(const QString &path, bool several);
    bool confirm_file_outside_album(const QString &path) { return confirm_files_outside_album(path, false); }
    // The two attach buttons by the marks of the main file list (on the connect tab only).
    void UpdateAttachButtons();
    void on_batch_attach_done(int result, const QString &folder);

    // ---- The batch connect dialog's side
    bool attach_source_file_for(const QString &path, const QString &text, int &list, int &row) override;
    bool attach_small_photos() const override;
    void set_attach_small_photos(bool on) override;
    void clear_current_file() override;
    bool choose_rows(const QString &title, LIST_BOX &chosen) override;
    bool failure_told() const override { return refusal_told; }
    QStringList take_unreadable_files() override;
    QStringList take_unholdable_files() override;
    // The small photos of the dialog's run are decoded and resampled on every core, ahead of
    // the files.
    void begin_files(const QStringList &files) override;
    void end_files() override;
    QString attach_time_estimate(int count, const QString &prefix) override
    {
        return format_attach_time_estimate(count, prefix);
    }
    void add_all_finished(int file_count, int folder_created, int copied_count,
                          const QString &first_copied_path) override;

private:
    int attach_kind(const QString &path, int &kind, bool &player, bool &main_photo);
    bool write_small_photo(int row, const QString &path);
    void show_new_row(const QString &path, int list, int row);
    void photo_extras(const QString &path, int row, const ImageParams &params);

    FileAttacherHost &host;
    ConnectionOptions &options;
    AttachState &attach;
    QString &current_file_path;
    FileBatchConnector rows_chooser; // while no file service shares its own
    BatchConnector *service_side = &rows_chooser;
    bool in_batch = false; // called by the batch connect dialog
    bool refusal_told = false; // the last file was refused with a message of its own
    QStringList unreadable;
    QStringList unholdable; // refused in the batch dialog's run for their paths
    std::unique_ptr<SmallPhotoFilesAhead> ahead; // during a run of the dialog with small photos
    ConnectedRealFiles connected_files; // read afresh for each run of the dialog
};
