#pragma once

#include <QFont>
#include <QFrame>
#include <QList>
#include <QListView>

#include <vector>

#include "imageviews/clicktracker.h"

class LbiemvListBox;
class LbiemvLineModel;

// One line of a list widget's list, as a handle that answers the calls a list item answers
// (item(i)->text(), ->isSelected(), ...). An invalid handle (a line the list does not have)
// answers empty and ignores changes.
class LbiemvLine
{
public:
    LbiemvLine() = default;
    LbiemvLine(const LbiemvListBox *list, int row);

    const LbiemvLine *operator->() const { return this; }
    explicit operator bool() const;
    int row() const { return at; }
    QString text() const;
    void setText(const QString &text) const;
    bool isSelected() const;
    void setSelected(bool selected) const;
    QFont font() const { return QFont(); } // lines have no font of their own: the list's

private:
    LbiemvListBox *list = nullptr;
    int at = -1;
};

// The text list of a list widget: a list view over its lines (LbiemvLineModel) with uniform line
// heights, so that a long list is neither made item by item nor measured line by line. It answers
// the calls of a list widget that the widget and its owners use (count, item, currentRow, ...).
// It reports the mouse and the keys that move its focused line after handling them, so that the
// widget can follow; a right press leaves the selection alone.
class LbiemvListBox : public QListView
{
    Q_OBJECT

public:
    explicit LbiemvListBox(QWidget *parent = nullptr);

    LbiemvLineModel *lines() const { return line_model; }

    int count() const;
    LbiemvLine item(int row) const;
    void addItem(const QString &text);
    void clear();
    int currentRow() const;
    void setCurrentRow(int row); // selects it as a click does in the selection mode
    void setCurrentRow(int row, QItemSelectionModel::SelectionFlags command);
    QRect visualItemRect(const LbiemvLine &line) const;
    void scrollToItem(const LbiemvLine &line, ScrollHint hint = EnsureVisible);
    QList<LbiemvLine> selectedItems() const;

    bool is_row_selected(int row) const;
    void set_row_selected(int row, bool selected);
    // Exactly the lines whose mark is set are selected, in one change of the selection.
    void select_marked_rows(const std::vector<int> &marks);
    // Lines selected, ascending.
    std::vector<int> selected_rows() const;

    // The item index is the focused line (currentRow); in a multi-select list it is not
    // necessarily selected. Makes index the focused line without touching the selection (-1:
    // none).
    void set_item_index(int index);
    // Optionally deselects every line, then selects line index when it exists; in every case
    // the item index becomes index. True when index >= 0.
    bool select_index(int index, bool deselect_others);
    // select_index of the item index, the other lines deselected; true when there is one.
    bool reselect_item();

    // The whole text of a line that is drawn cut at the list's width (its hint), else empty.
    QString cut_line_hint(int index) const;
    // The room a line's item keeps beside its text, both sides together, as the view draws it.
    int line_margins() const;

signals:
    void mouse_pressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint position);
    void mouse_released(Qt::MouseButton button, QPoint position);
    void clicked();
    void double_clicked();
    void mouse_moved(QPoint position);
    void selection_moved_by_key();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    LbiemvLineModel *line_model;
    ClickTracker clicks;

    QModelIndex index_of(int row) const;
};

// The bar between the list and the thumbnails; dragging it reports how far it moved.
class LbiemvSplitter : public QFrame
{
    Q_OBJECT

public:
    explicit LbiemvSplitter(QWidget *parent = nullptr);
    void set_vertical(bool vertical); // a bar across the widget (list at the bottom)

signals:
    void dragged(int delta); // along the bar's axis: x for an upright bar, y for a lying one

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool lying = false;
    bool dragging = false;
    QPoint last;
};
