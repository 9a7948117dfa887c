// A marker dragged over the playing area with XTest input at 2 s: it shows
// on screen at 3 s and 11 s, not at 1 s or 13 s, and undo takes it away. A
// blur and a picture over the playing recording, in the light and the dark
// look. The screens are photographed into the build folder.
#include "OverlayTestSupport.h"

#include "testsupport/TestDesktop.h"
#include "testsupport/TestPaths.h"

#include <QApplication>
#include <QCursor>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include "platform/ui/SystemColors.h"

QByteArray ownDisplayName();

namespace {

class OverlayOnX11 : public overlaytest::OverlayFixture
{
protected:
    // The movie area on screen, and the pixels as dark as the marker's outline there.
    QRect movieArea() const
    {
        const QWidget *area = overlay()->view()->parentWidget();
        return QRect(area->mapToGlobal(QPoint()), area->size());
    }
    int outlinePixels(const QString &name)
    {
        documenttests::settle();
        QImage screen;
        TestDesktop::waitFor([&] {
            screen = mDesktop.screen(movieArea());
            return !screen.isNull();
        });
        screen.save(testsupport::buildPath(QStringLiteral("tests/app/videoeditor/x11/overlay-%1.png").arg(name)));
        int dark = 0;
        for (int y = 0; y < screen.height(); ++y)
            for (int x = 0; x < screen.width(); ++x)
                dark += qGray(screen.pixel(x, y)) < 16 ? 1 : 0;
        return dark;
    }
    // Whether the marker's outline shows, once the player has drawn what is
    // asked (a loaded machine draws late): false when it never comes to it.
    bool outlineComesTo(bool shown, const QString &name)
    {
        return TestDesktop::waitFor([&] { return (outlinePixels(name) > 100) == shown; });
    }

    // The pointer there, and the motion handed to the views.
    bool moveTo(const QPoint &root)
    {
        mDesktop.movePointer(root);
        mDesktop.sync();
        const bool arrived = TestDesktop::waitFor([&] { return QCursor::pos() == root; });
        documenttests::settle();
        return arrived;
    }

    TestDesktop mDesktop { ownDisplayName() };
};

class StripesOnX11 : public OverlayOnX11
{
protected:
    StripesOnX11() { mPaint = overlaytest::stripes; }
};

} // namespace

TEST_F(OverlayOnX11, AMarkerDrawnWithThePointerShowsOnlyInItsSpan)
{
    ASSERT_TRUE(mDesktop.isConnected());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mHost));
    seek(2.0);
    pickTool(overlaytest::kMarkerTool);
    const QPoint from = movieArea().center() - QPoint(80, 40);
    ASSERT_TRUE(moveTo(from));
    mDesktop.pressButton();
    ASSERT_TRUE(TestDesktop::waitFor([&] {
        documenttests::settle();
        return !session().isSelectionMode();
    })) << "the press starts a marker";
    for (int step = 1; step <= 8; ++step)
        ASSERT_TRUE(moveTo(from + QPoint(160, 80) * step / 8));
    mDesktop.releaseButton();
    ASSERT_TRUE(TestDesktop::waitFor([&] {
        documenttests::settle();
        return manager().queries().timeEditableAnnotations().size() == 1 && QGuiApplication::mouseButtons() == Qt::NoButton;
    }));
    const std::shared_ptr<KLMovieAnnotation> marker = manager().queries().timeEditableAnnotations().first();
    EXPECT_DOUBLE_EQ(marker->start(), 2.0);
    EXPECT_DOUBLE_EQ(marker->end(), 12.0);

    for (const auto &[time, shown] : { std::pair { 3.0, true }, { 11.0, true }, { 1.0, false }, { 13.0, false } }) {
        seek(time);
        EXPECT_TRUE(outlineComesTo(shown, QString::number(time))) << time;
    }
    seek(3.0);
    mEditor.undoManager()->undo();
    EXPECT_TRUE(outlineComesTo(false, QStringLiteral("undone")));
    mEditor.undoManager()->redo();
    EXPECT_TRUE(outlineComesTo(true, QStringLiteral("redone")));
}

TEST_F(StripesOnX11, ABlurAndAPictureShowOverThePlayingRecordingInBothLooks)
{
    ASSERT_TRUE(mDesktop.isConnected());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mHost));
    const QRectF region(40, 80, 80, 80);
    addAt(overlaytest::blurOver(region), 1.0, 10.0);
    const std::shared_ptr<KLStyledImageObject> picture = redPicture();
    addAt(picture, 1.0, 10.0);
    const QString style = QApplication::style()->name();
    const QPalette palette = QApplication::palette();
    for (const bool dark : { false, true }) {
        if (dark) {
            QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
            QApplication::setPalette(platform::SystemColors::darkPalette());
        }
        seek(2.0);
        mEditor.moviePlayer()->play();
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return mMovie->getMovie()->currentTime() > 3.0; }));
        documenttests::settle();
        QImage screen;
        TestDesktop::waitFor([&] { return !(screen = mDesktop.screen(movieArea())).isNull(); });
        mEditor.moviePlayer()->pause();
        screen.save(testsupport::buildPath(QStringLiteral("tests/app/videoeditor/x11/overlay-blur-%1.png").arg(dark ? "dark" : "light")));
        const int row = onScreen(region.center()).y();
        EXPECT_EQ(overlaytest::sharpSteps(screen, row, onScreen({ region.left() + 15, 0 }).x(), onScreen({ region.right() - 15, 0 }).x()), 0) << dark;
        const QRgb red = screen.pixel(onScreen(QPointF(160, 120)));
        EXPECT_GT(qRed(red), 200) << dark;
        EXPECT_LT(qGreen(red), 60) << dark;
    }
    QApplication::setStyle(QStyleFactory::create(style));
    QApplication::setPalette(palette);
}
