#pragma once

#include "shared/accounts/KLPluginSiteAccount.h"

#include <memory>

// The account of a site its plug-in serves with sign-in, a list of
// destinations and uploads: the notes site's, and the base of the blog,
// cloud-drive and Dropbox accounts, which differ in the keys of the list and
// in a default. Every step is a site request of the plug-in host; one runs at
// a time (a new one replaces the one waited for, whose late word is ignored).
//  - restore (11) when the account is read; one that fails marks the account
//    not signed in;
//  - sign-in (1): the account signed in with the plug-in's answer merged in,
//    the delegate told, then the list fetched;
//  - sign-out (9): the list and the user's entries forgotten;
//  - list (2): stored sorted by name, then identifier, case-insensitively;
//  - publish into a new destination (kAlbumFetchType 0): the destination
//    made first (10), added to the list, and the upload sent into it;
//  - a site that makes its links ready before an upload (linksBeforeUpload)
//    gets that step (14) first, and the upload once it succeeded.
class KLEvernoteAccount : public KLPluginSiteAccount
{
public:
    explicit KLEvernoteAccount(KLPublishRequestProcessor *host = nullptr);
    ~KLEvernoteAccount() override;

    // The key of the destination list, of a destination's name and of its identifier.
    virtual QString categoryListKey() const;
    virtual QString categoryKey() const;
    virtual QString categorIDKey() const;
    int openURLDefaultValue() const override { return 0; }

    void readSecureData() override;
    void logoutAccount();
    void authenticateWithDelegate(const std::weak_ptr<KLAppPublishDelegate> &delegate) override;
    void cancelAuthenticationRequest() override;
    bool isAuthInProgress() const override;
    void fetchNoteListWithDelegate(const std::weak_ptr<KLAppPublishDelegate> &delegate);
    void publishItems(const QVariantList &items, const QVariantMap &info,
                      const std::weak_ptr<KLAppPublishDelegate> &delegate) override;
    // Stops the publish, in whichever of its steps it is.
    void cancelUpload() override;
    QVariantList getCategories() const override;
    QString getCategoryNameAtIndex(qsizetype index) const override;

    // Sorted by name, then by identifier, case-insensitively; equal ones
    // keep their order.
    QVariantList sortNoteBookArray(const QVariantList &list) const;

    void didPerformWithInfo(const std::shared_ptr<QFRequestCallback> &callback,
                            const std::shared_ptr<QFRequestProtocol> &request) override;
    void didErrorOccurred(const std::shared_ptr<QFRequestCallback> &callback,
                          const std::shared_ptr<QFRequestProtocol> &request) override;
    void didCancel(const std::shared_ptr<QFRequestCallback> &callback,
                   const std::shared_ptr<QFRequestProtocol> &request) override;

protected:
    QStringList storedKeys() const override;
    // Whether each upload waits for the site's link step; none here.
    virtual bool linksBeforeUpload() const { return false; }

private:
    void startRequest(qint64 type, const QVariantMap &info, const std::weak_ptr<KLAppPublishDelegate> &delegate);
    void authenticated(const QVariantMap &result, const std::shared_ptr<KLAppPublishDelegate> &delegate);
    void updateAlbumInfo(const QVariantMap &result, const std::shared_ptr<KLAppPublishDelegate> &delegate);
    void destinationCreated(const QVariantMap &created, const std::weak_ptr<KLAppPublishDelegate> &delegate);
    // The upload into an existing destination, after the link step where the site has one.
    void uploadInto(const QVariantMap &request, const QVariantList &items, const std::weak_ptr<KLAppPublishDelegate> &delegate);
    void uploadAfterLinkStep(const std::weak_ptr<KLAppPublishDelegate> &delegate);
    // Lets go of the request waited for and of its delegate, when it is that request.
    bool endRequest(const std::shared_ptr<QFRequestProtocol> &request, std::weak_ptr<KLAppPublishDelegate> *delegate);

    std::shared_ptr<QFRequestProtocol> mSiteRequest;
    qint64 mSiteRequestType = 0;
    std::weak_ptr<KLAppPublishDelegate> mRequestDelegate;
    // The upload waiting for its new destination or its link step, and its items.
    QVariantMap mReqInfo;
    QVariantList mPendingItems;
};
