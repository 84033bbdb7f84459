/*
 * Builds the copy page: a host for the source files on the left, and on the right the path labels,
 * the copy and move sheets, the folder box and the target's file panel from top to bottom. The
 * widgets are kept in public fields, through which other code sets captions and reads choices. The
 * constructor makes parents before children and adds the layouts once the controls they place
 * exist. It copies nothing and connects no signal.
 */
#include "fileservice/fileservicecopypage.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

#include "fileservice/fileservicecontrols.h"
#include "services/drivefolderboxes.h"

FileServiceCopyPage::FileServiceCopyPage(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("TS_serv_copy_panel"));
    PP_bkg_to_copy_from = fs_panel(this, QStringLiteral("PP_bkg_to_copy_from"));
    // An empty column, so that a panel handed to host_panel later is laid out here and fills the
    // space.
    fs_column(PP_bkg_to_copy_from);

    Panel_Copy_Right = fs_panel(this, QStringLiteral("Panel_Copy_Right"));
    Panel11 = fs_panel(Panel_Copy_Right, QStringLiteral("Panel11"));
    Label_PathTo = fs_label(Panel11, QStringLiteral("Label_PathTo"));
    LL_path_from = fs_label(Panel11, QStringLiteral("LL_path_from"));
    Label_PathFrom = fs_label(Panel11, QStringLiteral("Label_PathFrom"));
    SB_FOLDER_Archive_COPY = fs_button(Panel11, QStringLiteral("SB_FOLDER_Archive_COPY"));
    SB_create_folder = fs_button(Panel11, QStringLiteral("SB_create_folder"));
    SB_find_file_folder = fs_button(Panel11, QStringLiteral("SB_find_file_folder"));
    // Three columns, one for each button in the last row. The three labels above span the full
    // width, so a long path gets the room of the whole panel and not that of one button.
    auto *top = new QGridLayout(Panel11);
    top->setContentsMargins(2, 2, 2, 2);
    top->addWidget(LL_path_from, 0, 0, 1, 3);
    top->addWidget(Label_PathFrom, 1, 0, 1, 3);
    top->addWidget(Label_PathTo, 2, 0, 1, 3);
    top->addWidget(SB_FOLDER_Archive_COPY, 3, 0);
    top->addWidget(SB_create_folder, 3, 1);
    top->addWidget(SB_find_file_folder, 3, 2);

    PageControl_COPY = fs_pages(Panel_Copy_Right, QStringLiteral("PageControl_COPY"));
    TS_copy_files = fs_sheet(PageControl_COPY, QStringLiteral("TS_copy_files"), QString());
    TS_move_files = fs_sheet(PageControl_COPY, QStringLiteral("TS_move_files"), QString());
    // This sheet and the next get neither controls nor a layout here.
    TS_files_in_path = fs_sheet(PageControl_COPY, QStringLiteral("TS_files_in_path"), QString());
    TabSheet5 = fs_sheet(PageControl_COPY, QStringLiteral("TabSheet5"), QString());

    Label39 = fs_label(TS_copy_files, QStringLiteral("Label39"));
    Label41 = fs_label(TS_copy_files, QStringLiteral("Label41"));
    Label42 = fs_label(TS_copy_files, QStringLiteral("Label42"));
    Label43 = fs_label(TS_copy_files, QStringLiteral("Label43"));
    SB_copy_folder = fs_button(TS_copy_files, QStringLiteral("SB_copy_folder"));
    SB_copy_ALL = fs_button(TS_copy_files, QStringLiteral("SB_copy_ALL"));
    SB_copy_file = fs_button(TS_copy_files, QStringLiteral("SB_copy_file"));
    auto *copy = new QGridLayout(TS_copy_files);
    // The heading stands in column 0 across both rows. To its right each label sits in row 0
    // directly above the button it belongs to in row 1: Label41 over SB_copy_folder, Label42 over
    // SB_copy_ALL, Label43 over SB_copy_file. Moving one of a pair means moving the other.
    copy->addWidget(Label39, 0, 0, 2, 1);
    copy->addWidget(Label41, 0, 1);
    copy->addWidget(Label42, 0, 2);
    copy->addWidget(Label43, 0, 3);
    copy->addWidget(SB_copy_folder, 1, 1);
    copy->addWidget(SB_copy_ALL, 1, 2);
    copy->addWidget(SB_copy_file, 1, 3);

    Label47 = fs_label(TS_move_files, QStringLiteral("Label47"));
    Label44 = fs_label(TS_move_files, QStringLiteral("Label44"));
    Label46 = fs_label(TS_move_files, QStringLiteral("Label46"));
    Label45 = fs_label(TS_move_files, QStringLiteral("Label45"));
    SB_move_folder = fs_button(TS_move_files, QStringLiteral("SB_move_folder"));
    Label4 = fs_label(TS_move_files, QStringLiteral("Label4"));
    CB_move = new QCheckBox(TS_move_files);
    CB_move->setObjectName(QStringLiteral("CB_move"));
    auto *move = new QGridLayout(TS_move_files);
    // The same grid as on the copy sheet, with one button under Label44 and a third row for Label4
    // and the check box.
    move->addWidget(Label47, 0, 0, 2, 1);
    move->addWidget(Label44, 0, 1);
    move->addWidget(Label46, 0, 2);
    move->addWidget(Label45, 0, 3);
    move->addWidget(SB_move_folder, 1, 1);
    move->addWidget(Label4, 2, 0);
    move->addWidget(CB_move, 2, 1);

    DLB_Archive_path = new DirectoryListBox(Panel_Copy_Right);
    DLB_Archive_path->setObjectName(QStringLiteral("DLB_Archive_path"));
    Panel_LBIEMV_copy_to = fs_panel(Panel_Copy_Right, QStringLiteral("Panel_LBIEMV_copy_to"));

    auto *right = fs_column(Panel_Copy_Right, 2, 2);
    right->addWidget(Panel11);
    right->addWidget(PageControl_COPY);
    // The folder box and the file panel below it have equal stretch, so they share the height left
    // over by Panel11 and the page control.
    right->addWidget(DLB_Archive_path, 1);
    right->addWidget(Panel_LBIEMV_copy_to, 1);

    auto *page = fs_row(this, 0, 4);
    // Extra width goes to the source files, as the right side has no stretch.
    page->addWidget(PP_bkg_to_copy_from, 1);
    page->addWidget(Panel_Copy_Right);
}
