/*
 * Fills the shared content factory with makers of fake parts, builds a shown main window on top of
 * them, and records a generated clip as a movie document. The makers hold references into one
 * FakeParts object and run later, when a part is asked for, so that object must exist before
 * makeController runs and must outlive the controller. Its destructor empties the factory again,
 * which keeps one test's makers out of the next test.
 */
#include "MainWindowTestSupport.h"

#include "app/mainwindow/KLMainWindowAreas.h"

#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLEngine.h"

#include "platform/foundation/NotificationCenter.h"

#include "testsupport/EventLoopWait.h"
#include "testsupport/MovieClip.h"

#include <QDir>

#include <QMainWindow>

#include <gtest/gtest.h>

namespace mainwindowtests {

FakeParts::FakeParts()
{
    KLMainWindowContentFactory &factory = KLMainWindowContentFactory::shared();
    factory.makeTopBar = [this](KLMainWindowLayoutHandler *) {
        auto part = std::make_unique<FakeTopBar>(log);
        topBar = part.get();
        return part;
    };
    factory.makeSourceList = [this] { return std::make_unique<FakeSourceList>(log); };
    factory.makeThumbnailBrowser = [this] {
        auto part = std::make_unique<FakeBrowser>(log);
        browser = part.get();
        return part;
    };
    // A maker of makers: the outer call fixes the name and the inner lambda runs once per part.
    // The inner lambda copies the name, because the string passed in here is a temporary that is
    // gone by the time a part is made.
    auto editorMaker = [this](const QString &name) {
        return [this, name] {
            auto part = std::make_unique<FakeEditor>(log, name);
            editor = part.get();
            log.add(QStringLiteral("made ") + name);
            return part;
        };
    };
    factory.makeImageEditor = editorMaker(QStringLiteral("imageEditor"));
    factory.makeVideoEditor = editorMaker(QStringLiteral("videoEditor"));
    auto paletteMaker = [this](const QString &name) {
        // The generic parameters accept the document and delegate without naming their types; both
        // are ignored.
        return [this, name](const auto &, auto *) {
            auto part = std::make_unique<FakePalette>(log, name);
            palette = part.get();
            return part;
        };
    };
    factory.makeImagePalette = paletteMaker(QStringLiteral("imagePalette"));
    factory.makeVideoPalette = paletteMaker(QStringLiteral("videoPalette"));
    factory.makeWebCapture = [this] { return std::make_unique<FakeWebCapture>(log, webCaptureDelegate); };
    factory.makeDeviceCapture = [this] { return std::make_unique<FakeDeviceCapture>(log, deviceCaptureDelegate); };
}

FakeParts::~FakeParts()
{
    // The services and the factory are shared by the whole process, so both are reset here, before
    // the log and pointers that the makers write to are gone.
    KLAppServices::appServices().unregisterService(kMainLayoutService);
    KLMainWindowContentFactory::shared() = {};
}

std::shared_ptr<KLMainWindowController> makeController(FakeParts &parts)
{
    auto controller = KLMainWindowController::make({}, parts.clock);
    // Sized before it is shown, so the first layout already works with 1200 by 800.
    controller->mainWindow()->resize(1200, 800);
    controller->showWindow();
    settleLayouts(parts);
    return controller;
}

void settleLayouts(FakeParts &parts)
{
    EXPECT_TRUE(parts.animations.settle());
}

std::shared_ptr<KLDocument> recordedMovie(const QString &packagePath, int frames)
{
    const QString recorded = packagePath + QStringLiteral("/Videos/Recording.pixmosa");
    // Creates the missing parent folders too, so the package needs no Videos folder beforehand.
    QDir().mkpath(recorded + QStringLiteral("/Original"));
    testsupport::MovieClip clip;
    clip.frameCount = frames;
    // The writer answers with an empty text on success; anything else ends the attempt with a null
    // document.
    if (!testsupport::writeMovieClip(recorded + QStringLiteral("/Original/Recording.mov"), clip).isEmpty())
        return nullptr;
    std::shared_ptr<KLDocument> movie;
    // Observing starts before the engine is called, so an announcement made during that call is
    // not missed.
    const platform::ObserverToken observer = platform::NotificationCenter::defaultCenter().addObserver(
        kKLDocumentCreationNotification, [&movie](const platform::Notification &notification) {
            // A missing or empty list gives a null pointer here, and the wait below simply goes
            // on.
            movie = notification.userInfo.value(kKLDocumentCreatedListKey).toList().value(0).value<std::shared_ptr<KLDocument>>();
        });
    KLEngine::sharedEngine().createMovieDocumentFromPath(recorded, kScreenRecording);
    // Announced once its summary is written and its row added.
    testsupport::processEventsUntil([&] { return movie != nullptr; });
    // Still null when the wait ended without an announcement.
    return movie;
}

} // namespace mainwindowtests
