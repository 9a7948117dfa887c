#pragma once

#include "shared/accounts/KLPluginSiteAccount.h"

#include <memory>

// The account of the video site. It keeps no token of its own: the site's
// plug-in keeps the sign-in under authCacheKey(), which every request
// carries. Every step is a site request of the plug-in host, one at a time:
//  - restore (11) when the account is read; sign-out (9); both replace the
//    request in flight, as does an upload (5);
//  - sign-in (1) and the category fetch (6) wait for no one: while another
//    request runs they are refused, and their delegate hears an
//    AccountBusyError in a later turn;
//  - uploads: every item gets a tag text, a title and a description, then
//    files over kMaximumUploadSize bytes (-5) or of a kind the program does
//    not take as a movie (-7) are refused while the others are sent. The
//    delegate hears the addresses of those uploaded, then one entry for every
//    item refused or failed.
// The upload categories are one list for the whole program.
class KLYoutubeAccount : public KLPluginSiteAccount
{
public:
    static constexpr qint64 kMaximumUploadSize = 2'000'000'000;

    explicit KLYoutubeAccount(KLPublishRequestProcessor *host = nullptr);
    ~KLYoutubeAccount() override;

    QString authCacheKey() const;

    void readSecureData() override;
    platform::Error deleteSecureData() const override;
    void authenticateWithDelegate(const std::weak_ptr<KLAppPublishDelegate> &delegate) override;
    // Cancels a running sign-in; any other request goes on.
    void cancelAuthenticationRequest() override;
    void fetchYoutubeCategoryListWithDelegate(const std::weak_ptr<KLAppPublishDelegate> &delegate);
    void publishItems(const QVariantList &items, const QVariantMap &info,
                      const std::weak_ptr<KLAppPublishDelegate> &delegate) override;
    void cancelUpload() override;
    double progress() const override;
    bool isBusy() const { return mRequest != nullptr; }

    // The program's category list: kCategoryName and kCategoryLabel an entry.
    QVariantList getCategories() const override;
    QString getCategoryNameAtIndex(qsizetype index) const override;

    // Upload preparation: the defaults filled into the items, and the items
    // that may go up (the others each append an entry to errors).
    static void setDefaultMandatoryFieldsForItems(QVariantList &items);
    static QVariantList checkForErrorCondition(const QVariantList &items, QVariantList &errors);

    void didPerformWithInfo(const std::shared_ptr<QFRequestCallback> &callback,
                            const std::shared_ptr<QFRequestProtocol> &request) override;
    void didErrorOccurred(const std::shared_ptr<QFRequestCallback> &callback,
                          const std::shared_ptr<QFRequestProtocol> &request) override;
    void didCancel(const std::shared_ptr<QFRequestCallback> &callback,
                   const std::shared_ptr<QFRequestProtocol> &request) override;

private:
    // The account information with the entries every request carries.
    QVariantMap requestInfo() const;
    void sendRequest(qint64 type, const QVariantMap &info, const std::weak_ptr<KLAppPublishDelegate> &delegate);
    // False, with the delegate told in a later turn, while a request runs.
    bool acceptsWaitingRequest(const std::weak_ptr<KLAppPublishDelegate> &delegate);
    // Lets go of the request in flight when it is request; its delegate.
    bool endRequest(const std::shared_ptr<QFRequestProtocol> &request, std::shared_ptr<KLAppPublishDelegate> *delegate);
    void authenticated(const QVariantMap &result, const std::shared_ptr<KLAppPublishDelegate> &delegate);
    void didFetchCategory(const QVariantMap &result, const std::shared_ptr<KLAppPublishDelegate> &delegate);
    void uploadEnded(const std::shared_ptr<QFRequestCallback> &callback, const std::shared_ptr<KLAppPublishDelegate> &delegate);

    std::shared_ptr<QFRequestProtocol> mRequest;
    qint64 mRequestType = 0;
    std::weak_ptr<KLAppPublishDelegate> mRequestDelegate;
    // The items of the upload in flight that were refused before it was sent.
    QVariantList mRefusedItems;
};
