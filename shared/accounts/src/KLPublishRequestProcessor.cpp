#include "shared/accounts/KLPublishRequestProcessor.h"

#include "KLUnservedSiteRequest.h"

#include "QFRequest/QFRequestCallback.h"
#include "QFRequest/QFRequestOperation.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/OperationQueue.h"
#include "shared/sitecontract/KLShareBatchRequest.h"
#include "shared/sitecontract/KLSiteConstants.h"
#include "shared/sitecontract/KLSiteErrorDomains.h"
#include "shared/sitecontract/KLSiteInterface.h"
#include "shared/sitecontract/KLSiteRequestTypes.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QPluginLoader>

#include <chrono>
#include <thread>

Q_LOGGING_CATEGORY(lcSitePlugins, "pixmosa.publishing.plugins")

namespace {

const QString kPrincipalClassKey = QStringLiteral("NSPrincipalClass");
const QString kExecutableKey = QStringLiteral("CFBundleExecutable");

platform::Error unservedError(qint64 code, const QString &siteId)
{
    const QString description = code == kNoPluginForSiteErrorCode
        ? QStringLiteral("No plug-in serves the site %1.").arg(siteId)
        : QStringLiteral("The site %1 does not offer that.").arg(siteId);
    return platform::Error::make(kPublishRequestErrorDomain, code, description);
}

void configure(QFRequestProtocol &request, const QVariantMap &info, bool threadSafe,
               const std::weak_ptr<QFRequestDelegate> &delegate)
{
    request.setRequestInfo(info);
    request.setDelegate(delegate);
    request.setShowProgress(true);
    request.setIsThreadSafe(threadSafe);
}

} // namespace

KLPublishRequestProcessor &KLPublishRequestProcessor::sharedRequestProcessor()
{
    static KLPublishRequestProcessor *processor = new KLPublishRequestProcessor(builtInPlugInsPath());
    return *processor;
}

QString KLPublishRequestProcessor::builtInPlugInsPath()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/pixmosa/plugins"));
}

KLPublishRequestProcessor::KLPublishRequestProcessor(QString pluginsFolder)
    : mPluginsFolder(std::move(pluginsFolder)), mRequestQueue(std::make_unique<platform::OperationQueue>(QStringLiteral("KLPublishRequestProcessor")))
{
}

