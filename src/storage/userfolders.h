#pragma once

#include <QString>

// The folders the program writes new pictures into and reads its standard pictures from. Folder
// texts keep their real case and end with '/'.

// The folder new pictures go into (main photos cut from pictures, files the file service
// connects); empty until ensure_user_photo_folder decides it.
extern QString user_photo_folder;
extern const QString user_photo_folder_name; // "___"
extern const QString fallback_photo_folder_name; // "My_photo"

// Decides the user photo folder on the first call ("___" in the Album, made when missing) and
// looks at it again on every call; falls back to an existing "My_photo" folder, else the Album
// folder. Never asks or reports; true when the folder exists.
bool ensure_user_photo_folder();

// The standard-picture folder "_STD_" beside the folder the path set-up keeps; computed on the
// first call and kept for the run.
QString std_folder_path();
