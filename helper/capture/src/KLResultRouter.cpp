#include "helper/capture/KLResultRouter.h"

#include "helper/capture/KLCaptureSaver.h"
#include "helper/link/KLMainAppLink.h"

#include "shared/defaults/KLUserDefaults.h"
#include "shared/records/KLLinkOperations.h"

#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcRouting, "pixmosa.helper.routing")

using Call = KLPendingActionQueue::Call;

} // namespace

KLResultRouter::Route KLResultRouter::routeCapture(const KLCaptureResult &result)
{
    return route(Call::CaptureDidEndWithInfo, result.toPropertyList(),
                 [this, &result] { return mSaver->saveCapturedImageInfo(result); });
}

KLResultRouter::Route KLResultRouter::routeCaptureImage(const KLCaptureImage &image)
{
    return route(Call::CaptureDidEndWithImage, image.toPropertyList(),
                 [this, &image] { return mSaver->saveCapturedImageInfo(KLCaptureResult { { image } }); });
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
        if (forward(call, argument))
            return Route::Forwarded;
        return saveOrQueue(call, argument, save);
    }
    if (KLUserDefaults::integerForKey(kShowKelvanoAfterCaptureKey) != 0)
        return queue(call, argument, true);
    return saveOrQueue(call, argument, save);
}

bool KLResultRouter::forward(Call call, const QVariant &argument)
{
    const QString operation = KLPendingActionQueue::selectorForCall(call);
    const bool isRecording = call == Call::RecordingDidEndWithInfo;
    if (isRecording)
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
    if (!isRecording)
        mLink.tell(KLOwnerOperations::kUpdatePreferenceUI);
    return true;
}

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
    if (!error.isNull()) {
        qCCritical(lcRouting).noquote() << "a result was lost:" << error.localizedDescription();
        return Route::Lost;
    }
    if (launch)
        mLink.launchParentProcess();
    return Route::Queued;
}
