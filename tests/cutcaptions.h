#pragma once

// The captions a window shows cut: a button, check box, radio button or label on screen whose
// text, in the control's own font, is wider or taller than the room the control gives it, or
// runs past the edge of a panel that holds the control. A word-wrapped label must fit its height
// at its width and may break no word in the middle, which it does when a word is wider than the
// label. Controls inside a scrolled area are measured against themselves only: the area scrolls
// them into view. Rich text and pictures are left out. Header-only.

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextDocument>
#include <QToolButton>
#include <QWidget>

namespace cut_captions_detail {

inline QString describe(const QWidget *widget, const QString &text, const QString &why)
{
    const QString name = widget->objectName();
    const QString parent = widget->parentWidget() ? widget->parentWidget()->objectName() : QString();
    QString shown = text;
    shown.replace(QLatin1Char('\n'), QLatin1Char('|'));
    return (name.isEmpty() ? QString::fromLatin1(widget->metaObject()->className()) : name)
        + QStringLiteral(" in ") + parent + QStringLiteral(" «") + shown + QStringLiteral("» ") + why;
}

// A button's caption as drawn: a single & marks the key and is not shown.
inline QString without_mnemonics(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text;
}

inline QSize text_size(const QFontMetrics &metrics, const QString &text)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    int width = 0;
    for (const QString &line : lines)
        width = qMax(width, metrics.horizontalAdvance(line));
    return {width, metrics.lineSpacing() * int(lines.size() - 1) + metrics.height()};
}

inline bool scrolled(const QWidget *widget, const QWidget *window)
{
    for (const QWidget *w = widget->parentWidget(); w && w != window; w = w->parentWidget())
        if (qobject_cast<const QAbstractScrollArea *>(w->parentWidget())
            && static_cast<const QAbstractScrollArea *>(w->parentWidget())->viewport() == w)
            return true;
    return false;
}

// The part of the widget the panels holding it leave on screen, in the widget's coordinates.
inline QRect shown_part(const QWidget *widget, const QWidget *window)
{
    if (scrolled(widget, window))
        return widget->rect();
    QRect part = widget->rect();
    QPoint offset(0, 0);
    for (const QWidget *w = widget; w != window && w->parentWidget(); w = w->parentWidget()) {
        offset += w->pos();
        const QRect in_parent = part.translated(offset);
        part = in_parent.intersected(w->parentWidget()->rect()).translated(-offset);
    }
    return part;
}

// Where the text stands and what it needs: empty when the control shows no caption to measure.
struct Caption
{
    QString text;
    QRect room; // the room the control gives its text
    QRect drawn; // the text's rectangle as placed in that room
};

inline Caption button_caption(const QAbstractButton *button)
{
    Caption caption;
    caption.text = without_mnemonics(button->text());
    if (caption.text.trimmed().isEmpty())
        return {};
    const QFontMetrics metrics(button->font());
    const QSize size = text_size(metrics, caption.text);
    QRect room = button->contentsRect();
    if (qobject_cast<const QCheckBox *>(button) || qobject_cast<const QRadioButton *>(button)) {
        // The box or circle and the gap after it come before the text.
        const bool check = qobject_cast<const QCheckBox *>(button) != nullptr;
        QStyleOptionButton option;
        option.initFrom(button);
        const QRect text_room = button->style()->subElementRect(
            check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &option, button);
        room.setLeft(qMax(room.left(), text_room.left()));
        caption.room = room;
        caption.drawn = QStyle::alignedRect(button->layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter, size, room);
        return caption;
    }
    const auto *tool = qobject_cast<const QToolButton *>(button);
    const bool picture = !button->icon().isNull();
    if (picture && (!tool || tool->toolButtonStyle() == Qt::ToolButtonIconOnly))
        return {};
    if (picture && tool && tool->toolButtonStyle() == Qt::ToolButtonTextBesideIcon)
        room.setLeft(room.left() + button->iconSize().width() + 4);
    else if (picture && tool && tool->toolButtonStyle() == Qt::ToolButtonTextUnderIcon)
        room.setTop(room.top() + button->iconSize().height() + 2);
    else if (picture)
        room.setLeft(room.left() + button->iconSize().width() + 4);
    caption.room = room;
    caption.drawn = QStyle::alignedRect(button->layoutDirection(), Qt::AlignCenter, size, room);
    return caption;
}

inline bool rich(const QLabel *label)
{
    return label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
}

} // namespace cut_captions_detail

inline QStringList cut_captions(const QWidget *window)
{
    using namespace cut_captions_detail;
    // What the user sees is laid out: the layouts a change asked for run first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QStringList cut;
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        if (!button->isVisibleTo(window) || button->width() <= 0 || button->height() <= 0)
            continue;
        const Caption caption = button_caption(button);
        if (caption.text.isEmpty())
            continue;
        if (caption.drawn.width() > caption.room.width())
            cut << describe(button, caption.text, QStringLiteral("is too wide"));
        else if (caption.drawn.height() > caption.room.height())
            cut << describe(button, caption.text, QStringLiteral("is too tall"));
        else if (!shown_part(button, window).contains(caption.drawn))
            cut << describe(button, caption.text, QStringLiteral("runs past its panel"));
    }
    for (QLabel *label : window->findChildren<QLabel *>()) {
        if (!label->isVisibleTo(window) || label->width() <= 0 || label->height() <= 0 || label->text().isEmpty()
            || rich(label))
            continue;
        const QString text = label->text();
        const QFontMetrics metrics(label->font());
        QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                    -label->margin());
        if (label->indent() > 0) {
            if (label->alignment() & Qt::AlignLeft)
                room.setLeft(room.left() + label->indent());
            else if (label->alignment() & Qt::AlignRight)
                room.setRight(room.right() - label->indent());
        }
        if (label->wordWrap()) {
            const QStringList words = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
            QString broken;
            for (const QString &word : words)
                if (metrics.horizontalAdvance(word) > room.width())
                    broken = word;
            if (!broken.isEmpty())
                cut << describe(label, text, QStringLiteral("breaks «") + broken + QStringLiteral("»"));
            else if (label->heightForWidth(label->width()) > label->height())
                cut << describe(label, text, QStringLiteral("is too tall"));
            else if (!shown_part(label, window).contains(room))
                cut << describe(label, text, QStringLiteral("runs past its panel"));
            continue;
        }
        const QSize size = text_size(metrics, text);
        const QRect drawn = QStyle::alignedRect(label->layoutDirection(), QFlag(int(label->alignment())), size, room);
        if (size.width() > room.width())
            cut << describe(label, text, QStringLiteral("is too wide"));
        else if (size.height() > room.height())
            cut << describe(label, text, QStringLiteral("is too tall"));
        else if (!shown_part(label, window).contains(drawn))
            cut << describe(label, text, QStringLiteral("runs past its panel"));
    }
    return cut;
}
