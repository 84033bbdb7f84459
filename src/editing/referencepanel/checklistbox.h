#pragma once

#include <QListWidget>

// A list of lines with check boxes shown in columns. Columns 0: one column without the
// multi-column layout (lines under each other, scrolling down); n of 2 or more: the lines run
// down each column and on into the next, n columns across the width, scrolling sideways.
class CheckListBox : public QListWidget
{
    Q_OBJECT
public:
    explicit CheckListBox(QWidget *parent = nullptr);

    int columns() const { return column_count; }
    void set_columns(int n);
    // The width of one column in the multi-column layout; 0 without it.
    int column_width() const;

    QListWidgetItem *add_check_line(const QString &text, bool checked);
    void set_line_checked(int line, bool checked); // as the program sets it: no check_clicked
    // Qt::PartiallyChecked shows a grey box; a click on it ticks it.
    void set_line_check_state(int line, Qt::CheckState state); // no check_clicked either

signals:
    // A line's check box was clicked (not set by the program).
    void check_clicked(int line);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void apply_columns();
    int column_count = 0;
    bool setting_up = false;
};
