// The video crop tool in the editor with the palette beside it, in real
// windows on an X server of the tests' own with XTest input, over a
// recording whose left half is black and right half white. Chosen from the
// palette, it shows the whole picture with a dashed rectangle and the
// floating bar; a width typed with the lock and the rectangle dragged onto
// the white half, then Apply, crop the project to that part, which the
// player then shows alone; undo and redo take the crop back and bring it
// again. A size typed into the palette's panel, Delete, Reset and Cancel
// leave the project's canvas as it was. The screens are photographed into
// the build folder.
#include "OverlayTestSupport.h"

#include "app/videoeditor/KLVideoCropCreator.h"
#include "app/videoeditor/KLVideoCropFieldsView.h"
#include "app/videoeditor/KLVideoCropObject.h"
#include "app/videopalette/KLVideoCommonPropertiesHandler.h"
#include "app/videopalette/KLVideoPalleteUIController.h"

#include "shared/interaction/KLEventActionToolManager.h"

#include "testsupport/TestDesktop.h"
#include "testsupport/TestPaths.h"
#include "testsupport/XKeysyms.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

QByteArray ownDisplayName();

namespace {

constexpr int kMovieWidth = 320;
constexpr int kMovieHeight = 240;

void blackThenWhite(QImage &picture, int)
{
    picture.fill(Qt::white);
    QPainter(&picture).fillRect(QRect(0, 0, picture.width() / 2, picture.height()), Qt::black);
}

class VideoCropOnX11 : public overlaytest::OverlayFixture
{
protected:
    VideoCropOnX11() { mPaint = blackThenWhite; }

