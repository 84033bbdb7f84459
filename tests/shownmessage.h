#pragma once

// What the program's message window shows of a text: the texts of its line labels on screen,
// top to bottom, and the lines it shows cut, narrower than their text or beyond the window's
// edge. A text the window shows whole comes back line for line. Header-only.

#include <QFontMetrics>
#include <QLabel>
#include <QList>
#include <QStringList>
#include <algorithm>

#include "services/messagewindow.h"

inline QStringList message_window_lines(const TFormMessage_3 &window)
{
    QList<QLabel *> labels;
    for (QLabel *label : window.line_labels)
        if (label && label->isVisibleTo(&window))
            labels.append(label);
    std::sort(labels.begin(), labels.end(), [](QLabel *a, QLabel *b) { return a->y() < b->y(); });
    QStringList lines;
    for (const QLabel *label : labels)
        lines.append(label->text());
    return lines;
}

// The shown lines whose text is wider than the room its label, and the window, give it.
inline QStringList message_window_cut_lines(const TFormMessage_3 &window)
{
    QStringList cut;
    for (const QLabel *label : window.line_labels) {
        if (!label || !label->isVisibleTo(&window))
            continue;
        const int room = std::min(label->width(), window.width() - 2 * TFormMessage_3::window_margin);
        if (QFontMetrics(label->font()).horizontalAdvance(label->text()) > room)
            cut.append(label->text());
    }
    return cut;
}

// The text's lines as the window takes them: a trailing line feed adds no line.
inline QStringList message_text_lines(const QString &text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The text set up in a message window of its own, with two buttons, as a question is shown.
struct ShownMessage
{
    QStringList lines;
    QStringList cut;
};

inline ShownMessage show_in_message_window(const QString &text, bool with_check_box = false)
{
    TFormMessage_3 window;
    int check_state = with_check_box ? 1 : -1;
    window.SetupMessage(1, 1, 2, QString(), QStringLiteral("Да"), QStringLiteral("Нет"), text,
                        with_check_box ? QStringLiteral("Не показывать") : QString(), &check_state);
    window.show();
    ShownMessage shown{message_window_lines(window), message_window_cut_lines(window)};
    window.hide();
    return shown;
}
