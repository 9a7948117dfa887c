#pragma once

#include "platform/foundation/Error.h"

#include <QVariantMap>

#include <functional>

inline const QString kShareFilePathsKey = QStringLiteral("filePaths");
inline const QString kShareDocumentKeysKey = QStringLiteral("docKeys");

// Hands exported captures to the desktop's own sharing: of the system's
// services only e-mail exists on this desktop, as a new message with the
// files attached, in the mail program chosen in the export preferences
// ("MailClient", its desktop entry given a mailto: address; Thunderbird its
// compose line) or else the
// desktop's own (xdg-email, which asks the desktop's handler of mailto:
// addresses). Messages, AirDrop and the social
// services have no counterpart here and are never offered. Main thread.
class KLSingleSignOnPublisher
{
public:
    static constexpr int kComposeEmailService = 117;
    // What a document shared by e-mail records in its shared-by list.
    static constexpr qint64 kSharedByEmail = 8;

    bool isAirDropAvailable() const { return false; }
    // Whether the mail program the user chose is installed and takes
    // mailto: addresses.
    static bool hasMailProgram();

    // Starts a share of the request's "filePaths", for the documents of its
    // "docKeys". Once the mail program has the files, each document that is
    // still in the library records the share and `completion` runs. An error
    // (no mail program, a service this desktop lacks, xdg-email missing)
    // leaves the documents as they were and runs nothing.
    [[nodiscard]] platform::Error shareItems(const QVariantMap &request, int service, std::function<void()> completion);
};
