/*
 * Sorts widgets into kinds by their run-time type and uses the kinds to walk a form. The walk
 * enters a widget depending on its kind, so changing what control_kind returns can also change
 * which controls form_controls finds. Alignment is independent of the kind: it is stored on the
 * widget as a dynamic property, with the parent's layout as the fallback.
 */
#include "services/controlkind.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVariant>

#include "services/bevel.h"

namespace {

const char align_property[] = "kelvara_align";

// A QTabWidget keeps its pages in an inner QStackedWidget, so the tab widget is the page's
// grandparent.
bool is_tab_page(const QWidget *control)
{
    const QWidget *stack = control->parentWidget();
    return stack && qobject_cast<const QStackedWidget *>(stack)
        && qobject_cast<const QTabWidget *>(stack->parentWidget());
}

// A splitter has no kind of its own and comes out as other, so it is tested separately.
bool is_container(const QWidget *control)
{
    const ControlKind kind = control_kind(control);
    return kind == ControlKind::panel || kind == ControlKind::group_box || kind == ControlKind::tab_sheet
        || qobject_cast<const QSplitter *>(control);
}

void collect(QWidget *parent, QList<QWidget *> &controls)
{
    // The pages are taken through the tab widget because its direct children are inner parts, such
    // as the tab bar and the page stack.
    if (auto *tabs = qobject_cast<QTabWidget *>(parent)) {
        for (int i = 0; i < tabs->count(); ++i) {
            controls.append(tabs->widget(i));
            collect(tabs->widget(i), controls);
        }
        return;
    }
    const QList<QWidget *> children = parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *child : children) {
        // A child that is a window, such as a dialog, is a form of its own and is left out with
        // its contents.
        if (child->isWindow())
            continue;
        // A container comes before its contents in the list. Compound controls such as combo boxes
        // are listed but not entered.
        controls.append(child);
        if (is_container(child) || qobject_cast<QTabWidget *>(child))
            collect(child, controls);
    }
}

} // namespace

ControlKind control_kind(const QWidget *control)
{
    if (!control)
        return ControlKind::other;
    if (qobject_cast<const Bevel *>(control))
        return ControlKind::bevel;
    // The kind follows the content, so a label becomes an image once it has a pixmap.
    if (auto *label = qobject_cast<const QLabel *>(control))
        return label->pixmap().isNull() ? ControlKind::label : ControlKind::image;
    if (qobject_cast<const QAbstractItemView *>(control))
        return ControlKind::list_box;
    if (qobject_cast<const QPlainTextEdit *>(control) || qobject_cast<const QTextEdit *>(control))
        return ControlKind::memo;
    if (qobject_cast<const QPushButton *>(control))
        return ControlKind::button;
    if (qobject_cast<const QLineEdit *>(control))
        return ControlKind::edit;
    if (qobject_cast<const QCheckBox *>(control))
        return ControlKind::check_box;
    if (qobject_cast<const QComboBox *>(control))
        return ControlKind::combo_box;
    if (qobject_cast<const QGroupBox *>(control))
        return ControlKind::group_box;
    if (qobject_cast<const QRadioButton *>(control))
        return ControlKind::radio_button;
    if (qobject_cast<const QToolButton *>(control))
        return ControlKind::speed_button;
    if (qobject_cast<const QTabWidget *>(control))
        return ControlKind::page_control;
    // Must come before the class name test, since a page that is a plain QWidget would otherwise
    // count as a panel.
    if (is_tab_page(control))
        return ControlKind::tab_sheet;
    // The exact name is compared because a cast to QWidget would accept every control. A derived
    // class with its own meta-object therefore gives other.
    const char *class_name = control->metaObject()->className();
    if (qstrcmp(class_name, "QWidget") == 0 || qstrcmp(class_name, "QFrame") == 0)
        return ControlKind::panel;
    return ControlKind::other;
}

ControlAlign control_align(const QWidget *control)
{
    const QVariant value = control->property(align_property);
    // An alignment of none that was set explicitly is still a valid value, so it overrides the
    // layout.
    if (value.isValid())
        return ControlAlign(value.toInt());
    const QWidget *parent = control->parentWidget();
    if (parent && parent->layout() && parent->layout()->indexOf(control) >= 0)
        return ControlAlign::client;
    return ControlAlign::none;
}

void set_control_align(QWidget *control, ControlAlign align)
{
    control->setProperty(align_property, int(align));
}

QList<QWidget *> form_controls(QWidget *form)
{
    QList<QWidget *> controls;
    if (form)
        collect(form, controls);
    return controls;
}
