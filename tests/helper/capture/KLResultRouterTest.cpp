/*
 * Follows finished captures and recordings through the router to one of three ends: handed to a
 * running main application, saved by the helper, or queued on disk for later. A fake main
 * application records the calls it gets, a recording saver stands for the library, and the
 * launcher only notes its arguments. The fixture ties one link and one router to a temporary queue
 * folder, and the tests check each of these places, also for what must not have arrived there. The
 * last test follows a capture until it is confirmed and leaves the queue.
 */
#include "helper/capture/KLResultRouter.h"
#include "helper/capture/KLCaptureSaver.h"
#include "helper/link/KLMainAppLink.h"

#include "shared/defaults/KLUserDefaults.h"

#include "platform/ipc/LinkError.h"

#include "FakeMainApplication.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using helpertest::FakeMainApplication;
using Route = KLResultRouter::Route;

// The bytes need not be a real picture: the tests only compare them with what arrives.
KLCaptureResult captureOf(const QByteArray &png)
{
    KLCaptureImage image;
    image.capturedImage = png;
    return KLCaptureResult { { image } };
}

// What the capture held, without the identifiers the router gives its images.
KLCaptureResult withoutIdentifiers(KLCaptureResult result)
{
    // The parameter is a copy, so the caller's capture keeps its identifiers.
    for (KLCaptureImage &image : result.images)
        image.captureIdentifier.reset();
    return result;
}

KLCaptureResult deliveredCapture(const helpertest::ReceivedCall &call)
{
    // Takes the first argument, so the call must have one. An argument that is no valid capture
    // becomes an empty result, and the comparison in the test then fails.
    return KLCaptureResult::fromPropertyList(call.arguments.first()).valueOr({});
}

// The library as the helper's saver reaches it; it may refuse.
class RecordingSaver : public KLCaptureSaver
{
public:
    QList<KLCaptureResult> captures;
    QList<KLRecordingResult> recordings;
    // While this is null, saves succeed and are recorded; once set, it is returned from both save
    // methods and nothing is recorded.
    platform::Error failure;

    platform::Error saveCapturedImageInfo(const KLCaptureResult &result, const QList<QImage> &) override
    {
        if (failure.isNull())
            captures.append(result);
        return failure;
    }
    platform::Error saveMovieDocumentWithInfo(const KLRecordingResult &result) override
    {
        if (failure.isNull())
            recordings.append(result);
        return failure;
    }
};

class Routing : public ::testing::Test
{
protected:
    Routing()
        : mLink(mApplication, KLPendingActionQueue(mQueueDir.filePath(QStringLiteral("queue")))), mRouter(mLink)
    {
        mLink.setLauncher([this](const QStringList &arguments) { launches.append(arguments); });
    }

    void connect(FakeMainApplication &main)
    {
        // The argument is not used, but it makes the caller create the main application before the
        // link registers with it. A failed assertion here leaves this helper alone, and the test
        // itself goes on.
        Q_UNUSED(main);
        ASSERT_TRUE(mLink.registerConnection());
    }

    QStringList queued() const
    {
        QStringList names;
        // The cast is needed because the queue is reached through a method that is not const; the
        // entries are only read.
        for (const auto &entry : const_cast<KLMainAppLink &>(mLink).pendingActions().entries())
            names.append(entry.action.selectorName);
        return names;
    }

    // The order matters: the link is built from the folder and the application, and the router
    // from the link, so each is declared after what it needs.
    QTemporaryDir mQueueDir;
    helpertest::QuietApplication mApplication;
    KLMainAppLink mLink;
    KLResultRouter mRouter;
    RecordingSaver mSaver;
    QList<QStringList> launches;
};

} // namespace

// A capture is its result alone: the main application refreshes its preferences itself.
TEST_F(Routing, AConnectedMainApplicationGetsTheCaptureAloneAndARecordingAfterItsPreferences)
{
    FakeMainApplication main;
    connect(main);
    mRouter.setSaver(&mSaver);
    EXPECT_EQ(mRouter.routeCapture(captureOf("png")), Route::Forwarded);
    EXPECT_EQ(main.owner().operations(), QStringList { QStringLiteral("captureDidEndWithInfo:") });
    EXPECT_EQ(withoutIdentifiers(deliveredCapture(main.owner().calls.first())), captureOf("png"));

    // Emptied so that the next comparison sees the calls of the recording alone.
    main.owner().calls.clear();
    EXPECT_EQ(mRouter.routeRecording({ QStringLiteral("/tmp/r.pixmosa"), true, false }), Route::Forwarded);
    // A recording: the preferences first.
    EXPECT_EQ(main.owner().operations(),
              (QStringList { QStringLiteral("updatePreferenceUI"), QStringLiteral("recordingDidEndWithInfo:") }));
    // The saver was set all along, so this shows that a hand-over that succeeds leaves it
    // untouched.
    EXPECT_TRUE(mSaver.captures.isEmpty());
    EXPECT_TRUE(queued().isEmpty());
    EXPECT_TRUE(launches.isEmpty());
}

