#pragma once

#include <QString>
#include <QStringList>

#include <memory>

#include "editing/connecting/batchconnector.h"
#include "storage/connectedrealfiles.h"

class SmallPhotoFilesAhead;

// The batch connect dialog's single-file attach, as the file service registers a file
// (connect_file): a new row of the file's kind with its path, EXIF date, sound, camera preview
// and, when the dialog's check box says so, its small photo. A file the archive already knows
// keeps its row, also by the file it is on disk (a link to a connected file). The current-file
// path is the one the file service and the editors share; its owner hands it over.
class FileBatchConnector : public BatchConnector
{
public:
    explicit FileBatchConnector(QString &current_file_path);
    ~FileBatchConnector() override;

    bool attach_source_file_for(const QString &path, const QString &text, int &list, int &row) override;
    bool attach_small_photos() const override { return small_photos; }
    void set_attach_small_photos(bool on) override { small_photos = on; }
    void clear_current_file() override;
    // One row picked among the title row and the subject rows 7 to 14.
    bool choose_rows(const QString &title, LIST_BOX &chosen) override;
    QStringList take_unreadable_files() override;
    bool failure_told() const override { return refused; }
    QStringList take_unholdable_files() override;
    // The small photos of a run are decoded and resampled on every core, ahead of the files.
    void begin_files(const QStringList &files) override;
    void end_files() override;

private:
    QString &current_file_path;
    bool small_photos = true;
    QStringList unreadable;
    QStringList unholdable;
    bool refused = false; // the last file's path cannot be held: told at the run's end
    std::unique_ptr<SmallPhotoFilesAhead> ahead; // during a run with small photos
    ConnectedRealFiles connected_files; // read afresh for each run
};
