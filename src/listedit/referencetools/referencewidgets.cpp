/*
 * Builds single named controls for the pages of the list editor. Each control is a child of the
 * parent passed in, which then owns and deletes it; placing it and filling it are left to the
 * caller.
 */
#include "listedit/referencetools/referencewidgets.h"

#include <QLabel>
#include <QListWidget>
#include <QToolButton>

#include "imageviews/imageview.h"

QLabel *reference_label(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    return label;
}

QListWidget *reference_list_box(QWidget *parent, const char *name)
{
    auto *box = new QListWidget(parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

ImageView *reference_picture(QWidget *parent, const char *name)
{
    auto *picture = new ImageView(parent);
    picture->setObjectName(QLatin1String(name));
    picture->setMinimumSize(100, 100);
    return picture;
}

QToolButton *reference_button(QWidget *parent, const char *name)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The width takes what the layout can spare; the height set below is only a lower bound.
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    button->setMinimumHeight(32);
    return button;
}
