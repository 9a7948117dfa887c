/*
 * Builds connection names, checks them and derives the socket and lock file names from them. Only
 * validateConnectionName() checks anything, so a name from elsewhere must pass it before it
 * becomes a file name. Its character set leaves out '/', which keeps a valid name a single path
 * component.
 */
#include "platform/ipc/ConnectionName.h"

#include "platform/ipc/LinkError.h"

#include <algorithm>

namespace platform {

namespace {

bool isAsciiLetterOrDigit(QChar c)
{
    // Spelled out as ranges because QChar::isLetterOrDigit() also accepts letters beyond ASCII.
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
        || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

bool isNameCharacter(QChar c)
{
    return isAsciiLetterOrDigit(c) || c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char('_');
}

} // namespace

QString connectionName(const QString &teamId, const QString &mainBundleId, const QString &roleWord,
                       const QString &bundleVersion)
{
    // An empty part in the middle leaves two dots in a row, as in "T1..agent.2", which
    // validateConnectionName() refuses.
    return teamId + QLatin1Char('.') + mainBundleId + QLatin1Char('.') + roleWord + QLatin1Char('.') + bundleVersion;
}

Error validateConnectionName(const QString &name)
{
    const auto refuse = [&name](const QString &why) {
        return linkError(LinkErrorCode::InvalidName, QStringLiteral("\u201c%1\u201d is not a connection name: %2").arg(name, why));
    };
    if (name.isEmpty())
        return refuse(QStringLiteral("it is empty"));
    if (name.size() > kMaximumConnectionNameLength)
        return refuse(QStringLiteral("it is longer than %1 characters").arg(kMaximumConnectionNameLength));
    // front() needs the empty name ruled out above.
    if (!isAsciiLetterOrDigit(name.front()))
        return refuse(QStringLiteral("it must start with a letter or digit"));
    if (!std::all_of(name.cbegin(), name.cend(), isNameCharacter))
        return refuse(QStringLiteral("only ASCII letters, digits, '.', '-' and '_' are allowed"));
    if (name.contains(QLatin1String("..")))
        return refuse(QStringLiteral("it contains \u201c..\u201d"));
    return {};
}

QString socketFileName(const QString &name)
{
    return name + QLatin1String(".sock");
}

QString lockFileName(const QString &name)
{
    return name + QLatin1String(".lock");
}

} // namespace platform
