#include "storage/infofile.h"

#include "model/accessors.h"
#include "model/albumkind.h"
#include "model/archiveevents.h"
#include "model/archiveoperations.h"
#include "model/currentarchive.h"
#include "model/listboxfill.h"
#include "model/listbuttons.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "model/programconstants.h"
#include "model/programsettings.h"
#include "model/waitcursor.h"
#include "model/waitwindow.h"
#include "storage/accesssalttext.h"
#include "storage/archivefiles.h"
#include "storage/archivestream.h"
#include "storage/derivedrepair.h"
#include "storage/heapmerging.h"
#include "storage/infofileblocks.h"
#include "storage/readingsteps.h"
#include "storage/textfiles.h"
#include "texts/catalogue_texts.h"

#include <algorithm>
#include <new>
#include <optional>

QStringList written_small_photos;
int small_photo_folder_check = 0;
int info_file_version = info_file_current_version;
int info_read_failure = info_read_ok;

namespace {
constexpr int version_current_header = 350;
constexpr int version_early_warning = 323;
constexpr int version_groups_of_nine = 314;
constexpr int max_stored_list_count = 100;
constexpr int settings_total = 7;
constexpr int program_kind_with_list_buttons = 1;
constexpr int program_kind_with_empty_block = 3;

int old_version_read = 0; // the file read last was older than the current layout

// What a read found besides the archive, applied only when the whole file was read.
struct ReadFindings
{
    bool early_version_warning = false;
    bool later_version_warning = false;
    qsizetype list_button_block = -1; // where a list-button block starts; -1 none
    int scratch_date_read = 0;
};

QString damaged_file_text(const QString &path, const QString &reason)
{
    QString text = QStringLiteral(
                       "Информационный файл Альбома повреждён, обрезан\nили не является файлом Альбома:\n\n")
        + path + QStringLiteral("\n\nФайл не прочитан, Альбом в памяти не изменён.");
    if (!reason.isEmpty())
        text += QStringLiteral("\n\n(") + reason + QStringLiteral(")");
    return text;
}

QString archive_kind_name(int kind)
{
    if (kind >= 0 && kind < int(archive_kind_names.size()))
        return archive_kind_names[std::size_t(kind)];
    return QString::number(kind);
}

// The fields an archive keeps through its clear: a fresh archive read from a file takes them
// from the archive it replaces.
void carry_kept_fields(const VIC2_BASE &from, VIC2_BASE &to)
{
    to.small_photo_dir = from.small_photo_dir;
    to.standard_dir = from.standard_dir;
    to.root_parent_dir = from.root_parent_dir;
    to.root_drive = from.root_drive;
    to.root_length = from.root_length;
    to.reserved_numbers = from.reserved_numbers;
    to.reserved_texts = from.reserved_texts;
    to.secret_row_groups = from.secret_row_groups;
    to.media_row_count = from.media_row_count;
    const qsizetype lists = std::min(from.lists.size(), to.lists.size());
    for (qsizetype i = 0; i < lists; ++i)
        to.lists[i].current_row = from.lists[i].current_row;
}

// Header items 1 to 15.
void read_header(VIC2_BASE &archive, const QString &path, ReadFindings &found)
{
    archive.stored_list_count = read_number();
    archive.last_small_photo_number = read_number();
    archive.version = read_number();
    info_file_version = archive.version;
    old_version_read = archive.version < version_current_header ? 1 : 0;
    found.early_version_warning = archive.version < version_early_warning;
    found.later_version_warning = archive.version > info_file_current_version;
    if (archive.stored_list_count < 1 || archive.stored_list_count > max_stored_list_count) {
        mark_info_stream_damaged(
            QStringLiteral("число списков (%1) вне допустимых пределов").arg(archive.stored_list_count));
        return;
    }
    archive.access_check_a = read_number();
    archive.access_check_b = read_number();

    if (archive.version >= version_current_header) {
        std::vector<int> numbers;
        read_int_list(numbers);
        QList<QString> texts;
        read_text_list(texts);
        for (VIC2_COMMENT &comment : archive.comments)
            read_comment(comment);
        if (numbers.size() >= 1)
            archive.archive_program_kind = numbers[0];
        if (numbers.size() >= 2)
            archive.album_kind = std::clamp(numbers[1], 0, int(album_kind_titles.size()) - 1);
        if (texts.size() >= 2) {
            archive.reserved_text = texts[0];
            archive.document_copy_label = texts[1];
        }
        if (texts.size() >= 3)
            archive.documents_label = texts[2];
        if (texts.size() >= 4)
            archive.access_salt = access_salt_from_text(texts[3]);
    } else {
        for (int i = 0; i < archive.stored_list_count; ++i)
            read_number();
        read_comment(archive.comments[0]);
    }

    archive.current_list = first_subject_list;
    archive.start_list = read_number();
    read_text(archive.name);
    read_text(archive.info_file_path);
    archive.info_file_path = path;
    archive.option_d = read_number();
    if (archive.option_d != 0 && archive.option_d != 1)
        archive.option_d = 0;
    archive.secret_option = read_number();
    info_stream_intact();
}

// Body items 16 to 27; then the content must end where the trailer begins. The rows go to
// the refresh's pass as they are read.
void read_body(VIC2_BASE &archive, ReadFindings &found, DerivedRowPass &pass)
{
    const int stored = archive.stored_list_count;
    VIC2_OBJECT dropped_list;
    QString dropped_name;
    for (int i = 0; i < stored && info_stream_intact(); ++i) {
        // Slots beyond the program's own are read and dropped.
        const bool kept = i < archive.lists.size();
        VIC2_OBJECT &list = kept ? archive.lists[i] : dropped_list;
        const bool to_pass = kept && i < list_count && DerivedRowPass::takes_rows_while_reading(i);
        read_list(list, stored, to_pass ? &pass : nullptr, i);
        ++progress_step;
        report_archive_progress(progress_total, progress_step, list_count, i);
        read_text(i < archive.placeholder_names.size() ? archive.placeholder_names[i] : dropped_name);
        list.row_count();
    }
    if (!info_stream_intact())
        return;

    read_albums(archive);
    const int persons = person_list < archive.lists.size() ? int(archive.lists[person_list].rows.size()) : 0;
    read_relations(archive.relations, persons);
    if (!info_stream_intact())
        return;

    const bool groups_of_nine = info_file_version >= version_groups_of_nine;
    for (std::array<QString, 9> &group : archive.reserved_texts.groups_of_nine) {
        read_text_array(group.data(), int(group.size()));
        if (!groups_of_nine) {
            QString tenth;
            read_text(tenth);
        }
    }
    read_text_array(archive.reserved_texts.group_of_seven.data(),
                    int(archive.reserved_texts.group_of_seven.size()));

    found.scratch_date_read = read_date(archive.scratch_date);
    archive.option_a = read_number();
    archive.option_b = read_number();
    archive.option_c = read_number();
    read_folders(archive);
    read_int_list(archive.settings);
    if (!info_stream_intact())
        return;

    // Files of program kinds 1 and 3 may carry a list-button block before the trailer.
    if (read_position < info_content_end
        && (archive.archive_program_kind == program_kind_with_list_buttons
            || archive.archive_program_kind == program_kind_with_empty_block)) {
        found.list_button_block = read_position;
        const int k = read_item_count(1);
        for (int i = 0; i < k + 2; ++i)
            read_number();
    }
    if (!info_stream_intact())
        return;
    if (read_position != info_content_end)
        mark_info_stream_damaged(QStringLiteral("после данных Альбома в файле остались лишние байты"));
}

void show_version_warnings(const ReadFindings &found)
{
    if (found.early_version_warning)
        show_message(QStringLiteral("Загружается\nслишком ранняя\nверсия Архива.\nВозможны ошибки!"));
    if (found.later_version_warning)
        show_message(t_versiya_chitaemogo_informacionnogo_fajla_bolshe_versii_programmy_vozmozhny);
}

// The program-wide values a read sets from the header.
void apply_header_values(const VIC2_BASE &archive)
{
    current_album_kind = archive.album_kind;
    if (!archive.documents_label.isEmpty())
        documents_word = archive.documents_label;
    if (!archive.document_copy_label.isEmpty())
        document_copy_word = archive.document_copy_label;
}

void apply_settings(VIC2_BASE &archive)
{
    const std::vector<int> &s = archive.settings;
    const int n = int(s.size());
    if (n < 1 || n > settings_total)
        return;
    ProgramSettings &settings = program_settings();
    int *targets[settings_total]
        = {&settings.stored_setting_first,  &settings.viewer_strip_option, &settings.album_viewer_page_answer,
           &settings.stored_setting_fourth, &archive.extra_setting,        &archive.reserved_numbers[0],
           &archive.reserved_numbers[1]};
    for (int i = 0; i < n; ++i)
        *targets[i] = s[std::size_t(i)];
}

// Steps after the whole file was read into the archive, in the order of the layout. The reset
// of the subject rows' flags and the refresh were done for most rows as they were read (the
// pass); what is left of them is done here.
void finish_read(VIC2_BASE &archive, const QString &path, const ReadFindings &found, DerivedRowPass &pass)
{
    set_application_title();
    ++progress_step;
    report_archive_progress(progress_total, progress_step, 100, 75);

    archive.rebuild_album_rows();
    verify_archive_references();

    archive.root_dir = archive_root_of(path);
    archive.root_length = int(archive.root_dir.size());
    archive.root_parent_dir = parent_of_folder(archive.root_dir);
    close_wait();
    refresh_after_read(archive, pass);

    if (!found.scratch_date_read)
        reset_date(archive.scratch_date);
    if (date_is_undefined(archive.scratch_date))
        set_date_to_today(archive.scratch_date);

    for (int i = 0; i < list_count && i < list_slot_count && i < archive.placeholder_names.size(); ++i)
        archive.placeholder_names[i] = list_placeholder_names[std::size_t(i)];

    archive.change_count = relocated_file_rows;
    relocated_file_rows = 0;
    close_wait();

    program_settings().message_beep = archive.option_b;
    program_settings().background_small_photos = archive.option_c == 0 ? 1 : 0;
    apply_settings(archive);

    if (archive.start_list >= first_subject_list && archive.start_list < archive.lists.size()
        && !archive.lists[archive.start_list].rows.isEmpty()) {
        archive.current_list = archive.start_list;
        main_current_list = archive.start_list;
    }

    if (archive.archive_program_kind != program_kind()) {
        show_message(QStringLiteral("В программе \"") + archive_kind_name(program_kind())
                     + QStringLiteral("\"\nПрочитана база \"")
                     + archive_kind_name(archive.archive_program_kind)
                     + QStringLiteral("\"\nВозможны ошибки чтения.\nНе рекомендуется записывать\nиз этой "
                                      "программы прочитанный файл."));
    }

    if (found.list_button_block >= 0) {
        read_position = found.list_button_block;
        read_list_button_block();
    }

    if (album_list < archive.lists.size() && archive.lists[album_list].name.isEmpty())
        archive.lists[album_list].name = default_list_names[album_list];

    emit archive_events().read(&archive);
    // An Album with an access code is not touched before its code is entered (which tells it).
    if (archive.access_check_a == 0)
        emit archive_events().unlocked(&archive);
    small_photo_folder_check = 1;
}
} // namespace

