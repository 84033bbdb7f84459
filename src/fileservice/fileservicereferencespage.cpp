#include "fileservice/fileservicereferencespage.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QTabWidget>
#include <QToolButton>

#include "fileservice/fileservicecontrols.h"

FileServiceReferencesPage::FileServiceReferencesPage(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("Panel_6_BKG_ref"));
    left_host = fs_panel(this, QStringLiteral("Panel_6_left"));
    fs_column(left_host);

    Panel_Right_BKG_REF = fs_panel(this, QStringLiteral("Panel_Right_BKG_REF"));
    Panel_File_Parameters_REF = fs_panel(Panel_Right_BKG_REF, QStringLiteral("Panel_File_Parameters_REF"));
    fs_column(Panel_File_Parameters_REF);
    Panel_REF_IEV = fs_panel(Panel_Right_BKG_REF, QStringLiteral("Panel_REF_IEV"));
    fs_column(Panel_REF_IEV);
    Panel_REF_ADD = fs_panel(Panel_Right_BKG_REF, QStringLiteral("Panel_REF_ADD"));
    PageControl_REF = fs_pages(Panel_REF_ADD, QStringLiteral("PageControl_REF"));
    TS_set_ref = fs_sheet(PageControl_REF, QStringLiteral("TS_set_ref"), QString());
    TS_set_var = fs_sheet(PageControl_REF, QStringLiteral("TS_set_var"), QString());
    TS_TMP_REF = fs_sheet(PageControl_REF, QStringLiteral("TS_TMP_REF"), QString());
    fs_column(Panel_REF_ADD)->addWidget(PageControl_REF);

    PanelSelectList = fs_panel(TS_set_ref, QStringLiteral("PanelSelectList"));
    PanelSetRef = fs_panel(TS_set_ref, QStringLiteral("PanelSetRef"));
    auto *set_ref = fs_column(TS_set_ref, 2, 2);
    set_ref->addWidget(PanelSelectList);
    set_ref->addWidget(PanelSetRef, 1);
    const char *const names[] = {"SB_poss_ref",
                                 "SB_ppl_ref",
                                 "SB_obj_ref",
                                 "SB_other_ref",
                                 "SB_tmp_ref",
                                 "SB_group_ref",
                                 "SB_obj2_ref",
                                 "SB_evt_ref",
                                 "SB_evt2_ref",
                                 "SB_create_pos_ref",
                                 "SB_add_to_pos_ref",
                                 "SB_clear_poss_ref",
                                 "SB_add_line_to_poss_ref",
                                 "SB_create_line"};
    auto *select = new QGridLayout(PanelSelectList);
    select->setContentsMargins(0, 0, 0, 0);
    select->setSpacing(2);
    for (int i = 0; i < 14; ++i) {
        reference_buttons[size_t(i)] = fs_button(PanelSelectList, QString::fromLatin1(names[i]));
        select->addWidget(reference_buttons[size_t(i)], i / 7, i % 7);
    }
    SB_other_ref = reference_buttons[3];
    SB_create_line = reference_buttons[13];
    // The reference panel shows its buttons once it is bound to this page and captions them.
    PanelSelectList->hide();
    SBREF_0 = fs_button(PanelSetRef, QStringLiteral("SBREF_0"));
    SBREF_0->setCheckable(true);
    SBREF_Create = fs_button(PanelSetRef, QStringLiteral("SBREF_Create"));
    auto *set = fs_row(PanelSetRef, 2, 2);
    set->addWidget(SBREF_0);
    set->addWidget(SBREF_Create);
    set->addStretch(1);
    PanelSetRef->hide();

    auto *right = fs_column(Panel_Right_BKG_REF, 2, 2);
    right->addWidget(Panel_File_Parameters_REF);
    right->addWidget(Panel_REF_IEV, 1);
    right->addWidget(Panel_REF_ADD);

    auto *page = fs_row(this, 0, 4);
    page->addWidget(left_host, 1);
    page->addWidget(Panel_Right_BKG_REF);
}
