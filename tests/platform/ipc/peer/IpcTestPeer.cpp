// The far end of the two-process link tests: registers the name given as its first
// argument and serves a few operations; "mirror:" calls back the program
// registered under the second argument.

#include "platform/ipc/LinkConnection.h"
#include "platform/ipc/LinkProxy.h"
#include "platform/ipc/LinkServer.h"
#include "platform/ipc/ServedProtocol.h"

#include <QCoreApplication>
#include <cstdio>
#include <unistd.h>

namespace {

// The methods are reached by the operation names that peerProtocol gives them. The object keeps
// nothing but the caller's name, so calls do not affect one another.
class PeerService
{
public:
    explicit PeerService(QString callerName) : mCallerName(std::move(callerName)) {}

    QVariant echo(const QVariant &value) { return value; }
    qint64 processId() { return ::getpid(); }

    // Asks the caller for a setting while the caller waits for this answer.
    platform::Result<QVariant> mirror(const QString &key)
    {
        // Looked up on each call and not at the start, so the caller needs to be registered only
        // by the time it asks for a mirror.
        const platform::Result<std::shared_ptr<platform::LinkConnection>> caller = platform::LinkConnection::lookup(mCallerName);
        if (!caller)
            return caller.error();
        // The caller is still waiting for mirror's answer at this point. It has to serve this call
        // while it waits, or both processes would wait for each other.
        const platform::Result<QVariant> value = caller.value()->rootProxy().call(QStringLiteral("valueForKey:"), { key });
        if (!value)
            return value.error();
        // The extra first element proves that the answer passed through here: a setting of 5
        // returns as ["mirrored", 5].
        return QVariant(QVariantList { QStringLiteral("mirrored"), *value });
    }

    // _exit ends the process at once, without destructors or exit handlers, so the call is left
    // without a reply. Status 3 differs from the 1 and 2 that main returns.
    void exitWithoutAnswer() { ::_exit(3); }
    void quit() { QCoreApplication::quit(); }

private:
    QString mCallerName;
};

// Built on the first call and kept until the process ends, so the returned reference stays valid
// for the server.
const platform::ServedProtocol<PeerService> &peerProtocol()
{
    static const platform::ServedProtocol<PeerService> protocol = platform::ServedProtocol<PeerService>(QStringLiteral("IpcTestPeer"))
                                                                      .add(QStringLiteral("echo:"), &PeerService::echo)
                                                                      .add(QStringLiteral("processId"), &PeerService::processId)
                                                                      .add(QStringLiteral("mirror:"), &PeerService::mirror)
                                                                      .add(QStringLiteral("exitWithoutAnswer"), &PeerService::exitWithoutAnswer)
                                                                      .add(QStringLiteral("quit"), &PeerService::quit);
    return protocol;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    // The program's own name counts as the first of the three.
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: %s <name> <caller name>\n", argv[0]);
        return 2;
    }
    // Declared before the server so that it is destroyed after it and outlives the calls it
    // serves.
    PeerService service(arguments.at(2));
    const auto server = platform::LinkServer::registerName(arguments.at(1), peerProtocol().serve(service));
    if (!server) {
        std::fprintf(stderr, "%s\n", qPrintable(server.error().localizedDescription()));
        return 1;
    }
    // Printed only once the name is registered, so whoever reads this line can look the name up.
    // Without the flush it could stay in the buffer when stdout is a pipe.
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}
