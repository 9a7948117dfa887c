/*
 * Streams an http or https address with curl on a thread of its own and hands the answer to a
 * delegate. start() launches run(), which blocks in curl while onHeader() gathers the head and
 * deliver() passes on the body. The delegate is called on that thread, not on the caller's.
 * Pausing holds the thread inside deliver(), so curl reads nothing more in the meantime. A client
 * streams once.
 */
#include "platform/network/HttpStreamClient.h"

#include "CurlLibrary.h"

#include <curl/curl.h>

#include <algorithm>

namespace platform {

namespace {

Error streamError(HttpStreamErrorCode code, const QString &description)
{
    return Error::make(kHttpStreamErrorDomain, code, description);
}

} // namespace

// What one transfer keeps while curl runs it.
struct HttpStreamClient::Transfer
{
    HttpStreamClient *client = nullptr;
    CURL *curl = nullptr;
    curl_slist *fields = nullptr;
    qsizetype headerBytes = 0;
    int status = 0;
    // Repeated fields keep the last value, and names stay spelled as the server sent them.
    QHash<QString, QString> headFields;
    bool headTold = false;
    bool headerTooLarge = false;

    // The header list is the caller's to free, and curl uses it during the transfer, so it lives
    // as long as the handle.
    ~Transfer()
    {
        curl_slist_free_all(fields);
        if (curl)
            curl_easy_cleanup(curl);
    }
};

HttpStreamClient::HttpStreamClient(Request request, Delegate *delegate) : mRequest(std::move(request)), mDelegate(delegate) {}

// The join keeps curl's callbacks from reaching a client that is gone. It also means that a
// delegate must not destroy the client from one of its calls, as a thread cannot join itself.
HttpStreamClient::~HttpStreamClient()
{
    cancel();
    if (mThread.joinable())
        mThread.join();
}

void HttpStreamClient::start()
{
    // A thread that has finished stays joinable until the destructor joins it, so a second start()
    // does nothing, even after the stream has ended.
    if (mThread.joinable())
        return;
    // Set before the thread exists, so the client counts as running as soon as start() returns.
    mRunning = true;
    mThread = std::thread([this] { run(); });
}

void HttpStreamClient::setPaused(bool paused)
{
    {
        std::lock_guard lock(mPauseMutex);
        mPaused = paused;
    }
    mPauseChanged.notify_all();
}

void HttpStreamClient::cancel()
{
    mCancelled = true;
    mPauseChanged.notify_all();
}

namespace {

// Each line of each answer's head; a new status line starts a new head (a redirect's).
size_t onHeader(char *data, size_t size, size_t count, void *context)
{
    auto *transfer = static_cast<HttpStreamClient::Transfer *>(context);
    const size_t length = size * count;
    transfer->headerBytes += qsizetype(length);
    if (transfer->headerBytes > HttpStreamClient::kMaximumHeaderBytes) {
        transfer->headerTooLarge = true;
        // Any count other than the length makes curl abort; the flag lets run() tell this from
        // other write failures.
        return 0;
    }
    const QString line = QString::fromUtf8(data, qsizetype(length)).trimmed();
    if (line.startsWith(QStringLiteral("HTTP/")) || line.startsWith(QStringLiteral("ICY "))) {
        // “HTTP/1.1 302 Found” and “ICY 200 OK” both carry the number as their second word.
        transfer->status = line.section(QLatin1Char(' '), 1, 1).toInt();
        transfer->headFields.clear();
        // The limit holds for one head, not for the sum over redirects, so counting starts again
        // with this line.
        transfer->headerBytes = qsizetype(length);
    } else if (const qsizetype colon = line.indexOf(QLatin1Char(':')); colon > 0) {
        transfer->headFields.insert(line.left(colon), line.mid(colon + 1).trimmed());
    }
    return length;
}

} // namespace

void HttpStreamClient::run()
{
    initialiseCurl();
    Error ending;
    {
        // The inner scope closes the connection and frees the handle before the delegate hears of
        // the end below.
        Transfer transfer;
        transfer.client = this;
        transfer.curl = curl_easy_init();
        const QString scheme = mRequest.url.scheme().toLower();
        if (!transfer.curl || (scheme != QStringLiteral("http") && scheme != QStringLiteral("https"))) {
            mDelegate->streamDidEnd(streamError(kHttpStreamRefused, QStringLiteral("Only http and https addresses are streamed.")));
            mRunning = false;
            return;
        }
        CURL *curl = transfer.curl;
        const QByteArray url = mRequest.url.toEncoded();
        curl_easy_setopt(curl, CURLOPT_URL, url.constData());
        // Keeps curl from using signals for its timeouts, which would not suit a program with
        // several threads.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
        // An https address stays on TLS through its redirects.
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, scheme == QStringLiteral("https") ? "https" : "http,https");
        // Lets through answers that begin with data and have no status line; status then stays 0.
        curl_easy_setopt(curl, CURLOPT_HTTP09_ALLOWED, 1L);
        // Bounds the connecting alone. No limit on the whole transfer is set, as a stream may run
        // without end.
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 20L);
        const QByteArray caFile = mRequest.caCertificates.toLocal8Bit();
        if (!caFile.isEmpty())
            curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.constData());
        // A start of 500 asks for “500-”, from that byte to the end. With 0 no range is sent at
        // all.
        const QByteArray range = QByteArray::number(mRequest.rangeStart) + '-';
        if (mRequest.rangeStart > 0)
            curl_easy_setopt(curl, CURLOPT_RANGE, range.constData());
        // curl copies the text into the list, so the temporary may go at once.
        for (const auto &[name, value] : std::as_const(mRequest.fields))
            transfer.fields = curl_slist_append(transfer.fields, QByteArray(name + ": " + value).constData());
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, transfer.fields);
        curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, onHeader);
        curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
        // curl_easy_setopt() takes variable arguments, so the plus sign is needed to turn the
        // lambda into a plain function pointer.
        curl_easy_setopt(
            curl, CURLOPT_WRITEFUNCTION, +[](char *data, size_t size, size_t count, void *context) -> size_t {
                auto *state = static_cast<HttpStreamClient::Transfer *>(context);
                return state->client->deliver(*state, data, size * count) ? size * count : 0;
            });
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
        // Without this curl never calls the progress function, which is how a cancel is noticed
        // while no data comes.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(
            curl, CURLOPT_XFERINFOFUNCTION, +[](void *context, curl_off_t, curl_off_t, curl_off_t, curl_off_t) -> int {
                return static_cast<HttpStreamClient::Transfer *>(context)->client->mCancelled.load() ? 1 : 0;
            });
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
        const CURLcode result = curl_easy_perform(curl);
        // Tested first, because curl reports the abort from onHeader() as an ordinary write error.
        if (transfer.headerTooLarge)
            ending = streamError(kHttpStreamHeaderTooLarge,
                                 QStringLiteral("The stream's answer has a header block over %1 bytes.").arg(kMaximumHeaderBytes));
        else if (result == CURLE_UNSUPPORTED_PROTOCOL || result == CURLE_TOO_MANY_REDIRECTS)
            ending = streamError(kHttpStreamRefused, QString::fromUtf8(curl_easy_strerror(result)));
        else if (result != CURLE_OK)
            ending = streamError(kHttpStreamFailed, QString::fromUtf8(curl_easy_strerror(result)));
        else if (!transfer.headTold)
            mDelegate->streamDidReceiveHead(transfer.status, transfer.headFields);
    }
    // A cancelled stream ends without a word to the delegate. Otherwise a null error means that
    // the answer came to its end.
    if (!mCancelled.load())
        mDelegate->streamDidEnd(ending);
    mRunning = false;
}

// The head before the first bytes; the body in chunks, each after a pause is over.
bool HttpStreamClient::deliver(Transfer &transfer, const char *data, size_t length)
{
    // An answer without a body never comes here; run() tells its head after the transfer.
    if (!transfer.headTold) {
        transfer.headTold = true;
        mDelegate->streamDidReceiveHead(transfer.status, transfer.headFields);
    }
    for (size_t offset = 0; offset < length;) {
        {
            std::unique_lock lock(mPauseMutex);
            mPauseChanged.wait(lock, [this] { return !mPaused || mCancelled.load(); });
        }
        // Looked at before each chunk, so a cancel during a pause or a long block delivers nothing
        // further.
        if (mCancelled.load())
            return false;
        // The last chunk may be short: were kChunkBytes 4, 10 bytes would go out as 4, 4 and 2.
        const size_t chunk = std::min<size_t>(kChunkBytes, length - offset);
        mDelegate->streamDidReceiveData(data + offset, qsizetype(chunk));
        offset += chunk;
    }
    return true;
}

} // namespace platform
