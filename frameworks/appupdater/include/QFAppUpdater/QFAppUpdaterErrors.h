#pragma once

#include <QString>

// The domain of the updater's own errors; failures of the exchange keep the
// network client's domain.
inline const QString kQFAppUpdaterErrorDomain = QStringLiteral("com.quenfield.QFAppUpdater");

enum QFAppUpdaterErrorCode : qint64 {
    kQFAppUpdater_notVerifiedError = 1,  // no signature, a wrong one, or no key to check it with
    kQFAppUpdater_serverStatusError = 2, // the server answered with a status other than 2xx
    kQFAppUpdater_fileError = 3,         // the private folder or the file could not be made or moved
    kQFAppUpdater_archiveError = 4,      // the archive is damaged or holds an entry it may not
    kQFAppUpdater_insecureAddressError = 5,
    kQFAppUpdater_cancelledError = 6,
};
