#pragma once

#include "platform/foundation/Error.h"

#include <QObject>
#include <QPointer>
#include <QTemporaryDir>
#include <functional>

class QWebEngineDownloadRequest;
class QWebEnginePage;

namespace platform {

// One save of a page as MHTML: the engine writes the file into a private
// temporary folder as a download of the page's own; its bytes are the
// answer, and the folder goes with the saver. Ends once, then deletes
// itself; dropped unanswered when the page goes first.
class WebArchiveSaver : public QObject
{
public:
    using Answer = std::function<void(Result<QByteArray>)>;

    WebArchiveSaver(QWebEnginePage &page, Answer answer);

    void start();

private:
    void follow(QWebEngineDownloadRequest *request);
    void finish(Result<QByteArray> result);

    QPointer<QWebEnginePage> mPage;
    Answer mAnswer;
    QTemporaryDir mFolder;
    QString mPath;
};

} // namespace platform
