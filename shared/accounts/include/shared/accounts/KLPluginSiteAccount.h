#pragma once

#include "shared/accounts/KLAccount.h"

#include <memory>

class KLPublishRequestProcessor;
class QFRequestProtocol;

// An account whose uploads go through its site's plug-in: the items become
// one upload request (a batch of one child per item) of the plug-in host,
// whose outcome the delegate hears as a map of document key → address (the
// link a child answers under its document's key, else under kWebAddress)
// (didEndWithInfo), the failed items (didErrorOccuredWhileUpload, the
// addresses of those that went up first in didEndWithInfo) or the error
// (didErrorOccured: a site without a plug-in too). Site classes that speak to
// their plug-in in more ways derive from it.
class KLPluginSiteAccount : public KLAccount
{
public:
    // Requests go to host; the shared one unless told.
    explicit KLPluginSiteAccount(KLPublishRequestProcessor *host = nullptr);
    ~KLPluginSiteAccount() override;

    void publishItems(const QVariantList &items, const QVariantMap &info,
                      const std::weak_ptr<KLAppPublishDelegate> &delegate) override;
    void cancelUpload() override;
    bool isUploading() const { return mUpload != nullptr; }
    double progress() const override;
    // The list the site's plug-in fetched: notebooks, folders, blogs or
    // server folders, whichever the information holds.
    QVariantList getCategories() const override;
    QString getCategoryNameAtIndex(qsizetype index) const override;

    void didPerformWithInfo(const std::shared_ptr<QFRequestCallback> &callback,
                            const std::shared_ptr<QFRequestProtocol> &request) override;
    void didErrorOccurred(const std::shared_ptr<QFRequestCallback> &callback,
                          const std::shared_ptr<QFRequestProtocol> &request) override;
    void didCancel(const std::shared_ptr<QFRequestCallback> &callback,
                   const std::shared_ptr<QFRequestProtocol> &request) override;

protected:
    KLPublishRequestProcessor &host() const;
    // The uploaded items' addresses by document key.
    static QVariantMap addressesOf(const std::shared_ptr<QFRequestCallback> &callback);

private:
    // Lets go of the finished upload and of its delegate.
    std::shared_ptr<KLAppPublishDelegate> endUpload(const std::shared_ptr<QFRequestProtocol> &request);

    KLPublishRequestProcessor *mHost;
    std::shared_ptr<QFRequestProtocol> mUpload;
    std::weak_ptr<KLAppPublishDelegate> mPublishDelegate;
};
