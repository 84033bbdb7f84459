#pragma once
#include "shell/openeranswers.h"

#include <QString>
#include <QStringList>


// The windows of the file service: its window and the batch connect dialog. The file service's
// module answers them; any code opens them through file_service_windows(). An entry takes the
// caption of the command that asked: a report of a window not built yet names it.
class FileServiceWindows
{
public:
    virtual ~FileServiceWindows() = default;

    // The file service on (list, row) in a mode (0 lists, 1 search, 2 connect, 3 references) and
    // a top-bar page; flag 100 opens the access-code page.
    virtual void open_file_service(int list, int row, int mode, int page, int flag, const QString &caption) = 0;
    // The same on the mode's first page, without a flag.
    virtual void open_file_service_at(int list, int row, int mode, const QString &caption) = 0;
    // The batch connect dialog, non-modal, on the files; an empty title names it "Подключение
    // файлов", otherwise it shows the title's last folder name. It tells the caller when the run
    // ends.
    virtual void open_add_all(const QStringList &paths, const QString &title, AddAllReceiver *caller,
                              const QString &caption)
        = 0;
};

// The installed windows of the file service, or without them windows that are not built
// (windowsnotbuilt.h). The composition root installs them (null takes them away again);
// installing answers the windows installed before (null for none).
FileServiceWindows &file_service_windows();
FileServiceWindows *install_file_service_windows(FileServiceWindows *windows);
