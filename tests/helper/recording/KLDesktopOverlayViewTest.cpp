/*
 * Tests how pictures and plain colours are laid over the desktop, from the geometry of one image
 * up to a preview of several displays. The scaling options are checked first as rectangles and
 * then as painted pixels, since the drawing has to land where the calculation says. The display
 * lists are made up by hand rather than read from the system. Tests that store values in the user
 * defaults remove their keys at the end, so that the next test finds the registered ones.
 */
#include "helper/recording/KLDesktopCovers.h"
#include "helper/recording/KLDesktopHideSettings.h"
#include "helper/recording/KLDesktopOverlayPreview.h"

#include "shared/defaults/KLUserDefaults.h"

#include "platform/foundation/UserDefaults.h"

#include "testsupport/LogCapture.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

// The alpha byte is ff because RGB32 images report their pixels as opaque, so these can be
// compared with pixel() directly.
constexpr QRgb kFill = 0xff102030;
constexpr QRgb kPicture = 0xffe0c040;

QImage plain(const QSize &size, QRgb colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

KLDesktopCovers::Screen screen(quint32 id, const QRectF &bounds, quint32 mirrorOf = 0)
{
    platform::Display display;
    display.id = id;
    display.isMain = id == 1;
    display.mirrorOf = mirrorOf;
    // Only the display that mirrors another is marked as part of a set here; the one it mirrors is
    // not.
    display.isInMirrorSet = mirrorOf != 0;
    return { display, bounds };
}

} // namespace

TEST(KLDesktopOverlayView, EachScalingOptionPlacesTheImageInTheBounds)
{
    struct Case
    {
        int option;
        QSizeF image;
        QRectF bounds;
        qreal factor;
        QRectF expected;
    };
    // A factor of 2 doesn't always halve a centred image (option 2): 2880 × 1800 becomes 1440 ×
    // 900, but 400 × 300 keeps its size and starts at (1440 − 400) / 2 = 520.
    const QRectF display(0, 0, 1440, 900);
    // Option 3 fits the image inside the bounds by the smaller ratio: of 1440 / 1000 = 1.44 and
    // 900 / 500 = 1.8 it takes 1.44, which gives 1440 × 720 with (900 − 720) / 2 = 90 above.
    // Option 4 covers the bounds by the larger one, giving 1800 × 900 from (1440 − 1800) / 2 =
    // −180. Options 0 and 6 and an image without a size give an empty rectangle.
    const QList<Case> cases = {
        { 0, { 1000, 500 }, display, 1, {} },
        { 1, { 1000, 500 }, display, 1, display },
        { 2, { 400, 300 }, display, 2, { 520, 300, 400, 300 } },
        // As large as the display: its pixels are the display's, its points half of them.
        { 2, { 2880, 1800 }, display, 2, { 0, 0, 1440, 900 } },
        { 2, { 2000, 1000 }, display, 1, { -280, -50, 2000, 1000 } },
        { 3, { 1000, 500 }, display, 1, { 0, 90, 1440, 720 } },
        { 3, { 500, 1000 }, display, 2, { 495, 0, 450, 900 } },
        { 4, { 1000, 500 }, display, 1, { -180, 0, 1800, 900 } },
        { 5, { 100, 60 }, display, 2, { 670, 420, 100, 60 } },
        { 1, { 100, 60 }, { 200, 100, 50, 50 }, 1, { 200, 100, 50, 50 } },
        { 6, { 100, 60 }, display, 1, {} },
        { 3, { 0, 0 }, display, 1, {} },
    };
    for (const Case &c : cases)
        EXPECT_EQ(KLDesktopOverlayView::imageRect(c.option, c.image, c.bounds, c.factor), c.expected)
            << "option " << c.option << ", image " << c.image.width() << " × " << c.image.height() << ", factor " << c.factor;
}

TEST(KLDesktopOverlayView, AFittedImageLeavesBandsOfTheFillColourAndATiledOneHasATileCentred)
{
    // White is neither of the two colours looked for, so a band left unpainted would be noticed.
    QImage cover = plain({ 1440, 900 }, 0xffffffff);
    {
        // The inner block ends this painter before another one opens on the same image, as Qt
        // allows only one at a time.
        QPainter painter(&cover);
        KLDesktopOverlayView::drawImage(painter, plain({ 1000, 500 }, kPicture), 3, QRectF(0, 0, 1440, 900), kFill, 1);
    }
    // The picture reaches from y = 90 up to 810, and the samples lie just inside and outside both
    // edges.
    EXPECT_EQ(cover.pixel(700, 89), kFill);
    EXPECT_EQ(cover.pixel(700, 91), kPicture);
    EXPECT_EQ(cover.pixel(700, 808), kPicture);
    EXPECT_EQ(cover.pixel(700, 811), kFill);

    // A tile of two halves: the centred tile's left half starts at 670.
    QImage tile = plain({ 100, 60 }, kPicture);
    QPainter(&tile).fillRect(50, 0, 50, 60, QColor(kFill));
    cover.fill(0xffffffff);
    {
        QPainter painter(&cover);
        KLDesktopOverlayView::drawImage(painter, tile, 5, QRectF(0, 0, 1440, 900), Qt::white, 1);
    }
    // The fill colour passed in is white, so kFill at 669 can only be the right half of the
    // neighbouring tile. The centred tile changes halves at 720, and pixels 100 apart match
    // because that is a tile's width.
    EXPECT_EQ(cover.pixel(671, 450), kPicture);
    EXPECT_EQ(cover.pixel(669, 450), kFill);
    EXPECT_EQ(cover.pixel(721, 450), kFill);
    EXPECT_EQ(cover.pixel(5, 5), cover.pixel(105, 5));
}

