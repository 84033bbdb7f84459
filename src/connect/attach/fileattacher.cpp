/*
 * Turns files into filled rows of the archive's lists, one at a time or through the batch connect
 * dialog. Both ways meet in AttachSourceFile, which settles the file's kind, adds the row, fills
 * in small photo, date and title, and then tells the views. AttachFiles connects a single file
 * itself, but for several it only collects the paths and opens the dialog, which calls back for
 * each file. The member in_batch decides whether trouble with a file is told at once or gathered
 * for the run's end.
 */
#include "connect/attach/fileattacher.h"

#include <utility>

#include "connect/attach/attachtitle.h"
#include "connect/attach/fileattacherhost.h"
#include "connect/pagestate/attachstate.h"
#include "connect/pagestate/connectionoptions.h"
#include "editing/connecting/fileregistration.h"
#include "imageviews/exif/exifdate.h"
#include "imageviews/exif/exifread.h"
#include "imageviews/exif/exifsound.h"
#include "imageviews/exif/imageinfotext.h"
#include "imageviews/exif/imageparams.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/smallphotos/smallphotofilesahead.h"
#include "imageviews/smallphotos/smallphotomaker.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "model/pathnames.h"
#include "model/secretview.h"
#include "shell/windows/fileservicewindows.h"
#include "shell/windows/listeditwindows.h"
#include "storage/albumfolders.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"
#include "storage/filekinds.h"
#include "storage/holdablepaths.h"
#include "texts/catalogue_texts.h"

namespace {

// The frame of a video its main photo is taken from.
constexpr int main_photo_frame = 5;

// Callers pass the index that add_photo_row or add_file_row has just returned.
VIC2_ELEMENT &new_row(int list, int row)
{
    return current_archive().lists[list].rows[row];
}

// Text files share the general word with other files here, although attach_kind keeps them in a
// list of their own.
QString kind_word(int kind)
{
    switch (kind) {
    case photo_list:
        return t_foto_2;
    case video_list:
        return t_video_2;
    case sound_list:
        return t_zvukozapis_2;
    default:
        return t_fajl_6;
    }
}

} // namespace

FileAttacher::FileAttacher(FileAttacherHost &host, ConnectionOptions &options, AttachState &attach,
                           QString &current_file_path)
    : host(host)
    , options(options)
    , attach(attach)
    , current_file_path(current_file_path)
    , rows_chooser(current_file_path)
{
}

FileAttacher::~FileAttacher() = default;

// ---- One file

// The list a file goes to and, for a video or sound, its player; false (after telling the user)
// for a coded photo while the secret photos are locked, and for a file whose path the
// information file cannot hold (a name that is no valid text, the file's or a folder's on its
// path, or a letter outside its code page): such a row would name no file, or stop every save.
int FileAttacher::attach_kind(const QString &path, int &kind, bool &player, bool &main_photo)
{
    // The player starts as the remembered choice and is returned for every kind, but
    // AttachSourceFile stores it only for videos and sounds.
    kind = file_kind_of_path(path);
    player = options.external_player;
    main_photo = false;
    // Both refusals come before a row is added, so a refused file leaves no row behind.
    if (!archive_can_hold_path(current_archive(), path)) {
        // In the batch dialog's run the refused files are told once, at its end.
        if (in_batch)
            unholdable.append(path);
        else
            show_message_plain(unholdable_files_text({path}));
        // Also set when the message is only put off to the run's end, so failure_told counts the
        // file as told in both cases.
        refusal_told = true;
        return 0;
    }
    if (is_eim_file(path) && !access_code_entered) {
        show_message_plain(t_podklyuchenie_k_albomu_sekretnyh_foto_ne_dostupno);
        refusal_told = true;
        return 0;
    }
    // A video that is_playable_video_file accepts gets the external player without a question and
    // no main photo. Any other video sets main_photo and goes on to the player question, as a
    // sound does.
    if (kind == video_list) {
        if (is_playable_video_file(path)) {
            player = true;
            return 1;
        }
        main_photo = true;
    }
    if (kind == video_list || kind == sound_list) {
        if (options.ask_player) {
            int check = 1;
            player = ask_custom_with_check_light(t_standartnaya_programma_2, t_vstroennyj_plejer,
                                                 t_prosmotr_video_proslushivanie_zvukozapisej_s_pomoschyu_vstroennogo_plejera,
                                                 t_zapros_na_vybor_programmy, &check);
            // A cleared check box keeps the answer for the files that follow.
            if (!check) {
                options.ask_player = false;
                options.external_player = player;
            }
        }
        return 1;
    }
    // When 1 is returned, kind is the photo, text, video, sound or other list, so the caller can
    // use it directly as the list number.
    if (kind != photo_list && kind != text_list)
        kind = other_file_list;
    return 1;
}

