#pragma once

#include "shared/accounts/KLServerAccount.h"

#include "platform/network/SftpConnection.h"

#include <atomic>
#include <functional>
#include <memory>

namespace platform {
class OperationQueue;
}
struct KLSFTPWorker;

// The account of an SFTP server, which it reaches itself (platform's
// SftpConnection). Every operation of the account (connecting, listing,
// making folders, uploading) runs on one worker thread of its own, one after
// another on one connection; the delegates hear the outcome on the main
// thread. Any failure closes the connection, so the next operation connects
// again. A server whose key is not known yet is put to the host key question:
// the main program's sheet (app/publishing's KLSSHHostKeySheet), else the
// program's alert (KLAlertPresenter); either connects only when the user
// chooses to.
class KLSFTPAccount : public KLServerAccount
{
public:
    // Asked on the main thread while the connection waits; true trusts the
    // host. None puts back the program's alert.
    using HostKeyQuestion = std::function<bool(const platform::SshHostKey &key, KLSFTPAccount &account)>;
    static void setHostKeyQuestion(HostKeyQuestion question);

    KLSFTPAccount();
    ~KLSFTPAccount() override;

    // Connects (again) and signs in; the delegate hears didEndWithInfo with no
    // information, or the error.
    void authenticateWithDelegate(const std::weak_ptr<KLAppPublishDelegate> &delegate) override;
    // Uploads each item into the publish information's "FilePath" (a full
    // server path) under its file's name made safe, created 0644.
    void publishItems(const QVariantList &items, const QVariantMap &info,
                      const std::weak_ptr<KLAppPublishDelegate> &delegate) override;
    double progress() const override;
    // The upload stops before its next item and tells nothing.
    void cancelUpload() override;

    void setBrowserDelegate(const std::weak_ptr<KLFTPBrowserDelegate> &delegate) override { mBrowser = delegate; }
    void changeRemoteDirectory(const QString &folder) override;
    // Makes the folder 0755, then lists the folder shown again.
    void createFolder(const QString &name, const QString &parent) override;
    void flushFileFetchRequests() override {}
    bool canHandleNetworkError() const override { return false; }
    std::optional<bool> isConnected() const override { return mConnected.load(); }

    // The server of the account's information: "ProtocolURL" (its host),
    // "ProtocolPortNumber" (22 when 0 or absent), "UserName", the password,
    // the user's ~/.ssh/known_hosts; none without a host.
    std::optional<platform::SftpServer> server() const;

private:
    using Work = std::function<void(platform::SftpConnection &connection)>;
    // Runs work on the worker with a connection, opened first when there is
    // none; a failure to connect goes to onFailure on the main thread.
    void run(Work work, std::function<void(const platform::Error &)> onFailure);
    void upload(platform::SftpConnection &connection, const QVariantList &items, const QString &folder);
    void uploadEnded(const QVariantMap &result, const QVariantList &errors);
    void failed(const platform::Error &error, const std::weak_ptr<KLAppPublishDelegate> &delegate);
    // Posts block to the main thread while the account lives.
    void onMain(std::function<void(KLSFTPAccount &)> block) const;

    std::shared_ptr<KLSFTPWorker> mWorker;
    std::unique_ptr<platform::OperationQueue> mQueue;
    std::atomic<bool> mConnected { false };
    std::weak_ptr<KLFTPBrowserDelegate> mBrowser;
    std::weak_ptr<KLAppPublishDelegate> mUploadDelegate;
    QString mSelectedPathInBrowser;
    std::atomic<int> mHandled { 0 };
    std::atomic<int> mUploadCount { 0 };
};
