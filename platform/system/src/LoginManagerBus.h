#pragma once

#include <QString>

namespace platform {

// The login manager on the system bus.
inline const QString kLoginService = QStringLiteral("org.freedesktop.login1");
inline const QString kLoginPath = QStringLiteral("/org/freedesktop/login1");
inline const QString kLoginManagerInterface = QStringLiteral("org.freedesktop.login1.Manager");

// How long a blocking call to a desktop service may take before we give up on it.
constexpr int kBusCallTimeoutMs = 5000;

} // namespace platform
