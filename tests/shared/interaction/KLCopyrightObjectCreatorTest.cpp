// The copyright tool: its action adds the product name as a notice in the
// bottom-right corner of the frame once while the movie has none; a click
// makes a further copyright text as the text tool makes texts.
#include "CreatorTestSupport.h"

#include "shared/annotations/KLCopyrightTextObject.h"
#include "shared/annotations/KLTextKeys.h"
#include "shared/capturedocuments/KLMovie.h"
#include "shared/capturedocuments/KLMovieDocument.h"
#include "shared/interaction/KLCopyrightObjectCreator.h"
#include "shared/interaction/KLCopyrightTextCreator.h"
#include "shared/movie/KLMovieAnnotation.h"
#include "shared/movie/KLMovieTimeManager.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace interactiontest;

class CopyrightTool : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mDocument->setDocumentSize(QSizeF(1920, 1080));
        mMovie->setDimension(QSizeF(1920, 1080));
        mMovie->loadMovieAttributes();
        mDocument->setMovie(mMovie);
        // The document is made active before the tool is, so the tool finds the movie from its
        // first moment.
        KLEngine::sharedEngine().setActiveDocument(mDocument);
        fixture.activate(mCreator, { { kFontNameKey, QStringLiteral("DejaVu Sans") } }, QStringLiteral("826"));
    }
    // The engine is shared by the whole process, so a document left active would reach the next
    // test.
    void TearDown() override { KLEngine::sharedEngine().setActiveDocument(nullptr); }

    // Runs the tool's action and what it queued; the notices it added.
    QList<std::shared_ptr<KLCopyrightTextObject>> run()
    {
        // Annotations are appended, so those from this index on are the ones this run added;
        // earlier notices stay in the container and are not counted again.
        const qsizetype before = fixture.container->annotations().size();
        mCreator->executeAction();
        // The action leaves its work to the event loop; without this the container would be read
        // before the notice is in it.
        QCoreApplication::processEvents();
        QList<std::shared_ptr<KLCopyrightTextObject>> added;
        const KLAnnotationObjects all = fixture.container->annotations();
        for (qsizetype i = before; i < all.size(); ++i)
            added << std::dynamic_pointer_cast<KLCopyrightTextObject>(all.at(i));
        return added;
    }
    // The notice joins the movie as the video editor's session adds it.
    std::shared_ptr<KLMovieAnnotation> addToMovie(const std::shared_ptr<KLCopyrightTextObject> &text) const
    {
        auto annotation = std::make_shared<KLMovieAnnotation>();
        annotation->setAnnotation(text);
        annotation->setDuration(10);
        mMovie->timeManager()->addTimelineObject(annotation);
        return annotation;
    }

    // Comes before mMovie, whose initializer takes its path from this folder. Nothing writes
    // "none.mov", so the size has to be set by hand in SetUp.
    QTemporaryDir mFolder;
    std::shared_ptr<KLMovieDocument> mDocument = std::make_shared<KLMovieDocument>();
    std::shared_ptr<KLMovie> mMovie = std::make_shared<KLMovie>(mFolder.filePath(QStringLiteral("none.mov")));
    std::shared_ptr<KLCopyrightObjectCreator> mCreator = std::make_shared<KLCopyrightObjectCreator>();
    SessionFixture fixture;
};

} // namespace

TEST_F(CopyrightTool, AddsTheNoticeAtItsSizeTwentyPointsFromTheRightAndBottomEdges)
{
    const QList<std::shared_ptr<KLCopyrightTextObject>> added = run();
    ASSERT_EQ(added.size(), 1);
    const std::shared_ptr<KLCopyrightTextObject> &notice = added.first();
    // run() leaves null for an added annotation of another kind, so a list of the right length
    // does not yet prove that it holds a notice.
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->text(), QStringLiteral("Pixmosa"));
    EXPECT_NEAR(notice->textAttributes().fontSize(), 72.0, 1e-5);
    EXPECT_EQ(notice->copyrightToolType(), 1u);
    EXPECT_EQ(notice->toolId(), QStringLiteral("826"));
    EXPECT_EQ(notice->textDrawingMode(), KLTextObject::kDisplayMode);
    // The location is the centre, so half the width leads to the right edge: 1920 - 20 = 1900.
    // With y growing upwards, half the height below the centre is the bottom edge, at 20.
    EXPECT_DOUBLE_EQ(notice->location().x() + notice->size().width() / 2, 1900.0);
    EXPECT_DOUBLE_EQ(notice->location().y() - notice->size().height() / 2, 20.0);
    EXPECT_GT(notice->size().width(), 24.0 + 72.0) << "the text's width and a knob";
}

TEST_F(CopyrightTool, AddsNothingWhileTheMovieHasANoticeAndANewOneOnceItWent)
{
    const QList<std::shared_ptr<KLCopyrightTextObject>> first = run();
    ASSERT_EQ(first.size(), 1);
    const std::shared_ptr<KLMovieAnnotation> inMovie = addToMovie(first.first());
    // What stops a second notice is the one in the movie's timeline, not the one in the container.
    EXPECT_TRUE(run().isEmpty());
    mMovie->timeManager()->removeTimelineObject(inMovie);
    // The first notice is still in the container here, and removing it from the timeline alone is
    // enough for a new one to be added.
    EXPECT_EQ(run().size(), 1);
}

TEST_F(CopyrightTool, AClickStartsACopyrightTextOfTheTool)
{
    run();
    ASSERT_TRUE(mCreator->textCreator());
    EXPECT_EQ(mCreator->creationEventHandler(), mCreator->textCreator());
    fixture.click({ 300, 200 });
    // The click only starts the text, so it is taken from the text creator as a pending object and
    // not from the container.
    const auto text = std::dynamic_pointer_cast<KLCopyrightTextObject>(mCreator->textCreator()->pendingObject());
    ASSERT_TRUE(text) << "a copyright text, not a plain one";
    EXPECT_EQ(text->copyrightToolType(), 1u);
    EXPECT_EQ(text->toolId(), QStringLiteral("826"));
}

TEST(KLCopyrightTextObject, ItsKindIsBindableForTheCopyrightPanel)
{
    KLCopyrightTextObject text;
    EXPECT_TRUE(text.bindableKeyPaths().contains(QStringLiteral("copyrightToolType")));
    // Sets the kind by name, the way a panel bound to the key path would, and reads it back
    // through the plain getter.
    text.setValueForKeyPath(QStringLiteral("copyrightToolType"), QVariant::fromValue<quint64>(1));
    EXPECT_EQ(text.copyrightToolType(), 1u);
    EXPECT_EQ(text.className(), QStringLiteral("KLCopyrightTextObject"));
}
