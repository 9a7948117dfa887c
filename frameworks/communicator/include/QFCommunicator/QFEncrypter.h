#pragma once

#include "QFCommunicator/QFCommunicatorExport.h"

#include "platform/foundation/Error.h"

#include <QByteArray>

// The 16 ASCII bytes of the payload key the services expect, from the build's
// setting; empty in a build made without it. Set it before any request is made
// (tests set a key of their own).
QFCOMMUNICATOR_EXPORT extern QByteArray kEncryptionKey;

// Enciphers a request payload the way the services read it: AES-128 in ECB
// mode, block by block, the last block filled up with spaces (0x20); a length
// that is a whole number of blocks gets no extra block. There is no
// initialisation vector and no authentication: the format hides the payload
// from a casual look and nothing more, which is why every request travels over
// https.
class QFCOMMUNICATOR_EXPORT QFEncrypter
{
public:
    static constexpr int kBlockSize = 16;

    explicit QFEncrypter(QByteArray data = QByteArray(), QByteArray key = kEncryptionKey);

    // The ciphertext; an empty plaintext comes back as it is. Fails when the key
    // is not 16 bytes long (a build without the payload key).
    platform::Result<QByteArray> encryptedData() const;

    // The plaintext filled up with spaces to a whole number of blocks.
    static QByteArray paddedData(const QByteArray &data);

private:
    QByteArray mData;
    QByteArray mKey;
};
