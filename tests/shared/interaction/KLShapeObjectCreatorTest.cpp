#include "InteractionTestSupport.h"

#include "shared/interaction/KLAnnotationSelectionHandler.h"
#include "shared/interaction/KLAnnotationShapeCreator.h"
#include "shared/interaction/KLCircleShapeCreator.h"
#include "shared/interaction/KLKeyCode.h"
#include "shared/interaction/KLShapeObjectCreator.h"
#include "shared/interaction/KLSpaceDragger.h"

#include "shared/annotations/KLReshapableShape.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLImageDocument.h"

#include "platform/foundation/NotificationCenter.h"

#include <gtest/gtest.h>

namespace {

using namespace interactiontest;

QVariantMap shapeTool(int type)
{
    return { { QStringLiteral("kShapeTypeKey"), type } };
}

// The distinct points a path of straight segments passes.
int cornerCount(const platform::BezierPath &path)
{
    QList<QPointF> corners;
    for (int index = 0; index < path.elementCount(); ++index) {
        std::array<QPointF, 3> points;
        if (path.elementAt(index, points) == platform::PathElement::ClosePath)
            continue;
        if (std::none_of(corners.cbegin(), corners.cend(), [&](const QPointF &corner) {
                return QLineF(corner, points[0]).length() < 1e-6;
            }))
            corners.append(points[0]);
    }
    return int(corners.size());
}

class ShapeCreator : public ::testing::Test
{
protected:
    std::shared_ptr<TestPanel> activate(int type)
    {
        return fixture.activate(creator, shapeTool(type));
    }
    std::shared_ptr<KLShapeObject> added() const
    {
        const KLAnnotationObjects all = fixture.container->annotations();
        return all.isEmpty() ? nullptr : std::dynamic_pointer_cast<KLShapeObject>(all.last());
    }
    bool inSelectionMode() const { return bool(std::dynamic_pointer_cast<KLAnnotationSelectionHandler>(fixture.current())); }

