#include "imageviews/rowpictures.h"

#include "model/accessors.h"
#include "model/inexactdate.h"
#include "model/programsettings.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"

int check_other_drive_file(int list, int row, bool question_allowed)
{
    if (!row_file_on_other_drive(list, row))
        return 0;
    VIC2_DATE row_date;
    VIC2_DATE file_date;
    switch (compare_attached_file_date(list, row, QString(), row_date, file_date)) {
    case 2:
        return 1; // the same file
    case 1:
        if (question_allowed
            && report_already_attached_file(row_file_path(list, row), row_date, file_date, true,
                                            program_settings().check_file_date)
                != 0)
            return 1; // the user says the right disk is in (or dates are not checked)
        return 2;
    default:
        return 10; // not there
    }
}
