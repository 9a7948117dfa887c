#pragma once

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>

namespace testsupport {

// The standard output of the openssl command with the arguments, fed input;
// a failed run fails the test.
QByteArray runOpenSsl(const QStringList &arguments, const QByteArray &input = QByteArray());

// An Ed25519 key pair made by the openssl command, and detached signatures
// made with it as the update service makes them ("pkeyutl -sign -rawin").
class SigningKey
{
public:
    SigningKey();

    // The base64 of the public key's DER form.
    const QByteArray &publicKey() const { return mPublicKey; }
    QByteArray sign(const QByteArray &content) const;

private:
    QString keyPath() const;

    QTemporaryDir mFolder;
    QByteArray mPublicKey;
};

} // namespace testsupport
