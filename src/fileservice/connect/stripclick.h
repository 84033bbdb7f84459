#pragma once

#include <QString>
#include <Qt>

#include "fileservice/connect/connectpagehost.h"

class ConnectPage;
class FilePropertiesPage;

// What a click in the file strip sets off on every page: the window calls it after every change
// of the strip's selection. The connect page and the file properties follow the marked files.
void Panel_IEMV_SE_mainClick(FileServiceState &state, ConnectPageHost &host, ConnectPage &connect,
                             FilePropertiesPage &properties);
// A press in the strip: the right button shows the current file's information (the strip has
// selected the entry under the mouse first); any other button forgets the photos prepared for
// turning.
void Panel_IEMV_SE_mainMouseDown(Qt::MouseButton button, FileServiceState &state, ConnectPage &connect);
// The message with a file's name, folder, archive title (when connected), size and date.
void show_file_information(int list, int row, const QString &path);