TEST_F(Routing, AHandOverThatDoesNotArriveIsSavedOrElseQueued)
{
    for (const bool withSaver : { true, false }) {
        FakeMainApplication main;
        connect(main);
        // The main application ends while it takes the capture.
        main.owner().hooks.insert(QStringLiteral("captureDidEndWithInfo:"), [&main](const QVariantList &) {
            // The hook answers without an error, yet the application has quit by then, so the
            // router may not count the capture as delivered.
            main.quit();
            return platform::Result<QVariant>(QVariant());
        });
        // With a saver the capture goes there; without one the queue is the last place that can
        // keep it.
        mRouter.setSaver(withSaver ? &mSaver : nullptr);
        const Route route = mRouter.routeCapture(captureOf("kept"));
        if (withSaver) {
            EXPECT_EQ(route, Route::Saved);
            ASSERT_EQ(mSaver.captures.size(), 1);
            EXPECT_EQ(withoutIdentifiers(mSaver.captures.first()), captureOf("kept"));
            EXPECT_TRUE(queued().isEmpty());
        } else {
            EXPECT_EQ(route, Route::Queued);
            EXPECT_EQ(queued(), QStringList { QStringLiteral("captureDidEndWithInfo:") });
        }
        EXPECT_TRUE(launches.isEmpty()) << "the main application is not started while it ends";
        // The fake application of this pass is gone, and the next pass registers the same link
        // with a new one.
        mLink.clearConnection();
    }
}

TEST_F(Routing, ARefusalOfTheMainApplicationIsNoReasonToQueue)
{
    FakeMainApplication main;
    connect(main);
    // A refusal is still an answer: the capture reached the main application, so the route is
    // Forwarded although the call gives an error. Saving or queueing it as well would keep a
    // capture that was turned down.
    main.owner().hooks.insert(QStringLiteral("captureDidEndWithInfo:"), [](const QVariantList &) {
        return platform::Result<QVariant>(platform::Error::make(QStringLiteral("main"), 1, QStringLiteral("no")));
    });
    mRouter.setSaver(&mSaver);
    EXPECT_EQ(mRouter.routeCapture(captureOf("x")), Route::Forwarded);
    EXPECT_TRUE(mSaver.captures.isEmpty());
    EXPECT_TRUE(queued().isEmpty());
}

TEST_F(Routing, AwayTheSettingChoosesBetweenQueueingWithALaunchAndSaving)
{
    // No main application is connected in these cases. The first has a working saver too, so it is
    // the setting that sends the capture to the queue and asks for a launch. With the setting at 0
    // the saver comes first, and a failing or absent one leads to the queue without a launch.
    const struct
    {
        const char *description;
        qint64 showAfterCapture;
        bool withSaver;
        bool saverFails;
        Route route;
        bool launched;
    } cases[] = {
        { "shown after capture", 1, true, false, Route::Queued, true },
        { "saved by the helper", 0, true, false, Route::Saved, false },
        { "a save that fails waits", 0, true, true, Route::Queued, false },
        { "no saver: it waits", 0, false, false, Route::Queued, false },
    };
    for (const auto &c : cases) {
        // A folder, link, router and saver for each case, so that the counts below start at zero.
        QTemporaryDir dir;
        KLMainAppLink link(mApplication, KLPendingActionQueue(dir.path()));
        QList<QStringList> started;
        link.setLauncher([&started](const QStringList &arguments) { started.append(arguments); });
        KLResultRouter router(link);
        RecordingSaver saver;
        if (c.saverFails)
            saver.failure = platform::Error::make(QStringLiteral("disk"), 28, QStringLiteral("full"));
        router.setSaver(c.withSaver ? &saver : nullptr);
        KLUserDefaults::setInteger(c.showAfterCapture, QStringLiteral("ShowKelvanoAfterCapture"));

        EXPECT_EQ(router.routeCapture(captureOf("c")), c.route) << c.description;
        EXPECT_EQ(router.routeRecording({ QStringLiteral("/tmp/r.pixmosa"), false, false }), c.route) << c.description;
        if (c.launched) {
            // One launch for the capture and one for the recording: the router asks again although
            // the first request is still open.
            EXPECT_EQ(started, (QList<QStringList>(2, QStringList { QStringLiteral("LaunchFromLite:true") })))
                << c.description;
        } else {
            EXPECT_TRUE(started.isEmpty()) << c.description;
        }
        const bool waits = c.route == Route::Queued;
        // Both results wait in the queue or neither does, hence 2 or 0, while the saver holds one
        // of each kind when it was the route.
        EXPECT_EQ(link.pendingActions().entries().size(), waits ? 2 : 0) << c.description;
        EXPECT_EQ(saver.captures.size(), c.route == Route::Saved ? 1 : 0) << c.description;
        EXPECT_EQ(saver.recordings.size(), c.route == Route::Saved ? 1 : 0) << c.description;
    }
}

