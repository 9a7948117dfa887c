// Browser hand-over requests: the bytes a connection brings, read as the
// hand-over server reads them (the request parser within its limits, the head
// checked before the body is taken, the JSON, the picture and the name), but
// without a socket. Read whole or in two pieces, a request reads alike; every
// refusal is one of the documented answers; what is taken is a picture within
// the decoder's limits and a name that can be a document's, or refused.
#include "FuzzSupport.h"

#include "app/shell/KLHTTPConnection.h"

#include "platform/graphics/ImageIO.h"
#include "platform/network/HttpRequestParser.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <initializer_list>

namespace {

using platform::HttpRequestParser;
using platform::HttpResponse;

// The token the seeds carry.
const QByteArray kToken = QByteArrayLiteral("0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef");

HttpRequestParser::Limits handOverLimits()
{
    HttpRequestParser::Limits limits;
    limits.maxBodyBytes = KLHTTPConnection::kMaximumBodyBytes;
    return limits;
}

// The parser's state once the pieces are read, past the head.
HttpRequestParser::State readPieces(HttpRequestParser &parser, std::initializer_list<QByteArrayView> pieces)
{
    HttpRequestParser::State state = HttpRequestParser::State::NeedMore;
    for (const QByteArrayView piece : pieces) {
        state = parser.feed(piece);
        if (state == HttpRequestParser::State::HeadComplete)
            state = parser.feed({});
    }
    return state;
}

bool isOneOf(int status, std::initializer_list<int> statuses)
{
    return std::find(statuses.begin(), statuses.end(), status) != statuses.end();
}

void expectErrorBody(const HttpResponse &response)
{
    const QJsonDocument body = QJsonDocument::fromJson(response.body);
    fuzz::expect(body.isObject() && body.object().value(QStringLiteral("error")).isString(),
                 "a refusal answers its reason as JSON");
}

// What the server does with a request the parser read whole.
void handle(const platform::HttpRequest &request)
{
    if (const std::optional<HttpResponse> refused = KLHTTPConnection::checkHead(request, kToken)) {
        fuzz::expect(isOneOf(refused->status, { 403, 404, 405, 415 }), "a head is refused with a documented status");
        expectErrorBody(*refused);
        return;
    }
    const KLHTTPConnection::Reading reading = KLHTTPConnection::readHandOver(request, kToken);
    if (const auto *refused = std::get_if<HttpResponse>(&reading)) {
        fuzz::expect(refused->status == 400, "a body is refused as a bad request");
        expectErrorBody(*refused);
        return;
    }
    const QVariantMap &handOver = std::get<QVariantMap>(reading);
    fuzz::expect(!handOver.value(QStringLiteral("image")).toByteArray().isEmpty(), "a hand-over taken has a picture");
    const auto read = KLHTTPConnection::captureOfHandOver(handOver);
    if (const auto *refused = std::get_if<HttpResponse>(&read)) {
        fuzz::expect(refused->status == 400, "a picture that cannot be read is a bad request");
        expectErrorBody(*refused);
        return;
    }
    const KLCaptureInfo &capture = std::get<KLCaptureInfo>(read);
    const QSize size = capture.capturedImage.size();
    fuzz::expect(!capture.capturedImage.isNull() && size.width() <= platform::ImageIO::kMaximumSide
                     && size.height() <= platform::ImageIO::kMaximumSide,
                 "a picture taken keeps within the decoder's limits");
    const QString &name = capture.webDocumentName;
    if (!KLHTTPConnection::isInvalidName(name)) {
        const bool plain = std::none_of(name.cbegin(), name.cend(), [](QChar c) {
            return c == u'/' || c == u':' || c == u'\n' || c == u'\r' || c == u'\0';
        });
        fuzz::expect(plain && name != QStringLiteral(".") && name != QStringLiteral(".."),
                     "a name taken is one file name in the library's folder");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = fuzz::bytes(data, size);
    HttpRequestParser whole(handOverLimits());
    const HttpRequestParser::State state = readPieces(whole, { input });
    HttpRequestParser split(handOverLimits());
    const qsizetype cut = input.size() / 3;
    const HttpRequestParser::State splitState
        = readPieces(split, { QByteArrayView(input).first(cut), QByteArrayView(input).sliced(cut) });
    if (state == HttpRequestParser::State::Failed) {
        fuzz::expect(isOneOf(whole.failureStatus(), { 400, 411, 413, 431, 501 }), "a request is refused with a documented status");
        // Bytes after a whole request are too many; in two pieces the request
        // may be whole, and answered, before they come.
        fuzz::expect((splitState == state && split.failureStatus() == whole.failureStatus())
                         || (splitState == HttpRequestParser::State::Complete && whole.failureStatus() == 400),
                     "a request read in two pieces fails alike");
        return 0;
    }
    fuzz::expect(splitState == state, "a request read in two pieces reads as when whole");
    if (state != HttpRequestParser::State::Complete)
        return 0;
    fuzz::expect(split.request().body == whole.request().body && split.request().headers == whole.request().headers,
                 "a request read in two pieces is the same request");
    handle(whole.request());
    return 0;
}
