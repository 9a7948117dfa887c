/*
 * Drives Button with synthetic mouse, key and accessibility events and checks its highlight,
 * state, focus and the actions it sends. A Target records the type of the event behind each
 * action, so a test can tell how often a button fired and whether a release or a repeat caused it.
 * Tests that depend on focus or key equivalents first show an active window, and the repeat test
 * moves a manual clock instead of waiting. A last test covers the wrapping of Label.
 */
#include "platform/ui/Button.h"

#include "UiTestSupport.h"
#include "platform/ui/ButtonCell.h"
#include "platform/ui/Label.h"

#include "testsupport/ManualClock.h"

#include <QAccessible>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using platform::Button;

namespace {

struct Target : platform::Responder
{
    Target()
    {
        // MouseMoved marks a sender that is not a Button; no test expects that kind, so
        // comparisons of the recorded kinds would show it.
        declareAction(QStringLiteral("act:"), [this](QObject *sender) {
            auto *button = qobject_cast<Button *>(sender);
            kinds.append(button ? button->actionEvent().type() : platform::EventType::MouseMoved);
        });
    }
    QList<platform::EventType> kinds;
};

} // namespace

TEST(Button, AClickThatEndsInsideSendsTheActionAndOneThatEndsOutsideDoesNot)
{
    Button button;
    button.resize(80, 24);
    Target target;
    button.setTarget(&target);
    button.setAction(QStringLiteral("act:"));

    uitest::sendMouse(button, QEvent::MouseButtonPress, { 40, 12 }, Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(button.isHighlighted());
    // x = 120 lies outside the 80 wide button. The highlight follows the pointer while the mouse
    // button is held, and comes back on re-entry.
    uitest::sendMouse(button, QEvent::MouseMove, { 120, 12 }, Qt::NoButton, Qt::LeftButton);
    EXPECT_FALSE(button.isHighlighted());
    uitest::sendMouse(button, QEvent::MouseMove, { 40, 12 }, Qt::NoButton, Qt::LeftButton);
    EXPECT_TRUE(button.isHighlighted());
    uitest::sendMouse(button, QEvent::MouseButtonRelease, { 40, 12 }, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(button.isHighlighted());
    // One entry for the whole drag: leaving and coming back sent nothing, only the release inside
    // did.
    EXPECT_EQ(target.kinds, QList<platform::EventType> { platform::EventType::LeftMouseUp });

    uitest::sendMouse(button, QEvent::MouseButtonPress, { 40, 12 }, Qt::LeftButton, Qt::LeftButton);
    uitest::sendMouse(button, QEvent::MouseButtonRelease, { 120, 12 }, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(target.kinds.size(), 1);

    // Disabled, it takes no click.
    button.setEnabled(false);
    uitest::click(button, { 40, 12 });
    EXPECT_EQ(target.kinds.size(), 1);
}

TEST(Button, TogglingKindsSwitchTheirStateBeforeTheActionAndShowTheirAlternate)
{
    // The state expected after one click and after a second. A toggle goes 0, 1, 0; a radio button
    // stays at 1, since clicking it again does not switch it off; a momentary button keeps 0.
    const struct
    {
        Button::Type type;
        int afterOne;
        int afterTwo;
    } cases[] = {
        { Button::Type::MomentaryPushIn, 0, 0 },
        { Button::Type::Toggle, 1, 0 },
        { Button::Type::Switch, 1, 0 },
        { Button::Type::Radio, 1, 1 },
        { Button::Type::PushOnPushOff, 1, 0 },
    };
    for (const auto &c : cases) {
        Button button;
        button.resize(60, 20);
        button.setButtonType(c.type);
        uitest::click(button, { 30, 10 });
        EXPECT_EQ(button.state(), c.afterOne) << int(c.type);
        uitest::click(button, { 30, 10 });
        EXPECT_EQ(button.state(), c.afterTwo) << int(c.type);
    }
    Button toggle;
    toggle.setButtonType(Button::Type::Toggle);
    toggle.setAlternateTitle(QStringLiteral("On"));
    toggle.setState(Button::kOnState);
    EXPECT_TRUE(toggle.showsAlternate());
    EXPECT_EQ(platform::ButtonCell::shownTitle(toggle).string(), QStringLiteral("On"));
}

TEST(Button, AContinuousButtonRepeatsWhileHeldAndSendsOnceMoreOnRelease)
{
    testsupport::ManualClock clock;
    Button button(nullptr, clock);
    button.resize(40, 40);
    button.setContinuous(true);
    // In seconds: the first repeat comes after 50 ms, the next ones 20 ms apart.
    button.setPeriodicDelay(0.05, 0.02);
    Target target;
    button.setTarget(&target);
    button.setAction(QStringLiteral("act:"));
    uitest::sendMouse(button, QEvent::MouseButtonPress, { 20, 20 }, Qt::LeftButton, Qt::LeftButton);
    clock.advance(std::chrono::milliseconds(45));
    EXPECT_TRUE(target.kinds.empty()) << "nothing before the first delay";
    // At 50, 70 and 90 ms.
    clock.advance(std::chrono::milliseconds(50));
    // The clock stands at 95 ms now, short of the fourth repeat at 110 ms.
    EXPECT_EQ(target.kinds.size(), 3);
    uitest::sendMouse(button, QEvent::MouseButtonRelease, { 20, 20 }, Qt::LeftButton, Qt::NoButton);
    // The last entry is left out because the release added it; the ones before it must come from
    // the timer.
    EXPECT_TRUE(std::all_of(target.kinds.cbegin(), target.kinds.cend() - 1,
                            [](platform::EventType kind) { return kind == platform::EventType::Periodic; }));
    EXPECT_EQ(target.kinds.back(), platform::EventType::LeftMouseUp);
    const auto sent = target.kinds.size();
    clock.advance(std::chrono::milliseconds(100));
    // 100 ms would hold five more repeats if the release had not stopped them.
    EXPECT_EQ(target.kinds.size(), sent);
}

TEST(Button, AssistiveTechnologiesReadACheckBoxAndPressIt)
{
    Button box;
    box.setButtonType(Button::Type::Switch);
    box.setTitle(QStringLiteral("Show grid"));
    Target target;
    box.setTarget(&target);
    box.setAction(QStringLiteral("act:"));
    // The interface belongs to Qt's accessibility cache, so the test must not delete it.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&box);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::CheckBox);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Show grid"));
    EXPECT_FALSE(accessible->state().checked);
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(accessible->state().checked);
    // The press both switches the state and sends the action, as a click does, though the box was
    // never shown.
    EXPECT_EQ(target.kinds.size(), 1);
}

TEST(Button, ItsKeyEquivalentClicksItWhileItsWindowIsActive)
{
    QWidget window;
    auto *button = new Button(&window);
    button->setGeometry(10, 10, 80, 24);
    button->setKeyEquivalent(QKeySequence(Qt::Key_Return));
    Target target;
    button->setTarget(&target);
    button->setAction(QStringLiteral("act:"));
    ASSERT_TRUE(uitest::showActive(window));
    // Sent to the window and not to the button, so only the key equivalent can lead to the click.
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_EQ(target.kinds.size(), 1);
}

TEST(Button, TabReachesItAndTheKeysThatPressButtonsClickIt)
{
    QWidget window;
    auto *field = new QLineEdit(&window);
    field->setGeometry(10, 10, 80, 24);
    auto *button = new Button(&window);
    button->setGeometry(10, 40, 80, 24);
    auto *next = new QLineEdit(&window);
    next->setGeometry(10, 70, 80, 24);
    // Named by its tool tip alone, as a picture-only button is.
    button->setToolTip(QStringLiteral("<b>Zoom</b> in"));
    Target target;
    button->setTarget(&target);
    button->setAction(QStringLiteral("act:"));
    ASSERT_TRUE(uitest::showActive(window));
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Tab);
    ASSERT_TRUE(button->hasFocus()) << "Tab goes from the field to the button";
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(button);
    // The name comes from the tool tip with its markup removed: "<b>Zoom</b> in" reads "Zoom in".
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Zoom in"));
    EXPECT_TRUE(accessible->state().focused);

    // Plain Space, Return and the keypad's Enter click; Space with Control and an ordinary letter
    // do not.
    const struct
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool clicks;
    } keys[] = { { Qt::Key_Space, Qt::NoModifier, true }, { Qt::Key_Return, Qt::NoModifier, true }, { Qt::Key_Enter, Qt::KeypadModifier, true }, { Qt::Key_Space, Qt::ControlModifier, false }, { Qt::Key_A, Qt::NoModifier, false } };
    for (const auto &[key, modifiers, clicks] : keys) {
        // Taken anew for each key, since the target keeps its entries from the keys before.
        const auto before = target.kinds.size();
        QTest::keyClick(button, key, modifiers);
        EXPECT_EQ(target.kinds.size(), before + (clicks ? 1 : 0)) << QKeySequence(key | modifiers).toString().toStdString();
    }

    // Tab goes on from the button to the next field, one step.
    QTest::keyClick(button, Qt::Key_Tab);
    EXPECT_TRUE(next->hasFocus());

    // A click leaves the focus where it was.
    field->setFocus();
    uitest::click(*button, { 40, 12 });
    EXPECT_TRUE(field->hasFocus());
}

TEST(Button, TheFocusedButtonShowsTheStylesFocusRing)
{
    QWidget window;
    window.resize(120, 60);
    auto *other = new QLineEdit(&window);
    other->setGeometry(0, 0, 40, 24);
    auto *button = new Button(&window);
    button->setBordered(false);
    button->setGeometry(50, 10, 60, 30);
    ASSERT_TRUE(uitest::showActive(window));
    other->setFocus();
    // Taken while the line edit has the focus, as the picture to compare with.
    const QImage unfocused = button->grab().toImage();
    // The style shows the ring once the keyboard moved the focus.
    QTest::keyClick(other, Qt::Key_Tab);
    ASSERT_TRUE(button->hasFocus());
    const QImage focused = button->grab().toImage();
    // The pixels are compared by position, so both pictures must have the same size.
    ASSERT_EQ(focused.size(), unfocused.size());
    int changedAtEdge = 0;
    // Looks only at the three top and three bottom rows, where a ring would run, and counts the
    // pixels that differ.
    for (int x = 0; x < focused.width(); ++x)
        for (const int y : { 0, 1, 2, focused.height() - 3, focused.height() - 2, focused.height() - 1 })
            changedAtEdge += focused.pixel(x, y) != unfocused.pixel(x, y) ? 1 : 0;
    // More than one full row has to change. With a picture 60 pixels wide, a one pixel line along
    // a single edge gives at most 60 and fails, while lines along both edges give about 120.
    EXPECT_GT(changedAtEdge, focused.width()) << "a ring along the top and bottom edges";
}

TEST(Label, WrapsItsTextAtItsWidth)
{
    platform::Label label;
    label.resize(120, 20);
    label.setStringValue(QStringLiteral("A sentence long enough to need more than one line here"));
    // Kept before the label is widened, because the fitting height depends on the current width.
    const qreal wrapped = label.fittingHeight();
    label.resize(1000, 20);
    // At 1000 the sentence should fit on one line, so two or more lines at 120 come to about twice
    // that height; the factor 1.5 leaves room for space that does not grow with the lines.
    EXPECT_GT(wrapped, label.fittingHeight() * 1.5);
}
