// Requests as the services receive them, and the answers as the callers get
// them, through a server of the test's own on 127.0.0.1.
#include "CommunicatorTestServer.h"

#include "QFCommunicator/QFCommunicator.h"
#include "QFDeviceKit/QFDeviceInfo.h"

#include "testsupport/EventLoopWait.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QTcpServer>
#include <QUrlQuery>

using communicatortest::decipherWithOpenSsl;
using communicatortest::jsonAnswer;
using communicatortest::RecordingServer;
using communicatortest::TestPayloadKey;

namespace {

// Sends the request through a manager and waits for its response.
QFCommunicationResponse exchange(QFCommunicationRequest request, double timeOutSeconds = 0)
{
    // The manager is local and has to outlive the exchange, so the function does not return before
    // the response has arrived or the wait has given up.
    QFCommunicationManager manager;
    auto task = std::make_shared<QFCommunicationTask>(std::move(request));
    // A duration of zero means that the task does not handle a time-out by itself; a positive one,
    // such as 0.2, turns that on.
    task->setShouldHandleTimeOutError(timeOutSeconds > 0);
    task->setTimeOutDurationInSeconds(timeOutSeconds);
    std::optional<QFCommunicationResponse> response;
    manager.addCommunicationTask(task, [&](const QFCommunicationResponse &answer) { response = answer; });
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return response.has_value(); }));
    // A failed wait is recorded by the EXPECT above without stopping the test, so a default
    // response is returned here instead of reading an empty optional.
    return response.value_or(QFCommunicationResponse());
}

// The default parameters stay off unless asked for, so a test that leaves the last argument out
// sends just the pairs it names.
QFCommunicationRequest request(const QUrl &url, quint64 format, QVariantMap parameters, bool defaults = false)
{
    QFCommunicationRequest request(url);
    request.setRequestDataFormat(format);
    request.setRequestParameters(std::move(parameters));
    request.setShouldAppendDefaultParameters(defaults);
    return request;
}

// A body that is no JSON object gives an empty map, so lookups in it fail their expectations
// instead of crashing.
QVariantMap jsonObject(const QByteArray &body) { return QJsonDocument::fromJson(body).toVariant().toMap(); }

// The pairs of a form body, decoded as a server decodes them.
QMap<QString, QString> formPairs(const QByteArray &body)
{
    QMap<QString, QString> pairs;
    for (const QByteArray &pair : body.split('&')) {
        const qsizetype equals = pair.indexOf('=');
        const auto decode = [](QByteArray word) {
            // The plus signs become spaces before the percent escapes are decoded. The other way
            // round an escaped plus would be lost: "a%2Bb" has to give "a+b", while "a+b" gives "a
            // b".
            return QString::fromUtf8(QByteArray::fromPercentEncoding(word.replace('+', ' ')));
        };
        // A repeated name replaces the earlier pair, so the size of the map counts distinct names.
        pairs.insert(decode(pair.left(equals)), decode(pair.mid(equals + 1)));
    }
    return pairs;
}

// The ten names a JSON body carries when default parameters are asked for. The test below uses
// both the names and their number, so a new default parameter has to be added here too.
const QStringList kDefaultKeys = { "MacSerialNumber", "DeviceModel", "TimeZone", "OSName", "OSVersion",
                                   "CountryCode", "CountryName", "LanguageCode", "ApplicationId",
                                   "ApplicationVersion" };

} // namespace

