#include "shared/ui/KLModalSessionTracker.h"

#include "shared/appservices/KLModalSessionBracket.h"

#include <QCoreApplication>
#include <QEvent>

KLModalSessionTracker::KLModalSessionTracker(KLModalSessionBracket &bracket, const void *sender)
    : mBracket(bracket), mSender(sender)
{
    QCoreApplication::instance()->installEventFilter(this);
}

KLModalSessionTracker::~KLModalSessionTracker()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

bool KLModalSessionTracker::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::Show && type != QEvent::Hide) || event->spontaneous() || !watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    if (widget->isWindow() && widget->windowModality() != Qt::NonModal)
        noteModalWindow(widget, type == QEvent::Show);
    return false;
}

void KLModalSessionTracker::noteModalWindow(QWidget *window, bool shown)
{
    // A modal window destroyed while shown leaves a null entry: it counts as gone.
    mModalWindows.removeIf([window](const QPointer<QWidget> &known) { return !known || known == window; });
    if (shown)
        mModalWindows.append(window);
    const bool modal = !mModalWindows.isEmpty();
    if (modal == mInModalSession)
        return;
    mInModalSession = modal;
    if (modal)
        mBracket.begin();
    else
        mBracket.end(mSender);
}