// The plug-ins' objects belong to their loaders, which stay loaded for the life
// of the process; only the queue goes. A request's last report passes through
// the main thread, so there the queue is drained with that thread's events
// running: a cancelled upload whose end is still posted would otherwise hold
// the queue's worker, and the queue this thread, for ever.
KLPublishRequestProcessor::~KLPublishRequestProcessor()
{
    if (!platform::isMainThread())
        return;
    while (mRequestQueue->operationCount() > 0) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

const QHash<QString, KLSiteInterface *> &KLPublishRequestProcessor::getPlugins()
{
    loadPluginsIfNotLoaded();
    return mPlugins;
}

KLSiteInterface *KLPublishRequestProcessor::siteManager(const QString &siteId)
{
    loadPluginsIfNotLoaded();
    return mPlugins.value(siteId);
}

QStringList KLPublishRequestProcessor::loadedBundlePaths()
{
    loadPluginsIfNotLoaded();
    return mLoadOrder;
}

void KLPublishRequestProcessor::loadPluginsIfNotLoaded()
{
    if (mLoaded)
        return;
    mLoaded = true;
    const QDir folder(mPluginsFolder);
    const QStringList bundles = folder.entryList({ QStringLiteral("*.plugin") }, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &name : bundles) {
        const QString path = folder.filePath(name);
        KLSiteInterface *site = loadBundle(path);
        if (!site)
            continue;
        const QString siteId = site->getSiteInfo().value(kSiteURL).toString();
        if (siteId.isEmpty()) {
            qCWarning(lcSitePlugins) << "site plug-in" << path << "skipped: its site information names no site";
            continue;
        }
        if (KLSiteInterface *earlier = mPlugins.value(siteId)) {
            qCInfo(lcSitePlugins) << "site plug-in" << path << "replaces" << mBundlePaths.value(earlier) << "for" << siteId;
            mLoadOrder.removeAll(mBundlePaths.value(earlier));
        }
        mPlugins.insert(siteId, site);
        mBundlePaths.insert(site, path);
        mLoadOrder.append(path);
    }
}

KLSiteInterface *KLPublishRequestProcessor::loadBundle(const QString &bundlePath)
{
    const platform::Bundle bundle(bundlePath);
    const QString principalClass = bundle.objectForInfoDictionaryKey(kPrincipalClassKey).toString();
    if (principalClass.isEmpty()) {
        qCWarning(lcSitePlugins) << "site plug-in" << bundlePath << "skipped: it names no principal class";
        return nullptr;
    }
    const QString executable = bundle.objectForInfoDictionaryKey(kExecutableKey).toString();
    if (executable.isEmpty() || executable.contains(QLatin1Char('/')) || executable.startsWith(QLatin1Char('.'))) {
        qCWarning(lcSitePlugins) << "site plug-in" << bundlePath << "skipped: it names no library of its own";
        return nullptr;
    }
    auto loader = std::make_unique<QPluginLoader>(QDir(bundlePath).filePath(executable));
    const QJsonObject metaData = loader->metaData();
    const QString iid = metaData.value(QStringLiteral("IID")).toString();
    if (iid != QLatin1String(KLSiteInterface_iid)) {
        qCWarning(lcSitePlugins) << "site plug-in" << bundlePath << "skipped:"
                                 << (metaData.isEmpty() ? loader->errorString() : QStringLiteral("it answers the contract %1, not %2").arg(iid, QLatin1String(KLSiteInterface_iid)));
        return nullptr;
    }
    if (metaData.value(QStringLiteral("className")).toString() != principalClass) {
        qCWarning(lcSitePlugins) << "site plug-in" << bundlePath << "skipped: its library holds no principal class" << principalClass;
        return nullptr;
    }
    auto *site = qobject_cast<KLSiteInterface *>(loader->instance());
    if (!site) {
        qCWarning(lcSitePlugins) << "site plug-in" << bundlePath << "skipped: its library does not load:" << loader->errorString();
        return nullptr;
    }
    mLoaders.push_back(std::move(loader));
    return site;
}

std::shared_ptr<QFRequestProtocol> KLPublishRequestProcessor::request(qint64 type, const QString &siteId, const QVariantMap &info,
                                                                      const std::weak_ptr<QFRequestDelegate> &delegate)
{
    KLSiteInterface *site = siteManager(siteId);
    if (!site)
        return unservedRequest(unservedError(kNoPluginForSiteErrorCode, siteId), delegate);
    const QString className = site->classForRequest(type);
    if (className.isEmpty())
        return unservedRequest(unservedError(kRequestTypeNotServedErrorCode, siteId), delegate);
    if (type == kUploadRequestType)
        return uploadBatch(*site, className, info, delegate);
    std::shared_ptr<KLSiteRequestBase> made = site->createRequest(className);
    if (!made)
        return unservedRequest(unservedError(kRequestTypeNotServedErrorCode, siteId), delegate);
    made->setRequestType(type);
    configure(*made, info, site->isRequestThreadSafe(type), delegate);
    return made;
}

std::shared_ptr<QFRequestProtocol> KLPublishRequestProcessor::uploadBatch(KLSiteInterface &site, const QString &className, const QVariantMap &info,
                                                                          const std::weak_ptr<QFRequestDelegate> &delegate)
{
    auto batch = std::make_shared<KLShareBatchRequest>();
    const bool threadSafe = site.isRequestThreadSafe(kUploadRequestType);
    batch->setRequestType(kUploadRequestType);
    QVariantList children;
    for (const QVariant &item : info.value(kUploadItems).toList()) {
        QVariantMap childInfo = item.toMap();
        childInfo.insert(info);
        std::shared_ptr<KLSiteRequestBase> child = site.createRequest(className);
        if (!child)
            return unservedRequest(unservedError(kRequestTypeNotServedErrorCode, site.getSiteInfo().value(kSiteURL).toString()), delegate);
        child->setRequestType(kUploadRequestType);
        child->setInvokeCompletionInMainThread(false);
        configure(*child, childInfo, threadSafe, batch->asDelegate());
        children.append(QVariant::fromValue(std::shared_ptr<QFRequestProtocol>(child)));
    }
    configure(*batch, { { kRequestObjects, children } }, threadSafe, delegate);
    return batch;
}

std::shared_ptr<QFRequestProtocol> KLPublishRequestProcessor::unservedRequest(const platform::Error &error,
                                                                              const std::weak_ptr<QFRequestDelegate> &delegate)
{
    qCInfo(lcSitePlugins) << error.localizedDescription();
    auto request = std::make_shared<KLUnservedSiteRequest>(error);
    configure(*request, {}, false, delegate);
    return request;
}

void KLPublishRequestProcessor::processrequest(const std::shared_ptr<QFRequestProtocol> &request)
{
    if (!request)
        return;
    if (request->isThreadSafe())
        mRequestQueue->addOperation(std::make_shared<QFRequestOperation>(request));
    else
        request->performRequest();
}
