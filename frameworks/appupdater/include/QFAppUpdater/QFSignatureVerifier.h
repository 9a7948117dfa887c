#pragma once

#include "QFAppUpdater/QFAppUpdaterExport.h"

#include "platform/foundation/Error.h"

#include <QByteArray>
#include <QString>

// Checks a detached Ed25519 signature of a file (as "openssl pkeyutl -sign
// -rawin" makes it) against one public key, over the file mapped into memory.
class QFAPPUPDATER_EXPORT QFSignatureVerifier
{
public:
    // The key as the base64 of its DER form (the line between the PEM's
    // armour); the build's key when none is given.
    explicit QFSignatureVerifier(QByteArray publicKeyBase64 = buildPublicKey());

    static QByteArray buildPublicKey();

    // The null error when signature is the key's signature of the file's
    // bytes; kQFAppUpdater_notVerifiedError otherwise (no key, a key that is
    // not Ed25519, a wrong signature, a file that cannot be read).
    platform::Error verifyFile(const QString &path, const QByteArray &signature) const;

private:
    QByteArray mKeyDer;
};
