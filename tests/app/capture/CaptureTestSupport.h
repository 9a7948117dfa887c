/*
 * Provides the fakes that the capture tests put around the code under test: a document engine, an
 * application delegate and a helper. The first two are passed in directly and record what they are
 * told, while the fake helper is reached over a link under the real connection name. Tests steer
 * them through public fields and read the recorded lists afterwards.
 */
#pragma once

#include <functional>

#include "app/capture/KLCaptureDocumentCreator.h"
#include "app/capture/KLCaptureProcessDelegate.h"

#include "QuietApplication.h"

#include "shared/appservices/KLAppInfo.h"

#include "platform/ipc/LinkServer.h"
#include "platform/ipc/ServedObject.h"

#include <QList>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace capturetest {

struct MovieDocument
{
    QString moviePath;
    qint64 documentType;
    bool quickly;
};

// The document engine as the results reach it.
class RecordingDocuments : public KLCaptureDocumentCreator
{
public:
    QList<KLCaptureResult> captures;
    QList<MovieDocument> movies;
    // The reports of written documents, one per capture, called by the test.
    QList<WrittenHandler> writtenReports;
    // The bundles the library holds: those made here unless the test forgets them.
    QStringList heldBundles;

    // Returns one path for each image, and none for a result without images. The handler is kept
    // and not called, so a test decides when a document counts as written.
    QStringList createDocumentWithInfo(const KLCaptureResult &result, qint64 documentType, WrittenHandler written) override
    {
        EXPECT_EQ(documentType, 0);
        captures.append(result);
        writtenReports.append(std::move(written));
        QStringList paths;
        // The capture was appended above, so captures count from 1 and images from 0: two images
        // in the first capture give Capture1-0 and Capture1-1.
        for (qsizetype index = 0; index < result.images.size(); ++index)
            paths.append(QStringLiteral("/library/Images/Capture%1-%2.pixmosa").arg(captures.size()).arg(index));
        heldBundles += paths;
        return paths;
    }
    bool holdsDocumentAtPath(const QString &bundlePath) const override { return heldBundles.contains(bundlePath); }
    void createMovieDocumentFromPath(const QString &moviePath, qint64 documentType, bool quickly) override
    {
        movies.append({ moviePath, documentType, quickly });
    }
};

class RecordingDelegate : public KLCaptureProcessDelegate
{
public:
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    int shows = 0;
    bool updatesCanBeChecked = true;
    QList<bool> terminations;
    QList<QStringList> imports;
    QStringList browserCommands;
    // While this is true the delegate refuses another browser capture.
    bool browserCaptureRuns = false;

    bool isFirstRun() const override { return false; }
    QWidget *mainWindow() const override { return window.get(); }
    void showKelvano() override { ++shows; }
    void openActiveBrowserURL() override { browserCommands.append(QStringLiteral("open")); }
    void captureURLFromActiveBrowser() override { browserCommands.append(QStringLiteral("capture")); }
    bool canCaptureURLFromActiveBrowser() const override { return !browserCaptureRuns; }
    void manualUpdate() override {}
    bool canCheckForUpdates() const override { return updatesCanBeChecked; }
    void showAboutWindow() override {}
    // Just noted, so a test can check that the application was, or was not, asked to quit.
    void terminateApplication(bool external) override { terminations.append(external); }
    void restartApplication() override {}
    bool isActive() const override { return true; }
    void importPaths(const QStringList &paths) override { imports.append(paths); }
};

// The helper's root object over a real link: it records the calls.
class FakeHelperRoot : public platform::ServedObject
{
public:
    QStringList operations;
    QList<QVariantList> arguments;
    QMap<QString, QVariant> answers;
    // Run with each operation before it is answered, while the caller waits.
    std::function<void(const QString &)> beforeAnswer;

    bool respondsToOperation(const QString &) const override { return true; }
    platform::Result<QVariant> invokeOperation(const QString &operation, const QVariantList &args) override
    {
        operations.append(operation);
        arguments.append(args);
        // The operation is already in the lists here, so the hook can look at it.
        if (beforeAnswer)
            beforeAnswer(operation);
        // An operation without a prepared answer gets an invalid QVariant, not an error.
        return answers.value(operation);
    }
};

// Serves a recording root object for as long as it lives. Destroying it closes the server, which
// lets a test replace one helper by another under the same name.
class FakeHelper
{
public:
    FakeHelper()
        : root(std::make_shared<FakeHelperRoot>())
    {
        auto registered = platform::LinkServer::registerName(KLAppInfo::helperAppConnectionName(), root);
        // A failed registration is reported but does not stop the constructor; server then stays
        // null, which the destructor allows for.
        EXPECT_TRUE(registered.ok());
        if (registered)
            server = std::move(registered).value();
    }
    ~FakeHelper()
    {
        if (server)
            server->invalidate();
    }

    std::shared_ptr<FakeHelperRoot> root;
    std::shared_ptr<platform::LinkServer> server;
};

using helpertest::QuietApplication;

} // namespace capturetest
