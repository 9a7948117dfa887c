#pragma once

#include "shared/accounts/KLServerAccount.h"

#include "platform/foundation/NotificationCenter.h"

#include <memory>
#include <optional>

class KLPublishRequestProcessor;
class QFRequestProtocol;

// The account of an FTP server. Its network work is done by the FTP site's
// plug-in: sign-in (1), uploads (5), listings (7) and new folders (8) are site
// requests with the account's information and its password. One request is
// in flight at a time; a new one cancels it, and its delegate hears nothing
// more. Sign-in and upload report to their delegate; listings and new folders
// to the browser, and a listing that failed is asked again, once, when the
// network comes back. Main thread.
class KLFTPAccount : public KLServerAccount
{
public:
    // Requests go to host; the shared one unless told.
    explicit KLFTPAccount(KLPublishRequestProcessor *host = nullptr);
    ~KLFTPAccount() override;

    void authenticateWithDelegate(const std::weak_ptr<KLAppPublishDelegate> &delegate) override;
    void cancelAuthenticationRequest() override { cancelRequestInFlight(); }
    bool isAuthInProgress() const override;
    // Uploads into the publish information's "FilePath", which must lie in the
    // login folder; the delegate hears the public links of the files.
    void publishItems(const QVariantList &items, const QVariantMap &info,
                      const std::weak_ptr<KLAppPublishDelegate> &delegate) override;
    double progress() const override;
    void cancelUpload() override { cancelRequestInFlight(); }

    void setBrowserDelegate(const std::weak_ptr<KLFTPBrowserDelegate> &delegate) override { mFileOperationDelegate = delegate; }
    void changeRemoteDirectory(const QString &folder) override;
    // A name that is empty or holds "/" is refused with the error "553".
    void createFolder(const QString &name, const QString &parent) override;
    void flushFileFetchRequests() override;
    bool canHandleNetworkError() const override { return true; }

    // The server path relative to the login folder ("/" for the folder
    // itself), or none for a path outside it or before the first sign-in.
    // The login folder must be a leading run of whole components.
    std::optional<QString> getConvertedPath(const QString &path) const;

    void didPerformWithInfo(const std::shared_ptr<QFRequestCallback> &callback,
                            const std::shared_ptr<QFRequestProtocol> &request) override;
    void didErrorOccurred(const std::shared_ptr<QFRequestCallback> &callback,
                          const std::shared_ptr<QFRequestProtocol> &request) override;
    void didCancel(const std::shared_ptr<QFRequestCallback> &callback,
                   const std::shared_ptr<QFRequestProtocol> &request) override;

private:
    KLPublishRequestProcessor &host() const;
    void send(qint64 type, const QVariantMap &extra);
    void cancelRequestInFlight();
    // What a finished request was; the account lets go of it and of its delegate.
    struct Finished
    {
        qint64 type;
        QVariantMap info;
        std::shared_ptr<KLAppPublishDelegate> delegate;
    };
    // None for a request that is no longer in flight.
    std::optional<Finished> finish(const std::shared_ptr<QFRequestProtocol> &request);
    void uploadCompleted(const std::shared_ptr<QFRequestCallback> &callback, const QVariantMap &info,
                         const std::shared_ptr<KLAppPublishDelegate> &delegate);
    void fileOperationFailed(const platform::Error &error);
    void networkStatusChanged();
    // Document key → remote path of each uploaded file, and "FilePath".
    static QVariantMap uploadResult(const std::shared_ptr<QFRequestCallback> &callback, const QVariantMap &info);

    KLPublishRequestProcessor *mHost;
    std::shared_ptr<QFRequestProtocol> mSiteRequest;
    qint64 mRequestType = 0;
    QVariantMap mRequestInfo;
    std::weak_ptr<KLAppPublishDelegate> mRequestDelegate;
    std::weak_ptr<KLFTPBrowserDelegate> mFileOperationDelegate;
    QString mPendingFileFetchPath;
    platform::ObserverToken mNetworkObserver;
};
