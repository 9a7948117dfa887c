#pragma once

#include "platform/system/InstalledApplications.h"

#include <QList>
#include <QStringList>

#include <optional>

// The mail programs the user may choose in the export preferences
// ("MailClient"): tag 0 (and any tag this list does not know) is whichever
// program the desktop opens mailto: addresses with; tags 1 to 8 are programs
// by the name their desktop entries show.
class KLMailClients
{
public:
    KLMailClients() = delete;

    static constexpr qint64 kDesktopMailProgram = 0;

    // The names by tag; the one of tag 0 is empty.
    static const QStringList &names();
    // The tag's program name; empty for the desktop's mail program.
    static QString name(qint64 tag);
    // The installed desktop entry of the tag's program that takes mailto:
    // addresses; for tag 0 the first entry that takes them at all.
    static std::optional<platform::InstalledApplication> installedClient(
        qint64 tag, const QList<platform::InstalledApplication> &installed);
    // The tag of the program the user chose ("MailClient"); a tag that
    // names no program gives the desktop's.
    static qint64 chosenClient();
    // Whether that program is installed and takes mailto: addresses.
    static bool isChosenClientInstalled();
};
