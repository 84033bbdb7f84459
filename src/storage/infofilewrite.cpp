#include "storage/infofile.h"

#include <algorithm>

#include "model/accessors.h"
#include "model/albumkind.h"
#include "model/currentarchive.h"
#include "model/listbuttons.h"
#include "model/messagebox.h"
#include "model/programsettings.h"
#include "model/secretview.h"
#include "model/waitcursor.h"
#include "model/waitwindow.h"
#include "storage/accesssalttext.h"
#include "storage/albumlock.h"
#include "storage/archivepaths.h"
#include "storage/archivestream.h"
#include "storage/derivedrepair.h"
#include "storage/infofileblocks.h"
#include "storage/systemerrors.h"
#include "texts/catalogue_texts.h"

namespace {
constexpr int file_lists_last = 5;
constexpr int path_kind_needs_recheck = path_kind_in_album_parent;

void write_header(VIC2_BASE &archive, const QString &path)
{
    archive.stored_list_count = list_count;
    write_number(archive.stored_list_count);
    write_number(archive.last_small_photo_number);
    archive.version = info_file_current_version;
    info_file_version = info_file_current_version;
    write_number(archive.version);
    write_number(archive.access_check_a);
    write_number(archive.access_check_b);

    archive.archive_program_kind = program_kind();
    archive.album_kind = current_album_kind;
    write_int_list(std::vector<int>{archive.archive_program_kind, archive.album_kind});
    // The salt rides as a fourth header text only once the Album has one, so an Album without
    // it is written as it always was.
    QList<QString> texts{archive.reserved_text, archive.document_copy_label, archive.documents_label};
    if (!archive.access_salt.isEmpty())
        texts.append(access_salt_text(archive.access_salt));
    write_text_list(texts);
    for (const VIC2_COMMENT &comment : archive.comments)
        write_comment(comment);

    write_number(archive.start_list);
    write_text(archive.name);
    write_text(path); // the archive takes the path only once the file was written
    write_number(archive.option_d);
    write_number(archive.secret_option);
}

// The row the user is told of when a text the information file cannot hold stops the write.
struct UnencodableRow
{
    int list = -1;
    int row = -1;
};

void write_body(VIC2_BASE &archive, UnencodableRow &unencodable)
{
    const int stored = archive.stored_list_count;
    // List slot 0 is always stored empty, whatever it holds; the list in memory keeps it.
    VIC2_OBJECT empty_slot;
    empty_slot.clear();
    for (int i = 0; i < stored; ++i) {
        if (i == 0 || i >= archive.lists.size()) {
            write_list(empty_slot, stored);
        } else if (const int row = write_list(archive.lists[i], stored); row >= 0 && unencodable.row < 0) {
            unencodable.list = i;
            unencodable.row = row;
        }
        report_archive_progress(progress_total, progress_step, list_count, i);
        write_text(i < archive.placeholder_names.size() ? archive.placeholder_names[i] : QString());
    }

    write_albums(archive);
    write_relations(archive.relations);
    for (const std::array<QString, 9> &group : archive.reserved_texts.groups_of_nine)
        write_text_array(group.data(), int(group.size()));
    write_text_array(archive.reserved_texts.group_of_seven.data(),
                     int(archive.reserved_texts.group_of_seven.size()));

    if (date_is_undefined(archive.scratch_date))
        set_date_to_today(archive.scratch_date);
    write_date(archive.scratch_date);

    write_number(archive.option_a);
    const ProgramSettings &settings = program_settings();
    archive.option_b = settings.message_beep;
    write_number(archive.option_b);
    archive.option_c = settings.background_small_photos == 0 ? 1 : 0;
    write_number(archive.option_c);

    write_folders(archive);
    archive.settings
        = {settings.stored_setting_first,  settings.viewer_strip_option, settings.album_viewer_page_answer,
           settings.stored_setting_fourth, archive.extra_setting,        archive.reserved_numbers[0],
           archive.reserved_numbers[1]};
    write_int_list(archive.settings);

    ++progress_step;
    report_archive_progress(progress_total, progress_step, 100, 90);
    // This program's kind (1) keeps the list-button block out of its files.
    write_list_button_block();
}

QString write_failure_text(const QString &path, int system_error, const VIC2_BASE *archive = nullptr,
                           const UnencodableRow &unencodable = {})
{
    QString text = t_problemy_zapisi_fajla + QStringLiteral("\n") + path;
    if (stream_error == stream_error_unencodable_text) {
        text += QStringLiteral("\n\nВ текстах Альбома есть буквы, которых нет в кодировке Windows-1251.");
        // The list and the title of the row that holds such a text, so that the user can mend it.
        if (archive && unencodable.list >= 0 && unencodable.list < archive->lists.size()) {
            const VIC2_OBJECT &list = archive->lists[unencodable.list];
            if (unencodable.row < list.rows.size())
                text += QStringLiteral("\n") + list.name + QStringLiteral(": ")
                    + list.rows[unencodable.row].title;
        }
    } else {
        text += system_error_reason_paragraph(system_error);
    }
    return text;
}
} // namespace

void recheck_locations_before_write()
{
    VIC2_BASE &archive = current_archive();
    bool stored_again = false;
    for (int list = file_lists_last; list >= 1; --list) {
        if (list >= archive.lists.size())
            continue;
        const QList<VIC2_ELEMENT> &rows = archive.lists[list].rows;
        for (int row = 0; row < rows.size(); ++row)
            if (rows[row].path_kind == path_kind_needs_recheck) {
                if (recheck_file_location(list, row) == 0)
                    stored_again = true;
                break;
            }
    }
    if (stored_again)
        check_file_locations();
}

int write_archive_file(VIC2_BASE &archive, const QString &path)
{
    if (path.isEmpty())
        return 0;
    // Every write of the Album's information file, and of a copy of it, passes here: an Album
    // viewed without its access code is not written, whichever window asks.
    if (&archive == &current_archive() && block_write_without_access_code())
        return 0;
    // Nothing is written into an Album another program has open (the user is told).
    if (!album_may_be_written(path))
        return 0;
    const CursorWait cursor;
    large_list_progress = 0;
    show_archive_wait(t_zapis_informacionnogo_fajla_arhiva);

    if (&archive == &current_archive())
        recheck_locations_before_write();
    refresh_derived_data(archive);
    ++progress_step;
    report_archive_progress(progress_total, progress_step, 100, 0);

    // The stream goes to the file as it is made: writing needs no room for the whole file.
    clear_output_stream();
    int system_error = 0;
    if (!start_stream_file(path, &system_error)) {
        close_wait();
        show_message(write_failure_text(path, system_error));
        return 0;
    }
    write_header(archive, path);
    UnencodableRow unencodable;
    write_body(archive, unencodable);

    // The file is put in the old one's place only when whole.
    const int stored = finish_stream_file(&system_error);
    close_wait();
    if (!stored) {
        show_message(write_failure_text(path, system_error, &archive, unencodable));
        return 0;
    }
    archive.info_file_path = path;
    archive.change_count.written();
    archive.small_photo_change_count = 0;
    written_small_photos.clear();
    return 1;
}
