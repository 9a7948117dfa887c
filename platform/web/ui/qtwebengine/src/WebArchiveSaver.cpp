/*
 * Saves a page by asking the engine for a download and following it to its end. start() listens on
 * the profile, save() makes the request appear there, follow() watches its state, and finish()
 * passes on the bytes or an error.
 */
#include "WebArchiveSaver.h"

#include "platform/web/ui/WebEngine.h"

#include <QDir>
#include <QFile>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>

namespace platform {

namespace {

Error archiveError(const QString &reason)
{
    return Error::make(kWebEngineErrorDomain, kWebArchiveFailed, QStringLiteral("The page could not be saved: %1").arg(reason));
}

} // namespace

// The page is the parent, so its destruction takes the saver and the folder along.
WebArchiveSaver::WebArchiveSaver(QWebEnginePage &page, Answer answer)
    : QObject(&page), mPage(&page), mAnswer(std::move(answer)), mFolder(QDir::tempPath() + QStringLiteral("/pixmosa-page-XXXXXX"))
{
}

void WebArchiveSaver::start()
{
    if (!mFolder.isValid()) {
        finish(archiveError(mFolder.errorString()));
        return;
    }
    mPath = mFolder.filePath(QStringLiteral("page.mhtml"));
    // The profile announces downloads of all its pages, hence the filter; listening starts before
    // save() so the request cannot be missed.
    connect(mPage->profile(), &QWebEngineProfile::downloadRequested, this, [this](QWebEngineDownloadRequest *request) {
        if (request->page() == mPage && request->isSavePageDownload())
            follow(request);
    });
    mPage->save(mPath, QWebEngineDownloadRequest::MimeHtmlSaveFormat);
}

void WebArchiveSaver::follow(QWebEngineDownloadRequest *request)
{
    // One request is enough: a later save of the same page belongs to another saver.
    disconnect(mPage->profile(), &QWebEngineProfile::downloadRequested, this, nullptr);
    connect(request, &QWebEngineDownloadRequest::stateChanged, this, [this](QWebEngineDownloadRequest::DownloadState state) {
        if (state == QWebEngineDownloadRequest::DownloadCompleted) {
            QFile file(mPath);
            if (!file.open(QIODevice::ReadOnly)) {
                finish(archiveError(file.errorString()));
                return;
            }
            finish(file.readAll());
        } else if (state == QWebEngineDownloadRequest::DownloadCancelled
                   || state == QWebEngineDownloadRequest::DownloadInterrupted) {
            finish(archiveError(QStringLiteral("the engine stopped writing it")));
        }
    });
    // A request that is already under way needs no accepting.
    if (request->state() == QWebEngineDownloadRequest::DownloadRequested)
        request->accept();
}

void WebArchiveSaver::finish(Result<QByteArray> result)
{
    // Emptying the member first makes a second finish() answer nothing.
    if (Answer answer = std::exchange(mAnswer, {}))
        answer(std::move(result));
    // Deferred, because this can run inside a handler of the saver's own connection.
    deleteLater();
}

} // namespace platform
