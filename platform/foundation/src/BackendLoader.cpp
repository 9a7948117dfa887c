#include "platform/foundation/BackendLoader.h"

#include <QLoggingCategory>
#include <QStringList>

namespace platform {

namespace {

Q_LOGGING_CATEGORY(lcBackends, "pixmosa.platform.backends")

const QString kNullBackendName = QStringLiteral("null");

BackendChoice chooseByName(const QString &facility, const QList<BackendOption> &options, const QString &name)
{
    const QString variable = backendOverrideVariable(facility);
    if (name == kNullBackendName)
        return { std::nullopt, QStringLiteral("%1 asks for no %2 back-end").arg(variable, facility) };
    QStringList known;
    for (qsizetype i = 0; i < options.size(); ++i) {
        if (options.at(i).name != name) {
            known.append(options.at(i).name);
            continue;
        }
        const QString reason = options.at(i).unavailableReason();
        if (reason.isEmpty())
            return { i, QStringLiteral("%1 asks for it").arg(variable) };
        return { std::nullopt, QStringLiteral("%1 asks for %2, which cannot serve: %3").arg(variable, name, reason) };
    }
    known.append(kNullBackendName);
    return { std::nullopt,
             QStringLiteral("%1 names no %2 back-end: %3 (there are %4)").arg(variable, facility, name, known.join(u", ")) };
}

BackendChoice chooseFirstAvailable(const QList<BackendOption> &options)
{
    QStringList refusals;
    for (qsizetype i = 0; i < options.size(); ++i) {
        const QString reason = options.at(i).unavailableReason();
        if (reason.isEmpty())
            return { i, refusals.join(u"; ") };
        refusals.append(options.at(i).name + QStringLiteral(" cannot serve: ") + reason);
    }
    return { std::nullopt, refusals.isEmpty() ? QStringLiteral("there is no back-end") : refusals.join(u"; ") };
}

} // namespace

QString backendOverrideVariable(const QString &facility)
{
    return QStringLiteral("PIXMOSA_BACKEND_") + facility.toUpper();
}

BackendChoice chooseBackend(
    const QString &facility, const QList<BackendOption> &options, const std::optional<QString> &overrideName)
{
    const BackendChoice choice
        = overrideName ? chooseByName(facility, options, *overrideName) : chooseFirstAvailable(options);
    if (!choice.index)
        qCWarning(lcBackends).noquote() << facility << "back-end: none, every call is refused;" << choice.reason;
    else if (choice.reason.isEmpty())
        qCInfo(lcBackends).noquote() << facility << "back-end:" << options.at(*choice.index).name;
    else
        qCWarning(lcBackends).noquote() << facility << "back-end:" << options.at(*choice.index).name << "-"
                                        << choice.reason;
    return choice;
}

} // namespace platform
