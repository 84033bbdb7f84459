// The connect tab's attach buttons, the drops of list lines on the tab and the comment memo
// that connecting a file writes through: their work is the attacher's, through the window.

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>

#include <vector>

#include "connect/attach/listdroptarget.h"
#include "connect/commenteditor/memolines.h"
#include "connect/connecttab/connecttab.h"
#include "connect/pagestate/connectioneditorhost.h"
#include "imageviews/exif/imageinfotext.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "model/listbox.h"
#include "model/textlines.h"
#include "texts/catalogue_texts.h"

// The attach buttons and drops of list lines end in the same place: the host's attach_files with a
// mode number, followed by an update of the remove button. Both buttons start hidden;
// show_attach_buttons later sets their captions and visibility. DropOnConnectTab goes by that same
// visibility, so a button that is not offered cannot be reached by a drop either.
void ConnectTab::make_attach_buttons()
{
    auto *buttons = new QHBoxLayout(Panel46);
    buttons->setContentsMargins(0, 0, 0, 0);
    SB_ADD_FILE = new QToolButton(Panel46);
    SB_ADD_FILE->setObjectName(QStringLiteral("SB_ADD_FILE"));
    SB_ADD_ALL = new QToolButton(Panel46);
    SB_ADD_ALL->setObjectName(QStringLiteral("SB_ADD_ALL"));
    buttons->addWidget(SB_ADD_FILE);
    buttons->addWidget(SB_ADD_ALL);
    buttons->addStretch(1);
    SB_ADD_FILE->hide();
    SB_ADD_ALL->hide();
    connect(SB_ADD_FILE, &QToolButton::clicked, this, [this] { SB_ADD_FILEClick(); });
    connect(SB_ADD_ALL, &QToolButton::clicked, this, [this] { SB_ADD_ALLClick(); });
}

void ConnectTab::show_attach_buttons(const AttachButtons &buttons)
{
    PageControl3->setVisible(buttons.list_has_entries);
    PageControl3->setTabText(0, t_podklyuchenie_redaktirovanie);
    SB_ADD_FILE->setVisible(buttons.one_file);
    if (buttons.one_file)
        SB_ADD_FILE->setText(buttons.one_file_text);
    SB_ADD_ALL->setVisible(buttons.all_files);
    SB_ADD_ALL->setText(buttons.all_files_text);
}

void ConnectTab::SB_ADD_FILEClick()
{
    host.attach_files(0);
    UpdateRemoveButton();
}

void ConnectTab::SB_ADD_ALLClick()
{
    LIST_BOX rows;
    std::vector<QString> free_files;
    host.main_list().collect_marked(rows, free_files, 1);
    // Only the free files decide the mode, however many rows are marked: two free files give 1,
    // one or none gives 2.
    host.attach_files(free_files.size() > 1 ? 1 : 2);
    UpdateRemoveButton();
}

void ConnectTab::DropOnConnectTab()
{
    // isHidden asks for the button's own flag, so an offered button counts even while a parent
    // widget is not showing. With both offered, the single file wins.
    if (!SB_ADD_FILE->isHidden())
        SB_ADD_FILEClick();
    else if (!SB_ADD_ALL->isHidden())
        SB_ADD_ALLClick();
}

void ConnectTab::accept_list_drops(ListDropTarget &target)
{
    target.watch(TS_name_ref);
    target.watch(PanelMainADD);
    connect(&target, &ListDropTarget::dropped, this, [this] { DropOnConnectTab(); });
}

void ConnectTab::clear_comment()
{
    MemoAddPhoto->clear();
}

void ConnectTab::take_exif_comment(const ImageParams &params, int kind, VIC2_COMMENT &comment)
{
    VIC2_COMMENT lines;
    // The local lines are dropped; the caller's comment is filled from what the memo then holds.
    image_info_into_memo(params, lines, 1, kind, MemoAddPhoto);
    memo_to_lines(comment, MemoAddPhoto);
}