TEST(QFCommunicationManager, PostsJsonWithTheDefaultParametersAndThisInstallsIdentifier)
{
    RecordingServer server([](const platform::HttpRequest &) { return jsonAnswer(200, R"({"ResponseStatus": 1})"); });
    const QFCommunicationResponse response = exchange(
        request(server.url("/check"), kQFJSONFormat,
                { { "ApplicationId", "com.example.caller" }, { "OSName", "OSX" }, { "Name", "Zoë" } }, true));

    EXPECT_TRUE(response.responseError().isNull());
    EXPECT_EQ(response.responseDictionary().value("ResponseStatus"), 1);
    ASSERT_EQ(server.requests().size(), 1);
    const platform::HttpRequest &received = server.requests().first();
    EXPECT_EQ(received.method, "POST");
    EXPECT_EQ(received.header("Content-Type"), "application/json");
    // The length counts bytes, not characters: the ë in the name takes two bytes in UTF-8.
    EXPECT_EQ(received.header("Content-Length"), QByteArray::number(received.body.size()));
    const QVariantMap sent = jsonObject(received.body);
    for (const QString &key : kDefaultKeys)
        EXPECT_TRUE(sent.contains(key)) << key.toStdString();
    // The caller passes three parameters, but ApplicationId and OSName are default names as well,
    // so they fill existing places. Just Name is extra: 10 + 1 = 11 entries.
    EXPECT_EQ(sent.size(), kDefaultKeys.size() + 1);
    // For names that both sides supply, the two outcomes differ. The caller's ApplicationId is
    // kept, while OSName has to be what QFDeviceInfo reports, although the caller passed "OSX".
    EXPECT_EQ(sent.value("ApplicationId"), "com.example.caller");
    EXPECT_EQ(sent.value("Name"), QStringLiteral("Zoë"));
    EXPECT_EQ(sent.value("OSName"), QFDeviceInfo::osName());
    EXPECT_EQ(sent.value("MacSerialNumber"), QFDeviceInfo::deviceIdentifier());
    // The two identifiers must differ, and the one sent is deviceIdentifier, not
    // userDeviceIdentifier.
    EXPECT_NE(sent.value("MacSerialNumber"), QFDeviceInfo::userDeviceIdentifier());
}

TEST(QFCommunicationManager, PostsFormValuesAsTypedAndOnlyTheCallersPairs)
{
    RecordingServer server([](const platform::HttpRequest &) { return jsonAnswer(200, "{}"); });
    // The values hold the characters that have a meaning in a form body (+, &, =), a space,
    // letters outside ASCII, and a number.
    const QVariantMap typed = { { "EmailId", "a+b@example.com" },
                                { "Note", "x=1&y=2 / ok?" },
                                { "Name", QStringLiteral("Jürgen Ærø") },
                                { "EmailFlag", 1 } };
    // Default parameters are asked for here too, yet a form request has to go out without them.
    const QFCommunicationResponse response = exchange(request(server.url("/form"), kQFFormFormat, typed, true));

    EXPECT_TRUE(response.responseError().isNull());
    // An empty JSON object is a valid answer: the dictionary is empty and there is no error,
    // unlike an empty body.
    EXPECT_EQ(response.responseDictionary(), QVariantMap());
    ASSERT_EQ(server.requests().size(), 1);
    const platform::HttpRequest &received = server.requests().first();
    EXPECT_EQ(received.header("Content-Type"), "application/x-www-form-urlencoded");
    const QMap<QString, QString> pairs = formPairs(received.body);
    // Four pairs are expected. Appended defaults would raise the count, and so would an unescaped
    // & in Note, which would split off a pair named "y".
    EXPECT_EQ(pairs.size(), typed.size());
    // A form carries text alone, so the number 1 is compared as "1".
    for (auto it = typed.cbegin(); it != typed.cend(); ++it)
        EXPECT_EQ(pairs.value(it.key()), it.value().toString()) << it.key().toStdString();
    // The same words read by Qt's own form decoding.
    QUrlQuery query(QString::fromLatin1(received.body));
    EXPECT_EQ(query.queryItemValue("Note", QUrl::FullyDecoded), "x=1&y=2 / ok?");
}

