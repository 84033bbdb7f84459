// The connection editor's options: its settings page shows them and the user's clicks change
// them at once; nothing of them is stored.

#include <QTabWidget>

#include "connect/addeimage/addeimageform.h"
#include "connect/addeimage/settingspage.h"

void TFormADD_EImage::StoreSettings()
{
    TS_setup->store(options);
}

void TFormADD_EImage::LoadSettings()
{
    // Questions answered elsewhere (their check boxes) change the options: the page follows.
    if (TS_setup)
        TS_setup->load(options);
}

void TFormADD_EImage::N58Click()
{
    LoadSettings();
    if (!isVisible())
        return;
    ShowPage(2);
    PageControlService->setCurrentWidget(TS_setup);
}
