/*
 * Builds the widgets of the file search page and keeps them in public members; it connects no
 * signals and reads no folder or drive. A strip of folder and drive buttons goes on top, and below
 * it a body with the folder column on the left and an empty host on the right. The owning window,
 * TForm_SE_files, later puts the folder tree and the file strip into their hosts, connects the
 * buttons and positions those that no layout here manages. Two exclusive button groups keep at
 * most one folder button and one drive button checked.
 */
#include "fileservice/fileservicesearchpage.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QLabel>
#include <QToolButton>

#include "fileservice/fileservicecontrols.h"
#include "imageviews/picturecontrol.h"
#include "services/bevel.h"
#include "services/namedwidgets.h"
#include "services/toolbuttons.h"

namespace {

// The bevel is hidden and joins no layout, so it keeps the square size set here, for example 4 by
// 4, as a measure that positioning code can read. The parent owns it.
Bevel *gap(QWidget *parent, const QString &name, int width)
{
    auto *bevel = new Bevel(parent);
    bevel->setObjectName(name);
    bevel->resize(width, width);
    bevel->hide();
    return bevel;
}

// In an exclusive group a click cannot uncheck the checked button; only checking another member
// does. That is why both groups below also get a hidden member.
QToolButton *group_button(QWidget *parent, const QString &name, QButtonGroup *group)
{
    QToolButton *button = make_tool_button(parent, name, {}, text_button_look);
    button->setCheckable(true);
    group->addButton(button);
    return button;
}

} // namespace

