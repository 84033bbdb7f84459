#include "listedit/listeditor/mainphotopage.h"

#include <QVBoxLayout>

#include "imageviews/lbiemv/lbiemv.h"
#include "listedit/listeditor/editorwidgets.h"
#include "services/namedwidgets.h"

ListEditorMainPhotoPage::ListEditorMainPhotoPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheetMainPhoto"));
    PanelSelectMainPhoto = make_holder(this, QStringLiteral("PanelSelectMainPhoto"));
    (new QVBoxLayout(this))->addWidget(PanelSelectMainPhoto);
}

void ListEditorMainPhotoPage::ensure_main_photo_view()
{
    if (!main_photo_view)
        main_photo_view = make_editor_view(PanelSelectMainPhoto, 1);
}
