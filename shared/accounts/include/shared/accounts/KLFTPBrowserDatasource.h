#pragma once

#include <QString>

#include <memory>
#include <optional>

class KLFTPBrowserDelegate;

// What the remote folder browser asks of the account it browses (FTP and
// SFTP). Main thread.
class KLFTPBrowserDatasource
{
public:
    virtual ~KLFTPBrowserDatasource() = default;

    // Lists the folder; the browser delegate hears the entries or the error.
    virtual void changeRemoteDirectory(const QString &folder) = 0;
    // Makes the folder name inside parent, then lists parent again.
    virtual void createFolder(const QString &name, const QString &parent) = 0;
    virtual void setBrowserDelegate(const std::weak_ptr<KLFTPBrowserDelegate> &delegate) = 0;
    // Keeps the folder as a place to publish to; an empty path does nothing.
    virtual void addDestination(const QString &folder) = 0;
    // Drops the listings waiting to be asked again.
    virtual void flushFileFetchRequests() = 0;
    // The folder the server logs the user into; empty before the first sign-in.
    virtual QString remoteHome() const = 0;
    // Whether the account asks for a failed listing again itself once the
    // network is back.
    virtual bool canHandleNetworkError() const = 0;
    // Whether a connection is open, for the accounts that keep one; none for
    // the others.
    virtual std::optional<bool> isConnected() const { return std::nullopt; }
};
