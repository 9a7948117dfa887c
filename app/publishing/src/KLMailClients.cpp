/*
 * Maps the number stored as the user's mail client to a program name and looks that program up
 * among the installed ones. An unknown number falls back to the desktop's own mail program.
 */
#include "app/publishing/KLMailClients.h"

#include "shared/defaults/KLUserDefaults.h"

#include <algorithm>

namespace {
const QString kMailtoHandlerType = QStringLiteral("x-scheme-handler/mailto");
}

// The position in this list is the stored tag, so new names go at the end; one put in between
// would shift the users' saved choices.
const QStringList &KLMailClients::names()
{
    static const QStringList names = {
        QString(),
        QStringLiteral("Microsoft Entourage"),
        QStringLiteral("Microsoft Outlook"),
        QStringLiteral("Sparrow Lite"),
        QStringLiteral("Sparrow"),
        QStringLiteral("Postbox"),
        QStringLiteral("Airmail"),
        QStringLiteral("Thunderbird"),
        QStringLiteral("Airmail 2"),
    };
    return names;
}

QString KLMailClients::name(qint64 tag)
{
    // With nine entries the tags 1 to 8 have names; 0, negative and larger ones give an empty
    // string.
    return tag > 0 && tag < names().size() ? names()[tag] : QString();
}

std::optional<platform::InstalledApplication> KLMailClients::installedClient(
    qint64 tag, const QList<platform::InstalledApplication> &installed)
{
    const QString wanted = name(tag);
    const auto found = std::find_if(installed.cbegin(), installed.cend(), [&wanted](const platform::InstalledApplication &entry) {
        // An empty name accepts the first program that handles mailto links.
        return entry.mimeTypes.contains(kMailtoHandlerType) && (wanted.isEmpty() || entry.name == wanted);
    });
    if (found == installed.cend())
        return std::nullopt;
    return *found;
}

qint64 KLMailClients::chosenClient()
{
    const qint64 client = KLUserDefaults::integerForKey(QStringLiteral("MailClient"));
    return name(client).isEmpty() ? kDesktopMailProgram : client;
}

bool KLMailClients::isChosenClientInstalled()
{
    return installedClient(chosenClient(), platform::InstalledApplications::applications()).has_value();
}