TEST(QFCommunicationManager, PostsEncipheredPrettyJsonThatOpenSslDeciphers)
{
    // Put in place before the request is sent, and taken back by the destructor even when an
    // ASSERT below leaves the test early.
    const TestPayloadKey key;
    RecordingServer server([](const platform::HttpRequest &) { return jsonAnswer(200, "{}"); });
    QFCommunicationRequest enciphered = request(server.url("/secret"), kQFEncipheredJSONFormat,
                                                { { "AppName", "Pixmosa" }, { "RequestType", 0 } });
    // Built from the request's own parameters, so the expected text and the sent text start from
    // the same map.
    const QByteArray expectedJson
        = QJsonDocument::fromVariant(enciphered.requestParameters()).toJson(QJsonDocument::Indented);
    EXPECT_TRUE(exchange(enciphered).responseError().isNull());

    ASSERT_EQ(server.requests().size(), 1);
    const platform::HttpRequest &received = server.requests().first();
    EXPECT_EQ(received.header("Content-Type"), "application/octet-stream");
    // The cipher works on blocks of 16 bytes, so a remainder would mean a cut or unpadded body.
    EXPECT_EQ(received.body.size() % 16, 0);
    const QByteArray plain = decipherWithOpenSsl(received.body);
    // The deciphered text still ends in the spaces that filled its last block, so the expected
    // JSON is padded the same way first.
    EXPECT_EQ(plain, QFEncrypter::paddedData(expectedJson));
    // Checks the expectation itself: line breaks and four spaces of indentation are part of the
    // enciphered bytes, and compact JSON would give a different body.
    EXPECT_TRUE(expectedJson.contains("\n    \"AppName\": \"Pixmosa\""));
}

