#pragma once

#include "platform/foundation/Error.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

class KLWebBrowserCaptureService;
class QProgressDialog;
class QWidget;

// Captures the page the user's own web browser shows straight into the
// library: the browser service loads it off screen and makes a document of
// it, while a progress sheet ("WebCaptureProgress", window-modal on the
// application window) says which address is loaded, with Cancel. Failures
// are told in alerts by their domain; a cancelled load tells nothing.
//
// The service's handlers hold the controller: it lives until the capture
// has ended. One capture at a time (see isCaptureRunning()).
class KLActiveWebBrowserCaptureController : public QObject,
                                            public std::enable_shared_from_this<KLActiveWebBrowserCaptureController>
{
public:
    using Completion = std::function<void(bool success)>;

    // Over the registered browser service, with the window the sheet and the
    // alerts belong to (none: the application window).
    explicit KLActiveWebBrowserCaptureController(QWidget *window = nullptr);
    KLActiveWebBrowserCaptureController(std::shared_ptr<KLWebBrowserCaptureService> service, QWidget *window);
    ~KLActiveWebBrowserCaptureController() override;

    // Whether a direct capture runs now; another one is refused until it ends.
    static bool isCaptureRunning();

    // The completion is called once, with whether a document was made; at
    // once with false when a capture runs already.
    void captureFromActiveWebBrowserWithCompletionHandelr(Completion completion);
    void cancelCapture();
    static void displayErrorAlert(const platform::Error &error);
    void showProrgessUI();
    void closeProgressUI();

    QProgressDialog *progressWindow() const { return mProgressWindow; }
    // The title and the text of the alert for the error; no title for the
    // errors told otherwise (the permission guidance).
    static std::pair<QString, QString> alertTexts(const platform::Error &error);

private:
    void progressed(double progress);
    void completed(const platform::Error &error);
    void callCompletion(bool success);
    QWidget *window() const;

    // Not owned: the service's handlers hold the controller, and the
    // service goes with the registry's entry even while a capture runs.
    std::weak_ptr<KLWebBrowserCaptureService> mService;
    QPointer<QWidget> mWindow;
    QPointer<QProgressDialog> mProgressWindow;
    Completion mCompletionHandler;
};
