#include "helper/shell/KLHelperCommands.h"

#include "helper/shell/KLHelperHotKeys.h"

#include "shared/defaults/KLHotKeyActions.h"
#include "shared/defaults/KLHotKeyCommandLine.h"

#include "platform/ipc/LinkError.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QTimer>

namespace {

Q_LOGGING_CATEGORY(lcCommands, "pixmosa.helper.shell")

} // namespace

KLHelperCommands::KLHelperCommands(KLHelperHotKeys &hotKeys) : mHotKeys(hotKeys) {}

QString KLHelperCommands::exampleCommand()
{
    return KLHotKeyCommandLine::commandLine(KLHotKeyActions::kSelectionCapture,
                                            KLHotKeyCommandLine::programForShortcuts(QCoreApplication::applicationFilePath()));
}

platform::Error KLHelperCommands::performCommandLine(const QStringList &arguments)
{
    const platform::Result<std::optional<QString>> action = KLHotKeyCommandLine::actionForArguments(arguments);
    if (!action || !action.value())
        return platform::linkError(platform::LinkErrorCode::BadArguments,
                                   action ? QStringLiteral("no command") : action.error().localizedDescription());
    // The answer goes first: what the command opens may wait for the user.
    QTimer::singleShot(0, this, [this, name = *action.value()] { perform(name); });
    return {};
}

void KLHelperCommands::perform(const QString &action)
{
    qCInfo(lcCommands).noquote() << "the command line asks for" << action;
    mWaiting.append(action);
    if (mHotKeys.appEnabled())
        hotKeysDidBecomeEnabled();
}

void KLHelperCommands::hotKeysDidBecomeEnabled()
{
    for (const QString &action : std::exchange(mWaiting, {}))
        mHotKeys.handleAction(int(KLHotKeyActions::listOrder().indexOf(action)));
}
