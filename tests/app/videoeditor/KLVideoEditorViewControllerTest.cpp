/*
 * Tests the video editor's controller from its host view to its place in the main window. A
 * document goes in through setDocument, startEditing checks it and either shows a placeholder or
 * takes the document's undo manager, and saveEditing lets that manager go again. The fixture
 * writes real bundles to a temporary folder and reports their load state to the shared serialize
 * service. The last test works on the content factories, one of which is shared by the whole
 * process and has to be put back.
 */
#include "app/videoeditor/KLVideoEditorViewController.h"

#include "app/imageeditor/KLEditPlaceholderView.h"
#include "app/mainwindow/KLEditLayoutActivateAtcion.h"
#include "app/mainwindow/KLMainWindowContentFactory.h"

#include "shared/capturedocuments/KLDocumentSerializeService.h"
#include "shared/capturedocuments/KLMovieDocument.h"
#include "shared/undo/KLUndoManager.h"
#include "shared/values/KLValue.h"

#include "testsupport/MovieClip.h"

#include <QDir>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

namespace {

using Editor = KLVideoEditorViewController;

class VideoEditor : public ::testing::Test
{
protected:
    ~VideoEditor() override
    {
        // The service outlives the fixture, so the last document is marked as not loaded here.
        // This body runs before the members are destroyed, while editor and movie still exist.
        if (mMovie)
            KLDocumentSerializeService::sharedService()->updateLoadState(KLDocumentSerializeService::kDocumentNotLoaded, mMovie);
    }

    // A movie document of a bundle of its own, loaded, with a recording when `recorded`.
    std::shared_ptr<KLMovieDocument> movieDocument(bool recorded)
    {
        // The previous document is marked first, because mMovie is about to be replaced and the
        // destructor reaches only the latest one.
        if (mMovie)
            KLDocumentSerializeService::sharedService()->updateLoadState(KLDocumentSerializeService::kDocumentNotLoaded, mMovie);
        // The counter gives each bundle a folder and a key of its own, so a case without a
        // recording cannot find the one of an earlier case.
        const QString bundle = mDir.filePath(QStringLiteral("Recording%1.pixmosa").arg(++mBundles));
        QDir().mkpath(bundle + QStringLiteral("/Original"));
        if (recorded) {
            testsupport::MovieClip clip;
            // The clip keeps its default size, which the editing test later expects to find as 64
            // × 48.
            EXPECT_TRUE(testsupport::writeMovieClip(bundle + QStringLiteral("/Original/Recording.mov"), clip).isEmpty());
        }
        mMovie = std::make_shared<KLMovieDocument>();
        mMovie->setDocumentKey(QStringLiteral("movie-%1").arg(mBundles));
        mMovie->setDocumentPath(bundle);
        mMovie->setDocumentName(QStringLiteral("Recording"));
        mMovie->setMovieName(QStringLiteral("Recording.mov"));
        mMovie->setUndoManager(std::make_shared<KLUndoManager>());
        KLDocumentSerializeService::sharedService()->updateLoadState(KLDocumentSerializeService::kDocumentLoaded, mMovie);
        return mMovie;
    }

    QTemporaryDir mDir;
    int mBundles = 0;
    std::shared_ptr<KLMovieDocument> mMovie;
    Editor mEditor;
};

} // namespace

TEST_F(VideoEditor, ItsContainerKeepsTheContentMarginsInTheHostsView)
{
    QWidget host;
    host.resize(800, 500);
    mEditor.addToContainerView(&host);
    host.show();
    QWidget *container = mEditor.editorContainerView();
    // The right and left margins are added before the cast to int; casting each alone could lose a
    // pixel if they had fractions.
    const QRect expected(int(KLValue::contentLeftMargin()), int(KLValue::contentTopMargin()),
                         800 - int(KLValue::contentLeftMargin() + KLValue::contentRightMargin()),
                         500 - int(KLValue::contentTopMargin() + KLValue::contentBottomMargin()));
    EXPECT_EQ(container->parentWidget(), &host);
    EXPECT_EQ(container->geometry(), expected);
    // No second addToContainerView: the container has to follow the host's size by itself.
    host.resize(1000, 600);
    EXPECT_EQ(container->geometry().width(), 1000 - int(KLValue::contentLeftMargin() + KLValue::contentRightMargin()));
}

