#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace platform {

// Picks, once at start-up, which back-end serves a facility that has several
// (the secret store, screen capture, hot keys, the tray, the sound server):
// the first back-end that can serve in this session, else a null back-end that
// answers every call with the reason. The choice and the reasons are logged
// (category "pixmosa.platform.backends").
//
// Tests and programs started by tests choose a back-end by name with the
// environment variable PIXMOSA_BACKEND_<FACILITY> ("PIXMOSA_BACKEND_SECRETS=memory",
// "…=null"); a named back-end that cannot serve, or a name nobody answers to,
// gives the null back-end with the reason.

// A back-end as the loader sees it before making it.
struct BackendOption
{
    QString name; // "secret-service"; what the override names
    // Why it cannot serve in this session; empty when it can. Asked only until a
    // back-end is found.
    std::function<QString()> unavailableReason;
};

// The back-end chosen: its index among the options, or none for the null
// back-end, with the reason that serves it.
struct BackendChoice
{
    std::optional<qsizetype> index;
    QString reason;
};

// The environment variable that overrides the choice for facility.
QString backendOverrideVariable(const QString &facility);

// The choice for facility ("secrets") among options, in order of preference;
// overrideName is the back-end a test named, if any ("null" names the null
// back-end). Logs what was chosen and why.
BackendChoice chooseBackend(
    const QString &facility, const QList<BackendOption> &options, const std::optional<QString> &overrideName);

template<typename Interface>
struct Backend
{
    BackendOption option;
    std::function<std::unique_ptr<Interface>()> make;
};

// Makes the back-end of facility chosen among backends, with the override of
// the environment, or makeNull(reason).
template<typename Interface>
std::unique_ptr<Interface> loadBackend(const QString &facility, const QList<Backend<Interface>> &backends,
                                       const std::function<std::unique_ptr<Interface>(const QString &reason)> &makeNull)
{
    QList<BackendOption> options;
    for (const Backend<Interface> &backend : backends)
        options.append(backend.option);
    std::optional<QString> overrideName;
    const QByteArray variable = backendOverrideVariable(facility).toLatin1();
    if (qEnvironmentVariableIsSet(variable.constData()))
        overrideName = qEnvironmentVariable(variable.constData());
    const BackendChoice choice = chooseBackend(facility, options, overrideName);
    if (!choice.index)
        return makeNull(choice.reason);
    return backends.at(*choice.index).make();
}

} // namespace platform
