// The far end of the two-process link benchmark: registers the name given as its
// argument and answers every operation with nothing; "quit" ends it.

#include "platform/ipc/LinkServer.h"
#include "platform/ipc/ServedObject.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

class QuietObject final : public platform::ServedObject
{
public:
    bool respondsToOperation(const QString &) const override { return true; }
    platform::Result<QVariant> invokeOperation(const QString &operation, const QVariantList &) override
    {
        if (operation == QLatin1String("quit"))
            QCoreApplication::quit();
        return QVariant();
    }
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (app.arguments().size() != 2) {
        std::fprintf(stderr, "usage: %s <name>\n", argv[0]);
        return 2;
    }
    const auto server = platform::LinkServer::registerName(app.arguments().at(1), std::make_shared<QuietObject>());
    if (!server) {
        std::fprintf(stderr, "%s\n", qPrintable(server.error().localizedDescription()));
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}
