/*
 * Enciphers a request payload in one pass: it checks the key, fills the data up with spaces and
 * runs OpenSSL with its own padding switched off. The ciphertext is therefore exactly as long as
 * the padded text. Failures share one error code, and the message tells a missing key from a
 * failed cipher.
 */
#include "QFCommunicator/QFEncrypter.h"

#include "QFCommunicator/QFCommunicatorErrors.h"
#include "QFCommunicatorSettings.h"

#include "CipherContext.h"

// As a default argument it is read at each construction, so a changed key applies to encrypters
// made afterwards.
QByteArray kEncryptionKey = QByteArrayLiteral(PIXMOSA_PAYLOAD_KEY);

namespace {

platform::Error cipherFailure()
{
    return platform::Error::make(kQFCommunicatorErrorDomain, kQFCommunicator_missingKeyError,
                                 QStringLiteral("The request could not be enciphered."));
}

} // namespace

QFEncrypter::QFEncrypter(QByteArray data, QByteArray key) : mData(std::move(data)), mKey(std::move(key)) {}

QByteArray QFEncrypter::paddedData(const QByteArray &data)
{
    const qsizetype remainder = data.size() % kBlockSize;
    // 20 bytes leave a remainder of 4 and get 12 spaces, 32 in all.
    return remainder == 0 ? data : data + QByteArray(kBlockSize - remainder, ' ');
}

platform::Result<QByteArray> QFEncrypter::encryptedData() const
{
    // OpenSSL reads 16 bytes from the key's pointer and cannot see its length. The check precedes
    // the one for empty data, so even an empty payload fails without a key.
    if (mKey.size() != kBlockSize)
        return platform::Error::make(kQFCommunicatorErrorDomain, kQFCommunicator_missingKeyError,
                                     QStringLiteral("This build has no payload key, so it cannot send enciphered "
                                                    "requests."));
    if (mData.isEmpty())
        return mData;
    const QByteArray plain = paddedData(mData);
    CipherContext context(EVP_CIPHER_CTX_new());
    const auto *key = reinterpret_cast<const unsigned char *>(mKey.constData());
    if (!context || EVP_EncryptInit_ex(context.get(), EVP_aes_128_ecb(), nullptr, key, nullptr) != 1
        || EVP_CIPHER_CTX_set_padding(context.get(), 0) != 1)
        return cipherFailure();
    // This size relies on the padding being off: with it on, 32 bytes would give 48 and run past
    // the buffer.
    QByteArray cipher(plain.size(), Qt::Uninitialized);
    auto *out = reinterpret_cast<unsigned char *>(cipher.data());
    int written = 0;
    int finalWritten = 0;
    if (EVP_EncryptUpdate(context.get(), out, &written, reinterpret_cast<const unsigned char *>(plain.constData()),
                          int(plain.size()))
            != 1
        || EVP_EncryptFinal_ex(context.get(), out + written, &finalWritten) != 1
        || written + finalWritten != plain.size())
        return cipherFailure();
    return cipher;
}
