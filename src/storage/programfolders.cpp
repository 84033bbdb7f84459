/*
 * Defines the two shared folder texts, empty until they are set.
 */
#include "storage/programfolders.h"

QString album_folder;
QString library_folder;
