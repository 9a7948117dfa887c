/*
 * Runs the editor's command objects for clearing, aligning, flipping, ordering, locking, reverting
 * and making an empty canvas, mostly against a live edit session. The tests hand the commands the
 * session as selection source and, where needed, the document's annotation container and undo
 * manager, then compare the enabled state with what execution really changes. Locked annotations,
 * the canvas and the base picture are the recurring exceptions. Revert takes its answer from a
 * callback, and canvas creation is checked through recorded alerts and additions to the library.
 */
#include "EditorTestSupport.h"

#include "testsupport/EventLoopWait.h"

#include "app/imageeditor/KLAlignmentAction.h"
#include "app/imageeditor/KLBackLayer.h"
#include "app/imageeditor/KLClearAnnotationsAction.h"
#include "app/imageeditor/KLEditViewLayer.h"
#include "app/imageeditor/KLEmptyCanvasAction.h"
#include "app/imageeditor/KLFLipVerticalAction.h"
#include "app/imageeditor/KLFlipHorizontalAction.h"
#include "app/imageeditor/KLFrontLayer.h"
#include "app/imageeditor/KLLockAction.h"
#include "app/imageeditor/KLRevertToOriginalAction.h"

#include "shared/defaults/KLUserDefaults.h"

#include "shared/annotations/KLCropShapeObject.h"

#include "testsupport/AlertRecorder.h"

#include <QFile>

