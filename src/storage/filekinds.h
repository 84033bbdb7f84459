#pragma once

#include <QString>
#include <QStringList>

// The kind of a file by its extension alone: the number of the source list it is connected to
// (1 photos, 2 videos, 3 sounds, 4 other files, 5 texts), or -1 for files left out.

extern QStringList photo_extensions;
extern QStringList player_video_extensions;
extern QStringList external_video_extensions;
extern QStringList audio_extensions;
extern QStringList text_extensions;
// The extensions of kind -1. Not the same list as the one folder scans skip
// (scan_skip_extensions, which also skips files without an extension).
extern QStringList skip_extensions;

void build_extension_tables();

int is_photo_extension(const QString &upper_extension);
int is_player_video_extension(const QString &upper_extension);
int is_external_video_extension(const QString &upper_extension);
int is_audio_extension(const QString &upper_extension);
int is_text_extension(const QString &upper_extension);
int is_skipped_extension(const QString &upper_extension);

int file_kind_of_path(const QString &path);
// 1 when the video is always opened with its associated program rather than the built-in player.
int is_playable_video_file(const QString &path);
// The same for the file of a row; rows of lists other than the video list give 0.
int is_playable_video_row(int list, int row);
