/*
 * Builds the connect page as a tree of named widgets and keeps nearly all of them in public
 * fields, through which the rest of the window reaches them. Parents come first, then their
 * children, then the layouts that place them. The left host, the file-name panel and the picture
 * panel get empty box layouts, because host_panel can only make a moved-in panel fill its host
 * when there is a layout to add it to. No signal is connected here.
 */
#include "fileservice/fileserviceconnectpage.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

#include "fileservice/fileservicecontrols.h"
#include "services/bevel.h"

FileServiceConnectPage::FileServiceConnectPage(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("Panel_5_BKG_add"));
    left_host = fs_panel(this, QStringLiteral("Panel_5_left"));
    fs_column(left_host);

    Panel_ADD_right = fs_panel(this, QStringLiteral("Panel_ADD_right"));
    Panel_File_Parameters_ADD = fs_panel(Panel_ADD_right, QStringLiteral("Panel_File_Parameters_ADD"));
    fs_column(Panel_File_Parameters_ADD);
    Panel_ADD_IEV = fs_panel(Panel_ADD_right, QStringLiteral("Panel_ADD_IEV"));
    fs_column(Panel_ADD_IEV);
    PageControl_ADD = fs_pages(Panel_ADD_right, QStringLiteral("PageControl_ADD"));
    // Both sheets start with an empty tab caption. Their parent is set when they join the page
    // control.
    TS_setup = fs_sheet(PageControl_ADD, QStringLiteral("TS_setup"), QString());
    TS_auto_add = fs_sheet(PageControl_ADD, QStringLiteral("TS_auto_add"), QString());
    Label13 = fs_label(TS_setup, QStringLiteral("Label13"));
    Label13->setWordWrap(true);
    CB_small_photo = new QCheckBox(TS_setup);
    CB_small_photo->setObjectName(QStringLiteral("CB_small_photo"));
    auto *setup = fs_column(TS_setup, 4, 4);
    setup->addWidget(Label13);
    setup->addWidget(CB_small_photo);
    setup->addStretch(1);
    Label8 = fs_label(TS_auto_add, QStringLiteral("Label8"));
    auto *auto_add = fs_column(TS_auto_add, 4, 4);
    auto_add->addWidget(Label8);
    auto_add->addStretch(1);

    auto *buttons = new QWidget(Panel_ADD_right);
    SB_ADD_file = fs_button(buttons, QStringLiteral("SB_ADD_file"));
    SB_ADD_all = fs_button(buttons, QStringLiteral("SB_ADD_all"));
    SB_ADD_del_from_archive = fs_button(buttons, QStringLiteral("SB_ADD_del_from_archive"));
    SB_add_to_list = fs_button(buttons, QStringLiteral("SB_add_to_list"));
    // This button and Bevel37 are not added to button_row, so if they were shown they would lie
    // over the row at a place no layout controls.
    SB_add_to_list->hide();
    SB_interrupt = fs_button(buttons, QStringLiteral("SB_interrupt"));
    SB_interrupt->hide();
    Bevel37 = new Bevel(buttons);
    Bevel37->setObjectName(QStringLiteral("Bevel37"));
    Bevel37->hide();
    auto *button_row = fs_row(buttons, 0, 4);
    // The connect buttons show once the connecting gives them their captions.
    for (QToolButton *button : {SB_ADD_file, SB_ADD_all, SB_ADD_del_from_archive, SB_interrupt}) {
        button_row->addWidget(button);
        // A box layout gives no room to a hidden widget, so the row closes up around the buttons
        // that are not shown.
        button->hide();
    }

    auto *right = fs_column(Panel_ADD_right, 2, 2);
    right->addWidget(Panel_File_Parameters_ADD);
    // With the only stretch in the column, the picture panel takes the height that the other parts
    // leave.
    right->addWidget(Panel_ADD_IEV, 1);
    right->addWidget(PageControl_ADD);
    right->addWidget(buttons);

    auto *page = fs_row(this, 0, 4);
    page->addWidget(left_host, 1);
    page->addWidget(Panel_ADD_right);
}
