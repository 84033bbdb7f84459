#pragma once

// The program-wide settings: what the windows and the information file share. The information
// file stores some of them with the archive and sets them again when it reads one; the windows
// read and change them through program_settings().
struct ProgramSettings
{
    // Entry 1 of the stored settings: the photo viewer's strip, 1 with hints over it, 2 with its
    // scroll bars.
    int viewer_strip_option = 0;
    // Entry 2 of the stored settings: the album viewer's remembered answer to the question on
    // opening a page picture; 0 until it was answered.
    int album_viewer_page_answer = 0;
    // Entry 0 of the stored settings: the viewers' right click, 0 until asked, then 1 (always
    // the next picture) or 2 (the quick viewer's menu where it has one).
    int stored_setting_first = 0;
    // Entry 3 of the stored settings: kept for the run and written back, read by nothing.
    int stored_setting_fourth = 0;
    // 1: the mosaic writes missing small photos in the background (stored as the archive's
    // option_c, inverted).
    int background_small_photos = 1;
    // Non-zero: the message window beeps as it opens (stored as the archive's option_b).
    int message_beep = 1;
    // Set by the video window when the main window must be rebuilt before the archive is saved.
    int video_refresh_pending = 0;
    // Ask about a connected file on another removable drive whose date differs; bound to the
    // check box of that question.
    int check_file_date = 1;
    // The connection editor's "Удаление файлов - в корзину".
    bool delete_to_recycle_bin = true;
    // Ask before a read-only file is made writable; can only be switched off for the run.
    bool ask_before_unprotect = true;
    // Messages on file operations; the small-photo writer may switch them off.
    bool file_messages_on = true;
    // 0 once the open-archive dialog opened another archive: no backup is written for the rest
    // of the run.
    int backups_enabled = 1;
    // Set through the internal-error message's check box; lasts for the run.
    int internal_error_hidden = 0;

    // Secret rows of lists 1..5 (files) and of lists 6 and up (references) may be shown.
    int show_secret_files = 1;
    int show_secret_references = 1;
    // View filters. Secret filter: 1 only rows that are not secret pass, 2 only secret rows,
    // any other value all rows. Status filter: 1 ordinary rows only, 2 special only, 3 optional
    // only, any other value ordinary and optional rows. The files filters apply to lists 1..5,
    // the subjects filters to lists 6 and up.
    int secret_filter_files = 1;
    int secret_filter_subjects = 1;
    int status_filter_files = 1;
    int status_filter_subjects = 1;

    // 1 while sound and video may play (the viewers read it before they play); F5 flips it.
    int sound_and_video_on = 1;
    // The hints of the controls in all windows; F11 flips it.
    int show_hints = 1;
    // The PNG compression (0 none .. 9 smallest) of coded photos: the coding window's bar sets
    // it, and the graphic editor writes coded photos back with it.
    int coding_compression_level = 5;
};

// The one set of settings, made on first use.
ProgramSettings &program_settings();