FileServiceSearchPage::FileServiceSearchPage(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("Panel_3_BKG_files"));

    // The top: placed by PP_top_PCResize.
    PP_top_PC = make_panel(this, QStringLiteral("PP_top_PC"));
    Panel49 = make_panel(PP_top_PC, QStringLiteral("Panel49"));
    Panel49->setGeometry(0, 0, 10, 4);
    Panel17 = make_panel(PP_top_PC, QStringLiteral("Panel17"));
    Bevel1 = gap(PP_top_PC, QStringLiteral("Bevel1"), 4);
    Bevel83 = gap(Panel17, QStringLiteral("Bevel83"), 4);
    Bevel39 = gap(Panel17, QStringLiteral("Bevel39"), 4);
    Bevel85 = gap(Panel17, QStringLiteral("Bevel85"), 4);
    folder_group = new QButtonGroup(this);
    folder_group->setExclusive(true);
    SB_FOLDER_Archive = group_button(Panel17, QStringLiteral("SB_FOLDER_Archive"), folder_group);
    SB_FOLDER_Desctop = group_button(Panel17, QStringLiteral("SB_FOLDER_Desctop"), folder_group);
    SB_user = group_button(Panel17, QStringLiteral("SB_user"), folder_group);
    // This button stays out of folder_group, so a click on it does not by itself change which
    // folder button is checked.
    SB_FOLDER_My_Photo
        = make_tool_button(Panel17, QStringLiteral("SB_FOLDER_My_Photo"), {}, text_button_look);
    for (QToolButton *button : {SB_FOLDER_Desctop, SB_FOLDER_My_Photo}) {
        QFont font = button->font();
        font.setPointSize(12);
        button->setFont(font);
    }
    SB_tmp_folder = group_button(Panel17, QStringLiteral("SB_tmp_folder"), folder_group);
    SB_tmp_folder->hide();
    drive_group = new QButtonGroup(this);
    drive_group->setExclusive(true);
    // The order fixes each button's position, which the window hands to drive_button_click:
    // position 3 is SBCD1 and position 5 is SBFL1. There are nine names, so drive_button_count
    // must not exceed nine, or the loop reads past the end of the table.
    const char *const drive_names[]
        = {"SBHD1", "SBHD2", "SBHD3", "SBCD1", "SBCD2", "SBFL1", "SBFL2", "SBFL3", "SBFL4"};
    for (int i = 0; i < drive_button_count; ++i)
        drive_buttons[size_t(i)] = group_button(Panel17, QString::fromLatin1(drive_names[i]), drive_group);
    SB_tmp_disk = group_button(Panel17, QStringLiteral("SB_tmp_disk"), drive_group);
    SB_tmp_disk->hide();
    SB_all_disk = make_tool_button(Panel17, QStringLiteral("SB_all_disk"), {}, text_button_look);

    // The left column: the folder, its tree and the histories.
    PanelFIND_PATH = make_panel(this, QStringLiteral("PanelFIND_PATH"));
    Label_Path = make_label(PanelFIND_PATH, QStringLiteral("Label_Path"));
    Label_Path->setFixedHeight(24);
    Label_LastPath = make_label(PanelFIND_PATH, QStringLiteral("Label_LastPath"));
    Label_LastPath->setFixedHeight(22);
    Panel_tools = make_panel(PanelFIND_PATH, QStringLiteral("Panel_tools"));
    auto *tools = fs_row(Panel_tools, 0, 4);
    SB_prev_level = make_tool_button(Panel_tools, QStringLiteral("SB_prev_level"), QStringLiteral("⬑"),
                                     text_button_look);
    SB_prev_level->setFixedSize(44, 44);
    SB_PC = make_tool_button(Panel_tools, QStringLiteral("SB_PC"), {}, text_button_look);
    SB_PC->setFixedHeight(44);
    SB_go_to_add = make_tool_button(Panel_tools, QStringLiteral("SB_go_to_add"), {}, text_button_look);
    SB_go_to_add->setFixedHeight(44);
    SB_copy_to_AF = make_tool_button(Panel_tools, QStringLiteral("SB_copy_to_AF"), {}, text_button_look);
    SB_copy_to_AF->setFixedHeight(44);
    // A hidden widget takes no room in a box layout, so the row closes up until the button is
    // shown.
    SB_copy_to_AF->hide();
    tools->addWidget(SB_prev_level);
    tools->addWidget(SB_PC);
    tools->addWidget(SB_go_to_add);
    tools->addWidget(SB_copy_to_AF);
    tools->addStretch(1);

    auto *middle = new QWidget(PanelFIND_PATH);
    Panel_DLB_file = make_panel(middle, QStringLiteral("Panel_DLB_file"));
    // The host needs its layout now: the window adds the folder tree through
    // Panel_DLB_file->layout(), which would be null without this call.
    fs_column(Panel_DLB_file);
    Panel_History_view = make_panel(middle, QStringLiteral("Panel_History_view"));
    // The tree takes whatever width this fixed panel leaves. Its buttons get no layout here; the
    // window's event filter calls Panel_History_viewResize when the panel changes size.
    Panel_History_view->setFixedWidth(104);
    SB_undo_path = make_tool_button(Panel_History_view, QStringLiteral("SB_undo_path"), QStringLiteral("⟲"),
                                    text_button_look);
    SB_file_HISTORY_view
        = make_tool_button(Panel_History_view, QStringLiteral("SB_file_HISTORY_view"), {}, text_button_look);
    SB_file_HISTORY_last_added = make_tool_button(
        Panel_History_view, QStringLiteral("SB_file_HISTORY_last_added"), {}, text_button_look);
    SB_find_in_archive
        = make_tool_button(Panel_History_view, QStringLiteral("SB_find_in_archive"), {}, text_button_look);
    Panel23 = make_panel(Panel_History_view, QStringLiteral("Panel23"));
    Image1 = new PictureControl(Panel23);
    Image1->setObjectName(QStringLiteral("Image1"));
    Bevel13 = gap(Panel23, QStringLiteral("Bevel13"), 4);
    auto *middle_row = fs_row(middle, 0, 4);
    middle_row->addWidget(Panel_DLB_file, 1);
    middle_row->addWidget(Panel_History_view);

    auto *left = fs_column(PanelFIND_PATH, 4, 2);
    left->addWidget(Label_Path);
    left->addWidget(Label_LastPath);
    left->addWidget(Panel_tools);
    // Only this row stretches, so extra height goes to the tree and the histories.
    left->addWidget(middle, 1);

    Panel_TS_FILES_IN_PATH = make_panel(this, QStringLiteral("Panel_TS_FILES_IN_PATH"));
    // As with the tree's host, the window adds the file strip through this panel's layout().
    fs_column(Panel_TS_FILES_IN_PATH);

    // Created without a parent; addLayout below hands it to the page's column, which then owns it.
    auto *body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(4);
    body->addWidget(PanelFIND_PATH);
    body->addWidget(Panel_TS_FILES_IN_PATH, 1);
    auto *page = fs_column(this, 0, 2);
    page->addWidget(PP_top_PC);
    page->addLayout(body, 1);
}
