#pragma once

#include "model/textlinescontrol.h"

class QListWidget;

// A list box of the window as the model's sorting fills it.
class ListWidgetLines final : public TextLinesControl
{
public:
    explicit ListWidgetLines(QListWidget *list)
        : list(list)
    {
    }

    int line_count() const override;
    QString line_at(int n) const override;
    void clear_lines() override;
    void add_line(const QString &text) override;
    void remove_line(int n) override;
    int selected_line() const override;
    void select_line(int n) override;
    void set_modified(bool) override { }

private:
    QListWidget *list;
};
