// The connect tab's attach buttons, menu items and drop target: they hand their work to the
// attacher.

#include <QAction>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QToolButton>

#include "connect/addeimage/addeimageform.h"
#include "connect/attach/fileattacher.h"
#include "connect/attach/listdroptarget.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/lbiemv/lbiemvcontrols.h"

void TFormADD_EImage::make_attach_controls()
{
    attacher = std::make_unique<FileAttacher>(*this);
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
    connect(N81, &QAction::triggered, this, [this] { attacher->AttachFiles(0); });
    connect(N82, &QAction::triggered, this, [this] { attacher->AttachFiles(2); });
    connect(N83, &QAction::triggered, this, [this] { attacher->AttachFiles(1); });
    // The shown page changes which buttons apply; the list's own changes update them where
    // they happen.
    connect(PageControlTotalAdd, &QTabWidget::currentChanged, this, [this] { UpdateAttachButtons(); });

    // Lines dragged from the file lists onto the connect tab's entry view or its first page.
    list_drop = new ListDropTarget(this);
    list_drop->take_drags_from(main_list->list_box);
    list_drop->take_drags_from(copy_list->list_box);
    list_drop->watch(TS_name_ref);
    list_drop->watch(PanelMainADD);
    connect(list_drop, &ListDropTarget::dropped, this, [this] { DropOnConnectTab(); });
}

void TFormADD_EImage::UpdateAttachButtons()
{
    if (attacher)
        attacher->UpdateAttachButtons();
}

void TFormADD_EImage::SB_ADD_FILEClick()
{
    attacher->AttachFiles(0);
}

void TFormADD_EImage::SB_ADD_ALLClick()
{
    LIST_BOX rows;
    std::vector<QString> free_files;
    main_list->collect_marked(rows, free_files, 1);
    attacher->AttachFiles(free_files.size() > 1 ? 1 : 2);
}

void TFormADD_EImage::DropOnConnectTab()
{
    if (!SB_ADD_FILE->isHidden())
        SB_ADD_FILEClick();
    else if (!SB_ADD_ALL->isHidden())
        SB_ADD_ALLClick();
}
