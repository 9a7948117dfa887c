/*
 * Checks how KLPublishRequestProcessor finds plug-in bundles in a folder, and how the requests it
 * makes for a site and a request type run and report. Two tests arrange bundle folders on disk and
 * look at what gets loaded; the others use the built-in folder, where the test site's answers are
 * scripted through the request info. runToEnd() is the common path: it makes a request with a
 * RecordingDelegate, hands it to the host, turns the event loop until the outcome has arrived and
 * returns the delegate, whose kinds() and reports() the tests then compare.
 */
#include "shared/accounts/KLPublishRequestProcessor.h"

#include "KLTestSiteAnswers.h"
#include "RequestTestSupport.h"

#include "QFRequest/QFRequestCallback.h"
#include "shared/sitecontract/KLShareBatchRequest.h"
#include "shared/sitecontract/KLSiteConstants.h"
#include "shared/sitecontract/KLSiteErrorCodes.h"
#include "shared/sitecontract/KLSiteErrorDomains.h"
#include "shared/sitecontract/KLSiteIdentifiers.h"
#include "shared/sitecontract/KLSiteInterface.h"
#include "shared/sitecontract/KLSiteRequestTypes.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/LogCapture.h"
#include "testsupport/TemporaryHome.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString builtTestSite()
{
    return KLPublishRequestProcessor::builtInPlugInsPath() + QStringLiteral("/TestSite.plugin");
}

// Copies a bundle folder (flat: its Info.plist and library) to destination.
void copyBundle(const QString &from, const QString &destination)
{
    ASSERT_TRUE(QDir().mkpath(destination));
    // QDir::Files leaves out subfolders, which is enough for a flat bundle. QFile::copy does not
    // overwrite, so the destination must not hold files of the same names yet.
    for (const QString &name : QDir(from).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(from + QLatin1Char('/') + name, destination + QLatin1Char('/') + name)) << name.toStdString();
}

// Rewrites the bundle's Info.plist without the key.
void dropInfoKey(const QString &bundle, const QString &key)
{
    QFile plist(bundle + QStringLiteral("/Info.plist"));
    ASSERT_TRUE(plist.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(plist.readAll());
    plist.close();
    // The cut runs from the start of the key element to the end of the next string element, so key
    // and value go together and the plist stays well formed. The value must therefore be a string.
    const qsizetype at = text.indexOf(QStringLiteral("<key>%1</key>").arg(key));
    ASSERT_GE(at, 0);
    // 9 is the length of "</string>", which puts the end just past the closing tag.
    const qsizetype end = text.indexOf(QStringLiteral("</string>"), at) + 9;
    text.remove(at, end - at);
    // The new text is shorter than the old, so without Truncate the end of the old file would
    // remain behind it.
    ASSERT_TRUE(plist.open(QIODevice::WriteOnly | QIODevice::Truncate));
    plist.write(text.toUtf8());
}

// Waits twice: for a final status, then for the final report to reach the delegate. Progress does
// not satisfy the second wait, so a list that ends in "progress 0.75" keeps it going, and callers
// can take the last report as the outcome. The checks are EXPECTs because gtest's ASSERT macros
// cannot be used in a function that returns a value.
std::shared_ptr<RecordingDelegate> runToEnd(KLPublishRequestProcessor &host, qint64 type, const QString &site, const QVariantMap &info)
{
    auto delegate = std::make_shared<RecordingDelegate>();
    const auto request = host.request(type, site, info, delegate);
    EXPECT_TRUE(request);
    host.processrequest(request);
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return isFinalRequestStatus(request->status()); }));
    // The final report is posted to the main thread before the status is set.
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return !delegate->reports().isEmpty() && !delegate->kinds().last().startsWith(QLatin1String("progress")); }));
    return delegate;
}

