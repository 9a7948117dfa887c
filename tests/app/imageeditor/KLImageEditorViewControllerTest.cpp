#include "DocumentTestSupport.h"

#include "app/imageeditor/KLEditorView.h"
#include "app/imageeditor/KLImageEditActionsManager.h"
#include "app/imageeditor/KLImageEditorViewController.h"
#include "app/imageeditor/KLInPlaceTextBox.h"

#include "shared/annotations/KLKnob.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLImageDocument.h"

#include "platform/foundation/NotificationCenter.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

class TextBox : public KLInPlaceTextBox
{
public:
    QLineEdit field;
    int commits = 0;
    QWidget *textBoxWidget() override { return &field; }
    void commitText() override { ++commits; }
};

class ViewControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto saved = documenttests::savedCapture(organizer, documenttests::testPicture(QSize(400, 300)));
        document = documenttests::openBundle(saved->documentPath());
        KLEngine::sharedEngine().setActiveDocument(document);
        window.resize(900, 700);
        new QVBoxLayout(&window);
        controller.addToContainerView(&window);
        window.show();
        controller.editorView()->setBackingScaleFactorOverride(1);
        controller.setDocument(document);
        controller.prepareForEditing();
    }
    void TearDown() override
    {
        controller.saveEditing();
        KLEngine::sharedEngine().setActiveDocument(nullptr);
    }

    documenttests::TestOrganizer organizer;
    std::shared_ptr<KLImageDocument> document;
    QWidget window;
    KLImageEditorViewController controller;
};

TEST_F(ViewControllerTest, ASmallCaptureOpensAtActualSizeAndTheZoomIsStoredAndAnnounced)
{
    std::vector<float> announced;
    const platform::ObserverToken observer = platform::NotificationCenter::defaultCenter().addObserver(
        kZoomValuesDidChange, [&announced](const platform::Notification &note) {
            announced.push_back(note.userInfo.value(kZoomFactorKey).toFloat());
        });
    controller.startEditing();
    ASSERT_TRUE(controller.session());
    EXPECT_GT(controller.zoomToFitRatio(), 100);
    EXPECT_EQ(controller.imageScaleFactor(), 100);
    EXPECT_EQ(document->zoomRatioInPercentage(), 100);
    EXPECT_EQ(document->zoomFactor(), 1.0);
    ASSERT_FALSE(announced.empty());
    EXPECT_EQ(announced.back(), 100.0f);
    // The editor view fills the scroll view, and the canvas is at 1:1.
    EXPECT_EQ(controller.editorView()->transforms().nearZoomX, 1.0);

    controller.stepZoomIn();
    EXPECT_EQ(controller.imageScaleFactor(), controller.zoomToFitRatio());
    controller.zoomIn();
    controller.zoomOut();
    EXPECT_EQ(controller.imageScaleFactor(), controller.zoomToFitRatio());

    controller.saveEditing();
    EXPECT_FALSE(controller.session());
}

TEST_F(ViewControllerTest, ThePalettesToolPicksReachTheSession)
{
    controller.startEditing();
    auto &center = platform::NotificationCenter::defaultCenter();
    center.post(kKLToolDidExecuteNotification, nullptr, { { kKLToolActionIdKey, 1008 } });
    EXPECT_EQ(controller.session()->activeEditAction(), 1008u);
    // The engine's own actions are not the session's.
    center.post(kKLToolDidExecuteNotification, nullptr, { { kKLToolActionIdKey, 3004 } });
    EXPECT_EQ(controller.session()->activeEditAction(), 1008u);
}

TEST_F(ViewControllerTest, TheTextBoxSitsInTheEditorViewUntilItsTextIsCommitted)
{
    controller.startEditing();
    TextBox box;
    controller.setInPlaceTextBox(&box);
    EXPECT_FALSE(controller.textBoxIsVisible());
    controller.setTextBoxPosition(QRectF(100, 100, 200, 40));
    ASSERT_TRUE(controller.textBoxIsVisible());
    EXPECT_EQ(box.field.parentWidget(), controller.editorView());
    // y up: 100 points above the bottom edge.
    EXPECT_EQ(box.field.geometry(), QRect(100, controller.editorView()->height() - 140, 200, 40));

    controller.zoomIn();
    EXPECT_EQ(box.commits, 1);
    EXPECT_FALSE(controller.textBoxIsVisible());
    controller.setTextBoxPosition(QRectF(10, 10, 50, 20));
    controller.setInPlaceTextBox(nullptr);
    box.field.setParent(nullptr);
}

} // namespace
