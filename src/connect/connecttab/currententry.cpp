// The current entry of the main file list on the connect tab: a connected row with its title,
// date, status, picture and comment, or a free file with its picture and EXIF date.

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>

#include "connect/connecttab/connecttab.h"
#include "connect/connecttab/rowstatustext.h"
#include "connect/pagestate/connectioneditorhost.h"
#include "connect/pagestate/entryfiles.h"
#include "editing/referencepanel/referencetab.h"
#include "imageviews/exif/exifdate.h"
#include "imageviews/exif/exifread.h"
#include "imageviews/exif/imageinfotext.h"
#include "imageviews/exif/imageparams.h"
#include "imageviews/imageview.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/pictureloading.h"
#include "imageviews/rowpictures.h"
#include "imageviews/viewclear.h"
#include "imageviews/viewfit.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/pathnames.h"
#include "model/rowdates.h"
#include "model/rowrecords.h"
#include "storage/albumfolders.h"
#include "storage/archivepaths.h"
#include "storage/filekinds.h"
#include "texts/catalogue_texts.h"

// Turns the main list's current entry into what the tab shows. RefreshCurrentEntry copies the
// entry and the counts into the shared state, passes a row or a free file to ShowEntryDetails or
// empties the view, and updates the reference panel last. shown_entry holds the row whose details
// are on screen and loaded_picture_path the file last shown, and both help decide whether a
// picture is read. The status text puts each property that applies in its own brackets and is
// empty for a row that does not exist.
QString row_status_text(int list, int row)
{
    const VIC2_ELEMENT *element = archive_row(list, row);
    if (!element)
        return QString();
    QString text;
    const auto add = [&text](const QString &word) { text += QLatin1Char('[') + word + QLatin1Char(']'); };
    if (element->secret)
        add(t_sekretn);
    if (element->illustration_only)
        add(t_illyustr);
    if (element->status == row_status_optional)
        add(t_neobyazat);
    if (element->status == row_status_special)
        add(t_osob);
    return text;
}

void ConnectTab::RefreshCurrentEntry()
{
    LBIEMV &entries = host.main_list();
    int list = 0;
    int row = 0;
    QString text;
    // The result 1 means a connected row, 0 no entry, and any other value is treated as a free
    // file, known by its path alone.
    const int kind = entries.current_entry(list, row, text);
    const int index = entries.current_index();
    // The state is written before anything is shown, because ShowEntryDetails, ShowRowStatus and
    // EnableEntryCommands read the marked count or the current entry from it. A negative index
    // gives an empty path, as paths cannot be indexed with it.
    state.current_entry = ConnectionEntry{list, row, index >= 0 ? entries.paths[size_t(index)] : QString()};
    state.marked_count = entries.marked_count();
    state.entry_count = entries.count();

    MemoAddPhoto->clear();
    file_name_label->clear();
    LabelMessOutOfHP->hide();
    Panel45->setVisible(state.entry_count > 1);
    const bool row_current = kind == 1;
    // TS_dop is offered for rows only. The first page is selected before that tab is hidden, so
    // the user never stays on a page that goes away.
    if (!row_current)
        PageControl3->setCurrentWidget(TS_name_ref);
    PageControl3->setTabVisible(PageControl3->indexOf(TS_dop), row_current);

    // On any other editor page the view is emptied even when the list has a current entry.
    if (kind != 0 && state.editor_page == 1) {
        PanelMainADD->show();
        if (row_current) {
            SB1_edit_ADD->setEnabled(list == photo_list && state.marked_count == 1);
            SB1_rotate_ADD->setEnabled(list == photo_list && state.marked_count == 1);
            SB1_info_ADD->setEnabled(state.marked_count == 1);
            const bool reload = !(shown_entry.list == list && shown_entry.row == row)
                && row_file_path(list, row) != loaded_picture_path;
            ShowEntryDetails(list, row, reload, QString());
        } else {
            ShowEntryDetails(0, 0, state.current_entry.path != loaded_picture_path, state.current_entry.path);
            const bool outside = path_is_outside_archive_folder(state.current_entry.path);
            LabelMessOutOfHP->setVisible(outside);
            if (outside)
                reference_host->PanelSetRef->hide();
        }
        file_name_label->setText(name_part_of(entry_file(list, row, state.current_entry.path)));
    } else {
        ClearCurrentEntryView();
    }
    UpdateReferencePanel();
}

void ConnectTab::reload_current_entry()
{
    loaded_picture_path.clear();
    RefreshCurrentEntry();
}