TEST_F(VideoEditor, ThePlaceholderAnimatesShowsAPictureOrGoes)
{
    // The animation comes first, and a picture's name given with it is dropped. Only with neither
    // does the placeholder go.
    const struct
    {
        const char *description;
        QString image;
        bool animating;
        bool shown;
        QString shownImage;
    } cases[] = {
        { "the animation", {}, true, true, {} },
        { "the animation wins over a picture", QStringLiteral("fileCorrupt"), true, true, {} },
        { "a picture", QStringLiteral("fileCorrupt"), false, true, QStringLiteral("fileCorrupt") },
        { "neither", {}, false, false, {} },
    };
    for (const auto &c : cases) {
        mEditor.showPlaceholderWithStatusImage(c.image, c.animating);
        EXPECT_EQ(mEditor.isPlaceholderShown(), c.shown) << c.description;
        EXPECT_EQ(mEditor.placeholderImageView()->isAnimating(), c.animating) << c.description;
        if (c.shown) {
            EXPECT_EQ(mEditor.placeholderImageView()->imageName(), c.shownImage) << c.description;
        }
    }
}

// Before it edits, the editor checks the document: one that did not load
// shows nothing, one whose size cannot be measured from its recording is
// corrupt; a good one waits for its movie with the document's undo manager.
TEST_F(VideoEditor, StartingToEditChecksTheDocumentFirst)
{
    const struct
    {
        const char *description;
        // A function and not a finished document, because movieDocument marks the previous movie
        // as not loaded. Built ahead of the loop, all but the last would be unloaded by the time
        // they are used.
        std::function<std::shared_ptr<KLDocument>()> document;
        bool shown;
        QString image;
        bool takesUndoManager;
    } cases[] = {
        { "no document", [] { return nullptr; }, false, {}, false },
        { "a movie that did not load", [&] {
              auto movie = movieDocument(true);
              KLDocumentSerializeService::sharedService()->updateLoadState(KLDocumentSerializeService::kDocumentNotLoaded, movie);
              return movie; }, false, {}, false },
        { "a movie without size or recording", [&] { return movieDocument(false); }, true, Editor::kFileCorruptImage, false },
        { "a movie whose size is measured anew", [&] { return movieDocument(true); }, true, {}, true },
    };
    for (const auto &c : cases) {
        // Each case starts with the placeholder on show, so a hidden one afterwards is the work of
        // the calls below and not a remnant of the case before.
        mEditor.showPlaceholderWithStatusImage({}, true);
        const std::shared_ptr<KLDocument> document = c.document();
        mEditor.setDocument(document);
        mEditor.startEditing();
        EXPECT_EQ(mEditor.isPlaceholderShown(), c.shown) << c.description;
        if (c.shown) {
            EXPECT_EQ(mEditor.placeholderImageView()->imageName(), c.image) << c.description;
        }
        EXPECT_EQ(mEditor.undoManager() != nullptr, c.takesUndoManager) << c.description;
        // Saving ends with no undo manager, also where none was taken, so the next case cannot
        // pass on an old one.
        mEditor.saveEditing();
        EXPECT_EQ(mEditor.undoManager(), nullptr) << c.description;
    }
    // mMovie is the document of the last row, the one with a recording, so this check depends on
    // the order of the table.
    EXPECT_EQ(mMovie->documentSize(), QSizeF(64, 48)) << "the recording's dimension";
    // Even a default error leads to the corrupt picture.
    mEditor.cancelEditWithError(platform::Error());
    EXPECT_EQ(mEditor.placeholderImageView()->imageName(), Editor::kFileCorruptImage);
}

// The editor is the main window's video editor once it is registered, and
// only then does a movie document open in the edit layout.
TEST(VideoEditorContent, ItIsTheVideoEditorOnceRegistered)
{
    KLMainWindowContentFactory factory;
    auto movie = std::make_shared<KLMovieDocument>();
    KLMainWindowContentFactory &shared = KLMainWindowContentFactory::shared();
    // The shared factory may have been touched by another test. ASSERT stops here if a maker is
    // already set, as the checks before registration would then mean nothing.
    ASSERT_FALSE(shared.makeVideoEditor);
    EXPECT_FALSE(KLEditLayoutActivateAtcion::canEditDocument(movie));
    // The cast gives null both when there is no editor and when it is of another type; either will
    // do before registration.
    EXPECT_EQ(dynamic_cast<KLVideoEditorViewController *>(factory.videoEditor().get()), nullptr);

    KLVideoEditorViewController::registerIn(factory);
    EXPECT_NE(dynamic_cast<KLVideoEditorViewController *>(factory.videoEditor().get()), nullptr);
    KLVideoEditorViewController::registerIn(shared);
    EXPECT_TRUE(KLEditLayoutActivateAtcion::canEditDocument(movie));
    // Leaves the shared factory empty for later tests in the process. The checks after the first
    // one are EXPECT, so a failed one does not skip this line.
    shared.makeVideoEditor = nullptr;
}