void install_info_file_version_reset()
{
    static QMetaObject::Connection connection;
    if (connection)
        return;
    connection = QObject::connect(&archive_events(), &ArchiveEvents::cleared,
                                  [](const VIC2_BASE *) { info_file_version = info_file_current_version; });
}

int read_archive_file(VIC2_BASE &archive, const QString &path, int header_only, int mode)
{
    Q_UNUSED(mode);
    large_list_progress = 0;
    const CursorWait cursor;
    build_substitution_table();
    read_position = 0;
    old_version_read = 0;
    small_photo_recount_pending = 0;
    info_read_failure = info_read_not_opened;

    if (!file_opens(path, 0))
        return 0;

    show_archive_wait(t_chtenie_informacionnogo_fajla_arhiva);
    clear_output_stream();
    // Until the fresh archive replaces the one in memory, the window's thread may take turns.
    std::optional<ReadingSteps> steps(std::in_place);
    ++progress_step;
    report_archive_progress(progress_total, progress_step, 100, 0);

    const int version_before = info_file_version;
    // The read's one boundary for a failed allocation: whatever the file asks for, running out
    // of memory refuses the file as a damaged one would be, and the archive stays as it was.
    try {
        if (!load_stream(path, header_only != 0)) {
            close_wait();
            info_read_failure = info_read_damaged;
            if (stream_error != stream_ok)
                show_message(damaged_file_text(path, QStringLiteral("файл не удалось прочитать")));
            return 0;
        }
        read_position = 0;

        // The content ends where the trailer begins; a header read may see only the first bytes.
        if (stream_buffer.endsWith(stream_trailer)) {
            start_info_stream_checks(stream_buffer.size() - stream_trailer.size());
        } else {
            start_info_stream_checks(stream_buffer.size());
            if (header_only == 0)
                mark_info_stream_damaged(QStringLiteral("нет завершающей метки файла"));
        }

        // Read into a fresh archive: the one in memory is replaced only by a file read whole.
        VIC2_BASE fresh;
        carry_kept_fields(archive, fresh);
        fresh.info_file_path = path;
        const QString root = archive_root_of(path);
        const QString library = child_folder(root, library_folder_name);
        fresh.small_photo_dir = child_folder(library, small_photo_folder_name);
        fresh.standard_dir = child_folder(library, standard_folder_name);

        ReadFindings found;
        DerivedRowPass pass(fresh);
        if (!info_stream_damaged)
            read_header(fresh, path, found);
        if (!info_stream_damaged && header_only == 0)
            read_body(fresh, found, pass);
        steps.reset();
        if (info_stream_damaged) {
            release_stream_buffer();
            info_file_version = version_before;
            close_wait();
            info_read_failure = info_read_damaged;
            show_message(damaged_file_text(path, info_damage_reason));
            return 0;
        }

        reset_archive_indexes(archive);
        // The archive read before stays until the new one is in place, so that a failure on the
        // way can still put it back.
        VIC2_BASE previous = std::move(archive);
        archive = std::move(fresh);
        try {
            written_small_photos.clear();
            show_version_warnings(found);
            apply_header_values(archive);
            if (header_only != 0) {
                release_stream_buffer();
                close_wait();
                info_read_failure = info_read_ok;
                return 1;
            }
            address_line_count
                = address_form_lines_read > 0 ? address_form_lines_read : address_form_lines_at_start;
            finish_read(archive, path, found, pass);
            // The decoded bytes are not needed any more: the archive is all that stays.
            release_stream_buffer();
        } catch (const std::bad_alloc &) {
            archive = std::move(previous);
            throw;
        }
    } catch (const std::bad_alloc &) {
        release_stream_buffer();
        info_file_version = version_before;
        close_wait();
        info_read_failure = info_read_out_of_memory;
        show_message(damaged_file_text(path, QStringLiteral("не хватило памяти, чтобы прочитать его")));
        return 0;
    }
    // The archive read before, the decoded file and the reader's working lists are gone: their
    // pages go back to the system instead of staying with the program while it runs.
    return_freed_memory();
    info_read_failure = info_read_ok;
    return 1;
}
