// The parts of platform::Event that need widgets: the events of Qt's input events
// delivered to a widget, and locations in a view.
#include "platform/input/Event.h"

#include "platform/ui/View.h"
#include "platform/ui/WindowGeometry.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QWheelEvent>

#include <bit>
#include <optional>

namespace platform {

namespace {

// Qt reports an angle delta of 120 for one notch of a mouse wheel.
constexpr qreal kAngleDeltaPerLine = 120.0;

// The modifier keys, which produce flags-changed events, and their stored
// key codes. Ctrl stands for Command and Meta for Control.
struct ModifierKey
{
    Qt::Key key;
    int keyCode;
};

constexpr ModifierKey kModifierKeys[] = {
    { Qt::Key_Control, 55 },
    { Qt::Key_Shift, 56 },
    { Qt::Key_CapsLock, 57 },
    { Qt::Key_Alt, 58 },
    { Qt::Key_Meta, 59 },
};

// Gives nothing for a key outside the table, which sends fromKeyEvent on to its key-down and
// key-up handling.
std::optional<int> modifierKeyCode(int key)
{
    for (const ModifierKey &modifier : kModifierKeys)
        if (modifier.key == key)
            return modifier.keyCode;
    return std::nullopt;
}

// Both ends belong to the range. It lies in Unicode's private use area, so ordinary text does not
// fall into it.
bool isFunctionKeyCharacter(char16_t character)
{
    return character >= 0xF700 && character <= 0xF8FF;
}

// Takes a set, since several buttons may be held during a move; left goes before right, and right
// before middle. No button also gives 0, the same as left, so the number alone does not tell
// whether a button is down.
int numberOfButton(Qt::MouseButtons buttons)
{
    if (buttons & Qt::LeftButton)
        return 0;
    if (buttons & Qt::RightButton)
        return 1;
    if (buttons & Qt::MiddleButton)
        return 2;
    // Other buttons are numbered by their lowest set bit: BackButton is 0x8 and gives 3,
    // ForwardButton is 0x10 and gives 4.
    return buttons ? std::countr_zero(uint(buttons.toInt())) : 0;
}

// What the key types with no modifier but Shift.
QString keyCharactersIgnoringModifiers(const QKeyEvent &event)
{
    const int key = event.key();
    // Qt's key codes name the upper-case letters whatever is held, so the case comes from Shift
    // alone: Key_B gives "b", or "B" with Shift. Working from the code also gives "c" for Ctrl+C,
    // where text() would hold a control character.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        const QChar letter(char16_t('a' + (key - Qt::Key_A)));
        return event.modifiers() & Qt::ShiftModifier ? QString(letter.toUpper()) : QString(letter);
    }
    // In this range the key codes equal the ASCII codes of their characters.
    if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde)
        return QString(QChar(char16_t(key)));
    return event.text();
}

} // namespace

// Fills in what all the events here share; the callers add the rest. Qt's milliseconds become
// seconds, so 1500 is stored as 1.5.
Event Event::located(EventType type, const QPointF &qtPosition, const QWidget &widget, quint64 timestampMs)
{
    Event event;
    event.mType = type;
    event.mWindow = widget.window();
    event.mLocationInWindow = WindowGeometry::windowPointFromWidget(widget, qtPosition);
    event.mTimestamp = double(timestampMs) / 1000.0;
    return event;
}

Event Event::fromMouseEvent(const QMouseEvent &qtEvent, EventType type, int clickCount, const QWidget &widget)
{
    Event event = located(type, qtEvent.position(), widget, qtEvent.timestamp());
    event.mModifierFlags = modifierFlagsForQt(qtEvent.modifiers());
    event.mClickCount = clickCount;
    // A press or release names the button that changed. A move names none, so the buttons held
    // during it are used instead.
    const bool pressOrRelease = qtEvent.type() != QEvent::MouseMove;
    event.mButtonNumber = numberOfButton(pressOrRelease ? Qt::MouseButtons(qtEvent.button()) : qtEvent.buttons());
    // On a release, buttons() no longer contains the released button, so the pressure drops to 0
    // once the last one is up.
    event.mPressure = qtEvent.buttons() ? 1.0 : 0.0;
    return event;
}