namespace {

using editortest::EditorFixture;

class CommandsTest : public EditorFixture
{
protected:
    qsizetype indexOf(const KLAnnotationObject &annotation) const { return annotations().indexOf(annotation); }
    // Closes the open undo group first, so that the command just run is taken back as a step of
    // its own.
    void undo()
    {
        closeUndoGroup();
        document->undoManager()->undo();
    }
};

TEST_F(CommandsTest, ClearRemovesOnlyWhatTheUserPlacedInOneUndoableStep)
{
    const auto locked = addShape(QRectF(10, 10, 20, 20));
    locked->setLockState(true);
    const auto loose = addShape(QRectF(50, 10, 20, 20));
    // A crop object is not something the clear removes. It and the locked shape both stay, so the
    // count drops by one, for the loose shape.
    const auto crop = std::make_shared<KLCropShapeObject>();
    crop->setSize(QSizeF(100, 100));
    crop->moveToLocation(QPointF(100, 100));
    session->addObject(crop);
    closeUndoGroup();
    const qsizetype before = annotations().size();

    KLClearAnnotationsAction clear;
    clear.setDatasource(document->annotationContainer());
    clear.setDeleteActionHandler(session.get());
    bool editingText = true;
    // The query captures the local by reference and is asked again at each shouldEnable(), so
    // changing the variable below is enough to change the answer.
    clear.setTextEditingQuery([&editingText] { return editingText; });
    EXPECT_FALSE(clear.shouldEnable());
    editingText = false;
    ASSERT_TRUE(clear.shouldEnable());
    clear.executeAction();
    EXPECT_EQ(annotations().size(), before - 1);
    EXPECT_EQ(indexOf(loose), -1);
    // The locked shape and the crop object remain, but neither is something to clear, so the
    // command is disabled.
    EXPECT_FALSE(clear.shouldEnable());
    undo();
    EXPECT_NE(indexOf(loose), -1);
}

TEST(AlignmentOffsets, EachTypeLinesUpItsEdgeOrCentre)
{
    const QRectF reference(0, 0, 100, 50);
    const QRectF bounds(10, 10, 20, 10);
    // Moves are target minus current, with y up. Type 0 lines up top edges, 50 - 20 = 30; type 1
    // bottom edges, 0 - 10 = -10; type 2 left edges, 0 - 10 = -10; type 3 right edges, 100 - 30 =
    // 70. Type 4 lines up the centres in x, 50 - 20 = 30, and type 5 in y, 25 - 15 = 10. Types 6
    // and 7 give the same moves as 4 and 5, and type 8 gives none.
    const struct
    {
        qint32 type;
        QPointF move;
    } rows[] = { { 0, { 0, 30 } }, { 1, { 0, -10 } }, { 2, { -10, 0 } }, { 3, { 70, 0 } }, { 4, { 30, 0 } }, { 5, { 0, 10 } }, { 6, { 30, 0 } }, { 7, { 0, 10 } }, { 8, { 0, 0 } } };
    for (const auto &row : rows)
        EXPECT_EQ(KLAlignmentAction::alignmentOffset(row.type, reference, bounds), row.move) << row.type;
}

TEST_F(CommandsTest, AligningKeepsLockedAnnotationsAndTheCanvasOutOfTheMoves)
{
    const auto left = addShape(QRectF(10, 10, 20, 20));
    const auto right = addShape(QRectF(100, 60, 20, 20));
    right->setLockState(true);
    select({ document->getCanvasObject(), left, right });
    KLAlignmentAction align;
    // The command is given a raw pointer; the fixture's session outlives this local object.
    align.setSelectionDatasource(session.get());
    align.setAlignActionType(0);
    ASSERT_TRUE(align.shouldEnable());
    align.executeAction();
    // The locked shape stays and still gives the top edge.
    EXPECT_EQ(right->location(), QPointF(110, 70));
    // A location is the shape's centre. The locked shape's top edge is at 80 and this one's at 30,
    // so it rises by 50, from (20, 20) to (20, 70).
    EXPECT_EQ(left->location(), QPointF(20, 70));
    undo();
    EXPECT_EQ(left->location(), QPointF(20, 20));

    // Centring a single shape on the canvas moves it along one axis only.
    select({ left });
    // With one shape selected there is no other to line up with, so the canvas is the reference.
    // Type 6 changes x and leaves y at 20.
    align.setAlignActionType(6);
    align.executeAction();
    EXPECT_EQ(left->location(), QPointF(document->getCanvasRect().center().x(), 20));
}

TEST_F(CommandsTest, FlipsMirrorEachUnlockedAnnotationAboutItself)
{
    const auto first = addShape(QRectF(10, 10, 20, 10));
    const auto second = addShape(QRectF(100, 10, 30, 10));
    const auto locked = addShape(QRectF(200, 10, 30, 10));
    locked->setLockState(true);
    select({ first, second, locked });
    KLFlipHorizontalAction horizontal;
    horizontal.setSelectionDatasource(session.get());
    ASSERT_TRUE(horizontal.shouldEnable());
    horizontal.executeAction();
    // A mirrored shape is held as a negative width or height. The centre stays at (20, 15), which
    // shows that the shape turned about itself and not about the middle of the whole selection.
    EXPECT_EQ(first->size(), QSizeF(-20, 10));
    EXPECT_EQ(second->size(), QSizeF(-30, 10));
    EXPECT_EQ(first->location(), QPointF(20, 15));
    EXPECT_EQ(locked->size(), QSizeF(30, 10));

    KLFLipVerticalAction vertical;
    vertical.setSelectionDatasource(session.get());
    vertical.executeAction();
    // The second flip keeps the first: the width stays negative and the height turns negative as
    // well.
    EXPECT_EQ(first->size(), QSizeF(-20, -10));

    select({ locked });
    EXPECT_FALSE(horizontal.shouldEnable());
}

TEST_F(CommandsTest, OrderMovesOnePlaceAndUndoMovesBack)
{
    const auto lower = addShape(QRectF(10, 10, 20, 20));
    const auto upper = addShape(QRectF(50, 10, 20, 20));
    KLFrontLayer front;
    front.setSelectionDatasource(session.get());
    front.setDatasource(document->annotationContainer());
    front.setUndoManager(document->undoManager());
    // The shape added last is already frontmost, so there is no place for it to move to.
    select({ upper });
    EXPECT_FALSE(front.shouldEnable());
    select({ lower });
    ASSERT_TRUE(front.shouldEnable());
    const qsizetype place = indexOf(lower);
    front.executeAction();
    EXPECT_EQ(indexOf(lower), place + 1);
    undo();
    EXPECT_EQ(indexOf(lower), place);
    closeUndoGroup();
    document->undoManager()->redo();
    EXPECT_EQ(indexOf(lower), place + 1);

    // Nothing goes below the picture: one step back from index 2 is index 2
    // here, since the base picture at index 1 stays.
    KLBackLayer back;
    back.setSelectionDatasource(session.get());
    back.setDatasource(document->annotationContainer());
    back.setUndoManager(document->undoManager());
    // The redo left the lower shape at index 3, which put the upper one at index 2, directly above
    // the base picture.
    select({ upper });
    ASSERT_EQ(indexOf(upper), 2);
    EXPECT_FALSE(back.shouldEnable());
}

TEST_F(CommandsTest, LockTogglesByWhatTheSelectionHolds)
{
    const auto first = addShape(QRectF(10, 10, 20, 20));
    const auto second = addShape(QRectF(50, 10, 20, 20));
    KLLockAction lock;
    lock.setSelectionDatasource(session.get());
    EXPECT_EQ(lock.lockActionType(), KLLockAction::kNoLockAction);
    select({ first, second });
    EXPECT_EQ(lock.lockActionType(), KLLockAction::kLock);
    // One locked shape among the selected is enough to turn the offered action from lock to
    // unlock. Unlocking then leaves both alike.
    first->setLockState(true);
    ASSERT_EQ(lock.lockActionType(), KLLockAction::kUnlock);
    lock.executeLockAction(lock.lockActionType());
    EXPECT_FALSE(first->isLocked());
    EXPECT_FALSE(second->isLocked());
    // The type is asked for again: both shapes are now unlocked, so the same call locks them.
    lock.executeLockAction(lock.lockActionType());
    EXPECT_TRUE(first->isLocked());
    EXPECT_TRUE(second->isLocked());
}

} // namespace

namespace {

// Stands in for the user's reply to the revert question and counts how often it is put, so a test
// can prove that a question was skipped.
class RevertTest : public editortest::EditorFixture
{
protected:
    int questions = 0;
    KLRevertToOriginalAction::Answer answer;

