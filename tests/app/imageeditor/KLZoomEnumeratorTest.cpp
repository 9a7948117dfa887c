/*
 * Checks the editor's zoom and canvas geometry against hand-worked numbers, then which dropped
 * paths the editor view takes. The fit comes from the canvas, the scroll view and the backing
 * scale with 20 points held back, and the zoom steps, states, snapping and opening zoom are all
 * judged against such a fit. Zooms given to KLZoomEnumerator are percentages, those given to
 * KLEditorTransforms are fractions. The tests share no state, and the drop test works on real
 * files in a temporary folder of its own.
 */
#include "app/imageeditor/KLZoomEnumerator.h"
#include "app/imageeditor/KLEditorTransforms.h"
#include "app/imageeditor/KLEditorView.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Zoom = KLZoomEnumerator;

TEST(ZoomFitRatio, FitsTheCanvasIntoTheScrollViewLessTheInset)
{
    const struct
    {
        QSizeF canvas;
        QSizeF scrollView;
        // The fit is multiplied by this. In the second row 480 of 600 points is 0.8, and two
        // pixels a point make it 160.
        double backing;
        double fit;
    } rows[] = {
        // Width decides: 380 of 400 pixels.
        { { 400, 300 }, { 400, 1000 }, 1, 95 },
        // Height decides: 480 ÷ 600 × 2.
        { { 1000, 600 }, { 2000, 500 }, 2, 160 },
        // The fitted width is floored: 333 × (380 ÷ 333) ≥ 379.
        { { 333, 100 }, { 400, 400 }, 1, 380.0 / 333 * 100 },
    };
    for (const auto &row : rows)
        EXPECT_DOUBLE_EQ(Zoom::imageFitAspectRatio(row.canvas, row.scrollView, row.backing), row.fit);
    // The old ratio holds nothing back: 400 ÷ 400 gives 100 where the first row above gives 95.
    EXPECT_DOUBLE_EQ(Zoom::oldDocumentZoomToFitRatio({ 400, 300 }, { 400, 1000 }, 1), 100);
}

TEST(ZoomSteps, StepAroundFitAndActualSize)
{
    const struct
    {
        double fit;
        bool in;
        // Each value is the expected result of the step before it and the start of the next one;
        // the first is only a start. Stepping in from 800 comes round to the larger of fit and
        // 100: 100 for a fit of 60, 140 for a fit of 140.
        std::vector<double> path;
    } rows[] = {
        { 60, true, { 30, 60, 100, 800, 100 } },
        { 60, false, { 250, 100, 60, 12 } },
        { 140, true, { 50, 100, 140, 800, 140 } },
        { 140, false, { 800, 140, 100, 12 } },
        // A fit beyond the maximum: in goes to 100 and stays there.
        { 900, true, { 50, 100, 100 } },
    };
    for (const auto &row : rows) {
        for (size_t step = 1; step < row.path.size(); ++step) {
            const double from = row.path.at(step - 1);
            const double next = row.in ? Zoom::stepZoomIn(from, row.fit) : Zoom::stepZoomOut(from, row.fit);
            EXPECT_EQ(next, row.path.at(step)) << "fit " << row.fit << (row.in ? " in from " : " out from ") << from;
        }
    }
}

TEST(ZoomSteps, MenuStepsAndStatesStayInRange)
{
    EXPECT_EQ(Zoom::menuZoomIn(790), 800);
    EXPECT_EQ(Zoom::menuZoomOut(20), 12);
    EXPECT_EQ(Zoom::zoomState(12, 50), Zoom::KLEditorZoomStateMinimum);
    EXPECT_EQ(Zoom::zoomState(800, 50), Zoom::KLEditorZoomStateMaximum);
    EXPECT_EQ(Zoom::zoomState(50, 50), Zoom::KLEditorZoomStateFit);
    // One above fit already counts as custom: the margin of seven used for snapping plays no part
    // in the state.
    EXPECT_EQ(Zoom::zoomState(51, 50), Zoom::KLEditorZoomStateCustom);
    Zoom zoom;
    zoom.setCurrentZoomValue(5000);
    EXPECT_EQ(zoom.currentZoomValue(), 800);
}

TEST(ZoomSnapping, SnapsToFitWithinSevenOfItsRoundedValue)
{
    // 59.6 rounds to 60, so 53 to 67 snaps. Measured from 59.6 itself, 67 would be 7.4 away and
    // miss.
    EXPECT_TRUE(Zoom::snapZoomValue(67, 59.6));
    EXPECT_FALSE(Zoom::snapZoomValue(68, 59.6));
    EXPECT_TRUE(Zoom::snapZoomValue(53, 59.6));
    EXPECT_FALSE(Zoom::snapZoomValue(52, 59.6));
}

