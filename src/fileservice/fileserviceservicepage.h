#pragma once

#include <QFrame>

class AccessCodePage;
class AlbumSettingsPage;
class AutoCopier;
class CopyPage;
class FileServiceHost;
class MainPhotoPage;
class QTabWidget;
class RowsPage;
class ServicePagesHost;
class SmallPhotosPage;
struct FileServiceState;
struct ServicePagesState;

// The service page (Panel_BKG_service): the page control of the service tasks, whose sheets are
// the pages themselves: main photos of videos and documents, copying into the Album, the files
// sheet with the small photos and the access code, the rows, and "Дополнительно" with the
// statistics, the Album's title and the check of the Album.
class FileServiceServicePage : public QFrame
{
    Q_OBJECT
public:
    FileServiceServicePage(FileServiceState &state, FileServiceHost &host, ServicePagesState &service_state,
                           ServicePagesHost &service_host, AutoCopier &auto_copier,
                           QWidget *parent = nullptr);

    QTabWidget *PageControlService;
    MainPhotoPage *main_photo_page;
    CopyPage *copy_page;
    QWidget *TS_old_service1;
    QTabWidget *PageControlServiceFiles;
    SmallPhotosPage *small_photos_page;
    QWidget *TSS_1; // never shown
    QWidget *TSS_2;
    AccessCodePage *code_page;
    RowsPage *rows_page;
    AlbumSettingsPage *settings_page;

    // The sheets by the names the window knows them by.
    QWidget *TS_main_photo_video;
    QWidget *TS_serv_copy;
    QWidget *TabSheet7;
    QWidget *TS_Code;
    QWidget *TabSheet6;
    QWidget *TS_dop;
};
