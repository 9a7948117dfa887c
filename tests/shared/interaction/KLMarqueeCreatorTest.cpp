#include "CreatorTestSupport.h"

#include "shared/interaction/KLAnnotationPasteboard.h"
#include "shared/interaction/KLCanvasSelectAction.h"
#include "shared/interaction/KLEventActionTool.h"
#include "shared/interaction/KLKeyCode.h"
#include "shared/interaction/KLMarqueeCreator.h"

#include "shared/capturedocuments/KLDocumentAnnotationsContainer.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/BitmapContext.h"
#include "testsupport/ManualClock.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

namespace {

using namespace interactiontest;

class MarqueeCreator : public ::testing::Test
{
protected:
    MarqueeCreator()
    {
        document.baseImage()->setCurrentUndoManager(fixture.undo);
        fixture.session->activateTool(std::make_shared<KLEventActionTool>(QStringLiteral("1012"), creator, panel));
    }
    KLImageObject &base() const { return *document.baseImage(); }

    ActiveImageDocument document;
    SessionFixture fixture;
    std::shared_ptr<KLMarqueeCreator> creator = std::make_shared<KLMarqueeCreator>();
    std::shared_ptr<TestPanel> panel = std::make_shared<TestPanel>(QVariantMap { { QStringLiteral("kShapeTypeKey"), 0 } });
};

TEST_F(MarqueeCreator, ANewOutlineReplacesTheSelectedArea)
{
    EXPECT_FALSE(creator->isAreaSelected());
    fixture.drag({ 20, 20 }, { 120, 100 });
    ASSERT_TRUE(creator->isAreaSelected());
    const KLAnnotationObject first = creator->toolObjects().first();
    fixture.drag({ 200, 150 }, { 300, 250 });
    ASSERT_EQ(creator->toolObjects().size(), 1);
    EXPECT_NE(creator->toolObjects().first(), first);
    EXPECT_EQ(creator->toolObjects().first()->transformedPath().bounds(), QRectF(200, 150, 100, 100));
}

TEST_F(MarqueeCreator, DeleteLeavesTheAreaOutOfTheBasePictureAsOneUndoStep)
{
    for (const int key : { KLKeyCode::kDelete, KLKeyCode::kForwardDelete }) {
        SCOPED_TRACE(key);
        fixture.drag({ 20, 20 }, { 120, 100 });
        SessionFixture::endPass();
        fixture.key(key);
        ASSERT_EQ(base().maskPaths().size(), 1);
        EXPECT_FALSE(creator->isAreaSelected());
        SessionFixture::endPass();
        fixture.session->performUndo();
        EXPECT_TRUE(base().maskPaths().isEmpty());
        EXPECT_TRUE(creator->isAreaSelected()) << "the outline comes back with the area";
        fixture.key(key);
        SessionFixture::endPass();
        fixture.session->performUndo();
        fixture.session->performUndo();
        EXPECT_FALSE(creator->isAreaSelected());
    }
    fixture.key(KLKeyCode::kDelete);
    EXPECT_TRUE(base().maskPaths().isEmpty()) << "nothing selected, nothing deleted";
}

TEST_F(MarqueeCreator, DraggingTheAreaDropsACopyOfItsPixelsAsOneUndoStep)
{
    fixture.drag({ 150, 100 }, { 250, 200 });
    SessionFixture::endPass();
    fixture.drag({ 200, 150 }, { 300, 180 });
    const KLAnnotationObjects added = fixture.container->annotations();
    ASSERT_EQ(added.size(), 1);
    const auto copy = std::dynamic_pointer_cast<KLImageObject>(added.first());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->imageName().left(10), "Image_Part");
    EXPECT_EQ(copy->location(), QPointF(300, 180));
    EXPECT_EQ(copy->size(), QSizeF(100, 100));
    EXPECT_TRUE(creator->toolObjects().isEmpty());
    EXPECT_TRUE(base().maskPaths().isEmpty()) << "the base picture stays as it was";
    EXPECT_TRUE(fixture.undo->isUndoEnabled());
    SessionFixture::endPass();
    fixture.session->performUndo();
    EXPECT_TRUE(fixture.container->annotations().isEmpty());
}

} // namespace