TEST(ZoomInitial, NewDocumentsOpenAtFitButNeverAboveActualSize)
{
    // Fits at 250 %: opens at 100; needs 50 %: opens at fit.
    EXPECT_EQ(Zoom::initialZoom(-1, { 100, 100 }, { 270, 270 }, 1), 100);
    // The first argument is the stored zoom, with -1 for none. Here (532 - 20) ÷ 1024 gives 50.
    EXPECT_EQ(Zoom::initialZoom(-1, { 1024, 1024 }, { 532, 532 }, 1), 50);
    // The limit of 100 holds for new documents only; a stored 300 is kept. The old fit tested next
    // is 532 ÷ 1024 × 100.
    EXPECT_EQ(Zoom::initialZoom(300, { 1024, 1024 }, { 532, 532 }, 1), 300);
    // A fit stored the old way (without the inset) opens at today's fit.
    EXPECT_EQ(Zoom::initialZoom(51.953125, { 1024, 1024 }, { 532, 532 }, 1), 50);
}

TEST(ZoomEditorViewSize, FillsTheScrollViewOrExceedsTheScaledCanvasByTwenty)
{
    // Each axis is decided alone: 300 + 20 is less than 800, so the width fills the view, while
    // 2000 + 20 exceeds 600.
    EXPECT_EQ(Zoom::editorViewSize(100, { 300, 2000 }, { 800, 600 }, 1), QSizeF(800, 2020));
    // 200 % at two pixels a point draws the canvas at 1000 × 400 points.
    EXPECT_EQ(Zoom::editorViewSize(200, { 1000, 400 }, { 800, 600 }, 2), QSizeF(1020, 600));
    const QPointF ratio = Zoom::scrollPointRatio({ 510, 300 }, { 1020, 600 });
    EXPECT_EQ(ratio, QPointF(0.5, 0.5));
    // The ratio keeps the same spot centred when the view's size changes: half of 1020 was 510,
    // half of 2040 is 1020.
    EXPECT_EQ(Zoom::scrollCentreForRatio(ratio, { 2040, 600 }), QPointF(1020, 300));
}

TEST(EditorTransforms, ScalesSpanWholePointsAndTheCanvasIsCentred)
{
    // 1001 × 1 ÷ 2 is 500.5 points, which rounds to 501; the zoom is then worked back from that
    // whole length.
    EXPECT_DOUBLE_EQ(KLEditorTransforms::nearZoom(1, 2, 1001), 501.0 / 1001);
    EXPECT_DOUBLE_EQ(KLEditorTransforms::nearZoom(1, 2, 1000), 0.5);

    const KLEditorTransforms half
        = KLEditorTransforms::make(0.5, 2, { 1000, 800 }, QRectF(0, 0, 1000, 800), QRectF(0, 0, 900, 700));
    EXPECT_EQ(half.nearZoomX, 0.25);
    EXPECT_EQ(half.nearZoomY, 0.25);
    // The scaled canvas is 250 × 200, so (900 - 250) ÷ 2 and (700 - 200) ÷ 2 remain before it.
    EXPECT_EQ(half.canvasTranslation, QPointF(325, 250));
    EXPECT_EQ(half.viewTransform().map(QPointF(100, 100)), QPointF(350, 275));
    EXPECT_EQ(half.imageTransform().map(QPointF(350, 275)), QPointF(100, 100));

    // A scaled canvas of 300.5 × 200 in 800 × 600: floored to whole points,
    // and exact.
    const KLEditorTransforms shifted
        = KLEditorTransforms::make(1, 1, { 1000, 1000 }, QRectF(0, 0, 300.5, 200), QRectF(0, 0, 800, 600));
    EXPECT_EQ(shifted.exactCanvasTranslation, QPointF(249.75, 200));
    EXPECT_EQ(shifted.canvasTranslation, QPointF(249, 200));
}

} // namespace

namespace {

TEST(EditorViewDrops, TakeOnePictureFileOrDocumentBundle)
{
    const QTemporaryDir folder;
    // The files are created empty, so a picture must be accepted by its name and kind, not by its
    // content.
    const auto make = [&folder](const QString &name, bool directory) {
        const QString path = folder.path() + u'/' + name;
        if (directory)
            QDir().mkpath(path);
        else
            QFile(path).open(QIODevice::WriteOnly);
        return path;
    };
    const QString picture = make(QStringLiteral("shot.png"), false);
    const QString upper = make(QStringLiteral("shot.JPG"), false);
    const QString text = make(QStringLiteral("notes.txt"), false);
    const QString bundle = make(QStringLiteral("Capture.pixmosa"), true);
    // A folder is taken only as a document bundle; a picture's suffix does not help it.
    const QString folderNamedLikeAPicture = make(QStringLiteral("folder.png"), true);
    const struct
    {
        QStringList paths;
        bool accepted;
    } rows[] = {
        { { picture }, true },
        { { upper }, true },
        { { bundle }, true },
        { { picture, upper }, false },
        { {}, false },
        { { text }, false },
        { { folderNamedLikeAPicture }, false },
        { { folder.path() + QStringLiteral("/missing.png") }, false },
    };
    for (const auto &row : rows)
        EXPECT_EQ(KLEditorView::isAcceptableFileDrop(row.paths), row.accepted) << row.paths.join(u' ').toStdString();
}

} // namespace
