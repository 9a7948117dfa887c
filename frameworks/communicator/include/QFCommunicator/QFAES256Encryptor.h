#pragma once

#include "QFCommunicator/QFCommunicatorExport.h"

#include <QByteArray>
#include <QString>

#include <optional>

// AES-256 in CBC mode with an all-zero initialisation vector and PKCS#7
// padding. The key is the string's UTF-8 bytes filled up with zero bytes to 32
// (a longer key is cut at 32 bytes).
class QFCOMMUNICATOR_EXPORT QFAES256Encryptor
{
public:
    explicit QFAES256Encryptor(QByteArray data);

    // AES256EncryptWithKey() with the shared payload key.
    std::optional<QByteArray> encryptedData() const;
    std::optional<QByteArray> AES256EncryptWithKey(const QString &key) const;
    // Nothing for a key that does not fit, or data that is not a whole
    // number of blocks with valid padding.
    std::optional<QByteArray> AES256DecryptWithKey(const QString &key) const;

private:
    std::optional<QByteArray> run(const QString &key, bool encipher) const;

    QByteArray mData;
};
