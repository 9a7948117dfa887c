#pragma once

#include "platform/foundation/Error.h"

#include <QStringList>

#include <functional>
#include <memory>

class KLDocumentExportTask;

// Send to desktop: the documents exported straight into the user's send-to
// folder ("SendToLocation", by default the desktop folder), in the format of
// "FileFormatForSaveToLocation", under new names beside what is there (a
// file of that name is never replaced). A folder that is gone, or that the
// user may not write, is told in an alert that can open the export
// preferences; a failed export in an alert on the main window, and so is
// one that wrote only some of the captures. The
// completion runs exactly once when the command is over. Lives in a
// std::shared_ptr its caller keeps until then; main thread.
class KLSendToDesktopTask : public std::enable_shared_from_this<KLSendToDesktopTask>
{
public:
    KLSendToDesktopTask();
    ~KLSendToDesktopTask();

    void sendToDesktopWithCompletionHandler(const QStringList &documentKeys, std::function<void()> completion);
    // The running export; none otherwise.
    std::shared_ptr<KLDocumentExportTask> imageExportHandler() const { return mImageExportHandler; }
    // Whether the folder counts as the desktop for the usage event.
    static bool isDesktopFolder(const QString &path);

private:
    // The location alert; its third button opens the export preferences.
    static void showLocationAlert(const QString &title, const QString &message);
    void exportDidEnd(bool success, const platform::Error &error, bool toDesktop);

    std::shared_ptr<KLDocumentExportTask> mImageExportHandler;
    std::function<void()> mCompletion;
};
