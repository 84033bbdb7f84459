/*
 * Measures a control's text in pixels and reads or replaces that text without knowing the
 * control's class. The measuring functions get the text through control_text, which takes a group
 * box's title, else the Qt property "text", else "plainText". A null control gives an empty text
 * and zero sizes.
 */
#include "services/textwidth.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QVariant>
#include <QWidget>

double text_width_allowance = 1.1;

int text_width_of(const QString &text, const QFont &font)
{
    const QFontMetrics metrics(font);
    int widest = 0;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &line : lines)
        widest = qMax(widest, metrics.horizontalAdvance(line));
    // The fraction is cut off: a widest line of 101 pixels at the allowance 1.1 gives 111.
    return int(widest * text_width_allowance);
}

int control_text_width(const QWidget *control)
{
    return control ? text_width_of(control_text(control), control->font()) : 0;
}

int text_height_of(const QWidget *control)
{
    if (!control)
        return 0;
    const QFontMetrics metrics(control->font());
    // An empty text still counts as one line.
    const int lines = int(control_text(control).count(QLatin1Char('\n'))) + 1;
    return lines * metrics.lineSpacing();
}

QString control_text(const QWidget *control)
{
    if (!control)
        return QString();
    if (auto *group = qobject_cast<const QGroupBox *>(control))
        return group->title();
    const QVariant text = control->property("text");
    if (text.isValid())
        return text.toString();
    const QVariant plain = control->property("plainText");
    return plain.isValid() ? plain.toString() : QString();
}

void set_control_text(QWidget *control, const QString &text)
{
    if (!control)
        return;
    if (auto *group = qobject_cast<QGroupBox *>(control)) {
        group->setTitle(text);
        return;
    }
    // The property must be declared, since setProperty with an unknown name would only add a
    // dynamic property that the control does not show.
    if (control->metaObject()->indexOfProperty("text") >= 0)
        control->setProperty("text", text);
    else if (control->metaObject()->indexOfProperty("plainText") >= 0)
        control->setProperty("plainText", text);
}
