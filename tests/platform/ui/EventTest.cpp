/*
 * Checks how Qt's key, mouse, wheel and gesture events turn into the platform's Event and which
 * handler of a view receives them. Key presses are mostly converted directly through keyPress; the
 * other input is sent to a RecordingView, which keeps a copy of each event its handlers get.
 * Tables of cases pin down the key codes, flag bits and characters, while the later tests work out
 * click counts, locations and scroll deltas by hand.
 */
#include "platform/ui/Event.h"

#include "UiTestSupport.h"
#include "platform/ui/View.h"

#include <QKeyEvent>
#include <QMenu>
#include <QNativeGestureEvent>
#include <QWheelEvent>
#include <gtest/gtest.h>

using platform::Event;
using platform::EventType;
using platform::View;

namespace {

// The modifiers change names on the way: Qt's Control is command here, its Alt is option and its
// Meta is control.
constexpr quint64 kCommand = Event::kCommandKeyMask;
constexpr quint64 kOption = Event::kAlternateKeyMask;
constexpr quint64 kControl = Event::kControlKeyMask;
constexpr quint64 kShift = Event::kShiftKeyMask;
constexpr quint64 kFunction = Event::kFunctionKeyMask;

// Records the events it is given and handles them all.
class RecordingView : public View
{
public:
    using View::View;

    void mouseDown(const Event &event) override { record(event); }
    void mouseUp(const Event &event) override { record(event); }
    void rightMouseDown(const Event &event) override { record(event); }
    void otherMouseDown(const Event &event) override { record(event); }
    void keyDown(const Event &event) override { record(event); }
    void flagsChanged(const Event &event) override { record(event); }
    void scrollWheel(const Event &event) override { record(event); }
    void magnifyWithEvent(const Event &event) override { record(event); }

    // Handlers get a reference, so copies are kept for the tests to read after the Qt event is
    // gone.
    QList<Event> events;

private:
    void record(const Event &event) { events.append(event); }
};

// Converts a key press without sending it. The view and the Qt event are gone when this returns,
// so the callers read only the type, code, flags and characters from the result.
Event keyPress(int key, Qt::KeyboardModifiers modifiers, const QString &text = QString())
{
    RecordingView view;
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    return Event::fromKeyEvent(press, view);
}

} // namespace

