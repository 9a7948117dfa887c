/*
 * Shows a half-transparent overlay on an X server, once without and once with a compositor, and
 * checks that it stays above managed windows and dims them only when compositing. The host
 * prepares the overlay before it is shown; then the window catalog tells its place in the stack
 * and the grabber tells its effect on the pixels. The Qt application has to run on the xcb
 * platform, and desktop, host, catalog and grabber are all given the same display name.
 */
#include "platform/capture/OverlayHostXcb.h"

#include "platform/capture/ScreenGrabberXcb.h"
#include "platform/capture/WindowCatalogXcb.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/OwnXServer.h"
#include "testsupport/TestDesktop.h"
#include "testsupport/TestPaths.h"

#include <QGuiApplication>
#include <QPainter>
#include <QRasterWindow>
#include <QTest>
#include <gtest/gtest.h>

using platform::OverlayHostXcb;

namespace {

constexpr int kScreenHeight = 1024;
const QRect kArea(100, 100, 300, 200);

// An overlay dimming what lies below it: black at half opacity.
class DimmingOverlay : public QRasterWindow
{
protected:
    // Source mode replaces the pixels along with their alpha. The default mode would blend the
    // black into what the buffer holds, and the window would not get an alpha of 128.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(QRect(QPoint(0, 0), size()), QColor(0, 0, 0, 128));
    }
};

// kArea ends at root 300 downwards, so its y in points is 1024 - 300 = 724.
QRectF yUp(const QRect &root)
{
    return { qreal(root.x()), qreal(kScreenHeight - root.y() - root.height()), qreal(root.width()),
             qreal(root.height()) };
}

} // namespace

TEST(OverlayHostXcb, AnOverlayDimsTheDesktopWhileACompositorRuns)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    for (const bool compositor : { false, true }) {
        SCOPED_TRACE(compositor ? "compositing" : "not compositing");
        TestDesktop desktop(ownDisplayName());
        ASSERT_TRUE(desktop.startWindowManager());
        if (compositor) {
            ASSERT_TRUE(desktop.startCompositor());
        }
        TestDesktop::WindowSpec below;
        // Fifty pixels wider on each side, so there is white behind the whole overlay.
        below.rect = kArea.adjusted(-50, -50, 50, 50);
        below.colour = 0xffffffff;
        desktop.createWindow(below);

        OverlayHostXcb host(ownDisplayName());
        EXPECT_EQ(host.compositorRuns(), compositor);
        DimmingOverlay overlay;
        // Has to come before show(): the surface format, with its alpha channel, is settled when
        // the native window is made.
        ASSERT_FALSE(host.prepareOverlay(overlay));
        EXPECT_EQ(overlay.format().alphaBufferSize() > 0, compositor);
        overlay.setGeometry(kArea);
        overlay.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&overlay));

        // It lies above the window the window manager manages, placed where
        // it was put, past the window manager.
        platform::WindowCatalogXcb catalog(ownDisplayName());
        const auto onTop = [&] {
            const QList<platform::WindowInfo> windows = catalog.windows().valueOr({});
            return !windows.isEmpty() && windows.first().id == quint32(overlay.winId());
        };
        ASSERT_TRUE(testsupport::processEventsUntil(onTop));
        const platform::WindowInfo info = catalog.window(quint32(overlay.winId())).valueOr({});
        EXPECT_TRUE(info.isOverrideRedirect);
        EXPECT_EQ(info.frame, yUp(kArea));
        // A window raised afterwards comes up under it.
        TestDesktop::WindowSpec later;
        later.rect = QRect(0, 0, 50, 50);
        const xcb_window_t raised = desktop.createWindow(later);
        desktop.raise(raised);
        // value(1) is the second from the front, the place right below the overlay; a list too
        // short gives a default WindowInfo and the wait goes on.
        ASSERT_TRUE(testsupport::processEventsUntil(
            [&] { return catalog.windows().valueOr({}).value(1).id == raised; }));
        EXPECT_TRUE(onTop());

        // The white window below shows through, dimmed, only where windows
        // can be see-through.
        platform::ScreenGrabberXcb grabber(ownDisplayName());
        // White under black of alpha 128 leaves 255 - 128 = 127. Without a compositor the alpha
        // has no effect and the black is solid.
        const QRgb expected = compositor ? qRgb(127, 127, 127) : qRgb(0, 0, 0);
        const auto dimmed = [&] {
            const QImage screen = grabber.grabRect(yUp(kArea), false).valueOr({});
            // The middle and a point near the corner, each within 1 for rounding. A failed grab
            // gives a null image, which must not be asked for pixels.
            return !screen.isNull() && qAbs(qRed(screen.pixel(150, 100)) - qRed(expected)) <= 1
                && qAbs(qRed(screen.pixel(5, 5)) - qRed(expected)) <= 1;
        };
        EXPECT_TRUE(testsupport::processEventsUntil(dimmed));
        // A picture to look at, not checked: 80 pixels more on each side take in the white
        // window's border and some of the desktop around it.
        if (compositor)
            grabber.grabRect(yUp(kArea.adjusted(-80, -80, 80, 80)), false).valueOr({}).save(testsupport::buildPath(QStringLiteral("tests/platform/capture/x11/overlay-under-xvfb.png")));
    }
}
