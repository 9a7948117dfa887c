/*
 * Walks a widget's accessibility tree and lists either the controls a screen reader could not
 * announce properly or the objects that can take focus. Both lists come from one depth-first walk,
 * which passes each showing object to a callback. Invisible objects are left out together with
 * what they contain. A shared budget ends the walk in very large trees, so objects late in such a
 * tree may not be reported.
 */
#include "testsupport/AccessibleTree.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QSet>
#include <QWidget>

#include <functional>

namespace testsupport {

namespace {

// Enough for a window's controls and the first rows of its lists.
constexpr int kObjectBudget = 4000;

bool isControlRole(QAccessible::Role role)
{
    static const QSet<QAccessible::Role> roles { QAccessible::PushButton, QAccessible::CheckBox, QAccessible::RadioButton,
                                                 QAccessible::ButtonMenu, QAccessible::ButtonDropDown, QAccessible::EditableText,
                                                 QAccessible::Slider, QAccessible::SpinBox, QAccessible::ComboBox,
                                                 QAccessible::PageTab };
    return roles.contains(role);
}

// The desktop's screen readers hear a client as a "filler".
bool isRoleless(QAccessible::Role role)
{
    return role == QAccessible::NoRole || role == QAccessible::Client;
}

// The budget is one counter for the whole recursion, so it limits the number of objects and not
// the depth.
void walk(QAccessibleInterface *object, const std::function<void(QAccessibleInterface &)> &visit, int &budget)
{
    // The order of the tests matters: the object is used only after the null and validity checks.
    // An invisible object still costs one from the budget.
    if (!object || !object->isValid() || budget-- <= 0 || object->state().invisible)
        return;
    visit(*object);
    for (int index = 0; index < object->childCount(); ++index)
        walk(object->child(index), visit, budget);
}

void walkShowing(QWidget &root, const std::function<void(QAccessibleInterface &)> &visit)
{
    int budget = kObjectBudget;
    walk(QAccessible::queryAccessibleInterface(&root), visit, budget);
}

QString describe(QAccessibleInterface &object)
{
    // Parts without a QObject of their own, such as the rows of a list, are shown as "item" with
    // an empty object name.
    const QObject *owner = object.object();
    return QStringLiteral("%1 '%2' (role %3, name '%4')")
        .arg(owner ? QString::fromLatin1(owner->metaObject()->className()) : QStringLiteral("item"),
             owner ? owner->objectName() : QString())
        .arg(int(object.role()))
        .arg(object.text(QAccessible::Name));
}

} // namespace

QStringList untoldControls(QWidget &root)
{
    QStringList untold;
    walkShowing(root, [&](QAccessibleInterface &object) {
        const QAccessible::Role role = object.role();
        // Being focusable is enough to be checked, whatever the role, so a custom widget that
        // takes focus cannot slip through.
        if (!isControlRole(role) && !object.state().focusable)
            return;
        // A name does not make up for a missing role: a focusable Client is reported even when it
        // is named. A name of blanks counts as none.
        if (isRoleless(role) || object.text(QAccessible::Name).trimmed().isEmpty())
            untold << describe(object);
    });
    return untold;
}

QStringList focusableControls(QWidget &root)
{
    QStringList focusable;
    walkShowing(root, [&](QAccessibleInterface &object) {
        // Entries hold the role's number and the name, in the order of the walk, which need not be
        // the tab order.
        if (object.state().focusable)
            focusable << QStringLiteral("%1: %2").arg(int(object.role())).arg(object.text(QAccessible::Name));
    });
    return focusable;
}

} // namespace testsupport
