#pragma once

#include <QString>

// Whether the main application lets the phone application on the local
// network find it and pair with it (a boolean, off when missing). Pairing has
// neither a password nor encryption, so the computer is published only while
// the user has switched this on.
inline const QString kPhonePairingEnabled = QStringLiteral("PhonePairingEnabled");
