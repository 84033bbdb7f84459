#include "connect/attach/listdroptarget.h"

#include <QDropEvent>
#include <QWidget>

#include <algorithm>

ListDropTarget::ListDropTarget(QObject *parent)
    : QObject(parent)
{
}

void ListDropTarget::watch(QWidget *panel)
{
    // A child that takes no drops hands the drag to the nearest parent that does; a child that
    // takes drops of its own (a text field) hears of it first through the filter.
    panel->setAcceptDrops(true);
    panel->installEventFilter(this);
    for (QWidget *child : panel->findChildren<QWidget *>())
        child->installEventFilter(this);
}

bool ListDropTarget::takes(const QObject *drag_source) const
{
    return drag_source && std::find(sources.begin(), sources.end(), drag_source) != sources.end();
}

bool ListDropTarget::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return QObject::eventFilter(watched, event);
    auto *drop = static_cast<QDropEvent *>(event);
    if (!takes(drop->source()))
        return QObject::eventFilter(watched, event);
    drop->acceptProposedAction();
    if (type == QEvent::Drop)
        emit dropped();
    return true;
}
