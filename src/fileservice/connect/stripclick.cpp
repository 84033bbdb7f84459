/*
 * Carries a selection change in the file strip over to the pages, and shows a message about the
 * current file on a right-button press. The click handler first lets the window take the
 * selection, then refreshes what depends on it, ending with the file-property flags.
 */
#include "fileservice/connect/stripclick.h"

#include "fileservice/connect/connectpage.h"
#include "fileservice/connect/filepropertiespage.h"
#include "fileservice/pagestate/fileservicestate.h"
#include "imageviews/exif/exifdate.h"
#include "imageviews/exif/exifread.h"
#include "imageviews/exif/imageparams.h"
#include "imageviews/picturecontrol.h"
#include "model/accessors.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "model/pathnames.h"
#include "model/programconstants.h"
#include "storage/filedates.h"
#include "storage/filekinds.h"
#include "storage/filesizes.h"
#include "texts/catalogue_texts.h"

void Panel_IEMV_SE_mainClick(FileServiceState &state, ConnectPageHost &host, ConnectPage &connect,
                             FilePropertiesPage &properties)
{
    connect.II_main_photo->hide();
    // While clicks are suppressed the main photo is still hidden, but the selection is not taken
    // over.
    if (state.strip_clicks_suppressed)
        return;
    // Must come first: the steps below work from the selection it takes.
    host.strip_handle_click();
    connect.update_auto_reference_set();
    connect.hide_file_date();
    if (state.file_service_mode == connect_mode || state.file_service_mode == references_mode) {
        properties.refill_reference_panel();
        connect.update_connect_panel();
    }
    host.strip_click_refresh_window();
    properties.show_file_property_states();
}

void Panel_IEMV_SE_mainMouseDown(Qt::MouseButton button, FileServiceState &state, ConnectPage &connect)
{
    if (button != Qt::RightButton) {
        connect.marked_photo_count = 0;
        return;
    }
    if (!state.current_file_path.isEmpty())
        show_file_information(state.current_file_list, state.current_file_row, state.current_file_path);
}

void show_file_information(int list, int row, const QString &path)
{
    QString text = t_fajl_3 + name_part_of(path) + t_v_papke_3 + folder_part_of(path) + line_break_text;
    if (list != 0)
        text += t_nazvanie_v_albome + row_title(list, row) + quote_text + line_break_text;
    text += t_razmer_fajla + file_size_mb_text(path) + line_break_text;
    // An unconnected file has list 0, so its path decides whether it is a photo.
    if (list == photo_list || file_kind_of_path(path) == photo_list) {
        ImageParams params;
        read_image_params_from_file(params, path);
        VIC2_DATE date;
        set_from_exif(date, params);
        text += line_break_text;
        // Without a usable EXIF date the file's own date is shown, under a caption saying that it
        // is the last change.
        text += date_is_undefined(date) ? t_data_poslednego_izmeneniya + date_numeric_text(file_date(path), 0)
                                        : date_full_text(date);
    }
    show_message(text);
}