TEST(Event, KeysGiveTheirStoredCodesCharactersAndFlags)
{
    struct Case
    {
        const char *name;
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        EventType type;
        // Zero is a real code, that of the A key, so it cannot stand for "no key".
        int keyCode;
        quint64 flags;
        QString characters;
        // Here command no longer turns the letter into a control character, but shift still
        // counts: command A gives "a", shift command Z gives "Z".
        QString charactersIgnoringModifiers;
    };
    const QString none;
    // The characters are not always Qt's text. Backspace arrives as \b and must become 0x7f, and
    // keypad Enter arrives as \r and must become 0x03 with its own code, 76 instead of 36. Arrows,
    // forward delete and F2 have no text in Qt; they get a character of their own and the function
    // flag. For a modifier key the flag comes from the key itself, as Qt's modifiers are empty in
    // these cases.
    const Case cases[] = {
        { "space", Qt::Key_Space, Qt::NoModifier, " ", EventType::KeyDown, 49, 0, " ", " " },
        { "delete", Qt::Key_Backspace, Qt::NoModifier, "\b", EventType::KeyDown, 51, 0, "\x7f", "\x7f" },
        { "escape", Qt::Key_Escape, Qt::NoModifier, "\x1b", EventType::KeyDown, 53, 0, "\x1b", "\x1b" },
        { "return", Qt::Key_Return, Qt::NoModifier, "\r", EventType::KeyDown, 36, 0, "\r", "\r" },
        { "tab", Qt::Key_Tab, Qt::NoModifier, "\t", EventType::KeyDown, 48, 0, "\t", "\t" },
        { "keypad enter", Qt::Key_Enter, Qt::KeypadModifier, "\r", EventType::KeyDown, 76, 0, "\x03", "\x03" },
        { "forward delete", Qt::Key_Delete, Qt::NoModifier, none, EventType::KeyDown, 117, kFunction,
          QString(QChar(0xF728)), QString(QChar(0xF728)) },
        { "left", Qt::Key_Left, Qt::NoModifier, none, EventType::KeyDown, 123, kFunction, QString(QChar(0xF702)),
          QString(QChar(0xF702)) },
        { "right", Qt::Key_Right, Qt::NoModifier, none, EventType::KeyDown, 124, kFunction,
          QString(QChar(0xF703)), QString(QChar(0xF703)) },
        { "down", Qt::Key_Down, Qt::NoModifier, none, EventType::KeyDown, 125, kFunction, QString(QChar(0xF701)),
          QString(QChar(0xF701)) },
        { "shift up", Qt::Key_Up, Qt::ShiftModifier, none, EventType::KeyDown, 126, kFunction | kShift,
          QString(QChar(0xF700)), QString(QChar(0xF700)) },
        { "a", Qt::Key_A, Qt::NoModifier, "a", EventType::KeyDown, 0, 0, "a", "a" },
        { "shift a", Qt::Key_A, Qt::ShiftModifier, "A", EventType::KeyDown, 0, kShift, "A", "A" },
        { "command a", Qt::Key_A, Qt::ControlModifier, "\x01", EventType::KeyDown, 0, kCommand, "\x01", "a" },
        { "shift command z", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "\x1a", EventType::KeyDown, 6,
          kCommand | kShift, "\x1a", "Z" },
        { "option 3", Qt::Key_3, Qt::AltModifier, "3", EventType::KeyDown, 20, kOption, "3", "3" },
        { "control f2", Qt::Key_F2, Qt::MetaModifier, none, EventType::KeyDown, 120, kControl | kFunction,
          QString(QChar(0xF705)), QString(QChar(0xF705)) },
        // Pressing a modifier key changes the flags.
        { "shift key", Qt::Key_Shift, Qt::NoModifier, none, EventType::FlagsChanged, 56, kShift, none, none },
        { "command key", Qt::Key_Control, Qt::NoModifier, none, EventType::FlagsChanged, 55, kCommand, none, none },
        { "option key", Qt::Key_Alt, Qt::NoModifier, none, EventType::FlagsChanged, 58, kOption, none, none },
        { "control key", Qt::Key_Meta, Qt::NoModifier, none, EventType::FlagsChanged, 59, kControl, none, none },
    };
    // The case name goes into each message, since the failing line is the same for the whole
    // table.
    for (const Case &c : cases) {
        const Event event = keyPress(c.key, c.modifiers, c.text);
        EXPECT_EQ(event.type(), c.type) << c.name;
        EXPECT_EQ(event.keyCode(), c.keyCode) << c.name;
        EXPECT_EQ(event.modifierFlags(), c.flags) << c.name;
        EXPECT_EQ(event.characters(), c.characters) << c.name;
        EXPECT_EQ(event.charactersIgnoringModifiers(), c.charactersIgnoringModifiers) << c.name;
    }
}

TEST(Event, ModifiersMapToTheStoredBits)
{
    struct Case
    {
        Qt::KeyboardModifiers modifiers;
        // Qt's modifiers have no value for Caps Lock, so it has to be read from the native X11
        // state passed alongside.
        quint32 x11State;
        quint64 flags;
    };
    // The bits are written out as numbers instead of the constants above, so a changed constant
    // fails here. The last case adds up command 0x100000, shift 0x020000 and Caps Lock 0x010000 to
    // 0x130000; the keypad modifier adds nothing.
    const Case cases[] = {
        { Qt::NoModifier, 0, 0 },
        { Qt::ControlModifier, 0, 0x100000 },
        { Qt::AltModifier, 0, 0x080000 },
        { Qt::MetaModifier, 0, 0x040000 },
        { Qt::ShiftModifier, 0, 0x020000 },
        { Qt::NoModifier, 0x02, 0x010000 },    // the X11 lock bit: Caps Lock
        { Qt::ShiftModifier, 0x10, 0x020000 }, // Num Lock is no modifier
        { Qt::ControlModifier | Qt::ShiftModifier | Qt::KeypadModifier, 0x02, 0x130000 },
    };
    for (const Case &c : cases)
        EXPECT_EQ(Event::modifierFlagsForQt(c.modifiers, c.x11State), c.flags) << c.modifiers.toInt();
}

