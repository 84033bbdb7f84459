/*
 * Builds a label that Qt deletes together with its parent.
 */
#include "services/namedlabel.h"

#include <QLabel>

QLabel *make_label(QWidget *parent, const QString &name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}