TEST_F(Routing, AQueuedCaptureReachesTheMainApplicationOnceItConnects)
{
    KLUserDefaults::setInteger(1, QStringLiteral("ShowKelvanoAfterCapture"));
    ASSERT_EQ(mRouter.routeCapture(captureOf("later")), Route::Queued);
    FakeMainApplication main;
    connect(main);
    // The return value counts the actions handed over: one now, and none in the second call below,
    // so the capture arrives once.
    EXPECT_EQ(mLink.invokePendingActions(), 1);
    ASSERT_EQ(main.owner().callsOf(QStringLiteral("captureDidEndWithInfo:")).size(), 1);
    EXPECT_EQ(withoutIdentifiers(deliveredCapture(main.owner().calls.first())), captureOf("later"));
    EXPECT_EQ(mLink.invokePendingActions(), 0);
    EXPECT_EQ(main.owner().calls.size(), 1);
}

TEST_F(Routing, AHandedOverCaptureStaysOnDiskUntilTheMainApplicationConfirmsTheLibraryHoldsIt)
{
    // Two images in one capture, so that a confirmation of just one of them can be tried below.
    KLCaptureResult twoImages = captureOf("first");
    twoImages.images.append(captureOf("second").images);
    QStringList identifiers;
    {
        FakeMainApplication main;
        connect(main);
        ASSERT_EQ(mRouter.routeCapture(twoImages), Route::Forwarded);
        const KLCaptureResult delivered = deliveredCapture(main.owner().calls.first());
        ASSERT_EQ(delivered.images.size(), 2);
        for (const KLCaptureImage &image : delivered.images) {
            // The router gave the images these names on the way, since the capture was built
            // without any. They are kept to compare with the second delivery and to confirm with.
            ASSERT_TRUE(image.captureIdentifier.has_value());
            identifiers.append(*image.captureIdentifier);
        }
        EXPECT_NE(identifiers.at(0), identifiers.at(1));
        EXPECT_TRUE(queued().isEmpty()) << "it is not offered to the same main application again";
        EXPECT_EQ(mLink.invokePendingActions(), 0);
        // It ends before it confirms.
        mLink.clearConnection();
    }
    // The next main application is offered it.
    FakeMainApplication next;
    connect(next);
    // The capture was forwarded before, but nobody confirmed it, so the new connection brings it
    // back into the list.
    EXPECT_EQ(queued(), QStringList { QStringLiteral("captureDidEndWithInfo:") });
    EXPECT_EQ(mLink.invokePendingActions(), 1);
    ASSERT_EQ(next.owner().calls.size(), 1);
    const KLCaptureResult again = deliveredCapture(next.owner().calls.first());
    EXPECT_EQ(withoutIdentifiers(again), twoImages);
    // The identifiers were stored with the capture and not made anew, which lets a confirmation
    // match whichever delivery it belongs to.
    EXPECT_EQ(again.images.last().captureIdentifier, identifiers.last()) << "the same images, by the same names";

    // One image is not enough; with both in the library it leaves the queue for good.
    mLink.pendingActions().confirmKept({ identifiers.first() });
    // An action already offered is not listed for the same connection, so the link connects anew
    // to show what is still kept.
    mLink.clearConnection();
    connect(next);
    EXPECT_EQ(queued().size(), 1);
    mLink.pendingActions().confirmKept(identifiers);
    EXPECT_TRUE(queued().isEmpty());
    // Connecting again brought the capture back twice before; now it must not, which tells a
    // confirmed action from one that is merely hidden.
    mLink.clearConnection();
    connect(next);
    EXPECT_TRUE(queued().isEmpty());
    // The list could be empty while a file stays behind, so the folder itself is looked at too.
    EXPECT_TRUE(QDir(mLink.pendingActions().folder()).isEmpty(QDir::Files));
}
