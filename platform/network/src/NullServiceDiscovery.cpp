/*
 * Refuses publishing, browsing and resolving alike, with an error that carries the reason why
 * discovery is unavailable. The three calls meet in fail(), whose handle delivers the error later.
 */
#include "platform/network/NullServiceDiscovery.h"

#include <QObject>
#include <QTimer>

namespace platform {

namespace {

// Its failure is told from the event loop, unless it goes first.
class RefusedWork final : public ServiceDiscoveryHandle
{
public:
    RefusedWork(std::function<void(const Error &)> failed, const Error &error)
    {
        // The caller has the returned handle before the failure arrives. mContext ties the timer
        // to the handle, so destroying the handle first drops the call.
        QTimer::singleShot(0, &mContext, [failed = std::move(failed), error] {
            if (failed)
                failed(error);
        });
    }

private:
    QObject mContext;
};

} // namespace

QString NullServiceDiscovery::name() const
{
    return QStringLiteral("no service discovery");
}

std::unique_ptr<ServiceDiscoveryHandle> NullServiceDiscovery::publish(const QString &, const QString &, quint16,
                                                                      PublicationHandlers handlers)
{
    // Only the failure handler is kept, as nothing will ever be published.
    return fail(std::move(handlers.failed));
}

std::unique_ptr<ServiceDiscoveryHandle> NullServiceDiscovery::browse(const QString &, BrowsingHandlers handlers)
{
    return fail(std::move(handlers.failed));
}

std::unique_ptr<ServiceDiscoveryHandle> NullServiceDiscovery::resolve(const DiscoveredService &, std::chrono::milliseconds,
                                                                      Resolved resolved)
{
    // A resolution has one callback for success and failure, so it is wrapped to fit the
    // error-only form that fail() takes.
    return fail([resolved = std::move(resolved)](const Error &error) {
        if (resolved)
            resolved(error);
    });
}

std::unique_ptr<ServiceDiscoveryHandle> NullServiceDiscovery::fail(std::function<void(const Error &)> failed) const
{
    const Error error = Error::make(kServiceDiscoveryErrorDomain, kServiceDiscoveryUnavailable,
                                    QStringLiteral("Services cannot be published or found on the network: %1").arg(mReason));
    return std::make_unique<RefusedWork>(std::move(failed), error);
}

} // namespace platform
