#pragma once

#include <QString>
#include <QStringList>

// What the model's list and memo operations need of a control that shows lines of text: a list
// box (lines and a selected line) or a memo (lines and a modified mark). The windows pass their
// widgets through a small adapter; TextLines keeps the lines in memory for callers without a
// widget and for tests.
class TextLinesControl
{
public:
    virtual ~TextLinesControl() = default;

    virtual int line_count() const = 0;
    virtual QString line_at(int n) const = 0;
    virtual void clear_lines() = 0;
    virtual void add_line(const QString &text) = 0;
    virtual void remove_line(int n) = 0;
    virtual int selected_line() const = 0; // -1 none
    virtual void select_line(int n) = 0; // -1 selects none
    virtual void set_modified(bool modified) = 0;
};

class TextLines : public TextLinesControl
{
public:
    QStringList lines;
    int selected = -1;
    bool modified = false;

    int line_count() const override { return int(lines.size()); }
    QString line_at(int n) const override { return n >= 0 && n < lines.size() ? lines[n] : QString(); }
    void clear_lines() override
    {
        lines.clear();
        selected = -1;
    }
    void add_line(const QString &text) override { lines.append(text); }
    void remove_line(int n) override
    {
        if (n < 0 || n >= lines.size())
            return;
        lines.removeAt(n);
        if (selected >= lines.size())
            selected = -1;
    }
    int selected_line() const override { return selected; }
    void select_line(int n) override { selected = n >= 0 && n < lines.size() ? n : -1; }
    void set_modified(bool value) override { modified = value; }
};
