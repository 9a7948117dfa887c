#pragma once

#include "helper/capture/KLCaptureController.h"
#include "helper/capture/KLCaptureControllerDelegate.h"

#include "shared/records/KLCaptureRequest.h"

#include <QObject>
#include <chrono>
#include <functional>
#include <optional>

class KLFrontApplication;
class KLHelperUsageCounters;
class KLMainAppLink;
class KLResultRouter;
class KLStatusMenuController;

// The helper's captures: the capture controller and the kind of the capture
// under way, started from the main application's request or here (the hot
// keys and the status menu, the main application told once before), and
// their ends: the results go where the result router sends them, the window
// that was in front gets the keyboard back, a refused screen access is shown
// at the status item. With the main application linked a capture is two link
// messages, its announcement and its result. Main thread only.
class KLHelperCaptures : public QObject, public KLCaptureControllerDelegate
{
public:
    static constexpr std::chrono::seconds kPermissionHintDelay { 1 };

    KLHelperCaptures(KLMainAppLink &link, KLResultRouter &router, KLStatusMenuController &statusMenu,
                     KLFrontApplication &frontApplication, KLHelperUsageCounters &usage);
    ~KLHelperCaptures() override;

    KLCaptureController &controller() { return mCaptureController; }
    // The kind of the capture under way; none between captures.
    std::optional<KLCaptureKind> captureMode() const { return mCaptureMode; }
    // Told at the end of every capture.
    void setCaptureEndHandler(std::function<void()> handler) { mCaptureEnded = std::move(handler); }

    // The main application's request, refused when it names no kind.
    platform::Error startCaptureWithId(qint32 captureId, const QVariant &captureInfo);
    void startCapture(const KLCaptureRequest &request);
    // A capture started here, also while the main application is linked: it
    // is told first, and keeps its windows up when keepWindows.
    void startCapture(KLCaptureKind kind, bool keepWindows);

    // --- KLCaptureControllerDelegate -----------------------------------------------------
    void captureDidEndWithInfo(const KLCaptureResult &result, const QList<QImage> &grabbedPixels) override;
    void captureDidEndWithImage(const KLCaptureImage &image) override;
    void captureDidEndWithError(const platform::Error &error) override;
    void captureDidCancelled() override;

private:
    // A frozen or full screen capture of the kind runs already.
    bool isUnderWay(KLCaptureKind kind) const;
    // Without it, the capture ends as cancelled and the user is shown why.
    bool hasScreenAccess();
    void showScreenAccessRefused();
    // The previous selection mode is the stored selection (the rectangle without one).
    static KLCaptureKind startingKind(KLCaptureKind kind);
    void beginCapture(KLCaptureKind kind, std::unique_ptr<KLWindowsLeaving> leaving = nullptr);
    void countCapture();
    void endCaptureMode();

    KLMainAppLink &mLink;
    KLResultRouter &mRouter;
    KLStatusMenuController &mStatusMenu;
    KLFrontApplication &mFrontApplication;
    KLHelperUsageCounters &mUsage;
    KLCaptureController mCaptureController;
    std::optional<KLCaptureKind> mCaptureMode;
    std::function<void()> mCaptureEnded;
};
