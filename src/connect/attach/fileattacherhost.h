#pragma once

#include <QString>

class LBIEMV;
struct AttachButtons;
struct ImageParams;
struct VIC2_COMMENT;

// What connecting files needs of the connection editor: its main file list (the marks and the
// current entry it connects), the place the batch dialog names, and the views that follow the
// rows it makes. The editor implements it; the run's options and attach state come with the
// attacher's construction.
class FileAttacherHost
{
public:
    virtual ~FileAttacherHost() = default;

    // ---- What attaching reads
    virtual LBIEMV &file_list() = 0;
    virtual bool connect_tab_shown() const = 0;
    // The batch connect dialog's title: the left folder while the list shows its files.
    virtual QString batch_title() const = 0;
    // True, after telling the user, while the batch connect dialog attaches files.
    virtual bool attach_in_progress() = 0;

    // ---- What follows the rows it makes
    virtual void show_attach_buttons(const AttachButtons &buttons) = 0;
    // Before a file is connected: the comment memo and the small-photo view are emptied.
    virtual void clear_attach_views() = 0;
    // The EXIF information of a new photo shows in the comment memo and becomes the row's comment.
    virtual void take_exif_comment(const ImageParams &params, int kind, VIC2_COMMENT &comment) = 0;
    // The copy panel's list shows the new row where it lists the file.
    virtual void show_row_in_copy_panel(const QString &path, int list, int row) = 0;
    virtual void update_list_entry(int index, int list, const QString &path, int row) = 0;
    // The current entry read again; with reload_picture its picture too.
    virtual void refresh_current_entry(bool reload_picture) = 0;
    // The current entry's view emptied and its picture commands off.
    virtual void clear_current_entry() = 0;
    virtual void update_reference_panel() = 0;
    virtual void show_marked_count() = 0;
    // The left tree goes to the folder and its files are listed.
    virtual void show_folder(const QString &folder) = 0;
    virtual void bring_to_front() = 0;
};
