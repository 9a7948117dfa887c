#include "platform/input/Event.h"

namespace platform {

namespace {
// The X11 lock modifier (Caps Lock) in the state of a key event.
constexpr quint32 kX11LockMask = 0x02;
} // namespace

Event Event::mouseEvent(EventType type, const QPointF &locationInWindow, quint64 modifierFlags, double timestamp,
                        QObject *window, int clickCount, double pressure)
{
    Event event;
    event.mType = type;
    event.mLocationInWindow = locationInWindow;
    event.mModifierFlags = modifierFlags;
    event.mTimestamp = timestamp;
    event.mWindow = window;
    event.mClickCount = clickCount;
    event.mPressure = pressure;
    switch (type) {
    case EventType::RightMouseDown:
    case EventType::RightMouseUp:
    case EventType::RightMouseDragged:
        event.mButtonNumber = 1;
        break;
    case EventType::OtherMouseDown:
    case EventType::OtherMouseUp:
    case EventType::OtherMouseDragged:
        event.mButtonNumber = 2;
        break;
    default:
        break;
    }
    return event;
}

Event Event::keyEvent(EventType type, const QPointF &locationInWindow, quint64 modifierFlags, double timestamp,
                      QObject *window, const QString &characters, const QString &charactersIgnoringModifiers,
                      bool isARepeat, int keyCode)
{
    Event event = mouseEvent(type, locationInWindow, modifierFlags, timestamp, window, 0, 0.0);
    event.mCharacters = characters;
    event.mCharactersIgnoringModifiers = charactersIgnoringModifiers;
    event.mIsARepeat = isARepeat;
    event.mKeyCode = keyCode;
    return event;
}

quint64 Event::modifierFlagsForQt(Qt::KeyboardModifiers modifiers, quint32 x11State)
{
    quint64 flags = KeyTranslation::modifierMaskForQtModifiers(modifiers);
    if (x11State & kX11LockMask)
        flags |= kCapsLockKeyMask;
    return flags;
}

bool Event::isContextClick() const
{
    return mType == EventType::RightMouseDown
        || (mType == EventType::LeftMouseDown && (mModifierFlags & kControlKeyMask));
}

Event Event::trackingEvent(EventType type, int trackingNumber) const
{
    Event event = *this;
    event.mType = type;
    event.mTrackingNumber = trackingNumber;
    event.mClickCount = 0;
    return event;
}

} // namespace platform
