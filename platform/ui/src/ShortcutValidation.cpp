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

bool triggers(const QAction &item, const QKeySequence &pressed)
{
    for (const QKeySequence &shortcut : item.shortcuts())
        if (shortcut.matches(pressed) != QKeySequence::NoMatch)
            return true;
    return false;
}

} // namespace

void ShortcutValidation::install()
{
    static ShortcutValidation *filter = nullptr;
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
    const QKeySequence pressed(QKeyCombination(key->modifiers(), Qt::Key(key->key())));
    const QWidget *window = windowOfReceiver(watched);
    for (QAction *item : ActionItem::items()) {
        const QWidget *itemWindow = ActionItem::windowOf(item);
        if ((!itemWindow || itemWindow == window) && triggers(*item, pressed))
            ResponderChain::validateItem(*item, window);
    }
    return false;
}

} // namespace platform
