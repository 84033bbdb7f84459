#pragma once

#include <QString>

#include <array>

// The program's fixed texts: names of the program kinds, of the Album's folders and files and
// of the help file, the two words an archive may replace, the default font, and the short
// texts messages are put together from. Folder names end with '/' where they name a folder to
// append to.

// Names of the program kinds that write this file format, by kind 0..3; this program is kind 1.
extern const std::array<QString, 4> archive_kind_names;

extern const QString archive_extension; // "klv"
// Path of a rolling backup below the library folder, up to its number; the start-up may
// switch to another backup folder.
extern QString backup_prefix; // "Backup/Backup_"
extern const QString dated_copy_folder_name; // "_архив_KLV_"
extern const QString library_folder_name; // "___Lib/"
extern const QString small_photo_folder_name; // "_SPH_"
extern const QString standard_folder_name; // "_STD_"
extern const QString standard_folder_name_with_separator; // "_STD_/"
extern const QString small_photo_extension; // "SPH"
extern const QString help_file_name; // "Справка Альбома.hlp"
extern QString help_folder_name; // "Help" until the help set-up finds its folder

// The program's words for the document-copy mark and for works and documents; an archive's
// own words replace them after it was read.
extern QString document_copy_word; // "Копия документа"
extern QString documents_word; // "Работы/документы"

extern const QString default_font_name; // "Arial"
constexpr int design_screen_width = 1024; // below these a screen counts as small
constexpr int design_screen_height = 768;

// Shown by the main window's About action; the album kind may replace it.
extern QString about_text;

// Short texts messages and labels are put together from.
extern const QString empty_text; // ""
extern const QString blank_text; // " "
extern const QString two_blanks_text; // "  "
extern const QString ellipsis_text; // "..."
extern const QString quote_text; // "\""
extern const QString colon_text; // ":"
extern const QString line_break_text; // "\n"
extern const QString two_line_breaks_text; // "\n\n"
extern const QString dash_text; // "-"
extern const QString open_parenthesis_text; // "("
extern const QString close_parenthesis_text; // ")"
extern const QString open_bracket_text; // "["
extern const QString close_bracket_text; // "]"
extern const QString close_bracket_blank_text; // "] "
extern const QString blank_open_bracket_text; // " ["
extern const QString open_bracket_blank_text; // "[ "
extern const QString blank_close_bracket_text; // " ]"
