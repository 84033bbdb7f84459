// The connect tab's attach buttons and menu items: they hand their work to the attacher.

#include <QAction>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QToolButton>

#include "connect/addeimage/addeimageform.h"
#include "connect/attach/fileattacher.h"
#include "imageviews/lbiemv/lbiemv.h"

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
    connect(SB_ADD_FILE, &QToolButton::clicked, this, [this] { attacher->AttachFiles(0); });
    connect(SB_ADD_ALL, &QToolButton::clicked, this, [this] {
        LIST_BOX rows;
        std::vector<QString> free_files;
        main_list->collect_marked(rows, free_files, 1);
        attacher->AttachFiles(free_files.size() > 1 ? 1 : 2);
    });
    connect(N81, &QAction::triggered, this, [this] { attacher->AttachFiles(0); });
    connect(N82, &QAction::triggered, this, [this] { attacher->AttachFiles(2); });
    connect(N83, &QAction::triggered, this, [this] { attacher->AttachFiles(1); });
    // Marks, selection and the shown page change which buttons apply.
    connect(main_list, &LBIEMV::clicked, this, [this] { attacher->UpdateAttachButtons(); });
    connect(PageControlTotalAdd, &QTabWidget::currentChanged, this, [this] { attacher->UpdateAttachButtons(); });
}
