#include "listedit/listeditor/editorwidgets.h"

#include <QString>
#include <QWidget>

#include "imageviews/lbiemv/lbiemv.h"

QWidget *make_editor_panel(QWidget *parent, const QString &name)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(name);
    return panel;
}

LBIEMV *make_editor_view(QWidget *panel, int kind)
{
    LbiemvOptions options;
    options.thumbnail_size = kind == 0 ? 60 : 80;
    auto *view = new LBIEMV;
    view->create(panel, QStringLiteral("LE%1").arg(kind), options);
    view->share_form_key_handler(panel->window());
    return view;
}
