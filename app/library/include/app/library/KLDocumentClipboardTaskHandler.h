#pragma once

#include "app/organize/KLOrganizeErrorHandler.h"

#include "platform/foundation/Error.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class KLCopyToClipBoardTask;
class KLProgressUIController;

// One Copy or Cut of library documents: the copy task (KLCopyToClipBoardTask)
// under the progress sheet on the base window, which cancels it; a failure
// told in an alert (the disk full, or the copy failed), after which the
// pasteboards hold what they held. A cut removes the copied documents from
// the active collection, and only once they are on the clipboard; a failed
// cut removes nothing. The completion handler runs once when the command is
// over, whatever its end. Lives in a std::shared_ptr that its caller keeps
// until then; main thread.
class KLDocumentClipboardTaskHandler : public KLOrganizeErrorHandlerDelegate,
                                       public std::enable_shared_from_this<KLDocumentClipboardTaskHandler>
{
public:
    // The progress sheet's messages.
    static constexpr int kCopyProgressType = 6;
    static constexpr int kCutProgressType = 8;

    KLDocumentClipboardTaskHandler();
    ~KLDocumentClipboardTaskHandler() override;

    void setBaseWindow(QWidget *window) { mBaseWindow = window; }
    void setDocumentKeys(const QStringList &keys) { mDocumentKeys = keys; }
    const QStringList &documentKeys() const { return mDocumentKeys; }
    void setCompletionHandler(std::function<void()> handler) { mCompletionHandler = std::move(handler); }

    void copySelectedItems();
    void cutSelectedItems();
    KLProgressUIController *progressController() const { return mProgressController.get(); }
    std::shared_ptr<KLCopyToClipBoardTask> clipboardTaskHandler() const { return mClipboardTaskHandler; }

    void didEndErrorSheetWithReturnCode(qint64 returnCode, int type) override;
    QWidget *mainWindow() const override { return mBaseWindow; }

private:
    void showProgressUIForType(int type);
    // Cancellable unless the only document is one image.
    bool isCancellable() const;
    void runTask(bool cut);
    void taskDidEnd(bool success, const QStringList &keys, const platform::Error &error, bool cut);
    void showCopyFailure(const platform::Error &error);
    void finish();

    QPointer<QWidget> mBaseWindow;
    QStringList mDocumentKeys;
    std::function<void()> mCompletionHandler;
    std::shared_ptr<KLCopyToClipBoardTask> mClipboardTaskHandler;
    std::unique_ptr<KLProgressUIController> mProgressController;
};
