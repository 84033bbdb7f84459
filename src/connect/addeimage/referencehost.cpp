// The connect tab's first page and the reference panel on it: the marked connected files are the
// rows that ticking a row of the panel links with.

#include <QFrame>
#include <QTabWidget>
#include <QVBoxLayout>

#include "connect/addeimage/addeimageform.h"
#include "connect/addeimage/settingspage.h"
#include "editing/referencepanel/referencetab.h"
#include "texts/catalogue_texts.h"

void TFormADD_EImage::make_reference_and_settings_pages(ReferencePanel &references)
{
    PageControl3 = new QTabWidget(TabSheet2);
    PageControl3->setObjectName(QStringLiteral("PageControl3"));
    (new QVBoxLayout(TabSheet2))->addWidget(PageControl3);
    TS_name_ref = new QWidget;
    TS_name_ref->setObjectName(QStringLiteral("TS_name_ref"));
    PageControl3->addTab(TS_name_ref, QString());
    reference_host = new ReferenceTab(references, ReferenceTabKind::connection_editor, TS_name_ref);
    (new QVBoxLayout(TS_name_ref))->addWidget(reference_host);
    // No target yet: the panel shows once a marked entry is a row.
    reference_host->PanelSetRef->hide();

    PageControlService = new QTabWidget(TabSheet11);
    PageControlService->setObjectName(QStringLiteral("PageControlService"));
    (new QVBoxLayout(TabSheet11))->addWidget(PageControlService);
    TS_setup = new ConnectionSettingsPage;
    PageControlService->addTab(TS_setup, QString());
    connect(TS_setup, &ConnectionSettingsPage::changed, this, [this] { StoreSettings(); });
}

void TFormADD_EImage::SetPageTexts()
{
    PageControl3->setTabText(PageControl3->indexOf(TS_name_ref), t_podklyuchenie_redaktirovanie);
    PageControlService->setTabText(PageControlService->indexOf(TS_setup), t_nastrojki_podklyucheniya);
}

void TFormADD_EImage::BindReferencePanel()
{
    reference_host->bind_reference_panel();
}

void TFormADD_EImage::UpdateReferencePanel()
{
    ReferencePanel &panel = reference_host->reference_panel();
    // The targets are emptied every time, also when nothing is marked: a tick must never reach
    // rows that are no longer marked.
    int targets = panel.ref_panel_add_target(0, 0, true);
    for (int i = 0; i < marked_entries.count(); ++i)
        if (marked_entries.list_at(i) > 0)
            targets = panel.ref_panel_add_target(marked_entries.list_at(i), marked_entries.item_at(i), false);
    reference_host->PanelSetRef->setVisible(targets > 0);
    if (targets > 0)
        panel.ref_panel_refill();
}
