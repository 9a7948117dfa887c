/*
 * Exercises copy, cut, paste, duplicate and delete of annotations through the edit session,
 * checking where copies land, what ends up selected and how each step undoes. Annotations travel
 * through a shared cache as well as the pasteboard, so one test fills that cache directly and
 * another empties it to make library picture paths the source. The canvas and base picture hold
 * the first two places in the annotation list, and the tests count from the third.
 */
#include "EditorTestSupport.h"

#include "app/imageeditor/KLDocumentPasteboardCache.h"

#include "shared/annotations/KLCanvasObject.h"

#include "shared/transfer/KLPasteboard.h"
#include "shared/transfer/KLPasteboardTypes.h"

#include "platform/pasteboard/Pasteboard.h"

#include <QImage>

namespace {

using editortest::EditorFixture;

class ClipboardTest : public EditorFixture
{
protected:
    // The annotations added since the fixture's own (canvas and picture).
    KLAnnotationObjects added() const { return annotations().mid(2); }
    // The open undo group is closed first, so that the edit just made is a step of its own and is
    // the one taken back.
    void undo()
    {
        closeUndoGroup();
        document->undoManager()->undo();
    }
};

TEST_F(ClipboardTest, EveryPasteOfACopyLandsOneStepFurther)
{
    const auto shape = addShape(QRectF(100, 100, 40, 20));
    select({ shape });
    ASSERT_TRUE(session->shouldEnableCopy());
    session->copyItems();
    ASSERT_TRUE(session->shouldEnablePaste());
    // The source shape is counted too, so the third paste makes four. Offsets are measured from
    // the source and not from the last copy: step 3 is (30, -30), which is right and down with y
    // up.
    for (int step = 1; step <= 3; ++step) {
        session->pasteItems();
        closeUndoGroup();
        ASSERT_EQ(added().size(), step + 1);
        EXPECT_EQ(added().last()->location(), shape->location() + QPointF(10 * step, -10 * step)) << step;
        EXPECT_EQ(session->selectedAnnotations(), KLAnnotationObjects { added().last() });
    }
    // Takes back the last paste alone, leaving the shape and two copies.
    undo();
    EXPECT_EQ(added().size(), 3);
}

TEST_F(ClipboardTest, ACutPastesBackInPlaceFirstAndThenCascades)
{
    const auto shape = addShape(QRectF(100, 100, 40, 20));
    const QPointF place = shape->location();
    select({ shape });
    session->cutItems();
    closeUndoGroup();
    EXPECT_TRUE(added().isEmpty());
    // After a cut the original place is free, so the first paste has no offset and the second is
    // moved by (10, -10).
    session->pasteItems();
    closeUndoGroup();
    session->pasteItems();
    ASSERT_EQ(added().size(), 2);
    EXPECT_EQ(added().at(0)->location(), place);
    EXPECT_EQ(added().at(1)->location(), place + QPointF(10, -10));

    // The three undos take back the second paste, the first paste and the cut, in that order. The
    // last check compares pointers: the shape itself returns, not a copy of it.
    undo();
    undo();
    undo();
    ASSERT_EQ(added().size(), 1);
    EXPECT_EQ(added().first(), shape);
}

TEST_F(ClipboardTest, PastedCopiesRecordOnTheTargetDocumentsUndoManager)
{
    // An annotation copied elsewhere, with an undo manager of its own.
    const auto foreignUndo = std::make_shared<KLUndoManager>();
    const auto foreign = documenttests::shapeAt(QRectF(10, 10, 20, 20));
    foreign->setCurrentUndoManager(foreignUndo);
    KLDocumentPasteboardCache::sharedCache().setCacheValue(1);
    // Filled directly rather than by copyItems(), so the annotation reaches the paste with a
    // foreign undo manager still set.
    KLDocumentPasteboardCache::sharedCache().storeAnnotations({ foreign });
    session->pasteItems();
    ASSERT_EQ(added().size(), 1);
    // If the pasted copy kept the foreign manager, its later edits would be missing from this
    // document's undo.
    EXPECT_EQ(added().first()->currentUndoManager(), document->undoManager());
    EXPECT_FALSE(foreignUndo->canUndo());
}

TEST_F(ClipboardTest, ACopyPutsAPictureOfTheAnnotationsOnTheSystemClipboard)
{
    const auto shape = addShape(QRectF(100, 100, 40, 20));
    // The canvas is selected as well, to prove that it is left out. The limits of 60 × 40 leave
    // some margin around the 40 × 20 shape but would not hold a picture of the whole canvas.
    select({ shape, document->getCanvasObject() });
    session->copyItems();
    const QImage picture = QImage::fromData(platform::Pasteboard::generalPasteboard().dataForType(QStringLiteral("image/png")));
    ASSERT_FALSE(picture.isNull());
    // The shape's area alone: the canvas takes no part in the picture.
    EXPECT_LT(picture.width(), 60);
    EXPECT_LT(picture.height(), 40);
    // The canvas is not copied.
    EXPECT_EQ(KLDocumentPasteboardCache::sharedCache().copiedAnnotations().size(), 1);
}

TEST_F(ClipboardTest, DuplicateCopiesOneStepAwayAndSelectsTheCopies)
{
    const auto shape = addShape(QRectF(100, 100, 40, 20));
    // A lock does not keep an annotation from being duplicated, unlike delete and cut, which are
    // disabled when nothing unlocked is selected.
    shape->setLockState(true);
    select({ shape });
    ASSERT_TRUE(session->shouldEnableDuplicate());
    session->duplicateItems();
    ASSERT_EQ(added().size(), 2);
    EXPECT_EQ(added().last()->location(), shape->location() + QPointF(10, -10));
    EXPECT_EQ(session->selectedAnnotations(), KLAnnotationObjects { added().last() });
    EXPECT_FALSE(shape->selectionState());
    undo();
    EXPECT_EQ(added().size(), 1);
}

TEST_F(ClipboardTest, DeleteLeavesLockedAnnotationsAndTheCanvas)
{
    const auto locked = addShape(QRectF(100, 100, 40, 20));
    locked->setLockState(true);
    const auto loose = addShape(QRectF(200, 100, 40, 20));
    const KLAnnotationObject canvas = document->getCanvasObject();
    // Neither the canvas nor a locked shape can be removed, so this selection enables nothing.
    // Adding one loose shape enables delete, which then takes that shape alone.
    select({ canvas, locked });
    EXPECT_FALSE(session->shouldEnableDelete());
    EXPECT_FALSE(session->shouldEnableCut());

    select({ canvas, locked, loose });
    ASSERT_TRUE(session->shouldEnableDelete());
    session->deleteItems();
    EXPECT_EQ(added(), KLAnnotationObjects { locked });
    EXPECT_EQ(annotations().first(), canvas);
    undo();
    EXPECT_EQ(added(), (KLAnnotationObjects { locked, loose }));
}

TEST_F(ClipboardTest, LibraryPicturesPasteAsACascadeFromTheCanvasCentre)
{
    QStringList paths;
    for (int index = 0; index < 3; ++index) {
        const QString path = organizer.packagePath() + QStringLiteral("/picture%1.png").arg(index);
        ASSERT_TRUE(documenttests::testPicture(QSize(30, 20), index).save(path));
        paths.append(path);
    }
    KLPasteboard &pasteboard = KLPasteboard::pasteboard();
    pasteboard.declareTypes({ kKelvanoImageAnnotationType });
    pasteboard.setPropertyList(QVariantList(paths.cbegin(), paths.cend()), kKelvanoImageAnnotationType);
    // The cache is shared between tests and may still hold annotations from an earlier one.
    // Emptying it makes the paste depend on the paths just put on the pasteboard.
    KLDocumentPasteboardCache::sharedCache().reset();
    ASSERT_TRUE(session->shouldEnablePaste());
    session->pasteItems();
    ASSERT_EQ(added().size(), 3);
    const QPointF centre = document->getCanvasRect().center();
    EXPECT_EQ(added().at(0)->boundsWithoutSelection().center(), centre);
    for (int index = 1; index < 3; ++index) {
        const QRectF before = added().at(index - 1)->boundsWithoutSelection();
        const QRectF area = added().at(index)->boundsWithoutSelection();
        EXPECT_EQ(area.x(), before.x() + 10) << index;
        // With y up, y + height is the top edge. Each picture starts 10 to the right of the one
        // before, with its top edge 10 lower.
        EXPECT_EQ(area.y() + area.height(), before.y() + before.height() - 10) << index;
    }
}

} // namespace
