#include "helper/shell/KLHelperCaptures.h"

#include "KLHelperStrings.h"

#include "helper/capture/KLResultRouter.h"
#include "helper/capture/KLScreenCaptureAccess.h"
#include "helper/link/KLMainAppLink.h"
#include "helper/selection/KLSelectionCaptureController.h"
#include "helper/shell/KLFrontApplication.h"
#include "helper/shell/KLHelperUsageCounters.h"
#include "helper/shell/KLMainApplicationWindows.h"
#include "helper/status/KLStatusMenuController.h"

#include "shared/defaults/KLUserDefaults.h"
#include "shared/defaults/KLUserPreferences.h"
#include "shared/records/KLCaptureError.h"
#include "shared/records/KLLinkOperations.h"

#include <QLoggingCategory>
#include <QTimer>

namespace {

Q_LOGGING_CATEGORY(lcCaptures, "pixmosa.helper.shell")

using Ops = KLOwnerOperations;

const QString kPreviousSelectedShapeKey = QStringLiteral("PreviousSelectedShape");
constexpr qint64 kDiskSpaceErrorCode = 7777;

// What the user is told of a failed capture: its own reason where it gives one.
QString captureFailureMessage(const platform::Error &error)
{
    const QString reason = error.userInfo().value(platform::kLocalizedDescriptionKey).toString();
    return reason.isEmpty() ? localizedHelperString(QStringLiteral("Image Capture Error Message")) : reason;
}

} // namespace

KLHelperCaptures::KLHelperCaptures(KLMainAppLink &link, KLResultRouter &router, KLStatusMenuController &statusMenu,
                                   KLFrontApplication &frontApplication, KLHelperUsageCounters &usage)
    : mLink(link), mRouter(router), mStatusMenu(statusMenu), mFrontApplication(frontApplication), mUsage(usage)
{
    mCaptureController.setDelegate(this);
    mCaptureController.setSelectionModeFactory(
        [this] { return std::make_unique<KLSelectionCaptureController>(mCaptureController); });
}

KLHelperCaptures::~KLHelperCaptures()
{
    mCaptureController.setDelegate(nullptr);
}

platform::Error KLHelperCaptures::startCaptureWithId(qint32 captureId, const QVariant &captureInfo)
{
    const platform::Result<KLCaptureRequest> request
        = KLCaptureRequest::fromPropertyList(QVariantList { qint64(captureId), captureInfo });
    if (!request) {
        qCWarning(lcCaptures).noquote() << "refused a capture request:" << request.error().localizedDescription();
        return request.error();
    }
    startCapture(*request);
    return {};
}

void KLHelperCaptures::startCapture(const KLCaptureRequest &request)
{
    const KLCaptureKind kind = startingKind(request.kind);
    if (!isUnderWay(kind) && hasScreenAccess())
        beginCapture(kind);
}

void KLHelperCaptures::startCapture(KLCaptureKind kind, bool keepWindows)
{
    const bool linked = mLink.isMainAppLaunched();
    if (linked && kind == KLCaptureKind::MenuCapture) {
        if (!KLUserPreferences::checkIfMenuPreferenceIsSet()) {
            qCInfo(lcCaptures).noquote() << "menu capture has no hot key; nothing to capture";
            return;
        }
        // With the main application behind, the open menu is taken at once.
        if (!mFrontApplication.isMainApplicationActive())
            kind = KLCaptureKind::MenuCaptureSecondStep;
    }
    kind = startingKind(kind);
    if (isUnderWay(kind))
        return;
    // The main application gets out of the way first, its windows followed
    // off the screen from before it is told; a refusal below reaches it as a cancel.
    auto leaving = std::make_unique<KLWindowsLeaving>(
        mCaptureController.screenClearance(),
        linked && !keepWindows ? KLMainApplicationWindows::shownWindowIds() : QList<quint32>());
    if (linked) {
        QVariantList arguments = KLCaptureRequest { kind, std::nullopt }.toPropertyList();
        arguments.append(keepWindows);
        mLink.tell(Ops::kCaptureWillBegin, arguments);
    }
    if (hasScreenAccess())
        beginCapture(kind, std::move(leaving));
}

