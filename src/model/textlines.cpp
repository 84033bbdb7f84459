/*
 * Keeps lists of text lines for comments and addresses, with a line count refreshed on request and
 * blank lines dropped or padded.
 */
#include "model/textlines.h"

#include <algorithm>

int address_line_count = address_form_lines_at_start;

void VIC2_COMMENT::clear()
{
    *this = VIC2_COMMENT();
}

int VIC2_COMMENT::add_line(const QString &text)
{
    lines.append(text);
    return line_count();
}

int VIC2_COMMENT::line_count()
{
    cached_count = int(lines.size());
    return cached_count;
}

void VIC2_ADDRESS::normalize(bool drop_blank)
{
    if (drop_blank) {
        if (std::all_of(lines.cbegin(), lines.cend(), [](const QString &line) { return line.isEmpty(); }))
            lines.clear();
        return;
    }
    // A list already longer than address_line_count passes through unchanged.
    while (lines.size() < address_line_count)
        lines.append(QString());
}
