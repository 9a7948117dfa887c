#pragma once

#include "platform/foundation/Error.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>
#include <vector>

class KLSiteInterface;
class QFRequestDelegate;
class QFRequestProtocol;
class QPluginLoader;

namespace platform {
class OperationQueue;
}

// The host of the site plug-ins. It loads, once, the bundles "<Name>.plugin"
// of the program's own plug-ins folder, keeps one principal object per site
// identifier (the later bundle in name order wins), builds the site requests
// the accounts ask for and runs them inline or on its queue, as the plug-in
// says of the type.
//
// Plug-ins are code run in the program: they are looked for only in the
// installed plug-ins folder beside the program (lib/pixmosa/plugins), never
// in a folder the current directory, the home folder or the environment names.
// A bundle without a principal class, of another contract version or whose
// library does not load is skipped with a log line that names it and why.
//
// Every request asked for ends with a report to its delegate: a site that no
// plug-in serves, or a type its plug-in does not offer, gives a request that
// fails with kPublishRequestErrorDomain when it runs. Main thread.
class KLPublishRequestProcessor
{
public:
    static KLPublishRequestProcessor &sharedRequestProcessor();
    // The program's plug-ins folder: lib/pixmosa/plugins beside the folder of
    // the program's executable (bin/), in the build tree as installed.
    static QString builtInPlugInsPath();

    // A host over the bundles of pluginsFolder.
    explicit KLPublishRequestProcessor(QString pluginsFolder);
    ~KLPublishRequestProcessor();
    KLPublishRequestProcessor(const KLPublishRequestProcessor &) = delete;
    KLPublishRequestProcessor &operator=(const KLPublishRequestProcessor &) = delete;

    // Site identifier → principal object; loads the plug-ins on first use.
    const QHash<QString, KLSiteInterface *> &getPlugins();
    // The plug-in serving the site, or nullptr.
    KLSiteInterface *siteManager(const QString &siteId);
    // The bundle paths whose plug-in serves a site, in load order.
    QStringList loadedBundlePaths();

    // The request of type for the site with info, reporting to delegate. An
    // upload (type 5) is a KLShareBatchRequest with one child per item of
    // kUploadItems, each child's information the item with every entry of
    // info over it.
    std::shared_ptr<QFRequestProtocol> request(qint64 type, const QString &siteId, const QVariantMap &info,
                                               const std::weak_ptr<QFRequestDelegate> &delegate);
    // Runs the request: on the queue when it is thread-safe, else at once on
    // this thread. Null is ignored.
    void processrequest(const std::shared_ptr<QFRequestProtocol> &request);

private:
    void loadPluginsIfNotLoaded();
    // The plug-in of the bundle, or nullptr with the reason logged.
    KLSiteInterface *loadBundle(const QString &bundlePath);
    std::shared_ptr<QFRequestProtocol> uploadBatch(KLSiteInterface &site, const QString &className, const QVariantMap &info,
                                                   const std::weak_ptr<QFRequestDelegate> &delegate);
    static std::shared_ptr<QFRequestProtocol> unservedRequest(const platform::Error &error,
                                                              const std::weak_ptr<QFRequestDelegate> &delegate);

    const QString mPluginsFolder;
    bool mLoaded = false;
    QHash<QString, KLSiteInterface *> mPlugins;
    QHash<KLSiteInterface *, QString> mBundlePaths;
    QStringList mLoadOrder;
    std::vector<std::unique_ptr<QPluginLoader>> mLoaders;
    std::unique_ptr<platform::OperationQueue> mRequestQueue;
};
