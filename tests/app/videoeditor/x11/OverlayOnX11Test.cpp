// A marker dragged over the playing area with XTest input at 2 s: it shows
// on screen at 3 s and 11 s, not at 1 s or 13 s, and undo takes it away.
// The screens are photographed into the build folder.
#include "OverlayTestSupport.h"

#include "testsupport/TestDesktop.h"
#include "testsupport/TestPaths.h"

#include <QTest>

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

    TestDesktop mDesktop { ownDisplayName() };
};

} // namespace

TEST_F(OverlayOnX11, AMarkerDrawnWithThePointerShowsOnlyInItsSpan)
{
    ASSERT_TRUE(mDesktop.isConnected());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mHost));
    seek(2.0);
    pickTool(overlaytest::kMarkerTool);
    const QPoint centre = movieArea().center();
    mDesktop.movePointer(centre - QPoint(80, 40));
    mDesktop.pressButton();
    documenttests::settle();
    for (int step = 1; step <= 8; ++step) {
        mDesktop.movePointer(centre - QPoint(80, 40) + QPoint(160, 80) * step / 8);
        documenttests::settle();
    }
    mDesktop.releaseButton();
    documenttests::settle();
    ASSERT_TRUE(TestDesktop::waitFor([&] { return manager().queries().timeEditableAnnotations().size() == 1; }));
    const std::shared_ptr<KLMovieAnnotation> marker = manager().queries().timeEditableAnnotations().first();
    EXPECT_DOUBLE_EQ(marker->start(), 2.0);
    EXPECT_DOUBLE_EQ(marker->end(), 12.0);

    for (const auto &[time, shown] : { std::pair { 3.0, true }, { 11.0, true }, { 1.0, false }, { 13.0, false } }) {
        seek(time);
        EXPECT_EQ(outlinePixels(QString::number(time)) > 100, shown) << time;
    }
    seek(3.0);
    mEditor.undoManager()->undo();
    EXPECT_LT(outlinePixels(QStringLiteral("undone")), 100);
    mEditor.undoManager()->redo();
    EXPECT_GT(outlinePixels(QStringLiteral("redone")), 100);
}
