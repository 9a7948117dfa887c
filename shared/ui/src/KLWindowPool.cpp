#include "shared/ui/KLWindowPool.h"

#include "shared/appservices/KLAppStatus.h"
#include "shared/ui/KLSheet.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QWindow>

namespace {

QString roleOf(const QWidget *window)
{
    return window->property(KLWindowPool::kRoleProperty).toString();
}

bool isMainStyleWindow(const QWidget *window)
{
    return window->inherits("PolishedWindow");
}

bool isSheet(const QWidget *window)
{
    const auto *dialog = qobject_cast<const QDialog *>(window);
    return dialog && window->parentWidget() && KLSheet::attachedSheet(window->parentWidget()) == dialog;
}

QWidget *widgetOf(QWindow *window)
{
    if (!window)
        return nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->windowHandle() == window)
            return widget;
    return nullptr;
}

} // namespace

KLWindowPool &KLWindowPool::sharedWindowPool()
{
    static KLWindowPool *pool = new KLWindowPool;
    return *pool;
}

KLWindowPool::KLWindowPool()
{
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &KLWindowPool::activeWindowChanged);
    qApp->installEventFilter(this);
    KLAppStatus::appStatus().setPauseHandler([this](bool paused) { setPaused(paused); });
}

qsizetype KLWindowPool::indexOf(const QWidget *window) const
{
    for (qsizetype i = 0; i < mWindowList.size(); ++i)
        if (mWindowList[i].window == window)
            return i;
    return -1;
}

void KLWindowPool::activeWindowChanged(QWindow *focus)
{
    QWidget *previous = mActiveWindow;
    mActiveWindow = widgetOf(focus);
    if (previous && previous != mActiveWindow)
        windowDidResignKey(previous);
    if (mActiveWindow)
        windowDidBecomeKey(mActiveWindow);
}

bool KLWindowPool::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Close) {
        if (auto *widget = qobject_cast<QWidget *>(watched); widget && widget->isWindow())
            windowWillClose(widget);
    }
    return QObject::eventFilter(watched, event);
}

void KLWindowPool::windowDidBecomeKey(QWidget *window)
{
    if (mIsPaused || !window || indexOf(window) >= 0)
        return;
    if (window->parentWidget() || isSheet(window))
        return;
    mWindowList.append({ window, KLSheet::attachedSheet(window) });
    // A window that is destroyed leaves the pool with it.
    connect(window, &QObject::destroyed, this, &KLWindowPool::dropDestroyedWindow, Qt::UniqueConnection);
}

void KLWindowPool::dropDestroyedWindow(QObject *window)
{
    mWindowList.removeIf([window](const Entry &entry) {
        return entry.window.isNull() || static_cast<QObject *>(entry.window.data()) == window;
    });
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
    if (mIsPaused)
        return;
    if (const qsizetype index = indexOf(window); index >= 0 && !window->isVisible())
        mWindowList.removeAt(index);
}

void KLWindowPool::removeWindow(QWidget *window)
{
    if (const qsizetype index = indexOf(window); index >= 0 && !window->isVisible())
        mWindowList.removeAt(index);
}

void KLWindowPool::hideAllWindows()
{
    QList<qsizetype> stale;
    for (qsizetype i = 0; i < mWindowList.size(); ++i) {
        QWidget *window = mWindowList[i].window;
        if (!window) {
            stale.append(i);
            continue;
        }
        if (!window->testAttribute(Qt::WA_WState_Created) && !window->isVisible() && !isMainStyleWindow(window))
            stale.append(i);
        if (mOrdersWindows && roleOf(window) != kPreferencesRole)
            window->hide();
    }
    for (auto index = stale.crbegin(); index != stale.crend(); ++index)
        mWindowList.removeAt(*index);
}

void KLWindowPool::unHideAllWindows()
{
    for (const Entry &entry : std::as_const(mWindowList)) {
        QWidget *window = entry.window;
        if (!window || !mOrdersWindows)
            continue;
        const QString role = roleOf(window);
        if (role == kPreferencesRole || role == kEndUserAgreementRole)
            continue;
        window->show();
        window->raise();
        if (isMainStyleWindow(window))
            window->activateWindow();
    }
}
