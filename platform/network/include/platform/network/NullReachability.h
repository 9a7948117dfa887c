#pragma once

#include "platform/network/NetworkReachability.h"

namespace platform {

// Where nothing can tell: always reachable, said once in the log with why.
class NullReachability final : public NetworkReachability
{
    Q_OBJECT
public:
    explicit NullReachability(const QString &reason);
    QString name() const override { return QStringLiteral("null"); }
};

} // namespace platform