bool KLHelperCaptures::isUnderWay(KLCaptureKind kind) const
{
    if ((kind == KLCaptureKind::FrozenScreen || isFullScreenCaptureKind(kind)) && mCaptureMode == kind) {
        qCInfo(lcCaptures).noquote() << "a capture of the" << captureKindName(kind) << "runs already";
        return true;
    }
    return false;
}

bool KLHelperCaptures::hasScreenAccess()
{
    bool granted = false;
    KLScreenCaptureAccess::requestScreenAccessWithCompletionHandler([&granted](bool allowed) { granted = allowed; });
    if (granted)
        return true;
    QTimer::singleShot(0, this, [this] { captureDidCancelled(); });
    showScreenAccessRefused();
    return false;
}

void KLHelperCaptures::showScreenAccessRefused()
{
    QTimer::singleShot(kPermissionHintDelay, this,
                       [this] { mStatusMenu.screenRecordCancelMenuIconWithMode(QStringLiteral("Screen capture")); });
}

KLCaptureKind KLHelperCaptures::startingKind(KLCaptureKind kind)
{
    if (kind != KLCaptureKind::PreviousSelectionMode)
        return kind;
    const QVariant previous = KLUserDefaults::objectForKey(kPreviousSelectedShapeKey);
    const std::optional<KLCaptureKind> stored = previous.isValid() ? captureKindFromId(previous.toLongLong()) : std::nullopt;
    return stored && isSelectionCaptureKind(*stored) ? *stored : KLCaptureKind::AreaRectangle;
}

void KLHelperCaptures::beginCapture(KLCaptureKind kind, std::unique_ptr<KLWindowsLeaving> leaving)
{
    if (kind == KLCaptureKind::MenuCapture)
        mUsage.menuCaptureTriggerCount(0);
    mCaptureMode = kind;
    mCaptureController.captureWithKind(kind, std::move(leaving));
}

void KLHelperCaptures::countCapture()
{
    switch (mCaptureMode.value_or(KLCaptureKind::PreviousSelectionMode)) {
    case KLCaptureKind::Window: mUsage.objectCaptureCount(); break;
    case KLCaptureKind::FullScreen: mUsage.fullScreenCaptureCount(); break;
    case KLCaptureKind::TimedFullScreen: mUsage.timedFullScreenCaptureCount(); break;
    case KLCaptureKind::MenuCaptureSecondStep: mUsage.menuCaptureTriggerCount(1); break;
    default: break;
    }
    mUsage.captureInfoCount();
}

// The main application brings its windows back and refreshes its preferences
// when the result arrives: nothing more crosses the link for a capture.
void KLHelperCaptures::captureDidEndWithInfo(const KLCaptureResult &result, const QList<QImage> &grabbedPixels)
{
    countCapture();
    mFrontApplication.activateFrontMostApp();
    mRouter.routeCapture(result, grabbedPixels);
    endCaptureMode();
}

void KLHelperCaptures::captureDidEndWithImage(const KLCaptureImage &image)
{
    mFrontApplication.activateFrontMostApp();
    mRouter.routeCaptureImage(image);
    endCaptureMode();
}

void KLHelperCaptures::captureDidEndWithError(const platform::Error &error)
{
    mFrontApplication.activateFrontMostApp();
    endCaptureMode();
    if (KLScreenCaptureAccess::isRefusal(error)) {
        captureDidCancelled();
        showScreenAccessRefused();
        return;
    }
    // The main application shows it, brings its window back and clears its capture bit.
    if (mLink.isMainAppLaunched()) {
        mLink.tell(Ops::kCaptureDidEndWithError, { KLCaptureError::toPropertyList(error) });
        return;
    }
    const bool diskSpace = error.code() == kDiskSpaceErrorCode;
    showHelperAlert(localizedHelperString(diskSpace ? QStringLiteral("Image Capture Disk Space Error Title")
                                                    : QStringLiteral("Image Capture Error Title")),
                    diskSpace ? localizedHelperString(QStringLiteral("Image Capture Disk Space Error Message"))
                              : captureFailureMessage(error));
}

void KLHelperCaptures::captureDidCancelled()
{
    mLink.tell(Ops::kCaptureDidCancelled);
    mFrontApplication.activateFrontMostApp();
    endCaptureMode();
}

void KLHelperCaptures::endCaptureMode()
{
    mCaptureMode.reset();
    if (mCaptureEnded)
        mCaptureEnded();
}
