#pragma once

#include "platform/network/LoopbackHttpServer.h"

#include "testsupport/OpenSslTool.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QUrl>

#include <optional>

// The update service of a test: the check's answer, files with their
// detached signatures, and every request it took.
class UpdateTestService
{
public:
    UpdateTestService();

    QUrl url(const QString &path) const;
    // A file served at path with its signature at path + ".sig" (none: a 404 page there).
    void serveFile(const QByteArray &path, const QByteArray &content, std::optional<QByteArray> signature);
    // A signed file: signed with key, served with its good signature.
    void serveSignedFile(const QByteArray &path, const QByteArray &content) { serveFile(path, content, key.sign(content)); }
    QStringList targets() const;

    QByteArray checkAnswer = R"({"ResponseStatus": 0})";
    int checkStatus = 200;
    testsupport::SigningKey key;

private:
    platform::HttpResponse answer(const platform::HttpRequest &request);

    QHash<QByteArray, QByteArray> mFiles;
    QList<QByteArray> mTargets;
    platform::LoopbackHttpServer mServer;
};