// Everything that depends on the entry is first reset, then filled for a row (list above 0) or a
// free file. The path counts only for a free file, since a row looks up its own. Without reload
// the picture already in IEV_ADD stays as it is, while texts and EXIF data are read anew.
void ConnectTab::ShowEntryDetails(int list, int row, bool reload, const QString &path)
{
    shown_entry = ConnectionEntry();
    LabelFN->hide();
    if (reload) {
        // Forgotten before the new file is tried, so a failed read does not leave the previous
        // file's path behind.
        loaded_picture_path.clear();
        IEV_ADD->hide();
    }
    Panel26->setVisible(host.main_list().current_index() >= 0);
    const bool is_row = list > 0;
    EditName->setVisible(is_row);
    Label2->setVisible(is_row);
    SB_DATE->setVisible(is_row);
    PageControl3->setTabVisible(PageControl3->indexOf(TS_dop), is_row);
    MemoAddPhoto->clear();
    SB_DATE->setText(QString());
    LabelStatus->hide();
    SB_ADD_FROM_EXIF->setEnabled(false);
    SB_show_EXIF->setEnabled(false);
    SB_EDIT_COMMENT->setEnabled(false);
    shown_params = ImageParams();
    shown_has_exif = false;

    if (is_row) {
        EditName->setText(row_title(list, row));
        SB_DATE->setText(row_dates_text(list, row, true, false, -1));
        SB1_info_ADD->setEnabled(true);
        // Until here shown_entry is the blank one from the reset, so nothing that reads it while
        // the title and date are filled in meets the previous row. ShowRowStatus and
        // EnableEntryCommands below need it set.
        shown_entry = ConnectionEntry{list, row, QString()};
        if (reload) {
            clear_image_view(IEV_ADD);
            if (show_item_image(list, row, IEV_ADD, 1)) {
                loaded_picture_path = row_file_path(list, row);
                fit_view_capped(IEV_ADD);
                IEV_ADD->show();
            } else if (list >= 2 && list <= 5) {
                // When no picture can be shown, rows of lists 2 to 5 give their file name in its
                // place; for other lists the space stays empty.
                LabelFN->setText(name_part_of(row_file_path(list, row)));
                LabelFN->show();
            }
        }
        ShowRowStatus();
        if (const VIC2_ELEMENT *element = archive_row(list, row))
            MemoAddPhoto->setPlainText(element->comment.lines.join(QLatin1Char('\n')));
        if (list == photo_list)
            shown_has_exif = read_image_params_from_file(shown_params, row_file_path(list, row))
                && view_has_exif(shown_params, 1);
        SB_EXIF_1->setEnabled(shown_has_exif);
        // Must follow the EXIF reading, as it goes by shown_has_exif. With several entries marked
        // it returns at once, and the comment and EXIF buttons stay off from the reset above.
        EnableEntryCommands(list, row);
        return;
    }
    const int kind = file_kind_of_path(path);
    SB1_edit_ADD->setEnabled(kind == 1 && state.marked_count == 1);
    SB1_rotate_ADD->setEnabled(kind == 1 && state.marked_count == 1);
    SB1_info_ADD->setEnabled(false);
    if (kind == 1) {
        if (reload) {
            clear_image_view(IEV_ADD);
            if (load_image_into_view(path, IEV_ADD)) {
                // Remembered only after a successful load, so a free photo that could not be read
                // is tried again at the next refresh.
                loaded_picture_path = path;
                fit_view_capped(IEV_ADD);
                IEV_ADD->show();
            }
        }
        if (read_image_params_from_file(shown_params, path)) {
            SB_DATE->setText(exif_date_text(shown_params));
            SB_EXIF_1->setEnabled(view_has_exif(shown_params, 0));
            shown_has_exif = view_has_exif(shown_params, 1);
            SB_show_EXIF->setEnabled(shown_has_exif);
        }
    } else {
        // No picture is loaded here, yet the path is kept: the next refresh finds it equal and
        // does not treat the same file as a new one.
        loaded_picture_path = path;
        LabelFN->setText(name_part_of(path));
        LabelFN->show();
    }
}

void ConnectTab::ShowRowStatus()
{
    // The status describes a single row, so it goes as soon as a second entry is marked.
    const bool shown = shown_entry.list > 0 && state.marked_count == 1;
    LabelStatus->setVisible(shown);
    if (shown)
        LabelStatus->setText(row_status_text(shown_entry.list, shown_entry.row));
}

void ConnectTab::ClearCurrentEntryView()
{
    clear_image_view(IEV_ADD);
    // The negative list makes the title, date and comment commands return without touching a row.
    shown_entry = ConnectionEntry{-1, -1, QString()};
    file_name_label->clear();
    SB1_edit_ADD->setEnabled(false);
    SB1_rotate_ADD->setEnabled(false);
    SB1_info_ADD->setEnabled(false);
    SB_EXIF_1->hide();
    LabelMessOutOfHP->hide();
    reference_host->PanelSetRef->hide();
    // The view was emptied above, so its path must go too; otherwise coming back to the same file
    // would count as already loaded and show no picture.
    loaded_picture_path.clear();
    // The widget's current entry as it stands: asking for its index would mark it.
    Panel26->setVisible(host.main_list().current >= 0);
    PanelMainADD->hide();
}

void ConnectTab::disable_picture_commands()
{
    for (QToolButton *button : {SB1_edit_ADD, SB1_rotate_ADD, SB1_info_ADD, SB_EXIF_1})
        button->setEnabled(false);
}
