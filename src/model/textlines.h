#pragma once

#include <QList>
#include <QString>

// Lines of text that travel together: comments of rows and of the archive, and texts that
// windows exchange line by line.
struct VIC2_COMMENT
{
    QList<QString> lines;
    int cached_count = 0; // number of lines as last counted

    void clear();
    int add_line(const QString &text); // appends; returns the new line count
    int line_count(); // also refreshes cached_count

    bool operator==(const VIC2_COMMENT &) const = default;
};

// The lines of a row's address form.
constexpr int address_form_lines_at_start = 14;
// Lines of the address form: those the information file read last names, else 14.
extern int address_line_count;

struct VIC2_ADDRESS
{
    QList<QString> lines;

    void clear() { *this = VIC2_ADDRESS(); }
    // drop_blank set: removes every line when all of them are empty. Clear: pads with empty
    // lines up to address_line_count (never removes any).
    void normalize(bool drop_blank);

    bool operator==(const VIC2_ADDRESS &) const = default;
};
