#include "shared/ui/KLApplication.h"

#include <QEvent>
#include <QWidget>

KLApplication::KLApplication(int &argc, char **argv)
    : QApplication(argc, argv)
    , mModalBracket(*this)
{
    setEnabled(true);
}

KLApplication::~KLApplication() = default;

KLApplication *KLApplication::sharedApplication()
{
    return dynamic_cast<KLApplication *>(QCoreApplication::instance());
}

void KLApplication::setEnabled(bool enabled)
{
    mEnabled = enabled;
    QWidget *window = mainWindow();
    if (!window)
        return;
    if (!enabled) {
        mCachedFirstResponder = window->focusWidget();
        if (mCachedFirstResponder)
            mCachedFirstResponder->clearFocus();
        return;
    }
    if (mCachedFirstResponder)
        mCachedFirstResponder->setFocus(Qt::OtherFocusReason);
}

void KLApplication::setEnabledToolbar(bool)
{
}

void KLApplication::activateIgnoringOtherApps()
{
    QWidget *window = activeModalWidget();
    if (!window)
        window = mainWindow();
    if (!window)
        return;
    window->raise();
    window->activateWindow();
}

bool KLApplication::notify(QObject *receiver, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::Show || type == QEvent::Hide) && !event->spontaneous() && receiver->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(receiver);
        if (widget->isWindow() && widget->windowModality() != Qt::NonModal) {
            if (type == QEvent::Show)
                noteModalWindow(widget, true);
            const bool handled = QApplication::notify(receiver, event);
            if (type == QEvent::Hide)
                noteModalWindow(widget, false);
            return handled;
        }
    }
    return QApplication::notify(receiver, event);
}

void KLApplication::noteModalWindow(QWidget *window, bool shown)
{
    // A modal window destroyed while shown leaves a null entry: it counts as hidden.
    mModalWindows.removeIf([window](const QPointer<QWidget> &known) { return !known || known == window; });
    if (shown)
        mModalWindows.append(window);
    const bool modal = !mModalWindows.isEmpty();
    if (modal == mInModalSession)
        return;
    mInModalSession = modal;
    if (modal)
        mModalBracket.begin();
    else
        mModalBracket.end(this);
}
