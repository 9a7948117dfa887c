#pragma once

#include "platform/foundation/Error.h"
#include "platform/ipc/LinkFolder.h"
#include "platform/ipc/LinkPoller.h"

#include <QHash>
#include <QString>
#include <memory>
#include <vector>

class QSocketNotifier;

namespace platform {

class LinkConnection;
class ServedObject;

// One program's registered end of the link: listens under a connection name in the
// link folder and serves its root object, and the named objects it vends beside
// it, to every connection it accepts. A peer that runs as another user is refused
// at once. Destroying the server (or invalidate()) removes the socket file and
// closes every accepted connection. Main thread only.
class LinkServer final : public PollTarget, public std::enable_shared_from_this<LinkServer>
{
public:
    // The name the root object is vended under.
    static inline const QString kRootObjectName = QString();

    // Registers rootObject under name. NameInUse when a live program holds the
    // name; a socket left behind by a dead one is replaced.
    static Result<std::shared_ptr<LinkServer>> registerName(const QString &name,
                                                            std::shared_ptr<ServedObject> rootObject);

    ~LinkServer() override;
    LinkServer(const LinkServer &) = delete;
    LinkServer &operator=(const LinkServer &) = delete;

    const QString &name() const { return mName; }
    bool isValid() const { return mListener.socket.isValid(); }

    // Vends object under objectName, replacing an earlier one; the root's name is taken.
    void vendObject(const QString &objectName, std::shared_ptr<ServedObject> object);
    void withdrawObject(const QString &objectName);
    std::shared_ptr<ServedObject> object(const QString &objectName) const { return mObjects.value(objectName); }

    // The accepted connections that are still open.
    std::vector<std::shared_ptr<LinkConnection>> connections();

    void invalidate();

    int pollDescriptor() const override { return mListener.socket.get(); }
    short pollEvents() const override;
    void handlePollEvents(short events) override;

private:
    LinkServer(QString name, LinkFolder folder, LinkFolder::Listener listener);

    void acceptConnections();
    void pruneConnections();

    QString mName;
    LinkFolder mFolder;
    LinkFolder::Listener mListener;
    QSocketNotifier *mNotifier = nullptr;
    QHash<QString, std::shared_ptr<ServedObject>> mObjects;
    std::vector<std::shared_ptr<LinkConnection>> mConnections;
};

} // namespace platform
