/*
 * Builds the references page by combining two ready-made parts, the reference tab and the file
 * properties page, and rearranging their controls. The list buttons made by the properties page
 * and the tab's own PanelSetRef both move onto the first sheet, so the properties page must exist
 * before that sheet is filled. Afterwards each resize of the tab lays out the right-hand panel
 * again.
 */
#include "fileservice/fileservicereferencespage.h"

#include <QBoxLayout>
#include <QFrame>
#include <QTabWidget>
#include <QToolButton>

#include "editing/referencepanel/referencetab.h"
#include "fileservice/connect/filepropertiespage.h"
#include "fileservice/fileservicecontrols.h"
#include "services/namedwidgets.h"

FileServiceReferencesPage::FileServiceReferencesPage(FileServiceState &state, ConnectPageHost &host,
                                                     ReferencePanel &panel, QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("Panel_6_BKG_ref"));
    left_host = make_panel(this, QStringLiteral("Panel_6_left"));
    fs_column(left_host);

    reference_tab = new ReferenceTab(panel, ReferenceTabKind::file_service, this);
    connect(reference_tab, &ReferenceTab::resized, this, [this] { Panel_ADD_rightResize(); });
    Panel_Right_BKG_REF = reference_tab;
    Panel_File_Parameters_REF = make_panel(reference_tab, QStringLiteral("Panel_File_Parameters_REF"));
    fs_column(Panel_File_Parameters_REF);
    Panel_REF_IEV = make_panel(reference_tab, QStringLiteral("Panel_REF_IEV"));
    fs_column(Panel_REF_IEV);
    Panel_REF_ADD = make_panel(reference_tab, QStringLiteral("Panel_REF_ADD"));
    PageControl_REF = fs_pages(Panel_REF_ADD, QStringLiteral("PageControl_REF"));
    TS_set_ref = fs_sheet(PageControl_REF, QStringLiteral("TS_set_ref"), QString());
    // Made without a parent; addTab below hands it to the page control, which then owns it.
    TS_set_var = new FilePropertiesPage(state, host, panel);
    PageControl_REF->addTab(TS_set_var, QString());
    TS_TMP_REF = fs_sheet(PageControl_REF, QStringLiteral("TS_TMP_REF"), QString());
    fs_column(Panel_REF_ADD)->addWidget(PageControl_REF);

    // The reference panel's controls move from the tab's own column onto the first sheet, under
    // the file properties' list buttons.
    Panel29 = TS_set_var->Panel29;
    SBREF_0 = TS_set_var->SBREF[0];
    SBREF_Create = TS_set_var->SBREF_Create;
    Panel29->setParent(TS_set_ref);
    // The cast is unchecked, so the tab's layout has to be a box layout. removeWidget only takes
    // PanelSetRef out of that column; adding it to the sheet's layout gives it its new parent.
    auto *column = static_cast<QBoxLayout *>(reference_tab->layout());
    column->removeWidget(reference_tab->PanelSetRef);
    auto *set_ref = fs_column(TS_set_ref, 2, 2);
    set_ref->addWidget(Panel29);
    set_ref->addWidget(reference_tab->PanelSetRef, 1);
    column->addWidget(Panel_File_Parameters_REF);
    // Spare height is shared 1 to 2 between picture and page control: about 100 and 200 of 300
    // pixels, as far as their size limits allow.
    column->addWidget(Panel_REF_IEV, 1);
    column->addWidget(Panel_REF_ADD, 2);

    auto *page = fs_row(this, 0, 4);
    page->addWidget(left_host, 1);
    page->addWidget(reference_tab);
}

void FileServiceReferencesPage::Panel_ADD_rightResize()
{
    lay_out_right_panel(connect_page, window_prepared);
}
