/*
 * Stores a control's tag, hint and hint switch as dynamic properties, so they live as long as the
 * control and need no subclass. Setting the hint or the switch recomputes the tool tip from both,
 * which replaces a tool tip set directly.
 */
#include "services/controlnames.h"

#include <QVariant>
#include <QWidget>
#include <limits>

#include "services/controlkind.h"

namespace {

const char tag_property[] = "kelvara_tag";
const char hint_property[] = "kelvara_hint";
const char shows_hint_property[] = "kelvara_shows_hint";

void show_tool_tip(QWidget *control)
{
    // Switching off clears just the tool tip; the stored hint stays and reappears when hints are
    // switched on again.
    control->setToolTip(control_shows_hint(control) ? control_hint(control) : QString());
}

} // namespace

QString component_name_text(const QObject *component)
{
    return component ? component->objectName() : QString();
}

int component_tag(const QObject *component)
{
    return component ? component->property(tag_property).toInt() : 0;
}

void set_component_tag(QObject *component, int tag)
{
    if (component)
        component->setProperty(tag_property, tag);
}

int number_in_component_name(const QObject *component, QChar c, int p)
{
    const QString name = component_name_text(component);
    // The empty test comes first because at(0) needs at least one character.
    if (name.isEmpty() || (c != QLatin1Char(' ') && c != name.at(0)))
        return 0;
    if (p < 0)
        return 0;
    qint64 number = 0;
    // isDigit also accepts digits of other scripts, for which subtracting '0' would give wrong
    // values, hence the limit of 128. "SB_12" with p = 3 gives 1, then 12; a p past the end gives
    // 0.
    for (qsizetype i = p; i < name.size() && name.at(i).isDigit() && name.at(i).unicode() < 128; ++i) {
        number = number * 10 + (name.at(i).unicode() - '0');
        // Tested after each digit, so the 64-bit number cannot overflow however long the run is.
        if (number > std::numeric_limits<int>::max())
            return 0;
    }
    return int(number);
}

void set_control_hint(QWidget *control, const QString &hint)
{
    if (!control)
        return;
    control->setProperty(hint_property, hint);
    show_tool_tip(control);
}

QString control_hint(const QWidget *control)
{
    return control ? control->property(hint_property).toString() : QString();
}

void set_control_shows_hint(QWidget *control, bool on)
{
    if (!control)
        return;
    control->setProperty(shows_hint_property, on);
    show_tool_tip(control);
}

bool control_shows_hint(const QWidget *control)
{
    if (!control)
        return false;
    const QVariant value = control->property(shows_hint_property);
    // A switch that was never set counts as on.
    return !value.isValid() || value.toBool();
}

void set_hints_shown(QWidget *owner, bool on)
{
    if (!owner)
        return;
    const QList<QWidget *> controls = owner->findChildren<QWidget *>();
    for (QWidget *control : controls) {
        // A label with a pixmap has the kind image and is therefore passed over.
        const ControlKind kind = control_kind(control);
        if (kind != ControlKind::label && kind != ControlKind::speed_button && kind != ControlKind::check_box)
            continue;
        // Off is also stored for controls without a hint, so a hint given to one later stays
        // hidden until hints are switched on.
        if (!on)
            set_control_shows_hint(control, false);
        else if (!control_hint(control).isEmpty())
            set_control_shows_hint(control, true);
    }
}