// The small photo of a new photo row, read from the file at a reduced scale. In a batch an
// unreadable picture is told with the others at the run's end and the row is kept.
bool FileAttacher::write_small_photo(int row, const QString &path)
{
    // The photos prepared by begin_files serve only a batch. A single file, or a batch begun with
    // small photos off, has its small photo made on the spot from the row.
    const SmallPhotoMade made
        = in_batch && ahead ? ahead->write_for_row(row, path) : write_small_photo_in_run(row, nullptr);
    if (made == SmallPhotoMade::written)
        return true;
    // In a batch, true means go on, not that a small photo exists. The question in
    // AttachSourceFile about continuing therefore comes up for single files only.
    if (in_batch) {
        if (made == SmallPhotoMade::unreadable)
            unreadable.append(path);
        return true;
    }
    return false;
}

// The copy panel's list and the main file list show the new row where they list the file.
void FileAttacher::show_new_row(const QString &path, int list, int row)
{
    host.show_row_in_copy_panel(path, list, row);
    // A negative index means the main file list does not show the file, and there is no entry to
    // change.
    const int index = host.file_list().find_path(path, 1);
    if (index >= 0)
        host.update_list_entry(index, list, QString(), row);
}

// Runs after the photo's own row is filled and shown, because a companion sound becomes a further
// row, whose list entry is updated separately.
void FileAttacher::photo_extras(const QString &path, int row, const ImageParams &params)
{
    if (options.attach_sound_companion) {
        // Set for each photo, as it is not passed to the call below and could otherwise keep the
        // value of an earlier one.
        ask_before_attaching_sound = options.ask_sound_companion;
        const int sound = attach_exif_sound_file(path, params);
        if (sound >= 0) {
            const int index = host.file_list().find_path(row_file_path(sound_list, sound), 0);
            if (index >= 0)
                host.update_list_entry(index, sound_list, QString(), sound);
        }
    }
    // The comment memo shows the lines the row's comment gets.
    if (options.exif_comment != ExifComment::none) {
        const int kind = options.exif_comment == ExifComment::with_date_and_time ? image_info_dated : image_info_camera;
        host.take_exif_comment(params, kind, new_row(photo_list, row).comment);
    }
}

// The order matters. The row comes first, because the small photo, the main photo and the comment
// are all made for its index. The EXIF data must be read before the date is chosen, and the date
// before the title, which contains its suffix. The views are told once the row is filled.
int FileAttacher::AttachSourceFile(const QString &path, const QString &name_prefix, int &row, int &list)
{
    row = 0;
    list = 0;
    // Cleared here as well as in attach_source_file_for, because a single file comes straight to
    // this method.
    refusal_told = false;
    int kind = 0;
    bool player = false;
    bool main_photo = false;
    if (!attach_kind(path, kind, player, main_photo))
        return 0;

    // The row enters the index of connected files at once, also when it ends half filled.
    list = kind;
    row = kind == photo_list ? add_photo_row(path) : add_file_row(kind, QStringLiteral(" "), path);
    // A placeholder until the title is composed. It stays only when the user gives up after a
    // failed small photo.
    new_row(list, row).title = QStringLiteral(" ");
    if (kind == video_list || kind == sound_list)
        new_row(list, row).external_player = player ? 1 : 0;
    host.clear_attach_views();

    // Only a photo fills this in. For other kinds it stays as constructed, and the file's own date
    // can take its place when the options allow it.
    VIC2_DATE exif_date;
    ImageParams params;
    bool exif_suffix = true;
    if (kind == photo_list) {
        // Only the file's parameters and EXIF data: no pixels are decoded for the date.
        read_image_params_from_file(params, path);
        set_from_exif(exif_date, params);
        // With small photos off, the call is skipped and nothing is asked. If the user stops after
        // a failure, the row remains with its blank title and without a date, and is still shown
        // in the lists before 0 is returned.
        if (options.attach_small_photos && !write_small_photo(row, path)) {
            if (!ask_yes_no(t_problemy_podklyucheniya_fajla + path + t_prodolzhit_podklyuchenie)) {
                show_new_row(path, list, row);
                return 0;
            }
            // Only the title loses the EXIF date; the row still takes it as its first date.
            exif_suffix = false;
        }
    }
    const AttachDate date = choose_attach_date(exif_date, exif_suffix, options, path);
    new_row(list, row).first_date = date.date;
    new_row(list, row).title
        = compose_attach_title({name_prefix, list_name(list), row, date.suffix, path}, options);

    bool main_photo_made = false;
    if (main_photo) {
        // The answer is kept in the attach state, so once the check box is cleared, later videos
        // follow the last answer without a question.
        if (options.ask_video_main_photo) {
            int check = 1;
            attach.video_main_photo_answer
                = ask_custom_with_check_light(t_sozdat_osnovnoe_foto_2, t_propustit,
                                              t_sozdat_osnovnoe_foto_dlya_videofajla_pri_etom_nemnogo,
                                              t_zapros_na_sozdanie_osnovnogo_foto_iz_video, &check);
            options.ask_video_main_photo = check != 0;
        }
        if (attach.video_main_photo_answer) {
            list_edit_windows().make_main_photo_from_video(list, row, main_photo_frame, t_sozdat_osnovnoe_foto_2);
            main_photo_made = true;
        }
    }
    show_new_row(path, list, row);
    if (kind == photo_list)
        photo_extras(path, row, params);
    // True has the picture read again too, since the main photo did not exist when this connection
    // began.
    if (main_photo_made)
        host.refresh_current_entry(true);
    return 1;
}

