#include "EditorTestSupport.h"

#include "app/imageeditor/KLEditAnnotationsLayer.h"

#include <QTest>

namespace {

// The annotations layer shows its last picture while the zoom changes and
// draws itself afresh once the zoom rests or its content changes.
class ZoomPreviewTest : public editortest::ControllerFixture
{
protected:
    void SetUp() override
    {
        ControllerFixture::SetUp();
        // In the document before editing starts, so that the session links it.
        shape = documenttests::shapeAt(QRectF(20, 20, 40, 40));
        document->addAnnotation(shape);
        controller.startEditing();
        for (QObject *child : controller.editorView()->children()) {
            if (auto *found = dynamic_cast<KLEditAnnotationsLayer *>(child))
                layer = found;
        }
        ASSERT_TRUE(layer);
        paint();
    }
    // What the next frames show.
    void paint() { static_cast<void>(window.grab()); }

    KLEditAnnotationsLayer *layer = nullptr;
    std::shared_ptr<KLShapeObject> shape;
};

TEST_F(ZoomPreviewTest, TheLastPictureStandsInUntilTheZoomRests)
{
    controller.stepZoomOut();
    EXPECT_TRUE(layer->isShowingZoomPreview());
    paint();
    // The next step scales the same picture again.
    controller.stepZoomIn();
    EXPECT_TRUE(layer->isShowingZoomPreview());
    QTest::qWait(int(KLEditViewCALayer::kZoomSettleTime.count()) * 2);
    EXPECT_FALSE(layer->isShowingZoomPreview());
}

TEST_F(ZoomPreviewTest, AChangedAnnotationEndsThePreviewAtOnce)
{
    controller.stepZoomOut();
    ASSERT_TRUE(layer->isShowingZoomPreview());
    ASSERT_TRUE(layer->drawsAnnotation(*shape));
    shape->moveBy(QPointF(10, 0));
    EXPECT_FALSE(layer->isShowingZoomPreview());
    // Without a picture of the whole visible area nothing stands in.
    controller.stepZoomIn();
    EXPECT_FALSE(layer->isShowingZoomPreview());
}

} // namespace
