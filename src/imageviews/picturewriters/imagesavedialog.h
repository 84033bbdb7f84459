#pragma once

#include <QString>
#include <QStringList>

// The save dialog of pictures: a file dialog whose filters are the writer's file types 1 to 11
// in the table's order (imagefiletypes.h), one of them preselected.

// The dialog's filters, in type order: "<caption> (*.tif *.tiff *.fax)" and so on.
QStringList image_save_filters();

struct ImageSaveChoice
{
    QString path; // the chosen file; a name without an extension gets the chosen type's first
    int file_type = 0; // the chosen filter's type
};

// Runs the dialog titled title in the folder of proposed_path with its name proposed and the
// filter of file_type (1..11; others the JPEG one) chosen. With overwrite_prompt an existing
// file is replaced only after the user agreed in the program's own question. True with the
// choice when the user confirmed a file.
bool run_image_save_dialog(const QString &title, const QString &proposed_path, int file_type,
                           bool overwrite_prompt, ImageSaveChoice &choice);
