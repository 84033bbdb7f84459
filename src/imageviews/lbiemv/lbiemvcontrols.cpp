/*
 * A list of text lines and a drag bar, both built on Qt widgets. The list view takes its lines
 * from a line model and its selection from Qt's selection model, while LbiemvLine is a small
 * handle, a list and a row number, through which one line is read or changed. Left button and key
 * events go to QListView first and are then passed on as signals, so receivers find the selection
 * already moved. The drag bar moves nothing itself: it only reports how far the mouse went.
 */
#include "imageviews/lbiemv/lbiemvcontrols.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QToolTip>

#include <algorithm>

#include "imageviews/lbiemv/lbiemvlinemodel.h"

// ---- LbiemvLine

LbiemvLine::LbiemvLine(const LbiemvListBox *list, int row)
    : list(const_cast<LbiemvListBox *>(list))
    , at(list && row >= 0 && row < list->count() ? row : -1)
{
}

// Checked again at each use, as the list may have become shorter since the handle was made. The
// handle keeps a number, not a line, so after a change above it the same handle can stand for
// another line.
LbiemvLine::operator bool() const
{
    return list && at >= 0 && at < list->count();
}

QString LbiemvLine::text() const
{
    return *this ? list->lines()->text(at) : QString();
}

void LbiemvLine::setText(const QString &text) const
{
    if (*this)
        list->lines()->set_text(at, text);
}

bool LbiemvLine::isSelected() const
{
    return *this && list->is_row_selected(at);
}

void LbiemvLine::setSelected(bool selected) const
{
    if (*this)
        list->set_row_selected(at, selected);
}

// ---- LbiemvListBox

LbiemvListBox::LbiemvListBox(QWidget *parent)
    : QListView(parent)
    , line_model(new LbiemvLineModel(this))
{
    setModel(line_model);
    setUniformItemSizes(true);
    // Without tracking, mouse_moved would be sent only while a button is held down.
    viewport()->setMouseTracking(true);
}

// A row out of range gives an invalid index, so making row -1 current leaves the list with no
// current line, and currentRow then answers -1.
QModelIndex LbiemvListBox::index_of(int row) const
{
    return row >= 0 && row < count() ? line_model->index(row) : QModelIndex();
}

int LbiemvListBox::count() const
{
    return line_model->count();
}

LbiemvLine LbiemvListBox::item(int row) const
{
    return LbiemvLine(this, row);
}

void LbiemvListBox::addItem(const QString &text)
{
    line_model->append(text);
}

void LbiemvListBox::clear()
{
    line_model->clear();
}

int LbiemvListBox::currentRow() const
{
    return currentIndex().row();
}

// The selection mode decides what happens to the selected lines; set_item_index moves the current
// line and leaves them alone in every mode.
void LbiemvListBox::setCurrentRow(int row)
{
    switch (selectionMode()) {
    case SingleSelection:
        setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
        break;
    case NoSelection:
        setCurrentRow(row, QItemSelectionModel::NoUpdate);
        break;
    default:
        setCurrentRow(row, QItemSelectionModel::SelectCurrent);
        break;
    }
}

void LbiemvListBox::setCurrentRow(int row, QItemSelectionModel::SelectionFlags command)
{
    selectionModel()->setCurrentIndex(index_of(row), command);
}

QRect LbiemvListBox::visualItemRect(const LbiemvLine &line) const
{
    return line ? visualRect(index_of(line.row())) : QRect();
}

void LbiemvListBox::scrollToItem(const LbiemvLine &line, ScrollHint hint)
{
    if (line)
        scrollTo(index_of(line.row()), hint);
}

QList<LbiemvLine> LbiemvListBox::selectedItems() const
{
    QList<LbiemvLine> result;
    for (const int row : selected_rows())
        result.append(item(row));
    return result;
}

bool LbiemvListBox::is_row_selected(int row) const
{
    const QModelIndex at = index_of(row);
    return at.isValid() && selectionModel()->isSelected(at);
}