TEST(KLDesktopOverlayView, ColoursAreStoredAsTextAndAnUnreadableOneCountsAsTheRegisteredColour)
{
    // Registered values count only while nothing is stored under a key, hence both are read before
    // a colour is set.
    KLUserDefaults::standardUserDefaults().registerDefaults(KLDesktopHideSettings::registeredDefaults());
    EXPECT_EQ(KLDesktopHideSettings::imageFillColor(), QColor(Qt::black));
    EXPECT_EQ(KLDesktopHideSettings::fillingColor(), QColor(Qt::white));

    // Components are stored as fractions of 255 with the alpha last: 51 / 255 = 0.2, 102 / 255 =
    // 0.4, 255 / 255 = 1.
    const QColor chosen(51, 102, 255);
    KLDesktopHideSettings::setColor(chosen, KLDesktopHideSettings::kFillingColorKey);
    EXPECT_EQ(KLUserDefaults::objectForKey(KLDesktopHideSettings::kFillingColorKey).toString(), QStringLiteral("0.2 0.4 1 1"));
    EXPECT_EQ(KLDesktopHideSettings::fillingColor(), chosen);

    testsupport::LogCapture log;
    // None of these may be taken for a colour, not even the name of one. Each read falls back to
    // white and logs a message with the key, which makes three.
    for (const QVariant &unreadable : { QVariant(QByteArray("\x04\x0bstreamtyped")), QVariant(QStringLiteral("red")), QVariant(qint64(3)) }) {
        KLUserDefaults::setObject(unreadable, KLDesktopHideSettings::kFillingColorKey);
        EXPECT_EQ(KLDesktopHideSettings::fillingColor(), QColor(Qt::white)) << unreadable.toString().toStdString();
    }
    EXPECT_EQ(log.messagesContaining(KLDesktopHideSettings::kFillingColorKey).size(), 3);
    KLUserDefaults::removeObjectForKey(KLDesktopHideSettings::kFillingColorKey);
}

TEST(KLDesktopOverlayView, EveryDisplayWithAPictureOfItsOwnIsCoveredAndAMirrorSetOnce)
{
    const QList<KLDesktopCovers::Screen> screens = {
        screen(1, { 0, 0, 1440, 900 }),
        screen(2, { 1440, 0, 1280, 1024 }),
        screen(3, { 1440, 0, 1280, 1024 }, 2),
        screen(4, { 2720, 0, 800, 600 }),
    };
    // Display 3 mirrors 2 and is left out, as the cover on 2 already shows on it. The others keep
    // their order.
    QList<quint32> covered;
    for (const KLDesktopCovers::Screen &s : KLDesktopCovers::coveredScreens(screens))
        covered.append(s.display.id);
    EXPECT_EQ(covered, (QList<quint32> { 1, 2, 4 }));
}

TEST(KLDesktopOverlayView, ThePreviewComposesEveryDisplayFittedToTheMainDisplay)
{
    KLUserDefaults::setInteger(KLDesktopHideSettings::PlainColour, KLDesktopHideSettings::kDrawingMatrixKey);
    const QList<KLDesktopCovers::Screen> screens = { screen(1, { 0, 0, 1600, 900 }), screen(2, { 1600, 0, 800, 900 }),
                                                     screen(3, { 1600, 0, 800, 900 }, 2), screen(4, { 2400, 0, 800, 600 }) };
    KLDesktopOverlayPreview preview(nullptr, [screens] { return screens; });
    preview.setFillColor(QColor(kFill));
    const QImage cover = preview.getDesktopImage();
    // The widths add up to 1600 + 800 + 800 = 3200, the mirror set counted once, and the tallest
    // displays give the 900.
    ASSERT_EQ(cover.size(), QSize(3200, 900));
    EXPECT_EQ(cover.pixel(100, 100), kFill);
    EXPECT_EQ(cover.pixel(2000, 800), kFill);
    EXPECT_EQ(cover.pixel(3000, 500), kFill);
    // The image is one rectangle around displays of unequal height. Display 4 ends at y = 600, so
    // the corner under it must stay transparent instead of taking the fill colour.
    EXPECT_EQ(qAlpha(cover.pixel(3000, 700)), 0) << "below the third display is no display";

    // A preview wider than the main display's 16:9 shows it centred with room left and right.
    EXPECT_EQ(KLDesktopOverlayPreview::aspectFittedRect({ 1600, 900 }, QRectF(0, 0, 200, 90)), QRectF(20, 0, 160, 90));
    KLUserDefaults::removeObjectForKey(KLDesktopHideSettings::kDrawingMatrixKey);
}