    void SetUp() override
    {
        ASSERT_TRUE(mDesktop.isConnected());
        ASSERT_NO_FATAL_FAILURE(OverlayFixture::SetUp());
        mPalette = std::make_unique<KLVideoPalleteUIController>(mMovie, mEditor.palletteDelegate(),
                                                                std::make_shared<KLVideoCommonPropertiesHandler>());
        auto *layout = new QVBoxLayout(&mSide);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(mPalette->getPalleteView());
        mSide.resize(mPalette->getPalleteView()->width(), 700);
        mSide.move(mHost.frameGeometry().right() + 10, 0);
        mSide.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mSide));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mHost));
        mPalette->didChangeDocument(mMovie);
        mEditor.undoManager()->removeAllActions();
    }
    void TearDown() override
    {
        mPalette->willChangeDocument();
        mPalette.reset();
        OverlayFixture::TearDown();
    }

    static QPoint centreOf(const QWidget *widget) { return widget->mapToGlobal(widget->rect().center()); }
    // Where a canvas point shows on the root window.
    QPoint onRoot(const QPointF &canvas) const { return overlay()->view()->parentWidget()->mapToGlobal(onScreen(canvas)); }
    std::shared_ptr<KLVideoCropCreator> crop() const
    {
        const std::shared_ptr<KLBaseTool> &tool = session().activeTool();
        return tool ? std::dynamic_pointer_cast<KLVideoCropCreator>(tool->getCreator()) : nullptr;
    }
    std::shared_ptr<KLVideoCropObject> rectangle() const { return crop() ? crop()->cropAreaObject() : nullptr; }
    QRectF canvas() const { return manager().finalProjectBounds(); }
    static QRectF wholeMovie() { return { 0, 0, kMovieWidth, kMovieHeight }; }

    // Clicks the palette's crop button and waits for the tool and its bar.
    void chooseCrop()
    {
        mPalette->switchToTab(KLVideoPalleteUIController::kToolsTab);
        QAbstractButton *button = mPalette->toolsMatrix()->button(int(KLVideoPalleteUIController::kCropTool));
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isEnabled());
        mDesktop.movePointer(centreOf(button));
        ASSERT_TRUE(mDesktop.waitForApplication());
        mDesktop.click(centreOf(button));
        ASSERT_TRUE(mDesktop.waitForApplication());
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return rectangle() && crop()->cropPropertyBar() && crop()->cropPropertyBar()->isVisible(); }));
        settle();
    }
    // Selects the field's text and types the keys, then Return.
    void typeInto(QLineEdit *field, const QList<quint32> &keys)
    {
        mDesktop.click(centreOf(field));
        ASSERT_TRUE(testsupport::processEventsUntil([field] { return field->hasFocus(); }));
        mDesktop.pressKey(kXkA, { kXkControlL });
        for (const quint32 key : keys)
            mDesktop.pressKey(key);
        mDesktop.pressKey(kXkReturn);
        ASSERT_TRUE(mDesktop.waitForApplication());
        settle();
    }
    // A press on the canvas point, a drag to the other, the release.
    void dragOnCanvas(const QPointF &from, const QPointF &to)
    {
        mDesktop.movePointer(onRoot(from));
        ASSERT_TRUE(mDesktop.waitForApplication());
        mDesktop.pressButton();
        for (int step = 1; step <= 4; ++step) {
            mDesktop.movePointer(onRoot(from + (to - from) * step / 4));
            ASSERT_TRUE(mDesktop.waitForApplication());
        }
        mDesktop.releaseButton();
        ASSERT_TRUE(mDesktop.waitForApplication());
        settle();
    }
    // How many sampled pixels of the canvas rectangle as the player shows it
    // (a few points in from its edges) are darker than mid grey.
    int darkPixelsShownIn(const QRectF &area) const
    {
        settle();
        const QImage picture = movieAreaPicture();
        const QRect shown = QRect(onScreen(area.topLeft()), onScreen(area.bottomRight())).normalized().adjusted(6, 6, -6, -6);
        int dark = 0;
        for (int y = shown.top(); y < shown.bottom(); y += 4)
            for (int x = shown.left(); x < shown.right(); x += 4)
                dark += picture.rect().contains(x, y) && qGray(picture.pixel(x, y)) < 100 ? 1 : 0;
        return dark;
    }
    // Until the player shows the canvas rectangle with dark pixels or without.
    bool showsDarkIn(const QRectF &area, bool dark) const
    {
        return testsupport::processEventsUntil([&] { return (darkPixelsShownIn(area) > 0) == dark; });
    }
    void photograph(const QString &name)
    {
        settle();
        const QRect both = QRect(mHost.mapToGlobal(QPoint()), mHost.size()).united(QRect(mSide.mapToGlobal(QPoint()), mSide.size()));
        QImage shot;
        TestDesktop::waitFor([&] { return !(shot = mDesktop.shownScreen(both)).isNull(); });
        ASSERT_FALSE(shot.isNull());
        shot.save(testsupport::buildPath(QStringLiteral("tests/app/videoeditor/x11/crop-%1.png").arg(name)));
    }

    TestDesktop mDesktop { ownDisplayName() };
    QWidget mSide;
    std::unique_ptr<KLVideoPalleteUIController> mPalette;
};