void LbiemvListBox::set_row_selected(int row, bool selected)
{
    const QModelIndex at = index_of(row);
    if (at.isValid())
        selectionModel()->select(at, selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
}

// Each run of marked lines becomes one range, and one select call replaces the old selection, so a
// long list does not signal line by line. Marks 0,1,1,0,1 give the ranges 1..2 and 4..4; no marks
// at all clear the selection.
void LbiemvListBox::select_marked_rows(const std::vector<int> &marks)
{
    QItemSelection selection;
    const int n = std::min(count(), int(marks.size()));
    for (int first = 0; first < n;) {
        if (!marks[std::size_t(first)]) {
            ++first;
            continue;
        }
        int last = first;
        while (last + 1 < n && marks[std::size_t(last + 1)])
            ++last;
        selection.select(line_model->index(first), line_model->index(last));
        first = last + 1;
    }
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

std::vector<int> LbiemvListBox::selected_rows() const
{
    std::vector<int> rows;
    for (const QItemSelectionRange &range : selectionModel()->selection())
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows.push_back(row);
    // The ranges come in the order they were selected, not in row order, so the rows are sorted
    // and repeats dropped.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void LbiemvListBox::set_item_index(int index)
{
    selectionModel()->setCurrentIndex(index_of(index), QItemSelectionModel::NoUpdate);
}

// Index -1 with deselect_others clears the selection, leaves no current line and answers false.
bool LbiemvListBox::select_index(int index, bool deselect_others)
{
    if (deselect_others)
        clearSelection();
    set_row_selected(index, true);
    set_item_index(index);
    return index >= 0;
}

bool LbiemvListBox::reselect_item()
{
    return select_index(currentRow(), true);
}

QString LbiemvListBox::cut_line_hint(int index) const
{
    const LbiemvLine line = item(index);
    if (!line)
        return QString();
    // The line's room less the item's side margins, as the view draws it; the view lays the text
    // out in fractions of a pixel and cuts a line that is wider by a fraction.
    const int room = visualItemRect(line).width() - line_margins();
    // A text 100.4 wide in a room of 100 gives a hint; one of exactly 100 does not.
    const QFontMetricsF metrics(font());
    return metrics.horizontalAdvance(line.text()) > room ? line.text() : QString();
}

// Both sides together: a style margin of 2 gives 2 * (2 + 1) = 6.
int LbiemvListBox::line_margins() const
{
    return 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
}

// A line cut at the list's width shows its whole text as a hint.
bool LbiemvListBox::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const QModelIndex at = indexAt(help->pos());
        const QString hint = at.isValid() ? cut_line_hint(at.row()) : QString();
        if (!hint.isEmpty()) {
            QToolTip::showText(help->globalPos(), hint, viewport(), visualRect(at));
            return true;
        }
        // Takes away the hint of a line left before; ignoring the event lets Qt offer it to the
        // parent widget. A list with a tooltip of its own goes on to QListView instead.
        if (toolTip().isEmpty()) {
            QToolTip::hideText();
            event->ignore();
            return true;
        }
    }
    return QListView::viewportEvent(event);
}

void LbiemvListBox::mousePressEvent(QMouseEvent *event)
{
    // Other buttons do not reach QListView, so a right press leaves the selection and the current
    // line as they are, but is still signalled.
    if (event->button() == Qt::LeftButton) {
        clicks.left_pressed();
        QListView::mousePressEvent(event);
    } else {
        event->accept();
    }
    emit mouse_pressed(event->button(), event->modifiers(), event->position().toPoint());
}

void LbiemvListBox::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        QListView::mouseReleaseEvent(event);
    emit mouse_released(event->button(), event->position().toPoint());
    if (event->button() != Qt::LeftButton)
        return;
    // The release signal goes out before clicked, which depends on the presses and double clicks
    // noted in clicks.
    if (clicks.left_released())
        emit clicked();
}

void LbiemvListBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt sends a double click in place of the second press, so for the other buttons it is handled
    // as a press and mouse_pressed is not lost.
    if (event->button() != Qt::LeftButton) {
        mousePressEvent(event);
        return;
    }
    QListView::mouseDoubleClickEvent(event);
    clicks.double_clicked();
    emit double_clicked();
}

void LbiemvListBox::mouseMoveEvent(QMouseEvent *event)
{
    QListView::mouseMoveEvent(event);
    emit mouse_moved(event->position().toPoint());
}

void LbiemvListBox::keyPressEvent(QKeyEvent *event)
{
    const int before = currentRow();
    QListView::keyPressEvent(event);
    // A key that leaves the current line where it was, such as Down on the last line, sends
    // nothing.
    if (currentRow() != before)
        emit selection_moved_by_key();
}

LbiemvSplitter::LbiemvSplitter(QWidget *parent)
    : QFrame(parent)
{
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Raised);
    setCursor(Qt::SplitHCursor);
}

void LbiemvSplitter::set_vertical(bool vertical)
{
    lying = vertical;
    setCursor(lying ? Qt::SplitVCursor : Qt::SplitHCursor);
}

void LbiemvSplitter::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    dragging = true;
    // Global positions, because the bar may move under the mouse during the drag and positions
    // within it would shift too.
    last = event->globalPosition().toPoint();
}

void LbiemvSplitter::mouseMoveEvent(QMouseEvent *event)
{
    if (!dragging)
        return;
    const QPoint now = event->globalPosition().toPoint();
    // The step since the last move, not since the press: x going 300, 304, 303 sends 4, then -1.
    const int delta = lying ? now.y() - last.y() : now.x() - last.x();
    last = now;
    if (delta != 0)
        emit dragged(delta);
}

void LbiemvSplitter::mouseReleaseEvent(QMouseEvent *)
{
    dragging = false;
}
