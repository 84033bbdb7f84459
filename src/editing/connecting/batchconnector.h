#pragma once

#include <QString>
#include <QStringList>

#include "editing/connecting/attachtimeestimate.h"
#include "shell/openeranswers.h"

class LIST_BOX;

// What the batch connect dialog needs of the file connection editor: its single-file attach
// (which registers the file as a row the way the editor does), its small-photo setting, its
// current file, and the row chooser for the reference set.
class BatchConnector
{
public:
    virtual ~BatchConnector() = default;
    // Attaches one file as a new row of its source list; true with (list, row).
    virtual bool attach_source_file_for(const QString &path, const QString &text, int &list, int &row) = 0;
    virtual bool attach_small_photos() const = 0;
    virtual void set_attach_small_photos(bool on) = 0;
    // The current-file path the file service and the editor share is emptied.
    virtual void clear_current_file() = 0;
    // The rows every connected file is to be linked with; true when the user chose.
    virtual bool choose_rows(const QString &title, LIST_BOX &chosen) = 0;
    // True when the last attach that failed told the user why already, or will at the run's end
    // (a coded photo refused while the secret photos are locked, a path the information file
    // cannot hold): the dialog then asks nothing more about that file.
    virtual bool failure_told() const { return false; }
    // The photos attached since the last call whose pictures could not be read: the run tells
    // them once at its end.
    virtual QStringList take_unreadable_files() { return {}; }
    // The files refused since the last call because the information file cannot hold their
    // paths: the run tells them once at its end.
    virtual QStringList take_unholdable_files() { return {}; }
    // The dialog's run over its files begins: the files it will attach one after the other, in
    // this order (some may be refused or skipped). The small photos may be made ahead meanwhile.
    virtual void begin_files(const QStringList & /*files*/) { }
    // The run ended, at its last file or stopped: what was made ahead for files not attached is
    // dropped.
    virtual void end_files() { }
    // The dialog's small-photo time estimate; the editor's own question about small photos is
    // not asked once an estimate was shown.
    virtual QString attach_time_estimate(int count, const QString &prefix)
    {
        return format_attach_time_estimate(count, prefix);
    }
};
