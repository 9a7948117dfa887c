/*
 * Exercises the program's window classes and the surface view that watches for presses outside
 * itself. The tests send clicks and keys to real widgets and count what arrives at a small target
 * view or a delegate with a preset answer. Some wait until the window is exposed or active before
 * they go on, since input and focus depend on that. The panel background is checked as an image,
 * pixel by pixel.
 */
#include "app/ui/HUDWindow.h"
#include "app/ui/KLChildWindow.h"
#include "app/ui/KLOverlayWindow.h"
#include "app/ui/KLSurfaceView.h"
#include "app/ui/PolishedWindow.h"

#include "ControlTesting.h"

#include "shared/appservices/KLAppStatus.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ResponderChain.h"
#include "shared/ui/KLTextView.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Counts the presses that reach it.
class Target : public platform::View
{
public:
    void mouseDown(const platform::Event &) override { ++presses; }
    void keyDown(const platform::Event &) override { ++keys; }
    bool acceptsFirstResponder() const override { return true; }
    int presses = 0;
    int keys = 0;
};

// Stands in for the owner of a surface: counts how often it is asked and returns the preset
// answer, where true means the surface is dismissed.
struct Dismisser : KLSurfaceViewClickDelegate
{
    bool viewDidResignActive(KLSurfaceView *, const platform::Event &) override
    {
        ++asked;
        return answer;
    }
    bool answer = false;
    int asked = 0;
};

// Delivers the press straight to the widget, whatever has the focus. sendEvent handles it before
// returning and does not take ownership, so the event can live on the stack.
void sendKey(QWidget &widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(&widget, &press);
}

} // namespace

