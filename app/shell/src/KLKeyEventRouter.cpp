/*
 * Watches key events for the whole application and passes those meant for the main window to a
 * visible capture overlay above it. Arrow keys and Space then go to the overlay alone; other keys
 * reach both. One key combination copies application information instead.
 */
#include "app/shell/KLKeyEventRouter.h"

#include "app/ui/KLTransparentWindow.h"

#include "shared/appservices/KLAppStatus.h"
#include "shared/appservices/KLApplicationInfo.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

bool isOverlayOnlyKey(int key)
{
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down
        || key == Qt::Key_Space;
}

} // namespace

KLKeyEventRouter::KLKeyEventRouter(std::function<QWidget *()> mainWindow)
    : mMainWindow(std::move(mainWindow))
{
    QCoreApplication::instance()->installEventFilter(this);
}

KLKeyEventRouter::~KLKeyEventRouter()
{
    // The application object may already be gone at shutdown.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

bool KLKeyEventRouter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    return routeKeyEvent(watched, *static_cast<QKeyEvent *>(event));
}

bool KLKeyEventRouter::routeKeyEvent(QObject *receiver, const QKeyEvent &key)
{
    const Qt::KeyboardModifiers diagnostic = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    // All three modifiers must be held, and Shift may be added. Repeats are left out so that
    // holding the keys copies once.
    if (key.type() == QEvent::KeyPress && key.key() == Qt::Key_I && (key.modifiers() & diagnostic) == diagnostic
        && !key.isAutoRepeat()) {
        KLApplicationInfo().copyInfo();
        return false;
    }
    // While a modal window or sheet is up, keys keep their normal path.
    if (KLAppStatus::appStatus().modalStatus() || KLAppStatus::appStatus().modalSheet())
        return false;
    QWidget *overlay = captureOverlay(receiver);
    if (!overlay)
        return false;
    // The original event may still go on to its receiver, so the overlay gets its own copy. That
    // copy passes this filter again but is not routed twice: the overlay is neither the main
    // window nor a focus widget inside it.
    QKeyEvent copy(key.type(), key.key(), key.modifiers(), key.text(), key.isAutoRepeat(), key.count());
    QCoreApplication::sendEvent(overlay, &copy);
    return isOverlayOnlyKey(key.key());
}

QWidget *KLKeyEventRouter::captureOverlay(QObject *receiver) const
{
    QWidget *window = mMainWindow ? mMainWindow() : nullptr;
    // Only the first receiver counts, not the widgets an unhandled key propagates to.
    QWidget *focus = QApplication::focusWidget();
    // With no focus widget, the main window itself must be the receiver. Focus in another window
    // means the key is not for the overlay.
    if (!window || receiver != (focus ? focus : window) || (focus && focus->window() != window))
        return nullptr;
    for (QObject *child : window->children()) {
        auto *overlay = qobject_cast<QWidget *>(child);
        if (overlay && overlay->isWindow() && overlay->isVisible()
            && qobject_cast<KLTransparentWindow *>(overlay))
            return overlay;
    }
    return nullptr;
}
