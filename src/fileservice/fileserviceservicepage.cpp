/*
 * Assembles the service page as a tab control whose sheets are separate page widgets, one of them
 * holding a second tab control. The constructor only passes the shared state and host references
 * on to the pages that need them, and the pages do the work. Tabs get empty titles here, so their
 * captions have to be set afterwards.
 */
#include "fileservice/fileserviceservicepage.h"

#include <QBoxLayout>
#include <QTabWidget>

#include "fileservice/copypage/copypage.h"
#include "fileservice/fileservicecontrols.h"
#include "fileservice/servicepages/accesscodepage.h"
#include "fileservice/servicepages/albumsettingspage.h"
#include "fileservice/servicepages/mainphotopage.h"
#include "fileservice/servicepages/rowspage.h"
#include "fileservice/servicepages/smallphotospage.h"

FileServiceServicePage::FileServiceServicePage(FileServiceState &state, FileServiceHost &host,
                                               ServicePagesState &service_state,
                                               ServicePagesHost &service_host, AutoCopier &auto_copier,
                                               QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("Panel_BKG_service"));
    PageControlService = fs_pages(this, QStringLiteral("PageControlService"));
    fs_column(this, 2, 0)->addWidget(PageControlService);

    // Created without a parent, like the other pages: addTab reparents each one, and the tab
    // control then destroys it with its other children.
    main_photo_page = new MainPhotoPage(service_state, service_host);
    PageControlService->addTab(main_photo_page, QString());
    copy_page = new CopyPage(state, host);
    PageControlService->addTab(copy_page, QString());

    // Files: the small photos and the access code.
    TS_old_service1 = fs_sheet(PageControlService, QStringLiteral("TS_old_service1"), QString());
    PageControlServiceFiles = fs_pages(TS_old_service1, QStringLiteral("PageControlServiceFiles"));
    fs_column(TS_old_service1, 2)->addWidget(PageControlServiceFiles);
    small_photos_page = new SmallPhotosPage;
    PageControlServiceFiles->addTab(small_photos_page, QString());
    TSS_1 = fs_sheet(PageControlServiceFiles, QStringLiteral("TSS_1"), QString());
    TSS_2 = fs_sheet(PageControlServiceFiles, QStringLiteral("TSS_2"), QString());
    code_page = new AccessCodePage(service_state);
    PageControlServiceFiles->addTab(code_page, QString());

    rows_page = new RowsPage(service_state);
    PageControlService->addTab(rows_page, QString());
    settings_page = new AlbumSettingsPage(service_state, service_host, auto_copier);
    PageControlService->addTab(settings_page, QString());

    // These are second pointers to the same objects, so they can be set only once the pages exist.
    // The window compares TS_Code with the current sheet and watches TS_serv_copy for show events,
    // and both rely on the pointers being identical.
    TS_main_photo_video = main_photo_page;
    TS_serv_copy = copy_page;
    TabSheet7 = small_photos_page;
    TS_Code = code_page;
    TabSheet6 = rows_page;
    TS_dop = settings_page;
}