// ---- Several files

void FileAttacher::AttachFiles(int mode)
{
    if (host.attach_in_progress())
        return;
    // Comes ahead of all checks, so the archive is marked even when no file is connected in the
    // end.
    mark_archive_changed();
    LBIEMV *entries = &host.file_list();
    if (mode == 0) {
        // A single file is connected with small photos on, whatever the option says. Every way
        // through this branch must reach the line that puts the old value back, or the option
        // would stay on for later files.
        const bool small_photos = options.attach_small_photos;
        options.attach_small_photos = true;
        LIST_BOX rows;
        std::vector<QString> free_files;
        entries->collect_marked(rows, free_files, 1);
        QString path;
        int list = 0;
        int row = 0;
        // One marked free file wins. With none or several marked, the current entry is used, but
        // only if current_entry answers 2; otherwise the path is emptied and the message below
        // follows.
        if (free_files.size() == 1)
            path = free_files.front();
        else if (entries->current_entry(list, row, path) != 2)
            path.clear();
        // The cheaper refusals come first, so the user is not asked about a file outside the Album
        // that is connected already.
        if (path.isEmpty())
            show_message(t_neponyatno_kakoj_fajl_podklyuchat);
        else if (ConnectedRealFiles().find(path, -1, list, row) != 0)
            show_message(t_fajl_uzhe_podklyuchen + row_title(list, row)); // a link to a connected file
        else if (confirm_file_outside_album(path) && AttachSourceFile(path, QString(), row, list)) {
            index_attached_file(list, row);
            entries->reselect_current();
            host.refresh_current_entry(false);
        }
        options.attach_small_photos = small_photos;
        UpdateAttachButtons();
        return;
    }

    // Mode 2 marks every entry and then runs like mode 1, because the free files are read from the
    // marks.
    if (mode == 2)
        entries->mark_all();
    LIST_BOX rows;
    std::vector<QString> free_files;
    entries->collect_marked(rows, free_files, 1);
    attach.unattached_marked_paths = free_files;
    const bool several = free_files.size() > 1;
    // One question covers the whole run. With paths inside, outside, outside, the second is asked
    // about and the loop ends; a refusal there ends the run before the dialog opens.
    for (const QString &path : free_files) {
        if (!path_is_outside_archive_folder(path))
            continue;
        if (!confirm_files_outside_album(path, several))
            return;
        break;
    }
    const int count = int(free_files.size());
    // Building the question's text calls the member format_attach_time_estimate, which clears
    // ask_small_photos. The next run therefore keeps this answer unless the flag is set again.
    if (attach.ask_small_photos)
        options.attach_small_photos
            = ask_custom(4, t_sozdavat_malye_foto, t_ne_sozdavat,
                         format_attach_time_estimate(
                             count, t_pri_podklyuchenii_izobrazhenij_mogut_sodavatsya_ih_umenshennye_kopii));
    if (count == 0) {
        show_message(t_otsutstvuyut_fajly_dlya_podklyucheniya);
        return;
    }
    // The paths go over in a list of their own, so marks changed later do not alter the run. Its
    // end comes back to this object through add_all_finished.
    const QString title = host.batch_title();
    file_service_windows().open_add_all(QStringList(free_files.begin(), free_files.end()), title, this,
                                 t_podklyuchit_vse_fajly);
}

QString FileAttacher::format_attach_time_estimate(int count, const QString &prefix)
{
    attach.ask_small_photos = false;
    // The leading colons pick the free function of the same name; without them the method would
    // call itself endlessly.
    return ::format_attach_time_estimate(count, prefix);
}

