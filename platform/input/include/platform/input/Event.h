#pragma once

#include "platform/system/KeyTranslation.h"

#include <QMetaType>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>

class QKeyEvent;
class QMouseEvent;
class QNativeGestureEvent;
class QWheelEvent;
class QWidget;

namespace platform {

class View;

// The kinds of input event, with the numbers stored and compared elsewhere
// (event masks are 1 << type).
enum class EventType {
    LeftMouseDown = 1,
    LeftMouseUp = 2,
    RightMouseDown = 3,
    RightMouseUp = 4,
    MouseMoved = 5,
    LeftMouseDragged = 6,
    RightMouseDragged = 7,
    MouseEntered = 8,
    MouseExited = 9,
    KeyDown = 10,
    KeyUp = 11,
    FlagsChanged = 12,
    // A tick of a control that repeats its action while it is held.
    Periodic = 16,
    ScrollWheel = 22,
    OtherMouseDown = 25,
    OtherMouseUp = 26,
    OtherMouseDragged = 27,
    Magnify = 30,
};

// One input event as the interface code reads it: its kind, where it
// happened in its window, the modifier flags and key codes in their stored
// form, characters, scroll deltas and magnification.
//
// Locations are in the window's coordinates: points from the bottom-left
// corner of the window's content, y growing upwards; locationInView() turns
// them into a view's own coordinates.
//
// Modifier flags use the stored bits of KeyTranslation (Command ↔ Ctrl,
// Option ↔ Alt, Control ↔ Meta, Shift) plus Caps Lock and the function-key
// bit. Caps Lock is known from key events on X11 only: the X server's lock
// state travels with them, not with mouse events.
//
// Key codes are the stored virtual key codes (49 space, 51 delete, 53 escape,
// 117 forward delete, 123–126 the arrows …), -1 for keys without one and for
// events that are not key events.
//
// A value: copies are independent; the window is watched, and reads as
// nullptr once it is gone.
//
// Model code (editing sessions and their handlers) takes events as values and
// makes them with mouseEvent() and keyEvent(); it never links widgets. The
// interface layer (platform_ui) defines what needs them: the events of Qt's
// input events (fromMouseEvent() and the others taking a widget) and
// locationInView().
class Event
{
public:
    static constexpr quint64 kCapsLockKeyMask = 0x010000;
    static constexpr quint64 kShiftKeyMask = KeyTranslation::kShiftKeyMask;
    static constexpr quint64 kControlKeyMask = KeyTranslation::kControlKeyMask;
    static constexpr quint64 kAlternateKeyMask = KeyTranslation::kAlternateKeyMask;
    static constexpr quint64 kCommandKeyMask = KeyTranslation::kCommandKeyMask;
    // Set for the keys whose character lies in the private-use range
    // U+F700–U+F8FF: arrows, function keys, Home, End, Page Up and Down,
    // forward delete and the other editing keys.
    static constexpr quint64 kFunctionKeyMask = 0x800000;

    Event() = default;

    // Events made in code, as the input system would have delivered them.
    static Event mouseEvent(EventType type, const QPointF &locationInWindow, quint64 modifierFlags,
                            double timestamp, QObject *window, int clickCount = 1, double pressure = 1.0);
    static Event keyEvent(EventType type, const QPointF &locationInWindow, quint64 modifierFlags,
                          double timestamp, QObject *window, const QString &characters,
                          const QString &charactersIgnoringModifiers, bool isARepeat, int keyCode);

    // The events of Qt's input events delivered to `widget`. A mouse move
    // with a button held is a drag of that button; a key press or release
    // of a modifier key is a flags-changed event. The X11 state of a key
    // event (its native modifiers) gives Caps Lock. Defined in platform_ui.
    static Event fromMouseEvent(const QMouseEvent &event, EventType type, int clickCount, const QWidget &widget);
    static Event fromKeyEvent(const QKeyEvent &event, const QWidget &widget);
    static Event fromWheelEvent(const QWheelEvent &event, const QWidget &widget);
    // Only zoom gestures make a magnify event; for the others the event's
    // type is MouseMoved and its magnification 0.
    static Event fromGestureEvent(const QNativeGestureEvent &event, const QWidget &widget);

    static quint64 modifierFlagsForQt(Qt::KeyboardModifiers modifiers, quint32 x11State = 0);

    EventType type() const { return mType; }
    // The window the event happened in (a top-level widget).
    QObject *window() const { return mWindow; }
    QPointF locationInWindow() const { return mLocationInWindow; }
    // The location in `view`'s own coordinates. Defined in platform_ui.
    QPointF locationInView(const View &view) const;
    // Seconds; only differences between events mean something.
    double timestamp() const { return mTimestamp; }
    quint64 modifierFlags() const { return mModifierFlags; }

    // Mouse events.
    int clickCount() const { return mClickCount; }
    // 0 the left button, 1 the right button, 2 the middle one and so on.
    int buttonNumber() const { return mButtonNumber; }
    double pressure() const { return mPressure; }
    // A right-button press, or a left-button press with Control held.
    bool isContextClick() const;
    // Entered and exited events: the tracking area they report.
    int trackingNumber() const { return mTrackingNumber; }

    // Key events.
    int keyCode() const { return mKeyCode; }
    QString characters() const { return mCharacters; }
    QString charactersIgnoringModifiers() const { return mCharactersIgnoringModifiers; }
    bool isARepeat() const { return mIsARepeat; }

    // Scroll events. The deltas are positive for scrolling up and left.
    // The line deltas count wheel notches; the scrolling deltas are points
    // when the device reports them precisely (touchpads) and lines otherwise.
    qreal deltaX() const { return mDeltaX; }
    qreal deltaY() const { return mDeltaY; }
    qreal scrollingDeltaX() const { return mScrollingDeltaX; }
    qreal scrollingDeltaY() const { return mScrollingDeltaY; }
    bool hasPreciseScrollingDeltas() const { return mHasPreciseScrollingDeltas; }

    // Magnify events: the change of scale this event adds (0.1 is ten percent).
    qreal magnification() const { return mMagnification; }

    // A copy for an entered or exited event of a tracking area.
    Event trackingEvent(EventType type, int trackingNumber) const;

private:
    static Event located(EventType type, const QPointF &qtPosition, const QWidget &widget, quint64 timestampMs);

    EventType mType = EventType::MouseMoved;
    QPointer<QObject> mWindow;
    QPointF mLocationInWindow;
    double mTimestamp = 0.0;
    quint64 mModifierFlags = 0;
    int mClickCount = 0;
    int mButtonNumber = 0;
    double mPressure = 0.0;
    int mTrackingNumber = 0;
    int mKeyCode = -1;
    QString mCharacters;
    QString mCharactersIgnoringModifiers;
    bool mIsARepeat = false;
    qreal mDeltaX = 0.0;
    qreal mDeltaY = 0.0;
    qreal mScrollingDeltaX = 0.0;
    qreal mScrollingDeltaY = 0.0;
    bool mHasPreciseScrollingDeltas = false;
    qreal mMagnification = 0.0;
};

} // namespace platform

Q_DECLARE_METATYPE(platform::Event)
