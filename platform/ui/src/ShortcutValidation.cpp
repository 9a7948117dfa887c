/*
 * Sees the application's events and acts on ShortcutOverride alone. eventFilter() turns the press
 * into key sequences, finds the window it went to, and validates the items with a matching
 * shortcut that belong to that window or to none. It returns false in every case, so the event
 * still reaches its receiver.
 */
#include "ShortcutValidation.h"

#include "platform/ui/ActionItem.h"
#include "platform/ui/ResponderChain.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>
#include <QWindow>

namespace platform {

namespace {

// A QWindow is matched to the top-level widget that has it as its handle. For other receivers the
// result is null, and then only items without a window are validated.
const QWidget *windowOfReceiver(QObject *receiver)
{
    if (const auto *widget = qobject_cast<const QWidget *>(receiver))
        return widget->window();
    if (const auto *window = qobject_cast<const QWindow *>(receiver)) {
        for (const QWidget *top : QApplication::topLevelWidgets())
            if (top->windowHandle() == window)
                return top;
    }
    return nullptr;
}

// The key sequences the press may trigger: a symbol typed with Shift ("+"
// on most keyboards) also triggers the shortcut written without it ("Ctrl++").
QList<QKeySequence> pressedSequences(const QKeyEvent &key)
{
    // Without the keypad flag, a digit typed on the keypad matches a shortcut written with the
    // plain digit.
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    QList<QKeySequence> sequences { QKeySequence(QKeyCombination(modifiers, Qt::Key(key.key()))) };
    const bool letter = key.key() >= Qt::Key_A && key.key() <= Qt::Key_Z;
    // Letters keep their Shift, so Ctrl+Shift+S is not taken for Ctrl+S.
    if ((modifiers & Qt::ShiftModifier) && !letter)
        sequences.append(QKeySequence(QKeyCombination(modifiers & ~Qt::ShiftModifier, Qt::Key(key.key()))));
    return sequences;
}

bool triggers(const QAction &item, const QList<QKeySequence> &pressed)
{
    for (const QKeySequence &shortcut : item.shortcuts())
        for (const QKeySequence &sequence : pressed)
            if (shortcut.matches(sequence) != QKeySequence::NoMatch)
                return true;
    return false;
}

} // namespace

void ShortcutValidation::install()
{
    static ShortcutValidation *filter = nullptr;
    // A call before the application exists leaves the pointer null, so a later call can still
    // install the filter.
    if (filter || !QCoreApplication::instance())
        return;
    filter = new ShortcutValidation;
    filter->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}

bool ShortcutValidation::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    const QList<QKeySequence> pressed = pressedSequences(*key);
    const QWidget *window = windowOfReceiver(watched);
    for (QAction *item : ActionItem::items()) {
        const QWidget *itemWindow = ActionItem::windowOf(item);
        if ((!itemWindow || itemWindow == window) && triggers(*item, pressed))
            ResponderChain::validateItem(*item, window);
    }
    return false;
}

} // namespace platform