namespace {

// The area (150, 100, 100, 100) straddles the picture's white and black
// halves.
class MarqueeEditCommands : public MarqueeCreator
{
protected:
    MarqueeEditCommands()
    {
        fixture.drag({ 150, 100 }, { 250, 200 });
        SessionFixture::endPass();
    }
};

TEST_F(MarqueeEditCommands, CopyPutsTheAreaOnThePasteboardAndItsPictureOnTheClipboard)
{
    EXPECT_TRUE(creator->shouldCopyEnabled());
    creator->copyItems();
    QImage clipboard;
    ASSERT_TRUE(clipboard.loadFromData(QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("image/png")), "PNG"));
    // The document draws it with a margin of 2 points all round.
    EXPECT_EQ(clipboard.size(), QSize(104, 104));
    EXPECT_EQ(clipboard.pixelColor(12, 52), QColor(Qt::white));
    EXPECT_EQ(clipboard.pixelColor(92, 52), QColor(Qt::black));
    const QList<std::shared_ptr<KLImageObject>> copied = KLAnnotationPasteboard::readImageObjects();
    ASSERT_EQ(copied.size(), 1);
    EXPECT_EQ(copied.first()->location(), QPointF(200, 150));
    EXPECT_EQ(copied.first()->size(), QSizeF(100, 100));
    EXPECT_EQ(copied.first()->clipPaths().size(), 1);
    EXPECT_TRUE(base().maskPaths().isEmpty()) << "a copy changes nothing";

    // Another program's copy replaces ours.
    QGuiApplication::clipboard()->setText(QStringLiteral("elsewhere"));
    EXPECT_TRUE(KLAnnotationPasteboard::readImageObjects().isEmpty());
}

TEST_F(MarqueeEditCommands, CutCopiesThenDeletesTheArea)
{
    creator->cutItems();
    EXPECT_EQ(KLAnnotationPasteboard::readImageObjects().size(), 1);
    EXPECT_EQ(base().maskPaths().size(), 1);
    EXPECT_FALSE(creator->isAreaSelected());
    EXPECT_FALSE(creator->shouldCutEnabled());
    // Nothing selected: cut changes nothing.
    QGuiApplication::clipboard()->clear();
    creator->cutItems();
    EXPECT_TRUE(KLAnnotationPasteboard::readImageObjects().isEmpty());
    EXPECT_EQ(base().maskPaths().size(), 1);
}

TEST_F(MarqueeEditCommands, DuplicatePlacesACopyNextToTheAreaAndSwitchesToSelection)
{
    int switches = 0;
    const platform::ObserverToken observer = platform::NotificationCenter::defaultCenter().addObserver(
        kActivateSelectToolActionNotification, nullptr, [&](const platform::Notification &) { ++switches; });
    creator->duplicateSelectedItems();
    const KLAnnotationObjects added = document.document->annotationContainer()->annotations();
    ASSERT_FALSE(added.isEmpty());
    const auto copy = std::dynamic_pointer_cast<KLImageObject>(added.last());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->location(), QPointF(210, 140));
    EXPECT_EQ(switches, 1);
}

TEST_F(MarqueeEditCommands, AnOutlineOffThePictureCopiesNothing)
{
    fixture.drag({ 500, 400 }, { 600, 500 });
    SessionFixture::endPass();
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    creator->copyItems();
    creator->duplicateSelectedItems();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
}

} // namespace

// The marquee's drawing on a clear canvas of 400 × 300.
QImage antsOf(KLMarqueeCreator &creator)
{
    auto bitmap = platform::BitmapContext::create(QSize(400, 300), platform::BitmapFormat::PremultipliedARGB32);
    const platform::GraphicsContext::Scope scope(*bitmap);
    creator.drawToolInRect(QRectF(0, 0, 400, 300));
    return bitmap->makeImage();
}

int inkedPixels(const QImage &picture)
{
    int inked = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            inked += qAlpha(picture.pixel(x, y)) > 0;
    return inked;
}

TEST(MarqueeAnts, TheSelectedOutlineMarchesAPointEveryFiftyMillisecondsWhileTheToolIsActive)
{
    testsupport::ManualClock clock;
    ActiveImageDocument document;
    SessionFixture fixture;
    auto creator = std::make_shared<KLMarqueeCreator>(clock);
    auto panel = std::make_shared<TestPanel>(QVariantMap { { QStringLiteral("kShapeTypeKey"), 0 } });
    fixture.session->activateTool(std::make_shared<KLEventActionTool>(QStringLiteral("1012"), creator, panel));
    clock.advance(std::chrono::milliseconds(100));
    EXPECT_EQ(creator->antsPhase(), 0.0) << "nothing selected, nothing marches";

    fixture.drag({ 20, 20 }, { 120, 100 });
    const QImage before = antsOf(*creator);
    clock.advance(std::chrono::milliseconds(50));
    EXPECT_EQ(creator->antsPhase(), 1.0);
    // The outline is drawn dashed, and the dashes move.
    const QImage after = antsOf(*creator);
    EXPECT_GT(inkedPixels(before), 150);
    EXPECT_NE(before, after);
    clock.advance(std::chrono::milliseconds(400));
    EXPECT_EQ(creator->antsPhase(), 1.0) << "eight steps come round again";

    ASSERT_EQ(fixture.current(), creator);
    fixture.stack().popEventHandler();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(clock.repeatCount(), 0);
}
