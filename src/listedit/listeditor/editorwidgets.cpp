#include "listedit/listeditor/editorwidgets.h"

#include <QString>
#include <QWidget>

#include "imageviews/lbiemv/lbiemv.h"
#include "services/namedwidgets.h"

LBIEMV *make_editor_view(QWidget *panel, int kind)
{
    LbiemvOptions options;
    options.thumbnail_size = kind == 0 ? 60 : 80;
    auto *view = new LBIEMV;
    view->create(panel, QStringLiteral("LE%1").arg(kind), options);
    view->share_form_key_handler(panel->window());
    return view;
}
