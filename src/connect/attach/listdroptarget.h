#pragma once

#include <QObject>

#include <vector>

class QWidget;

// Lines dragged from the editor's own list boxes and dropped on a panel: the panels watched, and
// everything on them, take such a drag and report its drop; any other drag passes them by.
class ListDropTarget final : public QObject
{
    Q_OBJECT

public:
    explicit ListDropTarget(QObject *parent);

    // A list box whose drags are taken.
    void take_drags_from(const QWidget *list_box) { sources.push_back(list_box); }
    // The panel and its children take those drags.
    void watch(QWidget *panel);
    // True for a drag that one of the list boxes started.
    bool takes(const QObject *drag_source) const;

signals:
    void dropped();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::vector<const QWidget *> sources;
};
