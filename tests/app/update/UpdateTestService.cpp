/*
 * Serves files from memory over HTTP on the loopback address, with one fixed path whose status and
 * body a test sets directly. serveFile fills the table, and the server hands each request to
 * answer, which logs its target and looks it up there.
 */
#include "UpdateTestService.h"

#include <gtest/gtest.h>

namespace {

platform::HttpRequestParser::Limits updateServiceLimits()
{
    platform::HttpRequestParser::Limits limits;
    limits.maxBodyBytes = 1024 * 1024;
    return limits;
}

platform::HttpResponse updateServiceAnswer(int status, const QByteArray &body, const QByteArray &type)
{
    platform::HttpResponse response;
    response.status = status;
    response.contentType = type;
    response.body = body;
    return response;
}

} // namespace

// Port 0 lets the system pick a free port, so url has to ask the server for it. The callback holds
// this, so the object must stay where it was built.
UpdateTestService::UpdateTestService()
    : mServer(0, updateServiceLimits(), [this](const platform::HttpRequest &request) { return answer(request); })
{
    // A constructor can't use ASSERT_TRUE, which returns from the function, so a failed start is
    // only recorded.
    EXPECT_TRUE(mServer.start().isNull());
}

QUrl UpdateTestService::url(const QString &path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(mServer.port()).arg(path));
}

void UpdateTestService::serveFile(const QByteArray &path, const QByteArray &content, std::optional<QByteArray> signature)
{
    mFiles.insert(path, content);
    // Without a signature nothing is removed: one stored earlier for the same path stays.
    if (signature)
        mFiles.insert(path + ".sig", *signature);
}

QStringList UpdateTestService::targets() const
{
    QStringList targets;
    for (const QByteArray &target : mTargets)
        targets.append(QString::fromLatin1(target));
    return targets;
}

platform::HttpResponse UpdateTestService::answer(const platform::HttpRequest &request)
{
    // Logged before the lookup, so targets also lists requests that end in a 404.
    mTargets.append(request.target);
    if (request.target == "/pixmosa-check-update.php")
        return updateServiceAnswer(checkStatus, checkAnswer, "application/json");
    const auto file = mFiles.constFind(request.target);
    if (file == mFiles.constEnd())
        return updateServiceAnswer(404, "<html><body>Not Found</body></html>", "text/html");
    return updateServiceAnswer(200, *file, "application/octet-stream");
}
