#pragma once

#include "QFRequest/QFRequestDelegate.h"

#include <QList>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class KLExportRequest;
class KLProgressUIController;
class QFBatchRequest;
class QWidget;
namespace platform {
class Error;
class OperationQueue;
} // namespace platform

// Runs prepared movie exports one after another as one batch on a queue of
// its own, under one progress sheet over the window (the main window when
// none is given) with a Cancel button; the sheet's bar counts the movies.
// Destinations inside the library's package (a movie's import folder) show
// the add-to-project message, any other the exporting message.
//
// Every failure is told: a movie whose project misses a media file in the
// "ExportVideoErrorTitle" alert with "Media missing message", any other in
// an alert with its reason (a full disk says so). The completion then hears
// the paths of the movies written, in order, or nullopt when none was
// written (also after Cancel before the first was done).
//
// The caller keeps the action (a std::shared_ptr) until its completion has
// run. Main thread.
class KLVideoExportAction : public QFRequestDelegate, public std::enable_shared_from_this<KLVideoExportAction>
{
public:
    using Requests = QList<std::shared_ptr<KLExportRequest>>;
    using CompletionHandler = std::function<void(const std::optional<QStringList> &paths)>;

    static constexpr int kExportingProgressType = 1;
    static constexpr int kAddingToProjectProgressType = 12;

    explicit KLVideoExportAction(QWidget *window = nullptr);
    ~KLVideoExportAction() override;
    KLVideoExportAction(const KLVideoExportAction &) = delete;
    KLVideoExportAction &operator=(const KLVideoExportAction &) = delete;

    const Requests &exportRequests() const { return mExportRequests; }
    void setExportRequests(Requests requests) { mExportRequests = std::move(requests); }
    // Starts the run; the completion runs once, at its end.
    void handleExportWithCompletionHandler(CompletionHandler completion);
    // Stops the run: the movie being rendered stops, no other starts.
    void cancelExecution();
    // The progress sheet while the run goes on.
    KLProgressUIController *progressUIController() const { return mProgressUIController.get(); }

    void didPerformWithInfo(const std::shared_ptr<QFRequestCallback> &callback,
                            const std::shared_ptr<QFRequestProtocol> &request) override;
    void didErrorOccurred(const std::shared_ptr<QFRequestCallback> &callback,
                          const std::shared_ptr<QFRequestProtocol> &request) override;
    void didCancel(const std::shared_ptr<QFRequestCallback> &callback,
                   const std::shared_ptr<QFRequestProtocol> &request) override;
    void didCompleteProgress(double progress, const std::shared_ptr<QFRequestProtocol> &request) override;

private:
    void performRequest();
    void beginProgressSheet();
    void endProgressSheet();
    int progressType() const;
    void showFailure(const platform::Error &error, std::function<void()> then);
    void finish(const std::shared_ptr<QFRequestCallback> &callback);
    QWidget *window() const;

    QPointer<QWidget> mWindow;
    Requests mExportRequests;
    CompletionHandler mCompletionHandler;
    // Shared: setting a value lets the sheet take events, among them the
    // batch's end, which lets the sheet go while the value is being set.
    std::shared_ptr<KLProgressUIController> mProgressUIController;
    std::unique_ptr<platform::OperationQueue> mExportQueue;
    std::shared_ptr<QFBatchRequest> mExportRequestBatch;
};