TEST(HUDWindow, HasABodyBelowANineteenPointTitleBar)
{
    HUDWindow window(QRect(0, 0, 200, 100));
    window.setWindowTitle(QStringLiteral("Inspector"));
    const QImage background = window.sizedHUDBackground();
    ASSERT_EQ(background.size(), QSize(200, 100));
    // Rows count from the top: the title bar fills rows 0 … 18, the body 19 … 99.
    EXPECT_EQ(background.pixelColor(100, 10).alpha(), 255);
    // The body is slightly see-through: 242 of 255 is about 95 percent. Rows 18 and 19 are checked
    // as well to fix the exact border between bar and body.
    EXPECT_NEAR(background.pixelColor(100, 50).alpha(), 242, 2);
    EXPECT_NEAR(background.pixelColor(100, 19).alpha(), 242, 2);
    EXPECT_EQ(background.pixelColor(100, 18).alpha(), 255);
    // Rounded corners at the top and the bottom.
    EXPECT_EQ(background.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(background.pixelColor(199, 99).alpha(), 0);

    // Its close button orders it out.
    window.show();
    ASSERT_NE(window.closeButton(), nullptr);
    window.closeButton()->performClick();
    // Ordered out means hidden here; the window object still exists.
    EXPECT_FALSE(window.isVisible());
}

TEST(PolishedWindow, DropsAllInputWhileItsInputIsOff)
{
    PolishedWindow window;
    window.resize(100, 100);
    // The window is its Qt parent and deletes it.
    auto *target = new Target;
    target->setParent(&window);
    target->setGeometry(0, 0, 100, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.setInputEnabled(false);
    controltest::click(*target, { 50, 50 });
    sendKey(*target, Qt::Key_A);
    EXPECT_EQ(target->presses, 0);
    EXPECT_EQ(target->keys, 0);
    window.setInputEnabled(true);
    controltest::click(*target, { 50, 50 });
    // One press, not two: the click made while input was off was dropped, not kept for later.
    EXPECT_EQ(target->presses, 1);
}

TEST(PolishedWindow, ItsFieldsAreEditedByTheSharedFieldEditor)
{
    PolishedWindow window;
    auto *field = new QLineEdit(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Compares addresses, so it must be the one shared editor and not an equal copy.
    EXPECT_EQ(platform::ResponderChain::fieldEditor(&window), &KLTextView::fieldEditor());
    field->setFocus();
    EXPECT_EQ(KLTextView::fieldEditor().editedField(), field);
    // Escape, the field editor's, leaves the field with its typing undone.
    QTest::keyClicks(field, QStringLiteral("typed"));
    QTest::keyClick(field, Qt::Key_Escape);
    // The field was empty before the typing, so undoing it gives an empty string.
    EXPECT_EQ(field->text(), QString());
    EXPECT_FALSE(field->hasFocus());
}

TEST(PolishedWindow, ZoomsOnlyOnDisplaysLargeEnough)
{
    // Width and height both count. 936 is still too narrow although 800 is high enough, and 651 is
    // too low although 1280 is wide enough.
    const struct
    {
        QSizeF displays;
        bool zooms;
    } cases[] = { { { 1024, 768 }, true }, { { 900, 700 }, false }, { { 936, 800 }, false }, { { 1280, 651 }, false } };
    for (const auto &c : cases)
        EXPECT_EQ(PolishedWindow::displaysAllowZoom(c.displays), c.zooms) << c.displays.width();
}

TEST(PolishedWindow, AnnouncesTheModifierKeys)
{
    PolishedWindow window;
    QList<platform::Event> announced;
    // The observer writes into announced, which is declared first and so outlives the token.
    const platform::ObserverToken token = platform::NotificationCenter::defaultCenter().addObserver(
        kFlagsDidSetEventNotification, &window, [&](const platform::Notification &notification) {
            announced.append(notification.userInfo.value(kEvent).value<platform::Event>());
        });
    sendKey(window, Qt::Key_Shift, Qt::ShiftModifier);
    ASSERT_EQ(announced.size(), 1);
    EXPECT_EQ(announced.first().type(), platform::EventType::FlagsChanged);
    // An ordinary key adds no announcement, so the count stays at one.
    sendKey(window, Qt::Key_A);
    EXPECT_EQ(announced.size(), 1);
}

TEST(KLWindows, AnOverlayHasNoFrameAndAChildWindowIsNeverMain)
{
    KLOverlayWindow overlay(QRect(0, 0, 50, 50));
    EXPECT_TRUE(overlay.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(overlay.testAttribute(Qt::WA_TranslucentBackground));
    KLChildWindow child;
    EXPECT_TRUE(child.canBecomeKeyWindow());
    EXPECT_FALSE(child.canBecomeMainWindow());
}

TEST(KLSurfaceView, AsksItsDelegateAboutPressesOutsideItAndSwallowsThemWhenItDismisses)
{
    platform::View window;
    window.resize(200, 200);
    // Fills the whole window beneath the surface, which covers 50 to 150 both ways. A click at 10,
    // 10 therefore lands on this view and outside the surface.
    auto *outside = new Target;
    window.addSubview(outside);
    outside->setFrame(QRectF(0, 0, 200, 200));
    auto *surface = new KLSurfaceView(QRectF(50, 50, 100, 100));
    window.addSubview(surface);
    surface->setFrame(QRectF(50, 50, 100, 100));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // Without a delegate, presses go where they go.
    controltest::click(*outside, { 10, 10 }, 10);
    EXPECT_EQ(outside->presses, 1);

    Dismisser delegate;
    surface->setClickDelegate(&delegate);
    // A press in the middle of the surface itself is no reason to ask.
    controltest::click(*surface, { 50, 50 }, 20);
    EXPECT_EQ(delegate.asked, 0);
    // The delegate answers false, so the press goes on to the view below and the surface keeps
    // watching.
    controltest::click(*outside, { 10, 10 }, 30);
    EXPECT_EQ(delegate.asked, 1);
    EXPECT_EQ(outside->presses, 2);
    EXPECT_TRUE(surface->isMonitoring());

    delegate.answer = true;
    // With true the press is swallowed, so the count stays at 2, and watching ends.
    controltest::click(*outside, { 10, 10 }, 40);
    EXPECT_EQ(delegate.asked, 2);
    EXPECT_EQ(outside->presses, 2);
    EXPECT_FALSE(surface->isMonitoring());
    // The surface no longer watches, so the delegate is not asked and the press arrives as usual.
    controltest::click(*outside, { 10, 10 }, 50);
    EXPECT_EQ(delegate.asked, 2);
    EXPECT_EQ(outside->presses, 3);
}

TEST(KLSurfaceView, EscapeWithoutModifiersAsksTheDelegate)
{
    platform::View window;
    window.resize(100, 100);
    auto *surface = new KLSurfaceView(QRectF(0, 0, 100, 100));
    window.addSubview(surface);
    Dismisser delegate;
    delegate.answer = true;
    surface->setClickDelegate(&delegate);
    // Escape with Shift held is left alone, even though the delegate would agree to dismiss.
    sendKey(window, Qt::Key_Escape, Qt::ShiftModifier);
    EXPECT_EQ(delegate.asked, 0);
    sendKey(window, Qt::Key_Escape);
    EXPECT_EQ(delegate.asked, 1);
    EXPECT_FALSE(surface->isMonitoring());
}