Event Event::fromKeyEvent(const QKeyEvent &qtEvent, const QWidget &widget)
{
    const bool press = qtEvent.type() == QEvent::KeyPress;
    // A key event carries no position, so the pointer's present place stands in for it.
    const QPointF position = widget.mapFromGlobal(QCursor::pos());
    Event event = located(press ? EventType::KeyDown : EventType::KeyUp, position, widget, qtEvent.timestamp());
    // The meaning of native modifier bits depends on the platform, so they are passed on only
    // under xcb and are 0 elsewhere.
    const bool onX11 = QGuiApplication::platformName() == QLatin1String("xcb");
    event.mModifierFlags = modifierFlagsForQt(qtEvent.modifiers(), onX11 ? qtEvent.nativeModifiers() : 0);
    event.mIsARepeat = qtEvent.isAutoRepeat();

    // Press and release of a modifier both become FlagsChanged. The early return leaves the
    // characters unset, since such a key types nothing.
    if (const std::optional<int> modifier = modifierKeyCode(qtEvent.key())) {
        event.mType = EventType::FlagsChanged;
        event.mKeyCode = *modifier;
        return event;
    }
    const auto key = Qt::Key(qtEvent.key());
    // Only the keypad modifier takes part in the lookup: it tells a keypad digit from one in the
    // main row, while Shift or Ctrl must not change the code. A key without a code gets -1.
    event.mKeyCode = KeyTranslation::keyCodeForQtKey(QKeyCombination(qtEvent.modifiers() & Qt::KeypadModifier, key))
                         .value_or(-1);
    if (const std::optional<char16_t> special = KeyTranslation::characterForQtKey(key)) {
        event.mCharacters = event.mCharactersIgnoringModifiers = QString(QChar(*special));
        if (isFunctionKeyCharacter(*special))
            event.mModifierFlags |= kFunctionKeyMask;
    } else {
        event.mCharacters = qtEvent.text();
        event.mCharactersIgnoringModifiers = keyCharactersIgnoringModifiers(qtEvent);
    }
    return event;
}

Event Event::fromWheelEvent(const QWheelEvent &qtEvent, const QWidget &widget)
{
    Event event = located(EventType::ScrollWheel, qtEvent.position(), widget, qtEvent.timestamp());
    event.mModifierFlags = modifierFlagsForQt(qtEvent.modifiers());
    // An angle delta of 240 gives 2 lines, and a fine wheel's 60 gives half a line.
    event.mDeltaX = qtEvent.angleDelta().x() / kAngleDeltaPerLine;
    event.mDeltaY = qtEvent.angleDelta().y() / kAngleDeltaPerLine;
    // Without pixel deltas the scrolling deltas repeat the line deltas, so their unit depends on
    // this flag: pixels when it is true, lines when it is false.
    event.mHasPreciseScrollingDeltas = !qtEvent.pixelDelta().isNull();
    event.mScrollingDeltaX = event.mHasPreciseScrollingDeltas ? qtEvent.pixelDelta().x() : event.mDeltaX;
    event.mScrollingDeltaY = event.mHasPreciseScrollingDeltas ? qtEvent.pixelDelta().y() : event.mDeltaY;
    return event;
}

Event Event::fromGestureEvent(const QNativeGestureEvent &qtEvent, const QWidget &widget)
{
    // A gesture other than a zoom is reported as a plain mouse move with no magnification.
    const bool zoom = qtEvent.gestureType() == Qt::ZoomNativeGesture;
    Event event = located(zoom ? EventType::Magnify : EventType::MouseMoved, qtEvent.position(), widget,
                          qtEvent.timestamp());
    event.mModifierFlags = modifierFlagsForQt(qtEvent.modifiers());
    event.mMagnification = zoom ? qtEvent.value() : 0.0;
    return event;
}

QPointF Event::locationInView(const View &view) const
{
    return view.convertPointFromView(mLocationInWindow, nullptr);
}

} // namespace platform