TEST(KLPublishRequestProcessor, LoadsTheTestSiteFromThePluginsFolderOnlyWhateverLiesElsewhere)
{
    // Copies of a plug-in where a user or another program could put one, and an
    // environment that names such a folder, are not looked at.
    QTemporaryDir current;
    // The working directory belongs to the whole process, so it is kept here and put back for the
    // tests that run later.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(current.path()));
    copyBundle(builtTestSite(), current.path() + QStringLiteral("/TestSite.plugin"));
    copyBundle(builtTestSite(), testsupport::pathInHome(QStringLiteral("TestSite.plugin")));
    copyBundle(builtTestSite(), testsupport::pathInHome(QStringLiteral("plugins/TestSite.plugin")));
    // Set before the host is made and removed after the site lookup, so the variable is in force
    // during both, whichever of them loads the plug-in.
    qputenv("QT_PLUGIN_PATH", testsupport::pathInHome(QStringLiteral("plugins")).toUtf8());

    KLPublishRequestProcessor host(KLPublishRequestProcessor::builtInPlugInsPath());
    KLSiteInterface *site = host.siteManager(kTestSiteId);
    // Environment and directory are restored ahead of the check on site, since a failing ASSERT
    // there would leave the test at once.
    qunsetenv("QT_PLUGIN_PATH");
    ASSERT_TRUE(QDir::setCurrent(previous));
    ASSERT_NE(site, nullptr);
    EXPECT_EQ(site->getSiteInfo().value(kSiteName).toString(), kTestSiteName);
    EXPECT_TRUE(host.loadedBundlePaths().contains(builtTestSite()));
    for (const QString &path : host.loadedBundlePaths()) {
        // The slash at the end keeps a sibling folder whose name merely begins with the same text
        // from passing as the plug-ins folder.
        EXPECT_TRUE(path.startsWith(KLPublishRequestProcessor::builtInPlugInsPath() + QLatin1Char('/'))) << path.toStdString();
        EXPECT_FALSE(path.startsWith(current.path()) || path.startsWith(testsupport::currentHome().path())) << path.toStdString();
    }
    EXPECT_EQ(host.siteManager(kYouTubeSiteId), nullptr);
}

