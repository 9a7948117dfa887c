// The area overlay on a real wlroots desktop (sway, the desktop portal): a
// rectangle dragged with the pointer over a window of known colours is
// captured pixel for pixel, at an output scale of 1 and of 1.5.

#include "testsupport/EventLoopWait.h"
#include "testsupport/ProgramTestSupport.h"
#include "testsupport/SwaySession.h"

#include <QDir>
#include <QImage>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// The layout in points whatever the scale.
const QSize kLayout(1280, 720);
// The area dragged, in points.
const QRect kArea(QPoint(200, 150), QPoint(399, 249));
// Where the pointer waits, off the area.
const QPoint kAway(900, 600);

// The colour AreaCaptureChild gives the patch of a row and column, and where it lies in its window.
QRgb patchColour(int row, int column)
{
    return qRgb(10 * column + 10, 18 * row + 5, (row * column * 7) % 256);
}
QRect patchRect(int row, int column)
{
    return QRect(column * 50 + row, row * 50, 23, 17 + column);
}

// The patches wholly inside the area that a picture of it shows in another
// colour than theirs (as "row,column"), the window lying at windowOrigin; how
// many were looked at.
struct PatchCheck
{
    int looked = 0;
    QStringList wrong;
};
PatchCheck checkPatches(const QImage &areaPicture, const QPoint &windowOrigin, qreal scale)
{
    PatchCheck check;
    for (int row = 0; row < 14; ++row) {
        for (int column = 0; column < 25; ++column) {
            const QRect patch = patchRect(row, column).translated(windowOrigin);
            if (!kArea.adjusted(2, 2, -2, -2).contains(patch))
                continue;
            const QPoint centre = (patch.center() - kArea.topLeft()) * scale;
            if (areaPicture.pixel(centre) != patchColour(row, column))
                check.wrong << QStringLiteral("%1,%2").arg(row).arg(column);
            ++check.looked;
        }
    }
    return check;
}

QRect scaled(const QRect &points, qreal scale)
{
    return QRect(qRound(points.x() * scale), qRound(points.y() * scale), qRound(points.width() * scale),
                 qRound(points.height() * scale));
}

class AreaOverlayTest : public testing::TestWithParam<qreal>
{
protected:
    void send(const char *line) { ASSERT_EQ(child->process().write(line), qint64(qstrlen(line))); }

    std::unique_ptr<programtest::Program> child;
};

TEST_P(AreaOverlayTest, ADraggedAreaIsCapturedPixelForPixel)
{
    const qreal scale = GetParam();
    SwaySession desktop(kLayout * scale, scale);
    ASSERT_TRUE(desktop.isReady()) << qPrintable(desktop.failure()) << qPrintable(desktop.compositorOutput());
    child = desktop.start(QStringLiteral("pixmosa_test_area_capture"));
    ASSERT_TRUE(child->waitForOutput(QStringLiteral("shown"))) << qPrintable(child->output());
    ASSERT_TRUE(desktop.input().move(kAway));
    // A window exposed to its program is not yet on the screen, nor yet in
    // its tiled place: the desktop is pictured once the compositor shows the
    // window drawn where it tells the window lies.
    std::optional<QRect> window;
    QImage before;
    ASSERT_TRUE(testsupport::processEventsUntil(
        [&] {
            window = desktop.windowTitled(QStringLiteral("Patchwork"));
            before = desktop.screenshot().convertToFormat(QImage::Format_RGB32);
            if (!window || before.size() != kLayout * scale)
                return false;
            const PatchCheck shown = checkPatches(before.copy(scaled(kArea, scale)), window->topLeft(), scale);
            return shown.looked > 0 && shown.wrong.isEmpty();
        },
        std::chrono::seconds(60)))
        << "the window never showed its patches where the compositor placed it";
    ASSERT_TRUE(window);
    ASSERT_TRUE(window->contains(kArea)) << "the area lies on the window";
    ASSERT_EQ(before.size(), kLayout * scale);

    send("capture\n");
    ASSERT_TRUE(child->waitForOutput(QStringLiteral("ready"))) << qPrintable(child->output());
    EXPECT_TRUE(child->output().contains(QStringLiteral("overlay 0 0 1280 720")))
        << "the overlay covers the output, not the place of a tiled window: " << qPrintable(child->output());
    ASSERT_TRUE(desktop.input().drag(kArea.topLeft(), kArea.bottomRight() + QPoint(1, 1)));

    send("panel\n");
    ASSERT_TRUE(child->waitForOutput(QStringLiteral("panel "))) << qPrintable(child->output());
    const QSize pixels = kArea.size() * scale;
    EXPECT_TRUE(child->output().contains(QStringLiteral("panel %1 %2").arg(pixels.width()).arg(pixels.height())))
        << "the dimension panel reads pixels: " << qPrintable(child->output());
    // The pointer leaves the area, so that it is not in the picture.
    ASSERT_TRUE(desktop.input().move(kAway));
    if (scale == 1.0) {
        // The frozen desktop shows unshifted and undimmed inside the area
        // (between its knobs, the marching ants and the command panel in its
        // bottom-right corner), once the overlay drew it.
        const QRect inside(kArea.topLeft() + QPoint(6, 6), QSize(80, 40));
        EXPECT_TRUE(testsupport::processEventsUntil([&] {
            return desktop.screenshot(inside).convertToFormat(QImage::Format_RGB32) == before.copy(inside);
        }));
    }

    ASSERT_TRUE(desktop.input().key(QStringLiteral("Return")));
    ASSERT_TRUE(child->waitForOutput(QStringLiteral("ended"))) << qPrintable(child->output());
    ASSERT_TRUE(child->output().contains(QStringLiteral("ended 1"))) << qPrintable(child->output());
    const QImage picture = QImage(QDir::home().filePath(QStringLiteral("area-1.png"))).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(picture.size(), pixels);
    EXPECT_EQ(picture, before.copy(scaled(kArea, scale)));
    // The known colours where the window drew them: each patch wholly inside the area.
    const PatchCheck captured = checkPatches(picture, window->topLeft(), scale);
    EXPECT_GT(captured.looked, 0);
    EXPECT_TRUE(captured.wrong.isEmpty()) << "patches (row,column) not in their colours: " << qPrintable(captured.wrong.join(' '));
}

INSTANTIATE_TEST_SUITE_P(Scales, AreaOverlayTest, testing::Values(1.0, 1.5),
                         [](const testing::TestParamInfo<qreal> &scaleInfo) {
                             return scaleInfo.param == 1.0 ? std::string("Scale1") : std::string("Scale1_5");
                         });

} // namespace