TEST_F(VideoCropOnX11, ATypedAndDraggedCropIsAppliedAsOneUndoStep)
{
    ASSERT_NO_FATAL_FAILURE(chooseCrop());
    EXPECT_EQ(mPalette->activeVideoEditAction(), KLVideoPalleteUIController::kCropTool);
    EXPECT_EQ(rectangle()->cropRect(), wholeMovie()) << "no crop yet: the rectangle covers the movie";
    EXPECT_TRUE(rectangle()->maintainAspectRatio());
    KLVideoCropFieldsView *bar = crop()->cropPropertyBar();
    EXPECT_EQ(bar->objectName(), QStringLiteral("KLVideoCropOverlayView"));
    EXPECT_EQ(bar->parentWidget(), overlay()->view()->parentWidget()) << "the bar floats inside the player's container";
    EXPECT_EQ(bar->widthField()->text(), QStringLiteral("320"));
    EXPECT_TRUE(bar->aspectRatioControl()->isChecked());
    EXPECT_FALSE(bar->resetButton()->isEnabled());
    ASSERT_NE(mPalette->displayedPropertiesView(), nullptr);
    EXPECT_EQ(mPalette->displayedPropertiesView()->objectName(), QStringLiteral("KLVideoCropView"));
    ASSERT_NO_FATAL_FAILURE(photograph(QStringLiteral("chosen")));

    ASSERT_NO_FATAL_FAILURE(typeInto(bar->widthField(), { kXk1, kXk6, kXk0 }));
    EXPECT_EQ(rectangle()->cropRect(), QRectF(80, 60, 160, 120)) << "the lock keeps 4:3, about the same centre";
    EXPECT_EQ(bar->heightField()->text(), QStringLiteral("120"));
    EXPECT_TRUE(bar->resetButton()->isEnabled());
    EXPECT_TRUE(showsDarkIn(QRectF(80, 60, 160, 120), true)) << "the whole picture, its black half too";
    const QPoint barBefore = bar->pos();

    ASSERT_NO_FATAL_FAILURE(dragOnCanvas({ 160, 120 }, { 240, 120 }));
    const QRectF dragged = rectangle()->cropRect();
    EXPECT_NEAR(dragged.left(), 160, 2) << "dragged onto the white half";
    EXPECT_EQ(dragged.size(), QSizeF(160, 120));
    EXPECT_GT(bar->pos().x(), barBefore.x()) << "the bar follows the rectangle";
    ASSERT_NO_FATAL_FAILURE(dragOnCanvas(dragged.center(), dragged.center() + QPointF(60, 0)));
    EXPECT_EQ(rectangle()->cropRect(), dragged) << "a move out of the movie is ignored";
    ASSERT_NO_FATAL_FAILURE(photograph(QStringLiteral("typed-and-dragged")));
    EXPECT_EQ(canvas(), wholeMovie()) << "nothing applied yet";

    mDesktop.click(centreOf(bar->applyButton()));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !crop() && canvas() == dragged; })) << canvas().x();
    EXPECT_EQ(mPalette->activeVideoEditAction(), KLVideoPalleteUIController::kNoTool);
    EXPECT_TRUE(showsDarkIn(dragged, false)) << "the player shows the white part alone";
    ASSERT_NO_FATAL_FAILURE(photograph(QStringLiteral("applied")));

    mEditor.performUndo();
    settle();
    EXPECT_EQ(canvas(), wholeMovie());
    EXPECT_FALSE(mEditor.undoManager()->canUndo()) << "the whole crop was one step";
    EXPECT_TRUE(showsDarkIn(wholeMovie(), true));
    mEditor.performRedo();
    settle();
    EXPECT_EQ(canvas(), dragged);
    EXPECT_TRUE(showsDarkIn(dragged, false));
}

TEST_F(VideoCropOnX11, ThePanelsFieldsResetAndCancelLeaveTheCanvasAsItWas)
{
    ASSERT_NO_FATAL_FAILURE(chooseCrop());
    auto *panel = dynamic_cast<KLVideoCropFieldsView *>(mPalette->displayedPropertiesView());
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->objectName(), QStringLiteral("KLVideoCropView"));
    ASSERT_NO_FATAL_FAILURE(typeInto(panel->heightField(), { kXk6, kXk0 }));
    EXPECT_EQ(rectangle()->cropRect(), QRectF(120, 90, 80, 60));
    EXPECT_EQ(crop()->cropPropertyBar()->widthField()->text(), QStringLiteral("80")) << "the bar shows what the panel typed";

    // The rectangle keeps the keyboard's Delete.
    mDesktop.click(onRoot({ 160, 120 }));
    ASSERT_TRUE(mDesktop.waitForApplication());
    mDesktop.pressKey(kXkBackSpace);
    ASSERT_TRUE(mDesktop.waitForApplication());
    settle();
    ASSERT_NE(rectangle(), nullptr);
    EXPECT_EQ(rectangle()->cropRect(), QRectF(120, 90, 80, 60));

    QPushButton *reset = crop()->cropPropertyBar()->resetButton();
    mDesktop.click(centreOf(reset));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return rectangle()->cropRect() == QRectF(16, 12, 288, 216); }))
        << "nine tenths of the movie about its centre";

    mDesktop.click(centreOf(panel->cancelButton()));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !crop(); }));
    EXPECT_EQ(canvas(), wholeMovie());
    EXPECT_EQ(mPalette->activeVideoEditAction(), KLVideoPalleteUIController::kNoTool);
    EXPECT_TRUE(showsDarkIn(wholeMovie(), true)) << "the black half shows again";
}

} // namespace