TEST(Event, RightClickAndControlClickAreContextClicks)
{
    struct Case
    {
        const char *name;
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        EventType type;
        bool context;
    };
    // A control click stays a left mouse down and differs only in isContextClick, so code that
    // looks at the type alone would take it for a plain click. Command with the left button must
    // not count, although Qt calls that modifier Control.
    const Case cases[] = {
        { "left", Qt::LeftButton, Qt::NoModifier, EventType::LeftMouseDown, false },
        { "control left", Qt::LeftButton, Qt::MetaModifier, EventType::LeftMouseDown, true },
        { "command left", Qt::LeftButton, Qt::ControlModifier, EventType::LeftMouseDown, false },
        { "right", Qt::RightButton, Qt::NoModifier, EventType::RightMouseDown, true },
        { "middle", Qt::MiddleButton, Qt::NoModifier, EventType::OtherMouseDown, false },
    };
    for (const Case &c : cases) {
        RecordingView view;
        view.resize(50, 50);
        // The button is passed twice: as the one that changed and as the one now held down.
        uitest::sendMouse(view, QEvent::MouseButtonPress, { 10, 10 }, c.button, c.button, c.modifiers);
        // Exactly one handler may be called, and the checks below need that one event to exist.
        ASSERT_EQ(view.events.size(), 1) << c.name;
        EXPECT_EQ(view.events[0].type(), c.type) << c.name;
        EXPECT_EQ(view.events[0].isContextClick(), c.context) << c.name;
    }
}

TEST(Event, AContextClickOpensTheViewsMenu)
{
    // Both kinds of context click must open the menu, the right button alone and the left one with
    // control.
    for (const auto &[button, modifiers] : { std::pair(Qt::RightButton, Qt::NoModifier),
                                             std::pair(Qt::LeftButton, Qt::MetaModifier) }) {
        View view;
        // The menu is a child of the view, yet both are on the stack. Declared after the view, it
        // is destroyed first and leaves its parent; in the other order the view would try to
        // delete it.
        QMenu menu(&view);
        menu.addAction(QStringLiteral("Item"));
        view.setMenu(&menu);
        ASSERT_TRUE(uitest::showAt(view, QRect(100, 100, 80, 60)));
        uitest::sendMouse(view, QEvent::MouseButtonPress, { 20, 20 }, button, button, modifiers);
        EXPECT_TRUE(menu.isVisible()) << int(button);
        // Hidden here, so that a menu visible after the next press could only have been opened by
        // that press.
        menu.hide();
        // A plain click does not.
        uitest::sendMouse(view, QEvent::MouseButtonPress, { 20, 20 }, Qt::LeftButton, Qt::LeftButton);
        EXPECT_FALSE(menu.isVisible());
    }
}

TEST(Event, MouseEventsKnowWhereTheyHappenedAndHowOftenTheButtonWasClicked)
{
    View window;
    auto *view = new RecordingView;
    window.addSubview(view);
    // With y up, the view sits 20 points from the window's left edge and 10 from its bottom.
    view->setFrame(QRectF(20, 10, 60, 40));
    ASSERT_TRUE(uitest::showAt(window, QRect(100, 100, 100, 80)));

    // Three presses in quick succession at one place, then one far away.
    uitest::click(*view, { 5, 30 }, Qt::LeftButton, Qt::NoModifier, 1000);
    // Qt reports the second press of a quick pair as a double-click event instead of a press, and
    // it must still count as a mouse down.
    uitest::sendMouse(*view, QEvent::MouseButtonDblClick, { 5, 30 }, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier, 1100);
    uitest::sendMouse(*view, QEvent::MouseButtonRelease, { 5, 30 }, Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier, 1150);
    // For Qt the third press is an ordinary one again, so the count of 3 has to be kept by the
    // platform's own code.
    uitest::click(*view, { 5, 30 }, Qt::LeftButton, Qt::NoModifier, 1200);
    // Only 100 ms later, but 45 points to the right and 25 up, so the distance alone starts the
    // count over at 1.
    uitest::click(*view, { 50, 5 }, Qt::LeftButton, Qt::NoModifier, 1300);

    // The view also records the releases, so just the presses are picked out.
    QList<int> downs;
    for (const Event &event : view->events)
        if (event.type() == EventType::LeftMouseDown)
            downs.append(event.clickCount());
    EXPECT_EQ(downs, (QList<int> { 1, 2, 3, 1 }));

    const Event &first = view->events.front();
    EXPECT_EQ(first.window(), &window);
    // The press was 30 below the top of a view 40 high, so it is at y = 40 - 30 = 10 in the view
    // and at (20 + 5, 10 + 10) = (25, 20) in the window.
    EXPECT_EQ(first.locationInWindow(), QPointF(25, 20));
    EXPECT_EQ(first.locationInView(*view), QPointF(5, 10));
    // Qt's timestamp of 1000 is in milliseconds, the event's in seconds.
    EXPECT_EQ(first.timestamp(), 1.0);
    EXPECT_EQ(first.buttonNumber(), 0);
}

