#include "listedit/listeditor/editorwidgets.h"

#include <QString>
#include <QWidget>

#include "imageviews/lbiemv/lbiemv.h"
#include "services/namedwidgets.h"

LBIEMV *make_editor_view(QWidget *panel, int kind)
{
    LbiemvOptions options;
    options.thumbnail_size = kind == 0 ? 60 : 80;
    // The rows of a list and of a page are marked several at a time and dragged across.
    options.multi_select = kind >= 2 ? 1 : 0;
    options.list_drag = kind >= 2 ? 1 : 0;
    auto *view = new LBIEMV;
    view->create(panel, QStringLiteral("LE%1").arg(kind), options);
    view->share_form_key_handler(panel->window());
    return view;
}
