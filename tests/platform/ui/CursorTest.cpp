/*
 * Checks named cursors from a bundle, the stack of pushed cursors and the cursor rects of views. A
 * fixture writes an image into a bundle for the named cursors to find. The stack shows its top
 * through Qt's override cursor, which the whole application shares, so the stack test empties it
 * again before it ends. Cursor rects instead set the cursor of the view itself, as mouse moves
 * reach it.
 */
#include "platform/ui/Cursor.h"

#include "UiTestSupport.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/CursorStack.h"
#include "platform/ui/View.h"
#include "testsupport/TemporaryHome.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <gtest/gtest.h>

using platform::Cursor;
using platform::CursorStack;
using platform::View;

namespace {

// A bundle that holds a 32 × 32 cursor image named "CH".
class BundleWithCursor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString bundle = testsupport::currentHome().path() + QStringLiteral("/Test.bundle");
        ASSERT_TRUE(QDir().mkpath(bundle));
        QImage image(32, 32, QImage::Format_ARGB32);
        // A new QImage has undefined pixels, so it is filled before it is saved.
        image.fill(Qt::black);
        ASSERT_TRUE(image.save(bundle + QStringLiteral("/CH.png")));
        platform::Bundle::setMainBundlePath(bundle);
    }
};

// Shows the open hand over its left half.
class HandView : public View
{
public:
    void resetCursorRects() override
    {
        ++resets;
        // The rect is computed from the size at the time of the call, so it goes stale on a resize
        // unless this runs again. The resets counter shows how often it does.
        addCursorRect(QRectF(0, 0, width() / 2.0, height()), Cursor::openHandCursor());
    }
    int resets = 0;
};

} // namespace

TEST_F(BundleWithCursor, ACursorFromABundleImageIsMadeOncePerName)
{
    const Cursor crosshair = Cursor::named(QStringLiteral("CH"), QPointF(7, 30));
    ASSERT_FALSE(crosshair.isNull());
    EXPECT_EQ(crosshair.imageName(), QStringLiteral("CH"));
    EXPECT_EQ(crosshair.hotSpot(), QPointF(7, 30));
    EXPECT_EQ(crosshair.qCursor().hotSpot(), QPoint(7, 30));
    EXPECT_EQ(crosshair.qCursor().pixmap().size(), QSize(32, 32));
    EXPECT_EQ(Cursor::named(QStringLiteral("CH"), QPointF(7, 30)), crosshair);
    // The name may carry the extension, and imageName gives it back as it was asked for.
    EXPECT_EQ(Cursor::named(QStringLiteral("CH.png"), QPointF(7, 30)).imageName(), QStringLiteral("CH.png"));

    // The bundle holds no image of this name, so the result is a null cursor.
    EXPECT_TRUE(Cursor::named(QStringLiteral("Ibeam"), QPointF(7, 8)).isNull());
    // The system's cursors have no image name and are each one cursor.
    EXPECT_EQ(Cursor::arrowCursor(), Cursor::arrowCursor());
    EXPECT_NE(Cursor::arrowCursor(), Cursor::openHandCursor());
    EXPECT_TRUE(Cursor::arrowCursor().imageName().isEmpty());
}

TEST(CursorStack, PushedCursorsShowUntilPopped)
{
    EXPECT_TRUE(CursorStack::current().isNull());
    CursorStack::push(Cursor::crosshairCursor());
    CursorStack::push(Cursor::closedHandCursor());
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::ClosedHandCursor);
    // Setting replaces the top of the stack and adds nothing: the closed hand gives way to the
    // I-beam, and a single pop then uncovers the crosshair.
    CursorStack::set(Cursor::IBeamCursor());
    EXPECT_EQ(CursorStack::current(), Cursor::IBeamCursor());
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::IBeamCursor);
    CursorStack::pop();
    EXPECT_EQ(CursorStack::current(), Cursor::crosshairCursor());
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
    CursorStack::pop();
    CursorStack::pop(); // nothing left: ignored
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // A set with nothing pushed lasts until a cursor rect takes over.
    CursorStack::set(Cursor::pointingHandCursor());
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::PointingHandCursor);
    CursorStack::endSetCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(CursorStack::current().isNull());
}

TEST(CursorRects, TheCursorFollowsTheRectUnderThePointer)
{
    // The view is 100 wide, so the hand covers x < 50: a move to x = 20 shows it and one to x = 80
    // the arrow. Both moves use the rects built once, hence a single reset.
    HandView view;
    ASSERT_TRUE(uitest::showAt(view, QRect(100, 100, 100, 50)));
    uitest::sendMouse(view, QEvent::MouseMove, { 20, 20 }, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(view.cursor().shape(), Qt::OpenHandCursor);
    uitest::sendMouse(view, QEvent::MouseMove, { 80, 20 }, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(view.cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(view.resets, 1);

    // A new size builds the rects again: the hand now covers x < 100.
    view.resize(200, 50);
    uitest::sendMouse(view, QEvent::MouseMove, { 80, 20 }, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(view.cursor().shape(), Qt::OpenHandCursor);
    EXPECT_EQ(view.resets, 2);
}
