// Flatten: the drawing becomes the picture, saved at once and beyond undo,
// after the question unless the user said not to ask again; a save that
// fails puts the document back.
#include "EditorTestSupport.h"
#include "ExportTestSupport.h"

#include "app/imageeditor/KLFlattenAction.h"

#include "shared/annotations/KLCanvasObject.h"
#include "shared/capturedocuments/KLDocumentSerializeService.h"
#include "shared/capturedocuments/KLFlattenRequest.h"
#include "shared/defaults/KLUserDefaults.h"

#include "platform/foundation/NotificationCenter.h"

#include "testsupport/AlertRecorder.h"

namespace {

// Gives the tests a document known to the serialize service, a recorder in place of real alerts,
// and a list of the results announced when a flattening ends.
class FlattenTest : public editortest::EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        // Saved through the service, as the editor's document is.
        document->setDocumentKey(QStringLiteral("Flattened"));
        // The key is set before the document is loaded into the service; TearDown unloads it
        // again.
        KLDocumentSerializeService::sharedService()->loadDocument(document);
        alerts = testsupport::AlertRecorder::install();
        mDidEnd = platform::NotificationCenter::defaultCenter().addObserver(
            kKLDocumentUpdateFlattenDidEndNotification, [this](const platform::Notification &notification) {
                didEnd.append(notification.userInfo.value(kFlattenExecutedStateKey).toBool());
            });
    }
    void TearDown() override
    {
        // The presenter is shared, so it is reset here to keep later alerts from going to this
        // test's recorder.
        KLAlertPresenter::setSharedPresenter(nullptr);
        KLDocumentSerializeService::sharedService()->unloadDocument(document);
        EditorFixture::TearDown();
    }

    // Runs the command as the user answers its question; whether it flattened.
    std::optional<bool> flatten(KLFlattenAction::Answer reply)
    {
        KLFlattenAction action;
        // Stands in for the dialog: it counts the question and returns the prepared answer. The
        // count lives in the fixture, so it adds up over several calls of flatten.
        action.setConfirmation([this, reply] {
            ++questions;
            return reply;
        });
        // Stays empty if the completion handler has not run by the time the function returns, so a
        // result of false means the command reported false and not that it stayed silent.
        std::optional<bool> flattened;
        // The session is cleaned up before the command runs, so no tool or selection is active
        // while the document is replaced.
        session->cleanupSession();
        action.executeWithCompletionHandler([&flattened](bool done) { flattened = done; });
        return flattened;
    }

    std::shared_ptr<testsupport::AlertRecorder> alerts;
    int questions = 0;
    QList<bool> didEnd;

private:
    platform::ObserverToken mDidEnd;
};

TEST_F(FlattenTest, TheDrawingBecomesThePictureSavedAtOnceBeyondUndoOnACanvasOfItsColour)
{
    addShape(QRectF(20, 20, 80, 60));
    addShape(QRectF(150, 100, 60, 60), QStringLiteral("1002"));
    const auto canvas = std::dynamic_pointer_cast<KLCanvasObject>(document->getCanvasObject());
    canvas->setCanvasColor(platform::Color { 0.2, 0.4, 0.6, 1.0 });
    ASSERT_TRUE(document->undoManager()->canUndo());
    // Taken before flattening as the reference; a largest difference of 0 against it means that no
    // pixel changed.
    const QImage drawing = document->documentImageOfType(KLImageDocument::kOutputDrawing);

    EXPECT_EQ(flatten({ true, true }), true);
    EXPECT_EQ(questions, 1);
    // Canvas, picture and two shapes make four annotations before; two are left after.
    ASSERT_EQ(annotations().size(), 2) << "the canvas and the one picture";
    EXPECT_EQ(exporttests::largestDifference(document->getbaseImage()->image(), drawing), 0)
        << document->getbaseImage()->image().size().width() << " " << drawing.size().width() << " " << document->getbaseImage()->image().format() << " " << drawing.format();
    EXPECT_EQ(exporttests::largestDifference(document->documentImageOfType(KLImageDocument::kOutputDrawing), drawing), 0);
    // Fetched again from the document, since the pointer taken earlier need not be the canvas it
    // has after flattening.
    const auto flatCanvas = std::dynamic_pointer_cast<KLCanvasObject>(document->getCanvasObject());
    ASSERT_TRUE(flatCanvas);
    EXPECT_EQ(flatCanvas->canvasColor(), (platform::Color { 0.2, 0.4, 0.6, 1.0 }));
    EXPECT_FALSE(document->undoManager()->canUndo());
    EXPECT_TRUE(document->flatImage().isNull());
    EXPECT_EQ(didEnd, QList<bool> { true });
    // On disk it is the flat document.
    const auto reopened = documenttests::openBundle(document->documentPath());
    ASSERT_EQ(reopened->annotations().size(), 2);
    EXPECT_EQ(exporttests::largestDifference(reopened->documentImageOfType(KLImageDocument::kOutputDrawing), drawing), 0);
}

// Cancelled with "do not ask again": nothing changes, the choice is kept,
// and the next Flatten asks nothing.
TEST_F(FlattenTest, DoNotAskAgainIsKeptAndTheNextFlattenAsksNothing)
{
    addShape(QRectF(20, 20, 80, 60));
    // The second argument is the value used when nothing is stored, so the question is on by
    // default.
    ASSERT_TRUE(KLUserDefaults::valueForKey(kFlattenPendingMsgKey, true).toBool());
    EXPECT_EQ(flatten({ false, false }), false);
    EXPECT_EQ(annotations().size(), 3);
    EXPECT_FALSE(KLUserDefaults::boolForKey(kFlattenPendingMsgKey));
    EXPECT_EQ(flatten({ true, true }), true);
    // Still 1 after two calls. The second call builds a new action, so the choice must have come
    // from the user defaults and not from the action.
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(annotations().size(), 2);
}

// The completion handler still runs, with false, but no question is asked and no end notification
// is sent.
TEST_F(FlattenTest, ADocumentWithNothingDrawnIsFlatAlready)
{
    EXPECT_FALSE(KLFlattenAction::shouldEnable(document));
    EXPECT_EQ(flatten({ true, true }), false);
    EXPECT_EQ(questions, 0);
    EXPECT_TRUE(didEnd.isEmpty());
}

// The save fails: the document is as it was, its history too, and the user is told.
TEST_F(FlattenTest, AFlatteningThatCannotBeSavedPutsTheDocumentBack)
{
    addShape(QRectF(20, 20, 80, 60));
    const KLAnnotationObjects before = annotations();
    const exporttests::ReadOnlyFolder closed;
    // With an empty folder path the target would become "/Capture.pixmosa", and the test would no
    // longer be about the read-only folder.
    ASSERT_FALSE(closed.path().isEmpty());
    document->setDocumentPath(closed.path() + QStringLiteral("/Capture.pixmosa"));
    EXPECT_EQ(flatten({ true, true }), false);
    // The list must hold the same objects in the same order, not equal copies of them.
    EXPECT_EQ(annotations(), before);
    EXPECT_TRUE(document->undoManager()->canUndo());
    EXPECT_TRUE(document->flatImage().isNull());
    ASSERT_EQ(alerts->alerts.size(), 1);
    EXPECT_FALSE(alerts->alerts.first().informativeText.isEmpty());
    // Unlike the case with nothing drawn, a failed save does announce its end, with false.
    EXPECT_EQ(didEnd, QList<bool> { false });
}

} // namespace
