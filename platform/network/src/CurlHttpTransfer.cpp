/*
 * Sends an HTTP request with libcurl on a separate thread and passes the answer back to the
 * transfer's own thread as queued calls. The constructor fills the Exchange and starts run, whose
 * libcurl callbacks read the body, collect the head and report progress. Everything told travels
 * through one queue, so progress, head, data and end arrive in the order they were told. Stopping
 * only sets mStopped; the thread sees it at its next progress callback, and joinThread waits for
 * the thread before the Exchange is destroyed.
 */
#include "CurlHttpTransfer.h"

#include "CurlLibrary.h"
#include "HttpErrors.h"

#include <QNetworkProxyFactory>

#include <curl/curl.h>

#include <chrono>
#include <cstring>

namespace platform {

namespace {

// The size of libcurl's upload buffer: each read of the body fills this much.
constexpr long kUploadBufferBytes = 1 << 20;
// Upload progress is told at most once per this many bytes, and at the end.
constexpr qint64 kProgressStepBytes = 256 * 1024;
constexpr std::chrono::milliseconds kProgressInterval { 500 };

// An empty list counts as no proxy; otherwise only the first entry, the preferred one, decides.
bool goesDirectly(const QUrl &url)
{
    const QList<QNetworkProxy> proxies = QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(url));
    return proxies.isEmpty() || proxies.first().type() == QNetworkProxy::NoProxy;
}

// Unlisted results count as a failed connection. Body read errors and aborts do not come here:
// finishOnThisThread handles those first.
HttpClientErrorCode codeOfCurlResult(CURLcode result)
{
    switch (result) {
    case CURLE_OPERATION_TIMEDOUT: return kHttpTimedOut;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH: return kHttpTlsFailed;
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_HTTP2:
    case CURLE_BAD_CONTENT_ENCODING: return kHttpProtocolError;
    default: return kHttpConnectionFailed;
    }
}

} // namespace

// What libcurl works with on the transfer's thread. The request's bytes and
// file are read only there while it runs.
struct CurlHttpTransfer::Exchange
{
    CurlHttpTransfer *transfer = nullptr;
    CURL *curl = nullptr;
    curl_slist *fields = nullptr;
    QByteArray url;
    QFile *file = nullptr;
    QByteArrayView bytes;
    qint64 bytesRead = 0;
    qint64 bodySize = 0;
    qint64 sentTold = 0;
    std::chrono::steady_clock::time_point sentToldAt;
    int status = 0;
    HttpHeaders headers; // of the latest answer: an interim one (100) is replaced
    bool headTold = false;
    char errorText[CURL_ERROR_SIZE] = {};

    ~Exchange()
    {
        curl_slist_free_all(fields);
        if (curl)
            curl_easy_cleanup(curl);
    }

    // Runs on the transfer's thread, in the order told; nothing once the
    // transfer is gone (its queued calls go with it).
    template<typename Call>
    void tell(Call call)
    {
        QMetaObject::invokeMethod(transfer, std::move(call), Qt::QueuedConnection);
    }

    // Tells the head once, before the first piece of body, or from run when the answer has none.
    // The lambda copies status and headers, as later header lines may change the Exchange's.
    void tellHead()
    {
        if (std::exchange(headTold, true))
            return;
        tell([transfer = transfer, status = status, headers = headers, url = transfer->request().url] {
            transfer->receiveHead(status, headers, url);
        });
    }

    // What the body has sent, at most once per step or half a second, and at its end.
    int tellSent(qint64 sent)
    {
        // A non-zero return makes libcurl abort the transfer, which is how a stop takes effect.
        if (transfer->mStopped.load())
            return 1;
        const auto now = std::chrono::steady_clock::now();
        // With 262,144 bytes told, 300,000 is held back until 500 ms have passed since, while
        // 524,288 is told at once. Needing more than sentTold keeps the end from being told twice,
        // and an empty body tells nothing.
        if (sent > sentTold && (sent - sentTold >= kProgressStepBytes || sent == bodySize || now - sentToldAt >= kProgressInterval)) {
            sentTold = sent;
            sentToldAt = now;
            tell([transfer = transfer, sent, total = bodySize] { transfer->reportSent(sent, total); });
        }
        return 0;
    }

    static size_t readBody(char *buffer, size_t size, size_t count, void *context)
    {
        auto *exchange = static_cast<Exchange *>(context);
        const qint64 room = qint64(size * count);
        if (exchange->file) {
            // A read of 0 bytes ends the body; a negative one must become the abort code, or it
            // would turn into a huge size.
            const qint64 read = exchange->file->read(buffer, room);
            return read < 0 ? CURL_READFUNC_ABORT : size_t(read);
        }
        // Stays within the bytes: with 100 left and room for 1000, length is 100, and the next
        // call returns 0, which ends the body.
        const qint64 length = std::min(room, qint64(exchange->bytes.size()) - exchange->bytesRead);
        std::memcpy(buffer, exchange->bytes.data() + exchange->bytesRead, size_t(length));
        exchange->bytesRead += length;
        return size_t(length);
    }

