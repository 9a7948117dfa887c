/*
 * Keeps a list of parentless windows so that they can be hidden and shown again together. An
 * application-wide event filter feeds the list: a window enters when it is activated, and leaves
 * when it closes or is deactivated while not visible. While the pool is paused these events leave
 * the list as it is.
 */
#include "shared/ui/KLWindowPool.h"

#include "shared/appservices/KLAppStatus.h"

#include <QApplication>
#include <QEvent>

namespace {

// The window-modal child window a window has on screen, if any.
QWidget *attachedSheet(const QWidget *window)
{
    // Only direct children are looked at, not those nested deeper.
    for (QObject *child : window->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (widget && widget->isWindow() && widget->isVisible() && widget->windowModality() == Qt::WindowModal)
            return widget;
    }
    return nullptr;
}

} // namespace

KLWindowPool &KLWindowPool::sharedWindowPool()
{
    static KLWindowPool *pool = [] {
        auto *made = new KLWindowPool;
        // The application becomes the parent, so it has to exist before the first call.
        made->setParent(QCoreApplication::instance());
        return made;
    }();
    return *pool;
}

KLWindowPool::KLWindowPool()
{
    QCoreApplication::instance()->installEventFilter(this);
    KLAppStatus::appStatus().setPauseHandler([this](bool paused) { setPaused(paused); });
}

bool KLWindowPool::eventFilter(QObject *watched, QEvent *event)
{
    // The filter gets the events of all kinds of objects; this test makes the cast below valid.
    if (!watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    if (!widget->isWindow())
        return false;
    switch (event->type()) {
    case QEvent::WindowActivate:
        windowDidBecomeKey(widget);
        break;
    case QEvent::Close:
        windowWillClose(widget);
        break;
    case QEvent::WindowDeactivate:
        windowDidResignKey(widget);
        break;
    default:
        break;
    }
    // The pool only watches, so the event goes on to its window.
    return false;
}

qsizetype KLWindowPool::indexOf(const QWidget *window) const
{
    for (qsizetype i = 0; i < mWindowList.size(); ++i) {
        if (mWindowList.at(i).window == window)
            return i;
    }
    return -1;
}

void KLWindowPool::windowDidBecomeKey(QWidget *window)
{
    // A window already listed keeps its place and its entry. One with a parent, such as a sheet,
    // gets no entry of its own.
    if (mIsPaused || indexOf(window) >= 0 || window->parentWidget())
        return;
    mWindowList.append(Entry { window, attachedSheet(window) });
}

void KLWindowPool::windowWillClose(QWidget *window)
{
    if (mIsPaused)
        return;
    if (const qsizetype index = indexOf(window); index >= 0)
        mWindowList.removeAt(index);
}

void KLWindowPool::windowDidResignKey(QWidget *window)
{
    // A visible window has merely lost activation to another and stays listed.
    if (mIsPaused || window->isVisible())
        return;
    if (const qsizetype index = indexOf(window); index >= 0)
        mWindowList.removeAt(index);
}

void KLWindowPool::removeWindow(QWidget *window)
{
    const qsizetype index = indexOf(window);
    if (index >= 0 && !window->isVisible())
        mWindowList.removeAt(index);
}

void KLWindowPool::hideAllWindows()
{
    QList<qsizetype> stale;
    for (qsizetype i = 0; i < mWindowList.size(); ++i) {
        QWidget *window = mWindowList.at(i).window;
        // An entry is stale once its window is gone, or has no native window and is not visible.
        // The main window is exempt from the second test.
        if (!window || (!window->testAttribute(Qt::WA_WState_Created) && !window->isVisible() && window->objectName() != kMainWindowName)) {
            // The highest index comes first, so that a removal does not shift those still to come:
            // 1 and 3 are removed as 3, then 1.
            stale.prepend(i);
            continue;
        }
        if (mHidesWindows && window->objectName() != kPreferenceWindowName)
            window->hide();
    }
    for (const qsizetype index : stale)
        mWindowList.removeAt(index);
}

void KLWindowPool::unHideAllWindows()
{
    for (const Entry &entry : mWindowList) {
        QWidget *window = entry.window;
        // Hiding passes over the preference window, so it needs no showing; the agreement window
        // is left as it is.
        if (!window || !mHidesWindows || window->objectName() == kPreferenceWindowName
            || window->objectName() == kAgreementWindowName)
            continue;
        window->show();
        window->raise();
        // The others are just shown and raised; the main window also takes activation.
        if (window->objectName() == kMainWindowName)
            window->activateWindow();
    }
}