TEST(KLPublishRequestProcessor, SkipsBundlesItCannotTrustAndTheLaterOfTwoForOneSiteServesIt)
{
    QTemporaryDir folder;
    const QString plugins = folder.path();
    // A and B are identical copies and so serve the same site; the copies that follow are each
    // spoiled in a different way.
    copyBundle(builtTestSite(), plugins + QStringLiteral("/A.plugin"));
    copyBundle(builtTestSite(), plugins + QStringLiteral("/B.plugin"));
    copyBundle(builtTestSite(), plugins + QStringLiteral("/NoPrincipal.plugin"));
    dropInfoKey(plugins + QStringLiteral("/NoPrincipal.plugin"), QStringLiteral("NSPrincipalClass"));
    copyBundle(QStringLiteral(PIXMOSA_TEST_PLUGIN_FIXTURES "/OldContractSite.plugin"), plugins + QStringLiteral("/Old.plugin"));
    copyBundle(builtTestSite(), plugins + QStringLiteral("/Broken.plugin"));
    // Just the library is replaced. The Info.plist stays whole, so this bundle gets past the
    // principal class check that stops NoPrincipal.
    QFile broken(plugins + QStringLiteral("/Broken.plugin/TestSite.so"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("not a library");
    // Closing writes out the buffered text, so the host finds the spoiled library on disk.
    broken.close();

    // Must exist before the host is made, or messages logged while the bundles are loaded would be
    // missed.
    testsupport::LogCapture log;
    KLPublishRequestProcessor host(plugins);
    // A could be loaded by itself but is not listed, because B serves its site. The path list and
    // getPlugins() agree on one plug-in.
    EXPECT_EQ(host.loadedBundlePaths(), QStringList { plugins + QStringLiteral("/B.plugin") });
    EXPECT_EQ(host.getPlugins().size(), 1);
    // The texts start with the bundle's file name, which ties each reason to its own bundle. For
    // Broken the match stops at "skipped:", so the wording of the reason is left open.
    for (const char *skipped : { "NoPrincipal.plugin\" skipped: it names no principal class",
                                 "Old.plugin\" skipped: \"it answers the contract org.pixmosa.KLSiteInterface/0",
                                 "Broken.plugin\" skipped:" })
        EXPECT_FALSE(log.messagesContaining(QString::fromUtf8(skipped)).isEmpty()) << skipped << log.messages().join(u'\n').toStdString();
}

TEST(KLPublishRequestProcessor, ServesEachRequestTypeFromItsTable)
{
    struct Case
    {
        qint64 type;
        // The key the success info must contain. It is empty for sign-out, where a success info
        // has to be present but nothing is asked of its contents.
        QString resultKey;
        // In this table sign-in alone has to run on the main thread; the other types must call
        // themselves thread safe.
        bool onMainThread;
    };
    const QList<Case> cases = {
        { kSignInRequestType, kUserName, true },
        { kFetchDestinationsRequestType, kNotebookList, false },
        { kFetchCategoriesRequestType, kCategoriesList, false },
        { kChangeDirectoryRequestType, kFileList, false },
        { kCreateRemoteFolderRequestType, kFilePath, false },
        { kSignOutRequestType, QString(), false },
        { kCreateFolderRequestType, kNotebookGUID, false },
        { kRestoreSignInRequestType, kUserName, false },
    };
    KLPublishRequestProcessor host(KLPublishRequestProcessor::builtInPlugInsPath());
    for (const Case &each : cases) {
        SCOPED_TRACE(each.type);
        // This request is never started. It has no delegate and serves to check the type and the
        // thread rule before runToEnd() makes another one that runs.
        const auto request = host.request(each.type, kTestSiteId, { { kNotebookName, QStringLiteral("New") } }, {});
        const auto *siteRequest = dynamic_cast<const KLSiteRequest *>(request.get());
        ASSERT_NE(siteRequest, nullptr);
        EXPECT_EQ(siteRequest->requestType(), each.type);
        EXPECT_EQ(request->isThreadSafe(), !each.onMainThread);

        // One info map carries the keys for the whole table, so a type also receives keys that are
        // meant for others.
        const auto delegate = runToEnd(host, each.type, kTestSiteId, { { kNotebookName, QStringLiteral("New") }, { kFilePath, QStringLiteral("/up") }, { kDirectoryName, QStringLiteral("d") } });
        // The list must match exactly, so a progress report or a second final report fails the
        // case as well.
        ASSERT_EQ(delegate->kinds(), QStringList { QStringLiteral("perform") });
        const auto report = delegate->reports().first();
        ASSERT_TRUE(report.callback && report.callback->successInfo);
        if (!each.resultKey.isEmpty()) {
            EXPECT_TRUE(report.callback->successInfo->contains(each.resultKey)) << each.resultKey.toStdString();
        }
    }
}

TEST(KLPublishRequestProcessor, WhatNoPluginServesEndsWithAnErrorForTheDelegate)
{
    struct Case
    {
        QString site;
        qint64 type;
        qint64 code;
    };
    // Two reasons are told apart. The first two sites have no plug-in and give
    // kNoPluginForSiteErrorCode, although the test site does serve kUploadRequestType; the last
    // two name a site that is served with types that are not.
    const QList<Case> cases = {
        { kYouTubeSiteId, kUploadRequestType, kNoPluginForSiteErrorCode },
        { kDropboxSiteID, kPrepareUploadRequestType, kNoPluginForSiteErrorCode },
        { kTestSiteId, 4, kRequestTypeNotServedErrorCode },
        { kTestSiteId, 3, kRequestTypeNotServedErrorCode },
    };
    KLPublishRequestProcessor host(KLPublishRequestProcessor::builtInPlugInsPath());
    for (const Case &each : cases) {
        SCOPED_TRACE(each.site.toStdString() + " " + std::to_string(each.type));
        // request() still returns a request in these cases, which runToEnd() checks; the error
        // arrives when that request is processed, through the same delegate path as a plug-in's
        // own errors.
        const auto delegate = runToEnd(host, each.type, each.site, { { kUploadItems, QVariantList { QVariantMap() } } });
        ASSERT_EQ(delegate->kinds(), QStringList { QStringLiteral("error") });
        EXPECT_TRUE(delegate->reports().first().mainThread);
        const platform::Error error = delegate->reports().first().callback->error;
        EXPECT_EQ(error.domain(), kPublishRequestErrorDomain);
        EXPECT_EQ(error.code(), each.code);
        EXPECT_TRUE(error.localizedDescription().contains(each.site)) << error.localizedDescription().toStdString();
    }
}

// The title is there to collide with the one the caller gives, and the name carries the scripted
// answer.
QVariantMap item(const QString &document, const QString &answer)
{
    return { { kPublishDocumentKey, document }, { kPublishImageUrl, QString(QStringLiteral("/tmp/") + document + QStringLiteral(".png")) }, { kPublishImageName, answer }, { kPublishImageTitle, QStringLiteral("item title") } };
}

TEST(KLPublishRequestProcessor, AnUploadIsOneBatchWhoseChildrenSeeTheirItemUnderTheCallersKeys)
{
    KLPublishRequestProcessor host(KLPublishRequestProcessor::builtInPlugInsPath());
    // The middle item fails, so an upload that stopped at the first failure would lose d3. The
    // title outside the items has the same key as the titles inside them.
    const QVariantMap info = { { kUploadItems, QVariantList { item(QStringLiteral("d1"), QStringLiteral("success")), item(QStringLiteral("d2"), QStringLiteral("fail:-2")), item(QStringLiteral("d3"), QStringLiteral("success")) } },
                               { kRequestDelegateKey, QStringLiteral("account 4") },
                               { kPublishImageTitle, QStringLiteral("caller's title") } };
    // Made just to look at its children and not started; the same info is run by a second request
    // below.
    const auto batch = host.request(kUploadRequestType, kTestSiteId, info, {});
    ASSERT_NE(std::dynamic_pointer_cast<KLShareBatchRequest>(batch), nullptr);
    const QVariantList children = batch->requestInfo().value(kRequestObjects).toList();
    ASSERT_EQ(children.size(), 3);
    for (int index = 0; index < 3; ++index) {
        const auto child = children[index].value<std::shared_ptr<QFRequestProtocol>>();
        const QVariantMap childInfo = child->requestInfo();
        // Children keep the order of the items: index 0 must hold /tmp/d1.png and index 2
        // /tmp/d3.png.
        EXPECT_EQ(childInfo.value(kPublishImageUrl).toString(), QStringLiteral("/tmp/d%1.png").arg(index + 1));
        EXPECT_EQ(childInfo.value(kRequestDelegateKey).toString(), QStringLiteral("account 4"));
        // The item's own "item title" has lost: where both maps have a key, the caller's value
        // wins.
        EXPECT_EQ(childInfo.value(kPublishImageTitle).toString(), QStringLiteral("caller's title"));
        // The children report to the batch, which is how it can gather their results. The cast is
        // needed because batch is held as a request pointer while delegate() gives a delegate
        // pointer.
        EXPECT_EQ(child->delegate().get(), dynamic_cast<QFRequestDelegate *>(batch.get()));
    }

    // One item failing leaves the others uploaded: the batch fails with both lists.
    const auto delegate = runToEnd(host, kUploadRequestType, kTestSiteId, info);
    // Filtering lets progress reports pass but demands exactly one error for the whole batch, not
    // one for each failed item.
    ASSERT_EQ(delegate->kinds().filter(QStringLiteral("error")).size(), 1) << delegate->kinds().join(u' ').toStdString();
    const auto callback = delegate->reports().last().callback;
    ASSERT_TRUE(callback->errorList && callback->success_List);
    ASSERT_EQ(callback->errorList->size(), 1);
    const QVariantMap failure = callback->errorList->first().toMap();
    EXPECT_EQ(failure.value(kErrorDetails).value<platform::Error>().code(), kNetworkConnectionErrorCode);
    EXPECT_EQ(failure.value(kErrorDetails).value<platform::Error>().domain(), kNetworkConnectionError);
    ASSERT_EQ(callback->success_List->size(), 2);
    // The success list has no gap for the failed item: it holds d1 and d3, so index 1 is d3.
    EXPECT_EQ(callback->success_List->at(1).toMap().value(kWebAddress).toString(), kTestSiteAddressBase + QStringLiteral("d3"));
}

TEST(KLPublishRequestProcessor, EveryErrorCodeReachesTheDelegateUnderItsName)
{
    // Pairs a code with the domain the delegate must see. The last pair shows that the two names
    // need not resemble each other.
    const QList<std::pair<qint64, QString>> codes = {
        { kMissingParamErrorCode, kMissingParameterError },
        { kNetworkConnectionErrorCode, kNetworkConnectionError },
        { kInternalErrorCode, kInternalError },
        { kTimeOutErroCode, kTimeoutConnectionError },
        { kVideoSizeExceedsErrorCode, kVideoSizeExceedsError },
        { kMaximumPlayDurationErrorCode, kMaximumPlayDurationError },
        { kInvalidVideoFormatErrorCode, kInvalidVideoFormatError },
        { kServiceTemporarilyUnavailableErrorCode, kServiceTemporarilyUnavailableError },
        { kBadRequestErrorCode, kBadRequestError },
        { kFolderNameConflictErrorCode, kFolderNameConflictError },
        { kSourceFileNotFoundErrorCode, kDataMissingDomain },
    };
    KLPublishRequestProcessor host(KLPublishRequestProcessor::builtInPlugInsPath());
    for (const auto &[code, domain] : codes) {
        // Outside an upload the answer is read from kTestSiteAnswerKey, so no item is needed. The
        // number after "fail:" is the code itself: a code of -2 is sent as "fail:-2" and must come
        // back unchanged.
        const auto delegate = runToEnd(host, kFetchDestinationsRequestType, kTestSiteId, { { kTestSiteAnswerKey, QStringLiteral("fail:%1").arg(code) } });
        ASSERT_EQ(delegate->kinds(), QStringList { QStringLiteral("error") }) << code;
        EXPECT_EQ(delegate->reports().first().callback->error.domain(), domain) << code;
        EXPECT_EQ(delegate->reports().first().callback->error.code(), code);
    }
}

TEST(KLPublishRequestProcessor, ASlowUploadTellsItsProgressAndAHangingOneEndsWhenCancelled)
{
    KLPublishRequestProcessor host(KLPublishRequestProcessor::builtInPlugInsPath());
    const auto slow = runToEnd(host, kUploadRequestType, kTestSiteId,
                               { { kUploadItems, QVariantList { item(QStringLiteral("d1"), QStringLiteral("slow")) } } });
    // The steps are looked up one by one, so further progress reports between them are allowed.
    for (const char *step : { "progress 0.25", "progress 0.5", "progress 0.75" })
        EXPECT_TRUE(slow->kinds().contains(QString::fromUtf8(step))) << step << " in " << slow->kinds().join(u' ').toStdString();
    EXPECT_EQ(slow->kinds().last(), QStringLiteral("perform"));

    // runToEnd() is of no use here, because it waits for a final status and this request gets one
    // only through the cancel below.
    auto delegate = std::make_shared<RecordingDelegate>();
    const auto hanging = host.request(kFetchDestinationsRequestType, kTestSiteId, { { kTestSiteAnswerKey, QStringLiteral("hang") } }, delegate);
    host.processrequest(hanging);
    // Waiting for the running state makes sure the cancel meets work in progress and not a request
    // that has yet to start.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return hanging->status() == kQFRequestRunning; }));
    hanging->cancelRequest();
    // Report and status are awaited separately, because one may be visible before the other. The
    // exact list below then shows that neither an error nor a success came with the cancel.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !delegate->reports().isEmpty(); }));
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return isFinalRequestStatus(hanging->status()); }));
    EXPECT_EQ(delegate->kinds(), QStringList { QStringLiteral("cancel") });
    EXPECT_TRUE(delegate->reports().first().mainThread);
    EXPECT_EQ(hanging->status(), kQFRequestCancelled);
}

} // namespace