    // Each line of each answer's head; a status line starts a new head.
    static size_t readHeaderLine(char *data, size_t size, size_t count, void *context)
    {
        auto *exchange = static_cast<Exchange *>(context);
        const size_t length = size * count;
        const QByteArray line = QByteArray(data, qsizetype(length)).trimmed();
        if (line.startsWith("HTTP/")) {
            // "HTTP/1.1 200 OK" gives 200; value(1) makes a line with no second word give 0
            // instead of failing.
            exchange->status = line.split(' ').value(1).toInt();
            exchange->headers = {};
        } else if (const qsizetype colon = line.indexOf(':'); colon > 0) {
            exchange->headers.append(line.left(colon).trimmed(), line.mid(colon + 1).trimmed());
        }
        return length;
    }

    static size_t readAnswerBody(char *data, size_t size, size_t count, void *context)
    {
        auto *exchange = static_cast<Exchange *>(context);
        exchange->tellHead();
        // The bytes are copied because libcurl's buffer is valid only during this callback, while
        // receiveData runs later.
        exchange->tell([transfer = exchange->transfer, piece = QByteArray(data, qsizetype(size * count))] { transfer->receiveData(piece); });
        return size * count;
    }

    static int readProgress(void *context, curl_off_t, curl_off_t, curl_off_t, curl_off_t sent)
    {
        return static_cast<Exchange *>(context)->tellSent(qint64(sent));
    }
};

CurlHttpTransfer::CurlHttpTransfer(HttpClientRequest request, Clock &clock, QObject *owner)
    : HttpTransfer(std::move(request), clock, owner)
{
    // The base constructor may already have ended the transfer; then no thread is started and
    // joinThread has nothing to do.
    if (hasEnded())
        return;
    initialiseCurl();
    mExchange = std::make_unique<Exchange>();
    Exchange &exchange = *mExchange;
    exchange.transfer = this;
    exchange.file = bodyFile();
    // Taken from the stored request, as the parameter was moved into the base; the view stays
    // valid only while that body is left unchanged.
    exchange.bytes = this->request().body;
    exchange.bodySize = exchange.file ? exchange.file->size() : exchange.bytes.size();
    mThread = std::thread([this] { run(*mExchange); });
}

CurlHttpTransfer::~CurlHttpTransfer()
{
    // Set first, or the join would last until the transfer ended by itself.
    mStopped = true;
    joinThread();
}

bool CurlHttpTransfer::takes(const HttpClientRequest &request)
{
    // run follows no redirects and uses no proxy, so requests that need either are refused here.
    return request.redirects == HttpRedirects::Manual && goesDirectly(request.url);
}

void CurlHttpTransfer::stopTransport()
{
    mStopped = true;
}

void CurlHttpTransfer::joinThread()
{
    if (mThread.joinable())
        mThread.join();
}

void CurlHttpTransfer::run(Exchange &exchange)
{
    exchange.curl = curl_easy_init();
    CURL *curl = exchange.curl;
    if (!curl) {
        exchange.tell([this] { finishOnThisThread(CURLE_FAILED_INIT, {}); });
        return;
    }
    exchange.url = request().url.toEncoded();
    curl_easy_setopt(curl, CURLOPT_URL, exchange.url.constData());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps libcurl from taking a proxy from the environment, in line with takes.
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    // CURLOPT_UPLOAD alone would send PUT; this puts the request's own method in its place.
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request().method.constData());
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, exchange.errorText);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(exchange.bodySize));
    curl_easy_setopt(curl, CURLOPT_UPLOAD_BUFFERSIZE, kUploadBufferBytes);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, &Exchange::readBody);
    curl_easy_setopt(curl, CURLOPT_READDATA, &exchange);
    for (const HttpHeaders::Field &field : request().headers.fields())
        exchange.fields = curl_slist_append(exchange.fields, QByteArray(field.first + ": " + field.second).constData());
    // The body follows the head at once: no wait for a "100 Continue".
    exchange.fields = curl_slist_append(exchange.fields, "Expect:");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, exchange.fields);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &Exchange::readHeaderLine);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &exchange);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Exchange::readAnswerBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &exchange);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Exchange::readProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &exchange);
    const CURLcode result = curl_easy_perform(curl);
    if (mStopped.load())
        return;
    if (result == CURLE_OK)
        exchange.tellHead();
    const QString reason = exchange.errorText[0] ? QString::fromUtf8(exchange.errorText) : QString::fromUtf8(curl_easy_strerror(result));
    exchange.tell([this, result, reason] { finishOnThisThread(result, reason); });
}

void CurlHttpTransfer::finishOnThisThread(int result, const QString &reason)
{
    // run queued this call as its last step, so the wait is short, and the thread no longer
    // touches the Exchange afterwards.
    joinThread();
    if (result == CURLE_OK) {
        complete();
    } else if (result == CURLE_READ_ERROR || result == CURLE_ABORTED_BY_CALLBACK) {
        // A failed read of the body aborts the transfer (a stop never reports).
        fail(bodyFileError(request().bodyFile, reason));
    } else {
        fail(transportError(codeOfCurlResult(CURLcode(result)), request().url.host(), reason));
    }
}

} // namespace platform
