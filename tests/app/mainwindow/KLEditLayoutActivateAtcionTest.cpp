/*
 * Checks when the edit layout may be opened for a still picture or a movie, and what opening it
 * does to the active document. The tests write the active collection, the selection and the
 * application status into shared objects, then ask the action's static switches, which take no
 * selection as an argument. A test library and a controller over fake parts therefore have to
 * exist before the switches are asked or the action is run. Running the action is followed by
 * settling the layouts before its results are read.
 */
#include "MainWindowTestSupport.h"

#include "LibraryTestSupport.h"

#include "app/mainwindow/KLEditLayoutActivateAtcion.h"
#include "app/mainwindow/KLMainWindowContentFactory.h"

#include "shared/appservices/KLAppStatus.h"
#include "shared/capturedocuments/KLDocumentActiveAction.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLImageDocument.h"

#include <gtest/gtest.h>

using namespace mainwindowtests;

TEST(EditLayoutActivateAction, TheOrganizersRulesFollowTheCollectionAndTheSelection)
{
    librarytests::TestLibrary library;
    FakeParts parts;
    auto controller = makeController(parts);
    KLCollectionsManager &collections = library.organizer().collectionsManager();
    const auto image = library.addCapture();
    KLEngine &engine = KLEngine::sharedEngine();
    struct Case
    {
        QString collection;
        QStringList selected;
        bool image;
        bool video;
    };
    // An empty selection does not turn picture editing off in the default collection, while the
    // trash and the video collection turn it off even with a picture selected.
    const Case cases[] = {
        { collections.trashKey(), { image->documentKey() }, false, false },
        { collections.defaultVideoCollectionKey(), { image->documentKey() }, false, false },
        { collections.defaultCollectionKey(), {}, true, false },
        { collections.defaultCollectionKey(), { image->documentKey() }, true, false },
    };
    for (const Case &c : cases) {
        engine.setActiveCollectionKey(c.collection);
        engine.setSelectedDocuments(c.selected);
        EXPECT_EQ(KLEditLayoutActivateAtcion::shouldEnable(), c.image) << c.collection.toStdString();
        EXPECT_EQ(KLEditLayoutActivateAtcion::shouldEnableVideoEdit(), c.video) << c.collection.toStdString();
    }
    // The last case left a picture selected in the default collection, where editing was allowed,
    // so the refusal here comes from the recording status alone.
    KLAppStatus::appStatus().setAppStatus(KLAppStatus::ExternalDeviceRecording);
    EXPECT_FALSE(KLEditLayoutActivateAtcion::shouldEnable());
    // The status is reached through a static accessor and is not part of the test library, so it
    // is put back by hand.
    KLAppStatus::appStatus().resetAppStatus(KLAppStatus::ExternalDeviceRecording);
}

TEST(EditLayoutActivateAction, ExecutingActivatesTheFirstSelectedDocumentAndOpensTheEditLayout)
{
    librarytests::TestLibrary library;
    FakeParts parts;
    auto controller = makeController(parts);
    const auto first = library.addCapture();
    const auto second = library.addCapture();
    KLEngine::sharedEngine().setSelectedDocuments({ first->documentKey(), second->documentKey() });
    bool completed = false;

    KLEditLayoutActivateAtcion().executeWithCompletionHandler([&] { completed = true; });
    settleLayouts(parts);

    EXPECT_TRUE(completed);
    EXPECT_EQ(controller->activeLayout(), KLMainLayout::kEditLayout);
    // Of two selected documents the first in the list becomes active, so the order given to the
    // selection matters.
    EXPECT_EQ(KLEngine::sharedEngine().activeDocument(), first);
    EXPECT_TRUE(KLEditLayoutActivateAtcion::shouldEnable());
    EXPECT_FALSE(KLEditLayoutActivateAtcion::shouldEnableVideoEdit());

    // Already editing: the active document stays.
    KLEngine::sharedEngine().setSelectedDocuments({ second->documentKey() });
    // An empty completion handler is accepted.
    KLEditLayoutActivateAtcion().executeWithCompletionHandler({});
    settleLayouts(parts);
    EXPECT_EQ(KLEngine::sharedEngine().activeDocument(), first);
    // The active document is held by the shared engine, so it is released while the library still
    // exists.
    KLDocumentActiveAction::setActiveDocument(nullptr);
    librarytests::settle();
}

// A movie opens only where the program has a video editor: without one
// the video-edit switch stays off and nothing opens the movie.
TEST(EditLayoutActivateAction, AMovieOpensOnlyWhereThereIsAVideoEditor)
{
    librarytests::TestLibrary library;
    FakeParts parts;
    auto controller = makeController(parts);
    const auto image = library.addCapture();
    const std::shared_ptr<KLDocument> movie = recordedMovie(library.packagePath(), 5);
    ASSERT_TRUE(movie);
    KLEngine &engine = KLEngine::sharedEngine();
    engine.setActiveCollectionKey(library.organizer().collectionsManager().defaultVideoCollectionKey());
    engine.setSelectedDocuments({ movie->documentKey() });
    EXPECT_TRUE(KLEditLayoutActivateAtcion::shouldEnableVideoEdit());
    EXPECT_TRUE(KLEditLayoutActivateAtcion::canEditDocument(movie));

    // Collection and selection stay as they were, so the changed answers depend on the factory's
    // entry alone.
    KLMainWindowContentFactory::shared().makeVideoEditor = nullptr;
    EXPECT_FALSE(KLEditLayoutActivateAtcion::shouldEnableVideoEdit());
    EXPECT_FALSE(KLEditLayoutActivateAtcion::canEditDocument(movie));
    EXPECT_TRUE(KLEditLayoutActivateAtcion::canEditDocument(image));
    // A null document is answered with false.
    EXPECT_FALSE(KLEditLayoutActivateAtcion::canEditDocument(nullptr));
}