bool FileAttacher::confirm_files_outside_album(const QString &path, bool several)
{
    if (!options.warn_outside_album || !path_is_outside_archive_folder(path))
        return true;
    int check = 1;
    const bool go_on = several
        ? ask_custom_with_check_dark(t_podklyuchit_fajly_k_albomu, t_otmena,
                                     t_sredi_podklyuchaemyh_fajlov_imeyutsya_fajly_raspolozhennye_za_predelami
                                         + name_part_of(path) + t_tri_tochki,
                                     t_preduprezhdat_o_nahozhdenii_fajla_za_predelami_papki_alboma, &check)
        : ask_custom_with_check_dark(t_podklyuchit_fajl, t_otmena,
                                     t_fajl + QStringLiteral("\n\n") + path + t_nahoditsya_za_predelami_papki_alboma,
                                     t_preduprezhdat_o_nahozhdenii_fajla_za_predelami_papki_alboma, &check);
    // The check box counts whichever button was pressed, so the warning can be switched off while
    // cancelling.
    options.warn_outside_album = check != 0;
    return go_on;
}

void FileAttacher::UpdateAttachButtons()
{
    if (!host.connect_tab_shown())
        return;
    LBIEMV &entries = host.file_list();
    LIST_BOX rows;
    std::vector<QString> free_files;
    entries.collect_marked(rows, free_files, 1);
    attach.unattached_marked_paths = free_files;
    AttachButtons buttons;
    buttons.list_has_entries = entries.count() > 0;
    buttons.one_file = free_files.size() == 1;
    if (buttons.one_file)
        buttons.one_file_text = t_podklyuchit + kind_word(file_kind_of_path(free_files.front()));
    const bool several = free_files.size() > 1;
    // Unmarked free files count as well, so this button stays available with nothing marked. With
    // one file marked, the first button names its kind and this one offers all files; with three
    // marked, the first is off and this one offers the marked ones.
    buttons.all_files = entries.free_entry_count() > 0 || several;
    buttons.all_files_text = several ? t_podklyuchit_vse_otmechennye : t_podklyuchit_vse_fajly;
    host.show_attach_buttons(buttons);
}

void FileAttacher::on_batch_attach_done(int result, const QString &folder)
{
    LBIEMV &entries = host.file_list();
    entries.unmark_all();
    host.clear_current_entry();
    // The folder is empty when nothing was copied, and then there is no place to offer.
    if (result == 0 || folder.isEmpty()) {
        host.refresh_current_entry(false);
        host.update_reference_panel();
    } else if (ask_yes_no(t_perejti_v_papku_kuda_skopirovany_fajly_2)) {
        host.show_folder(folder);
    }
    entries.unmark_all();
    host.show_marked_count();
    // Follows the unmarking, because the buttons and the stored list of free files are worked out
    // from the marks.
    UpdateAttachButtons();
    host.bring_to_front();
}

// ---- The batch connect dialog's side

bool FileAttacher::attach_source_file_for(const QString &path, const QString &text, int &list, int &row)
{
    // A file connected already, also earlier in this run (a camera's sound named by a photo),
    // keeps its row; so does a link to a connected file, and the file a connected link leads to.
    refusal_told = false;
    // A hit fills list and row with the existing row and counts as success, although nothing is
    // made.
    if (connected_files.find(path, -1, list, row) != 0)
        return true;
    // Raised only around this call, so that a single file connected later shows its messages at
    // once.
    in_batch = true;
    const int made = AttachSourceFile(path, text, row, list);
    in_batch = false;
    return made == 1;
}

bool FileAttacher::attach_small_photos() const
{
    return options.attach_small_photos;
}

void FileAttacher::set_attach_small_photos(bool on)
{
    options.attach_small_photos = on;
}

void FileAttacher::clear_current_file()
{
    current_file_path.clear();
    // Never null: it points at the object's own rows_chooser until share_with puts another
    // connector in its place.
    service_side->clear_current_file();
}

bool FileAttacher::choose_rows(const QString &title, LIST_BOX &chosen)
{
    return service_side->choose_rows(title, chosen);
}

QStringList FileAttacher::take_unreadable_files()
{
    // The exchange leaves an empty list, so these names are not told again after the next run.
    return std::exchange(unreadable, QStringList());
}

QStringList FileAttacher::take_unholdable_files()
{
    return std::exchange(unholdable, QStringList());
}

void FileAttacher::begin_files(const QStringList &files)
{
    connected_files = ConnectedRealFiles();
    // Dropped before the new one is built, so two runs' preparations never exist side by side.
    ahead.reset();
    if (options.attach_small_photos)
        ahead = std::make_unique<SmallPhotoFilesAhead>(files);
}

// Drops both the index and the prepared photos, so neither carries over into a later run.
void FileAttacher::end_files()
{
    connected_files = ConnectedRealFiles();
    ahead.reset();
}

// The file count serves as the result. Three files with two copied offer the folder of the first
// copy; three files with none copied only refresh the views.
void FileAttacher::add_all_finished(int file_count, int, int copied_count, const QString &first_copied_path)
{
    on_batch_attach_done(file_count, copied_count > 0 ? folder_part_of(first_copied_path) : QString());
}