    SessionFixture fixture;
    std::shared_ptr<KLShapeObjectCreator> creator = std::make_shared<KLShapeObjectCreator>();
};

TEST_F(ShapeCreator, EveryBoxShapeIsDraggedOutAsOneUndoStep)
{
    for (const int type : { 0, 1, 2, 4, 6, 8, 9 }) {
        SCOPED_TRACE(type);
        activate(type);
        fixture.drag({ 100, 100 }, { 160, 140 });
        const auto shape = added();
        ASSERT_TRUE(shape);
        EXPECT_EQ(shape->shapeType(), type);
        EXPECT_EQ(shape->size(), QSizeF(60, 40));
        EXPECT_EQ(shape->location(), QPointF(130, 120));
        EXPECT_EQ(shape->toolId(), "1001");
        EXPECT_EQ(shape->layer(), fixture.document->annotationLayer);
        EXPECT_EQ(fixture.session->selectedAnnotations(), KLAnnotationObjects({ shape }));
        EXPECT_TRUE(inSelectionMode());
        EXPECT_FALSE(creator->pendingObject());
        SessionFixture::endPass();

        fixture.session->performUndo();
        EXPECT_TRUE(fixture.container->annotations().isEmpty());
        SessionFixture::endPass();
        fixture.session->performRedo();
        EXPECT_EQ(added(), shape);
        EXPECT_EQ(shape->size(), QSizeF(60, 40));
        fixture.session->endSession();
        fixture.container->removeAllAnnotations();
        fixture.undo->removeAllActions();
        fixture.session->beginSession();
    }
}

TEST_F(ShapeCreator, AClickOrADragAlongOneAxisMakesNothing)
{
    activate(0);
    fixture.click({ 100, 100 });
    EXPECT_TRUE(fixture.container->annotations().isEmpty());
    EXPECT_EQ(fixture.recorder->count("didCreateDummyObject"), 1);
    EXPECT_TRUE(inSelectionMode());

    fixture.drag({ 100, 100 }, { 140, 100 });
    EXPECT_TRUE(fixture.container->annotations().isEmpty());
    fixture.drag({ 100, 100 }, { 140, 101 });
    ASSERT_TRUE(added());
    EXPECT_EQ(added()->size(), QSizeF(40, 1));
    EXPECT_TRUE(fixture.undo->isUndoEnabled());
}

TEST_F(ShapeCreator, ShiftSquaresTheBoxFromTheMouseDownCorner)
{
    activate(0);
    fixture.drag({ 100, 100 }, { 130, 90 }, kShift);
    ASSERT_TRUE(added());
    EXPECT_EQ(added()->size(), QSizeF(10, -10));
    EXPECT_EQ(added()->transformedPath().bounds(), QRectF(100, 90, 10, 10));
}

TEST_F(ShapeCreator, AFreeOutlineFollowsTheDrag)
{
    activate(5);
    fixture.press({ 100, 100 });
    for (const QPointF point : { QPointF(140, 100), QPointF(150, 130), QPointF(110, 140) })
        fixture.dragTo(point);
    fixture.release({ 110, 140 });
    ASSERT_TRUE(added());
    EXPECT_EQ(added()->transformedPath().bounds(), QRectF(100, 100, 50, 40));
    EXPECT_EQ(added()->shapeType(), 5);

    fixture.drag({ 300, 300 }, { 340, 300 });
    EXPECT_EQ(fixture.container->annotations().size(), 1) << "an outline without area is none";
}

TEST_F(ShapeCreator, APolygonIsClickedCornerByCornerAndClosedNearItsStart)
{
    activate(3);
    fixture.click({ 100, 100 });
    fixture.moveTo({ 200, 100 });
    fixture.click({ 200, 100 });
    fixture.moveTo({ 200, 200 });
    fixture.click({ 200, 200 });
    fixture.moveTo({ 104, 100 });
    fixture.click({ 104, 100 });
    EXPECT_TRUE(fixture.container->annotations().isEmpty()) << "4 points from the start adds a corner";
    fixture.moveTo({ 102, 101 });
    fixture.click({ 102, 101 });
    const auto polygon = added();
    ASSERT_TRUE(polygon);
    EXPECT_EQ(polygon->transformedPath().bounds(), QRectF(100, 100, 100, 100));
    EXPECT_TRUE(inSelectionMode());
    SessionFixture::endPass();
    fixture.session->performUndo();
    EXPECT_TRUE(fixture.container->annotations().isEmpty());
}

TEST_F(ShapeCreator, ADoubleClickClosesAPolygonWithoutItsRubberSegment)
{
    activate(3);
    fixture.click({ 100, 100 });
    fixture.moveTo({ 200, 100 });
    fixture.click({ 200, 100 });
    fixture.moveTo({ 200, 150 });
    fixture.click({ 200, 150 });
    fixture.moveTo({ 300, 300 });
    fixture.click({ 300, 300 }, 0, 2);
    ASSERT_TRUE(added());
    EXPECT_EQ(added()->transformedPath().bounds(), QRectF(100, 100, 100, 50));
}

TEST_F(ShapeCreator, ShiftReAimsThePolygonsRubberSegmentAtOnce)
{
    activate(3);
    fixture.click({ 100, 100 });
    fixture.moveTo({ 200, 130 });
    const auto pending = std::dynamic_pointer_cast<KLShapeObject>(creator->pendingObject());
    ASSERT_TRUE(pending);
    fixture.click({ 200, 130 });
    fixture.moveTo({ 260, 180 });
    EXPECT_EQ(pending->transformedPath().bounds(), QRectF(100, 100, 160, 80));
    fixture.flags(kShift);
    SessionFixture::endPass();
    EXPECT_EQ(pending->transformedPath().bounds(), QRectF(100, 100, 160, 30)) << "level with the last corner";
}

TEST_F(ShapeCreator, TheNumberOfSidesTakesEffectOnTheNextPolygon)
{
    activate(8);
    platform::NotificationCenter::defaultCenter().post(kPolygonSideDidUpdateNotification, nullptr,
                                                       { { QStringLiteral("mPolygonSides"), 6 } });
    EXPECT_EQ(creator->numberOfPolygonSides(), 6);
    fixture.drag({ 100, 100 }, { 200, 200 });
    ASSERT_TRUE(added());
    EXPECT_EQ(cornerCount(added()->bezierPath()), 6);
}

TEST_F(ShapeCreator, EscapeDropsEveryKindOfCreationAndUndoStaysOn)
{
    for (const int type : { 0, 3, 5, 8 }) {
        SCOPED_TRACE(type);
        activate(type);
        fixture.press({ 100, 100 });
        fixture.dragTo({ 150, 150 });
        if (type == 3) {
            fixture.release({ 150, 150 });
            fixture.moveTo({ 180, 120 });
        }
        ASSERT_TRUE(creator->pendingObject());
        fixture.key(KLKeyCode::kEscape);
        EXPECT_FALSE(creator->pendingObject());
        EXPECT_TRUE(fixture.undo->isUndoEnabled());
        fixture.release({ 150, 150 });
        EXPECT_TRUE(fixture.container->annotations().isEmpty());
        EXPECT_TRUE(creator->shapePath().isEmpty());
        fixture.session->cleanupSelectionMode();
        fixture.session->cleanupActiveTool();
    }
    const auto shape = fixture.addRectangle({ 10, 10, 10, 10 });
    shape->moveBy({ 5, 5 });
    SessionFixture::endPass();
    fixture.session->performUndo();
    EXPECT_EQ(shape->location(), QPointF(15, 15)) << "the edits after an Escape are undoable";
}

TEST_F(ShapeCreator, ALoadThatRunsThroughAPolygonStaysSuspended)
{
    activate(3);
    fixture.click({ 100, 100 });
    fixture.undo->suspendForLoading();
    fixture.moveTo({ 200, 100 });
    fixture.click({ 200, 100 });
    fixture.moveTo({ 200, 200 });
    fixture.click({ 200, 200 }, 0, 2);
    EXPECT_TRUE(fixture.undo->isSuspendedForLoading());
    EXPECT_FALSE(fixture.undo->isUndoEnabled()) << "the creation's switch does not end the load";
    fixture.undo->resumeAfterLoading();
    EXPECT_TRUE(fixture.undo->isUndoEnabled());
}

TEST_F(ShapeCreator, TheSpaceBarMovesTheShapeBeingDrawn)
{
    activate(0);
    fixture.session->activateCreatorMode();
    fixture.keyDown(KLKeyCode::kSpace);
    fixture.press({ 100, 100 });
    fixture.dragTo({ 140, 130 });
    fixture.keyDown(KLKeyCode::kSpace);
    EXPECT_FALSE(std::dynamic_pointer_cast<KLSpaceDragger>(fixture.current())) << "held since before the press";
    fixture.keyUp(KLKeyCode::kSpace);

    fixture.keyDown(KLKeyCode::kSpace);
    ASSERT_TRUE(std::dynamic_pointer_cast<KLSpaceDragger>(fixture.current()));
    fixture.dragTo({ 160, 150 });
    EXPECT_EQ(creator->pendingObject()->transformedPath().bounds(), QRectF(120, 120, 40, 30));
    fixture.keyUp(KLKeyCode::kSpace);
    EXPECT_EQ(fixture.current(), creator);
    fixture.dragTo({ 170, 160 });
    fixture.release({ 170, 160 });
    ASSERT_TRUE(added());
    EXPECT_EQ(added()->transformedPath().bounds(), QRectF(120, 120, 50, 40));
}

TEST_F(ShapeCreator, ChangingToolsDropsTheShapeBeingDrawn)
{
    activate(0);
    fixture.press({ 100, 100 });
    fixture.dragTo({ 140, 130 });
    fixture.session->cleanupActiveTool();
    EXPECT_FALSE(creator->pendingObject());
    EXPECT_TRUE(fixture.undo->isUndoEnabled());
    EXPECT_TRUE(fixture.container->annotations().isEmpty());
}

TEST_F(ShapeCreator, TheCapsuleKeepsItsRoundEndsAtEverySize)
{
    activate(6);
    fixture.drag({ 100, 100 }, { 200, 140 });
    const auto capsule = std::dynamic_pointer_cast<KLReshapableShape>(added());
    ASSERT_TRUE(capsule);
    const platform::BezierPath outline = capsule->transformedPath();
    EXPECT_EQ(outline.bounds(), QRectF(100, 100, 100, 40));
    // Ends of radius 20: the box's corners lie outside, the ends' middles on it.
    EXPECT_FALSE(outline.containsPoint({ 102, 102 }));
    EXPECT_TRUE(outline.containsPoint({ 101, 120 }));
    EXPECT_TRUE(outline.containsPoint({ 120, 101 }));

    capsule->setSize({ 40, 100 });
    const platform::BezierPath upright = capsule->transformedPath();
    EXPECT_EQ(upright.bounds().size(), QSizeF(40, 100));
    EXPECT_TRUE(upright.containsPoint(upright.bounds().center() + QPointF(0, 49)));
    EXPECT_FALSE(upright.containsPoint(upright.bounds().topLeft() + QPointF(2, 2)));
}

class AnnotationShapeCreator : public ShapeCreator
{
protected:
    AnnotationShapeCreator()
    {
        creator = std::make_shared<KLAnnotationShapeCreator>();
        KLEngine::sharedEngine().setActiveDocument(std::make_shared<KLImageDocument>());
    }
    ~AnnotationShapeCreator() override { KLEngine::sharedEngine().setActiveDocument(nullptr); }
};

TEST_F(AnnotationShapeCreator, MakesShapesWithText)
{
    struct Case
    {
        int type;
        bool textArea;
        bool capsule;
    };
    for (const Case &shape : { Case { 0, true, false }, Case { 1, true, false }, Case { 2, true, false },
                               Case { 4, true, false }, Case { 5, false, false }, Case { 6, true, true },
                               Case { 8, true, false }, Case { 9, true, false } }) {
        SCOPED_TRACE(shape.type);
        activate(shape.type);
        if (shape.type == 5) {
            fixture.press({ 100, 100 });
            fixture.dragTo({ 160, 100 });
            fixture.dragTo({ 130, 140 });
            fixture.release({ 130, 140 });
        } else {
            fixture.drag({ 100, 100 }, { 160, 140 });
        }
        const auto text = std::dynamic_pointer_cast<KLShapeText>(added());
        ASSERT_TRUE(text);
        EXPECT_EQ(text->shapeType(), shape.type);
        EXPECT_EQ(text->hasTextArea(), shape.textArea);
        EXPECT_EQ(bool(std::dynamic_pointer_cast<KLReshapableShape>(text)), shape.capsule);
        EXPECT_EQ(shape.type == 5 ? text->transformedPath().bounds().size() : text->size(), QSizeF(60, 40));
        EXPECT_EQ(text->hitTest({ 130, 120 }), shape.textArea ? KLShapeText::kHitTextArea : 4);
        EXPECT_TRUE(fixture.undo->isUndoEnabled());
        SessionFixture::endPass();
        fixture.session->performUndo();
        EXPECT_TRUE(fixture.container->annotations().isEmpty());
        SessionFixture::endPass();
        fixture.undo->removeAllActions();
    }
}

TEST_F(AnnotationShapeCreator, AClickedPolygonIsAShapeWithoutTextArea)
{
    activate(3);
    for (const QPointF corner : { QPointF(100, 100), QPointF(160, 100), QPointF(130, 140), QPointF(101, 101) })
        fixture.click(corner);
    const auto text = std::dynamic_pointer_cast<KLShapeText>(added());
    ASSERT_TRUE(text);
    EXPECT_FALSE(text->hasTextArea());
}

TEST_F(AnnotationShapeCreator, NoShapeWithoutSizeOrWithoutAnActiveDocument)
{
    activate(0);
    fixture.click({ 100, 100 });
    fixture.drag({ 100, 100 }, { 100, 140 });
    EXPECT_TRUE(fixture.container->annotations().isEmpty());
    EXPECT_EQ(fixture.recorder->count("didCreateDummyObject"), 2);

    KLEngine::sharedEngine().setActiveDocument(nullptr);
    fixture.drag({ 100, 100 }, { 160, 140 });
    EXPECT_TRUE(fixture.container->annotations().isEmpty());
    EXPECT_EQ(fixture.recorder->count("didCreateDummyObject"), 3);
    EXPECT_FALSE(creator->pendingObject());
    EXPECT_TRUE(fixture.undo->isUndoEnabled());
    EXPECT_TRUE(inSelectionMode());
}

TEST(CircleShapeCreator, DrawsOvalsWhateverItsPanelShowed)
{
    SessionFixture fixture;
    fixture.activate(std::make_shared<KLCircleShapeCreator>(), shapeTool(4));
    fixture.drag({ 100, 100 }, { 140, 130 });
    const auto shape = std::dynamic_pointer_cast<KLShapeObject>(fixture.container->annotations().last());
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->shapeType(), 2);
}

} // namespace
