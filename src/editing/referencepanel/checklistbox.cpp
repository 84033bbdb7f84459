/*
 * Keeps a list of check lines whose check_clicked signal answers to the user alone. Changes made
 * through add_check_line and the set_line calls raise setting_up while they run, and the
 * itemChanged handler drops what arrives meanwhile. The column count decides the layout in
 * apply_columns, and resizeEvent keeps the columns matched to the width.
 */
#include "editing/referencepanel/checklistbox.h"

#include <QResizeEvent>

CheckListBox::CheckListBox(QWidget *parent)
    : QListWidget(parent)
{
    setUniformItemSizes(true);
    connect(this, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        if (!setting_up)
            emit check_clicked(row(item));
    });
    apply_columns();
}

QListWidgetItem *CheckListBox::add_check_line(const QString &text, bool checked)
{
    // The item joins the list on construction, so setting its state already fires itemChanged.
    setting_up = true;
    auto *line = new QListWidgetItem(text, this);
    line->setFlags(line->flags() | Qt::ItemIsUserCheckable);
    line->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    setting_up = false;
    return line;
}

void CheckListBox::set_line_checked(int line, bool checked)
{
    set_line_check_state(line, checked ? Qt::Checked : Qt::Unchecked);
}

void CheckListBox::set_line_check_state(int line, Qt::CheckState state)
{
    QListWidgetItem *it = item(line);
    if (!it)
        return;
    setting_up = true;
    it->setCheckState(state);
    setting_up = false;
}

void CheckListBox::set_columns(int n)
{
    // One column is stored as 0, as is a negative count, so columns() never answers 1.
    column_count = n < 2 ? 0 : n;
    apply_columns();
}

int CheckListBox::column_width() const
{
    if (column_count < 2)
        return 0;
    // A viewport 600 wide with 3 columns gives 200; 20 is the floor for a very narrow one.
    return qMax(20, viewport()->width() / column_count);
}

void CheckListBox::apply_columns()
{
    if (column_count < 2) {
        setFlow(QListView::TopToBottom);
        setWrapping(false);
        // An invalid size switches the grid off, so lines left over from a column layout get their
        // own size back.
        setGridSize(QSize());
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    } else {
        setFlow(QListView::TopToBottom);
        setWrapping(true);
        setResizeMode(QListView::Adjust);
        setGridSize(QSize(column_width(), fontMetrics().height() + 6));
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    doItemsLayout();
}

void CheckListBox::resizeEvent(QResizeEvent *event)
{
    QListWidget::resizeEvent(event);
    if (column_count >= 2)
        setGridSize(QSize(column_width(), fontMetrics().height() + 6));
}
