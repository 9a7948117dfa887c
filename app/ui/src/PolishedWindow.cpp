/*
 * A top-level window that can shut off its own input, refuses to zoom on small displays and
 * announces modifier key changes as notifications. Input events go straight to the child widgets,
 * so blocking them takes an application-wide filter, which is installed only while input is
 * disabled. Key presses and releases share one check for modifier changes before the usual
 * handling.
 */
#include "app/ui/PolishedWindow.h"

#include "shared/appservices/KLActionItemValidator.h"
#include "shared/ui/KLTextView.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Event.h"
#include "platform/ui/ResponderChain.h"
#include "platform/ui/Screen.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

bool isInputEvent(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    // Shortcuts arrive as events of their own, so stopping key presses alone would not stop them.
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::NativeGesture:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

} // namespace

PolishedWindow::PolishedWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setMouseTracking(true);
    KLTextView::fieldEditor().attachToWindow(this);
}

PolishedWindow::~PolishedWindow() = default;

void PolishedWindow::setInputEnabled(bool enabled)
{
    // Stopping on an unchanged value keeps each installation of the filter paired with one
    // removal.
    if (enabled == mInputEnabled)
        return;
    mInputEnabled = enabled;
    if (enabled)
        qApp->removeEventFilter(this);
    else
        qApp->installEventFilter(this);
}

bool PolishedWindow::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    // Only input is swallowed, so painting and layout go on. A dialog owned by this window is its
    // own window() and keeps its input.
    if (!mInputEnabled && widget && widget->window() == this && isInputEvent(event->type()))
        return true;
    return QWidget::eventFilter(watched, event);
}

bool PolishedWindow::displaysAllowZoom(const QSizeF &displaysSize)
{
    // Both limits are exclusive: a width of exactly 936 is refused.
    return displaysSize.width() > 936 && displaysSize.height() > 651;
}

void PolishedWindow::zoom()
{
    QRectF displays;
    // The test uses the rectangle around all screens. Two of 800 by 600 side by side make 1600 by
    // 600, which is wide enough but fails on height.
    for (const platform::Screen &screen : platform::Screen::screens())
        displays = displays.united(screen.frame());
    if (!displaysAllowZoom(displays.size()))
        return;
    if (isMaximized())
        showNormal();
    else
        showMaximized();
}

QImage PolishedWindow::windowImageShot()
{
    return grab().toImage();
}

bool PolishedWindow::makeFirstResponder(QWidget *responder)
{
    if (responder && responder->window() != this)
        return false;
    // A window not yet shown may still choose its responder; a visible one must be active. Null
    // makes the window itself the responder.
    if (isVisible() && !isActiveWindow())
        return false;
    return platform::ResponderChain::makeFirstResponder(responder ? responder : this);
}

bool PolishedWindow::validateMenuItem(QAction &item)
{
    // The shared validator can turn every item off before the responder's own rules are asked.
    if (!KLActionItemValidator::actionItemValidator()->shouldValidateActionItems())
        return false;
    return Responder::validateMenuItem(item);
}

bool PolishedWindow::announceFlags(QKeyEvent *event)
{
    const platform::Event flags = platform::Event::fromKeyEvent(*event, *this);
    // False tells the caller to go on with QWidget's handling; an announced change skips it.
    if (flags.type() != platform::EventType::FlagsChanged)
        return false;
    platform::NotificationCenter::defaultCenter().post(kFlagsDidSetEventNotification, this,
                                                       { { kEvent, QVariant::fromValue(flags) } });
    return true;
}

void PolishedWindow::keyPressEvent(QKeyEvent *event)
{
    if (!announceFlags(event))
        QWidget::keyPressEvent(event);
}

void PolishedWindow::keyReleaseEvent(QKeyEvent *event)
{
    if (!announceFlags(event))
        QWidget::keyReleaseEvent(event);
}
