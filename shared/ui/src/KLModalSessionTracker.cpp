/*
 * Watches show and hide events across the application and keeps a list of the modal windows on
 * screen. A window's arrival or departure posts a sheet notification for its owner, and the
 * bracket begins and ends as the list fills and empties.
 */
#include "shared/ui/KLModalSessionTracker.h"

#include "shared/appservices/KLModalSessionBracket.h"

#include "platform/foundation/NotificationCenter.h"

#include <QCoreApplication>
#include <QEvent>

#include <algorithm>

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
    // Spontaneous events come from the window system, such as minimising, and do not change which
    // windows are modal. The widget check makes the cast below valid.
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
    const bool wasKnown = std::any_of(mModalWindows.cbegin(), mModalWindows.cend(), [window](const ModalWindow &known) { return known.window == window; });
    // Must run before the removal below, which drops the recorded owners.
    for (const ModalWindow &known : std::as_const(mModalWindows))
        if (!known.window || (known.window == window && !shown))
            postSheet(kWindowDidCloseSheetNotification, known.sheetOwner);
    // Dropping the window's own entry on a repeated show keeps it listed once.
    mModalWindows.removeIf([window](const ModalWindow &known) { return !known.window || known.window == window; });
    if (shown) {
        QWidget *owner = window->windowModality() == Qt::WindowModal && window->parentWidget() ? window->parentWidget()->window() : nullptr;
        mModalWindows.append(ModalWindow { window, owner });
        if (!wasKnown)
            postSheet(kWindowWillBeginSheetNotification, owner);
    }
    const bool modal = !mModalWindows.isEmpty();
    // With A and B shown in turn, only A begins the bracket, and only the last one hidden ends it.
    if (modal == mInModalSession)
        return;
    mInModalSession = modal;
    if (modal)
        mBracket.begin();
    else
        mBracket.end(mSender);
}

void KLModalSessionTracker::postSheet(const QString &name, const QWidget *owner)
{
    if (owner)
        platform::NotificationCenter::defaultCenter().post(name, owner);
}
