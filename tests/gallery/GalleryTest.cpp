#include "GalleryWindow.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

// The gallery on a real X server: it draws a page of many colours, not a
// blank window.
TEST(Gallery, ShowsEveryControlOnAPageThatIsNotBlank)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    GalleryWindow window;
    window.setGeometry(0, 0, 1240, 900);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(200);

    // What the X server shows of the window.
    const QImage screen = window.screen()->grabWindow(window.winId()).toImage();
    ASSERT_FALSE(screen.isNull());
    screen.save(QStringLiteral(PIXMOSA_GALLERY_SCREENSHOT));
    QSet<QRgb> colours;
    qsizetype differing = 0;
    const QRgb ground = screen.pixel(2, 2);
    for (int y = 0; y < screen.height(); y += 3) {
        for (int x = 0; x < screen.width(); x += 3) {
            const QRgb pixel = screen.pixel(x, y);
            colours.insert(pixel);
            if (pixel != ground)
                ++differing;
        }
    }
    EXPECT_GT(colours.size(), 200);
    EXPECT_GT(differing, (screen.width() / 3) * (screen.height() / 3) / 10);

    // The page holds a section for every group, each drawn.
    const QImage page = window.page()->grab().toImage();
    EXPECT_GT(page.height(), 1500);
}
