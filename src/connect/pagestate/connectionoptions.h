#pragma once

// The title's file-name part of a newly connected file.
enum class AttachedFileName { full_name, name, none };
// The comment taken from a new photo's EXIF data.
enum class ExifComment { none, with_date_and_time, without_them };

// The connection editor's options for the run: what the settings page shows, what connecting
// files and the file operations read. Every run starts from these values; nothing is stored.
struct ConnectionOptions
{
    // ---- Connecting files
    // The title of a connected file: its list's name, its row number, its EXIF date, its name.
    bool title_with_file_type = false;
    bool title_with_number = false;
    bool title_with_exif_date = false;
    AttachedFileName title_file_name = AttachedFileName::name;
    // The player of new video and sound rows: asked for each file, else the standard program
    // when external_player is set (the built-in player is never offered as a choice).
    bool ask_player = true;
    bool external_player = false;
    // A photo without an EXIF date takes the file's last change date.
    bool file_date_without_exif = false;
    ExifComment exif_comment = ExifComment::none;
    bool attach_small_photos = true;

    // ---- The editor's questions and switches
    bool ask_before_copy = true;
    bool ask_before_move = true;
    bool ask_new_file_name = true;
    bool ask_before_detach = true;
    bool ask_before_disk_delete = true; // fixed
    bool allow_unattachable_files = false; // fixed
    bool forbid_copy_to_service_folder = true; // fixed
    bool ask_copy_inside_album = true;
    bool offer_mark_all = true;
    bool warn_outside_album = true;
    bool ask_copy_before_coding = true;
    bool coded_photos_secret = true; // fixed
    bool attach_sound_companion = true;
    bool ask_sound_companion = true;
    bool ask_video_main_photo = true;
    // Deleting a folder names the files in it that are never listed ("Показывать это предупреждение").
    bool warn_unlisted_files = true;
    // Dragged files and folders are moved instead of copied (never offered on the page).
    bool drag_moves = false;
};