    KLRevertToOriginalAction revertAction()
    {
        KLRevertToOriginalAction action;
        // The callback reads the answer when it is asked, not when the action is built. It holds
        // the fixture by pointer, which is valid because the actions are used within a test.
        action.setConfirmation([this] {
            ++questions;
            return answer;
        });
        return action;
    }
};

TEST_F(RevertTest, ACancelledRevertChangesNothingAndStoresNoDontAskAgain)
{
    addShape(QRectF(10, 10, 20, 20));
    ASSERT_TRUE(KLRevertToOriginalAction::shouldRevertToOriginalEnabled());
    // The first value is the confirmation and the second is "do not ask again". Here the second is
    // set on a cancelled revert, where it must not be stored.
    answer = { false, true };
    // Empty until the handler runs, so a handler that was not called cannot pass for one called
    // with false.
    std::optional<bool> confirmed;
    revertAction().executeRevertToOriginalActionWithCompletionHandler([&confirmed](bool yes) { confirmed = yes; });
    EXPECT_EQ(confirmed, false);
    // The canvas, the base picture and the shape.
    EXPECT_EQ(annotations().size(), 3);
    EXPECT_FALSE(KLUserDefaults::objectForKey(kRevertToOriginalShowMessageKey).isValid());

    // Confirmed with "do not ask again": the document is its first capture
    // again, and the next revert asks nothing.
    session->cleanupSession();
    answer = { true, true };
    revertAction().executeRevertToOriginalActionWithCompletionHandler([&confirmed](bool yes) { confirmed = yes; });
    EXPECT_EQ(confirmed, true);
    ASSERT_EQ(annotations().size(), 2);
    EXPECT_TRUE(document->getCanvasObject());
    EXPECT_TRUE(document->getbaseImage());
    // A confirmed revert also drops the undo history, so the removed shape cannot be brought back
    // by undo.
    EXPECT_FALSE(document->undoManager()->canUndo());
    EXPECT_FALSE(document->isDocumentAnnotated());
    EXPECT_EQ(KLUserDefaults::integerForKey(kRevertToOriginalShowMessageKey), 1);
    // The session links the new pictures as the document reports them.
    EXPECT_EQ(std::dynamic_pointer_cast<KLEditViewLayer>(document->getbaseImage()->layer()), session->editViewLayers().at(1));

    addShape(QRectF(10, 10, 20, 20));
    // An empty completion handler is accepted. The count stays at two, one for the cancelled and
    // one for the confirmed revert, because the stored choice skips the third question.
    revertAction().executeRevertToOriginalActionWithCompletionHandler({});
    EXPECT_EQ(questions, 2);
    EXPECT_EQ(annotations().size(), 2);
}

TEST_F(RevertTest, WithoutItsOriginalTheDocumentIsNotEmptied)
{
    addShape(QRectF(10, 10, 20, 20));
    // The file is removed after the shape is added, so there is real content and undo history to
    // lose. executeRevert() is called directly, past the question, and must itself refuse and
    // leave both intact.
    ASSERT_TRUE(QFile::remove(document->getOriginalImagePath()));
    EXPECT_FALSE(KLRevertToOriginalAction::shouldRevertToOriginalEnabled());
    EXPECT_FALSE(revertAction().executeRevert());
    EXPECT_EQ(annotations().size(), 3);
    EXPECT_TRUE(document->undoManager()->canUndo());
}

} // namespace

namespace {

TEST(EmptyCanvas, NeedsANameAndASizeBeforeTheEngineMakesTheDocument)
{
    documenttests::TestOrganizer organizer;
    // Alerts are recorded so that the refused rows can be counted below.
    const auto alerts = testsupport::AlertRecorder::install();
    const struct
    {
        QString name, width, height;
        bool made;
    } rows[] = {
        { QString(), QStringLiteral("640"), QStringLiteral("480"), false },
        { QStringLiteral("Blank"), QStringLiteral("0"), QStringLiteral("480"), false },
        { QStringLiteral("Blank"), QStringLiteral("640"), QString(), false },
        { QStringLiteral("Blank"), QStringLiteral("640"), QStringLiteral("480"), true },
    };
    // Width and height arrive as text. An empty name, a zero width and an empty height are each
    // refused, and the full row alone makes a document.
    for (const auto &row : rows)
        EXPECT_EQ(KLEmptyCanvasAction::createBlankDocument(row.name, row.width, row.height), row.made)
            << row.name.toStdString() << " " << row.width.toStdString() << "×" << row.height.toStdString();
    documenttests::settle();
    // One alert for each refused row and none for the successful one. Index 1 is the row with the
    // zero width.
    ASSERT_EQ(alerts->alerts.size(), 3);
    EXPECT_EQ(alerts->alerts.at(1).messageText, QStringLiteral(" "));
    // One document added to the library, once its bundle is written.
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return organizer.collectionAdditions.size() == 1; }));
    EXPECT_FALSE(KLEmptyCanvasAction::defaultCanvasSize().isEmpty());
}

} // namespace
