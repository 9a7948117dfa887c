#include "shared/defaults/KLHotKeyCommandLine.h"

#include "shared/defaults/KLHotKeyActions.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

const QString kCommandLineErrorDomain = QStringLiteral("KLHotKeyCommandLine");
constexpr int kBadArguments = 1;

const QString kCapture = QStringLiteral("--capture");
const QString kRecord = QStringLiteral("--record");
const QString kStopRecording = QStringLiteral("--stop-recording");

platform::Error badArguments(const QString &description)
{
    return platform::Error::make(kCommandLineErrorDomain, kBadArguments, description);
}

// The kinds an option takes, in the order of the table.
QStringList kindsOf(const QString &option)
{
    QStringList kinds;
    for (const KLHotKeyCommandLine::Command &command : KLHotKeyCommandLine::commands()) {
        if (command.arguments.size() == 2 && command.arguments.first() == option)
            kinds.append(command.arguments.last());
    }
    return kinds;
}

} // namespace

const QList<KLHotKeyCommandLine::Command> &KLHotKeyCommandLine::commands()
{
    static const QList<Command> table {
        { KLHotKeyActions::kFullscreenCapture, { kCapture, QStringLiteral("screen") } },
        { KLHotKeyActions::kTimedFullscreenCapture, { kCapture, QStringLiteral("timed") } },
        { KLHotKeyActions::kSelectionCapture, { kCapture, QStringLiteral("area") } },
        { KLHotKeyActions::kObjectCapture, { kCapture, QStringLiteral("window") } },
        { KLHotKeyActions::kMenuCapture, { kCapture, QStringLiteral("menu") } },
        { KLHotKeyActions::kFullscreenRecording, { kRecord, QStringLiteral("screen") } },
        { KLHotKeyActions::kSelectionRecording, { kRecord, QStringLiteral("area") } },
        { KLHotKeyActions::kStopVideoRecording, { kStopRecording } },
    };
    return table;
}

std::optional<KLHotKeyCommandLine::Command> KLHotKeyCommandLine::commandForAction(const QString &action)
{
    for (const Command &command : commands()) {
        if (command.action == action)
            return command;
    }
    return std::nullopt;
}

platform::Result<std::optional<QString>> KLHotKeyCommandLine::actionForArguments(const QStringList &arguments)
{
    if (arguments.isEmpty())
        return std::optional<QString>();
    for (const Command &command : commands()) {
        if (command.arguments == arguments)
            return std::optional<QString>(command.action);
    }
    const QString &option = arguments.first();
    if (option == kStopRecording)
        return badArguments(QStringLiteral("\u201c%1\u201d takes nothing after it").arg(option));
    const QString kinds = kindsOf(option).join(QLatin1Char('|'));
    if (kinds.isEmpty())
        return badArguments(QStringLiteral("unknown option \u201c%1\u201d").arg(option));
    if (arguments.size() == 1)
        return badArguments(QStringLiteral("\u201c%1\u201d needs one of %2").arg(option, kinds));
    if (!kindsOf(option).contains(arguments.at(1)))
        return badArguments(QStringLiteral("\u201c%1\u201d takes one of %2, not \u201c%3\u201d").arg(option, kinds, arguments.at(1)));
    return badArguments(QStringLiteral("\u201c%1 %2\u201d takes nothing after it").arg(option, arguments.at(1)));
}

QString KLHotKeyCommandLine::usage(const QString &program)
{
    return QStringLiteral("Usage: %1 %2 %3\n       %1 %4 %5\n       %1 %6\n")
        .arg(program, kCapture, kindsOf(kCapture).join(QLatin1Char('|')), kRecord, kindsOf(kRecord).join(QLatin1Char('|')), kStopRecording);
}

QString KLHotKeyCommandLine::programForShortcuts(const QString &helperPath)
{
    const QFileInfo helper(helperPath);
    const QString found = QStandardPaths::findExecutable(helper.fileName());
    if (!found.isEmpty() && QFileInfo(found).canonicalFilePath() == helper.canonicalFilePath())
        return helper.fileName();
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9/._+-]+$"));
    if (plain.match(helperPath).hasMatch())
        return helperPath;
    QString quoted = helperPath;
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QString KLHotKeyCommandLine::commandLine(const QString &action, const QString &program)
{
    const std::optional<Command> command = commandForAction(action);
    return command ? (QStringList { program } + command->arguments).join(QLatin1Char(' ')) : QString();
}
