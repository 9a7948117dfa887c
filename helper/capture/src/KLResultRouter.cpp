/*
 * Decides whether a finished capture or recording goes to the main application, is saved by the
 * helper, or waits in the pending queue. Captures pass through routeKept, which writes them to the
 * queue before it tries anything else and falls back to route when that write fails. Recordings go
 * straight to route, which turns to the queue only when the result is neither delivered nor saved,
 * or when the main application is to be launched for it. The save step travels along as a callable
 * and runs only where mSaver is set.
 */
#include "helper/capture/KLResultRouter.h"

#include "helper/capture/KLCaptureSaver.h"
#include "helper/link/KLMainAppLink.h"

#include "shared/defaults/KLUserDefaults.h"
#include "shared/records/KLKeptCaptures.h"
#include "shared/records/KLLinkOperations.h"

#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcRouting, "pixmosa.helper.routing")

using Call = KLPendingActionQueue::Call;

// The image with an identifier of its own, by which the library is asked whether it holds it.
KLCaptureImage identified(KLCaptureImage image)
{
    image.captureIdentifier = KLKeptCaptures::newIdentifier();
    return image;
}

} // namespace

KLResultRouter::Route KLResultRouter::routeCapture(const KLCaptureResult &result, const QList<QImage> &grabbedPixels)
{
    KLCaptureResult kept;
    QStringList identifiers;
    // The images keep their order, as grabbedPixels is handed on unchanged beside them.
    for (const KLCaptureImage &image : result.images) {
        kept.images.append(identified(image));
        identifiers.append(*kept.images.last().captureIdentifier);
    }
    // The callable holds references to locals and parameters of this call. That works because
    // routeKept runs it before returning or not at all; it must not be stored for later.
    return routeKept(Call::CaptureDidEndWithInfo, kept.toPropertyList(), identifiers,
                     [this, &kept, &grabbedPixels] { return mSaver->saveCapturedImageInfo(kept, grabbedPixels); });
}

KLResultRouter::Route KLResultRouter::routeCaptureImage(const KLCaptureImage &image)
{
    const KLCaptureImage kept = identified(image);
    // The queue gets the property list of the image itself, while the saver gets it wrapped as a
    // result with one image.
    return routeKept(Call::CaptureDidEndWithImage, kept.toPropertyList(), { *kept.captureIdentifier },
                     [this, &kept] { return mSaver->saveCapturedImageInfo(KLCaptureResult { { kept } }, {}); });
}

KLResultRouter::Route KLResultRouter::routeKept(Call call, const QVariant &argument, const QStringList &identifiers,
                                                const std::function<platform::Error()> &save)
{
    KLPendingActionQueue &queue = mLink.pendingActions();
    // Written to the queue first, so a delivery or a save that fails afterwards still leaves the
    // capture waiting there.
    if (const platform::Error spooled = queue.add(call, { argument }); !spooled.isNull()) {
        qCWarning(lcRouting).noquote() << "a capture could not be kept on disk:" << spooled.localizedDescription();
        // Nothing waits under the identifiers here, so the path without them is taken. It may try
        // the queue once more and reports Lost if that fails too.
        return route(call, argument, save);
    }
    if (mLink.isMainAppLaunched()) {
        // Delivered in order, after what waited before it.
        mLink.invokePendingActions();
        // Whether the identifiers still wait is the only sign of success used here: gone from the
        // queue means forwarded.
        if (!queue.isWaiting(identifiers))
            return Route::Forwarded;
        qCWarning(lcRouting).noquote() << "a capture did not reach the main application";
        return saveKept(identifiers, save);
    }
    // Looked at only while the main application is not running; any value but 0 leaves the capture
    // queued and launches it.
    if (KLUserDefaults::integerForKey(kShowKelvanoAfterCaptureKey) != 0) {
        mLink.launchParentProcess();
        return Route::Queued;
    }
    return saveKept(identifiers, save);
}

KLResultRouter::Route KLResultRouter::saveKept(const QStringList &identifiers, const std::function<platform::Error()> &save)
{
    // Queued is true without further work: routeKept has already added the capture.
    if (!mSaver)
        return Route::Queued;
    // A failed save is no loss, since the queue's entry has not been touched yet.
    if (const platform::Error error = save(); !error.isNull()) {
        qCWarning(lcRouting).noquote() << "the helper could not save it:" << error.localizedDescription();
        return Route::Queued;
    }
    // Confirmed only after save() succeeded, because until then the queued entry is what a failed
    // save falls back on.
    mLink.pendingActions().confirmKept(identifiers);
    // Nothing offers these images again: the record of their bundles goes.
    KLKeptCaptures().forget(identifiers);
    return Route::Saved;
}

KLResultRouter::Route KLResultRouter::routeRecording(const KLRecordingResult &result)
{
    return route(Call::RecordingDidEndWithInfo, result.toPropertyList(),
                 [this, &result] { return mSaver->saveMovieDocumentWithInfo(result); });
}

KLResultRouter::Route KLResultRouter::route(Call call, const QVariant &argument,
                                            const std::function<platform::Error()> &save)
{
    if (mLink.isMainAppLaunched()) {
        // False means that the result never arrived, so the helper has to look after it itself.
        if (forward(call, argument))
            return Route::Forwarded;
        return saveOrQueue(call, argument, save);
    }
    if (KLUserDefaults::integerForKey(kShowKelvanoAfterCaptureKey) != 0)
        return queue(call, argument, true);
    return saveOrQueue(call, argument, save);
}

// Returns whether the call arrived, not whether it was accepted. A refusal is logged and still
// gives true, so the caller neither saves nor queues a result the main application has already
// turned down.
bool KLResultRouter::forward(Call call, const QVariant &argument)
{
    const QString operation = KLPendingActionQueue::selectorForCall(call);
    // The preferences hear of a recording's end before its result.
    mLink.tell(KLOwnerOperations::kUpdatePreferenceUI);
    const platform::Result<QVariant> answer = mLink.call(operation, { argument }, KLMainAppLink::kResultTimeout);
    if (!answer && KLMainAppLink::isFailureToArrive(answer.error())) {
        qCWarning(lcRouting).noquote() << operation << "did not reach the main application:"
                                       << answer.error().localizedDescription();
        return false;
    }
    if (!answer)
        qCWarning(lcRouting).noquote() << "the main application refused" << operation << "-"
                                       << answer.error().localizedDescription();
    return true;
}

// Tries the saver first and the queue second; a missing saver and a failed save both end in the
// queue, without a launch.
KLResultRouter::Route KLResultRouter::saveOrQueue(Call call, const QVariant &argument,
                                                  const std::function<platform::Error()> &save)
{
    if (mSaver) {
        const platform::Error error = save();
        if (error.isNull())
            return Route::Saved;
        qCWarning(lcRouting).noquote() << "the helper could not save it:" << error.localizedDescription();
    }
    return queue(call, argument, false);
}

KLResultRouter::Route KLResultRouter::queue(Call call, const QVariant &argument, bool launch)
{
    const platform::Error error = mLink.pendingActions().add(call, { argument });
    // The one place that reports Lost: the callers come here when no other way to keep the result
    // is left or chosen.
    if (!error.isNull()) {
        qCCritical(lcRouting).noquote() << "a result was lost:" << error.localizedDescription();
        return Route::Lost;
    }
    // Launched only after the entry was added, so that it is already waiting when the main
    // application starts.
    if (launch)
        mLink.launchParentProcess();
    return Route::Queued;
}