TEST(Event, ScrollDeltasArePreciseOrInLines)
{
    RecordingView view;
    view.resize(50, 50);
    // A wheel without pixel deltas. Qt counts 120 units to a notch, so -120 and 240 become -1 and
    // 2 lines, and the scrolling deltas equal the plain ones.
    QWheelEvent notches({ 10, 10 }, view.mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(-120, 240), Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&view, &notches);
    // A touchpad gives pixels as well. The scrolling deltas then are those pixels, 3 and -37,
    // while deltaY still comes from the angle: -300 / 120 = -2.5.
    QWheelEvent touchpad({ 10, 10 }, view.mapToGlobal(QPointF(10, 10)), QPoint(3, -37), QPoint(24, -300),
                         Qt::NoButton, Qt::ShiftModifier, Qt::ScrollUpdate, false);
    QCoreApplication::sendEvent(&view, &touchpad);

    ASSERT_EQ(view.events.size(), 2);
    const Event &wheel = view.events[0];
    EXPECT_EQ(wheel.type(), EventType::ScrollWheel);
    EXPECT_FALSE(wheel.hasPreciseScrollingDeltas());
    EXPECT_EQ(wheel.deltaX(), -1.0);
    EXPECT_EQ(wheel.deltaY(), 2.0);
    EXPECT_EQ(wheel.scrollingDeltaY(), 2.0);
    const Event &pad = view.events[1];
    EXPECT_TRUE(pad.hasPreciseScrollingDeltas());
    EXPECT_EQ(pad.scrollingDeltaX(), 3.0);
    EXPECT_EQ(pad.scrollingDeltaY(), -37.0);
    EXPECT_EQ(pad.deltaY(), -2.5);
    // Shift is passed on as a flag and does not swap the axes, as the deltas above show.
    EXPECT_EQ(pad.modifierFlags(), kShift);
}

TEST(Event, APinchMagnifies)
{
    RecordingView view;
    view.resize(50, 50);
    const QPointF global = view.mapToGlobal(QPointF(10, 10));
    QNativeGestureEvent zoom(Qt::ZoomNativeGesture, QPointingDevice::primaryPointingDevice(), 2, { 10, 10 },
                             { 10, 10 }, global, 0.25, {});
    QCoreApplication::sendEvent(&view, &zoom);
    // Rotation arrives as the same Qt event class with another gesture type. It must not be taken
    // for a pinch, so the list still holds a single event after it.
    QNativeGestureEvent rotate(Qt::RotateNativeGesture, QPointingDevice::primaryPointingDevice(), 2, { 10, 10 },
                               { 10, 10 }, global, 5.0, {});
    QCoreApplication::sendEvent(&view, &rotate);
    ASSERT_EQ(view.events.size(), 1);
    EXPECT_EQ(view.events[0].type(), EventType::Magnify);
    // The gesture's value is passed on unchanged.
    EXPECT_EQ(view.events[0].magnification(), 0.25);
}

TEST(Event, AnEventAViewDoesNotHandleGoesToTheWidgetAroundIt)
{
    RecordingView outer;
    outer.resize(100, 100);
    // A plain View overrides no handler, so the press has to travel on to outer.
    auto *inner = new View;
    outer.addSubview(inner);
    inner->setFrame(QRectF(0, 0, 50, 50));
    uitest::sendMouse(*inner, QEvent::MouseButtonPress, { 10, 10 }, Qt::LeftButton, Qt::LeftButton);
    ASSERT_EQ(outer.events.size(), 1);
    // The location is worked out for the view that asks, not for the one first hit. The press is
    // 10 below inner's top, so 50 - 10 = 40 above its bottom, and inner shares its lower left
    // corner with outer.
    EXPECT_EQ(outer.events[0].locationInView(outer), QPointF(10, 40));
    // The same press counts once, whoever takes it.
    EXPECT_EQ(outer.events[0].clickCount(), 1);
}