TEST(QFCommunicationManager, RefusesEncipheredRequestsInABuildWithoutKeyAndPlainHttpElsewhere)
{
    // The key is global, so it is put back right after the exchange, before the expectations.
    // TestPayloadKey does not help here, because it sets a key and this case needs an empty one.
    const QByteArray previous = kEncryptionKey;
    kEncryptionKey.clear();
    RecordingServer server([](const platform::HttpRequest &) { return jsonAnswer(200, "{}"); });
    const QFCommunicationResponse noKey = exchange(request(server.url("/secret"), kQFEncipheredJSONFormat, {}));
    kEncryptionKey = previous;
    EXPECT_EQ(noKey.responseError().code(), kQFCommunicator_missingKeyError);

    // Names under .invalid do not resolve, so a request that did go out would fail with a network
    // error rather than with insecureAddressError.
    const QFCommunicationResponse plain
        = exchange(request(QUrl("http://update.example.invalid/check"), kQFJSONFormat, {}));
    EXPECT_EQ(plain.responseError().domain(), kQFCommunicatorErrorDomain);
    EXPECT_EQ(plain.responseError().code(), kQFCommunicator_insecureAddressError);
    // The request without a key was addressed to this server, so an empty list shows that it was
    // refused before anything was sent.
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST(QFCommunicationManager, TellsAnswersThatAreNoSuccessFromAnswers)
{
    struct Case
    {
        const char *name;
        int status;
        QByteArray body;
        qint64 code;
    };
    // The first case has a well-formed JSON body, so the status has to be judged before the body.
    // The last two separate a body that is no JSON from no body at all.
    const Case cases[] = {
        { "a 500 with a JSON body", 500, R"({"ResponseStatus": 1})", kQFCommunicator_serverStatusError },
        { "an HTML page of a 404", 404, "<html>Not found</html>", kQFCommunicator_serverStatusError },
        { "plain text", 200, "OK", kQFCommunicator_unreadableAnswerError },
        { "an empty body", 200, "", kQFCommunicator_noAnswerError },
    };
    for (const Case &c : cases) {
        // The handler refers to the case instead of copying it, which holds because the array
        // outlives the server made in this round.
        RecordingServer server([&](const platform::HttpRequest &) { return jsonAnswer(c.status, c.body); });
        const QFCommunicationResponse response = exchange(request(server.url("/x"), kQFJSONFormat, {}));
        EXPECT_EQ(response.responseError().domain(), kQFCommunicatorErrorDomain) << c.name;
        EXPECT_EQ(response.responseError().code(), c.code) << c.name;
        // A failed exchange hands on no data, even for the 500 whose body could be parsed.
        EXPECT_FALSE(response.responseData().isValid()) << c.name;
        // The HTTP status is expected in the error's user info for status errors; the two cases
        // with status 200 are not checked for it.
        if (c.code == kQFCommunicator_serverStatusError) {
            EXPECT_EQ(response.responseError().userInfo().value(kQFCommunicator_HTTPStatusKey), c.status) << c.name;
        }
    }
}

TEST(QFCommunicationManager, ReportsATimeOutWhenTheServerNeverAnswers)
{
    // The socket listens, so connecting succeeds, but nothing writes an answer. The request stays
    // open until the task's own limit of 0.2 seconds ends it.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    const QUrl url(QStringLiteral("http://127.0.0.1:%1/slow").arg(silent.serverPort()));
    const QFCommunicationResponse response = exchange(request(url, kQFJSONFormat, {}), 0.2);
    EXPECT_EQ(response.responseError().domain(), kQFCommunicatorErrorDomain);
    EXPECT_EQ(response.responseError().code(), kQFCommunicator_communicationTimeoutError);
}

TEST(QFCommunicationManager, FindsTheFirstUnfinishedTaskOfAnIdentifier)
{
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    const QUrl url(QStringLiteral("http://127.0.0.1:%1/slow").arg(silent.serverPort()));
    QFCommunicationManager manager;
    // With one task at a time, the first hangs on the silent server and the other two wait in the
    // queue, so the three are unfinished when they are looked up.
    manager.communicationQueue().setMaxConcurrentOperationCount(1);
    std::vector<std::shared_ptr<QFCommunicationTask>> tasks;
    int reported = 0;
    // The first and third tasks share an identifier, so a lookup of 3000 has two candidates and
    // must choose by the order of adding.
    for (quint64 identifier : { 3000, 123, 3000 }) {
        tasks.push_back(std::make_shared<QFCommunicationTask>(request(url, kQFJSONFormat, {})));
        tasks.back()->setTaskIdentifier(identifier);
        manager.addCommunicationTask(tasks.back(), [&](const QFCommunicationResponse &) { ++reported; });
    }
    EXPECT_EQ(manager.taskWithIdentifier(3000), tasks[0]);
    EXPECT_EQ(manager.taskWithIdentifier(123), tasks[1]);
    EXPECT_EQ(manager.taskWithIdentifier(1), nullptr);
    tasks[0]->cancel();
    // Cancelling takes effect through the event loop, so the lookup has to wait until the task
    // reports itself finished.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return tasks[0]->isFinished(); }));
    // The finished task is passed over, and the next one with the same identifier is found.
    EXPECT_EQ(manager.taskWithIdentifier(3000), tasks[2]);
    manager.cancelAllCommunicationTask();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return tasks[2]->isFinished(); }));
    EXPECT_EQ(manager.taskWithIdentifier(3000), nullptr);
}

TEST(QFHTTPHandler, BuildsQueriesWithEscapedWords)
{
    // Escaping applies to the words, not to the separators between them: the & and = inside
    // "x&y=z" become %26 and %3D, while those that join the pairs stay as they are.
    EXPECT_EQ(QFHTTPHandler::urlStringFromPath("https://h/p", { { "a", "1" }, { "b", "x&y=z" } }),
              "https://h/p?a=1&b=x%26y%3Dz");
    // Without a path the result is a null string, not a bare "?a=1".
    EXPECT_TRUE(QFHTTPHandler::urlStringFromPath(QString(), { { "a", "1" } }).isNull());
    EXPECT_TRUE(QFHTTPHandler::isSecureAddress(QUrl("https://update.example.com/x")));
    // Plain http passes for the loopback address, which is what lets these tests use a local
    // server. The ftp address below shows that loopback does not excuse other schemes.
    EXPECT_TRUE(QFHTTPHandler::isSecureAddress(QUrl("http://127.0.0.1:8080/x")));
    EXPECT_FALSE(QFHTTPHandler::isSecureAddress(QUrl("http://update.example.com/x")));
    EXPECT_FALSE(QFHTTPHandler::isSecureAddress(QUrl("ftp://127.0.0.1/x")));
}
