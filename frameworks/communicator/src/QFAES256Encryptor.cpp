/*
 * Enciphers and deciphers a byte array with AES-256 in CBC mode through OpenSSL. The public
 * methods all end in run(), whose flag picks the direction; encryptedData() takes the process-wide
 * kEncryptionKey as its key. When an OpenSSL step fails the result is nullopt, without partial
 * output.
 */
#include "QFCommunicator/QFAES256Encryptor.h"

#include "QFCommunicator/QFEncrypter.h"

#include "CipherContext.h"

namespace {

constexpr int kKeyBytes = 32;
constexpr int kBlockBytes = 16;

} // namespace

QFAES256Encryptor::QFAES256Encryptor(QByteArray data) : mData(std::move(data)) {}

std::optional<QByteArray> QFAES256Encryptor::encryptedData() const
{
    return AES256EncryptWithKey(QString::fromLatin1(kEncryptionKey));
}

std::optional<QByteArray> QFAES256Encryptor::AES256EncryptWithKey(const QString &key) const
{
    return run(key, true);
}

std::optional<QByteArray> QFAES256Encryptor::AES256DecryptWithKey(const QString &key) const
{
    return run(key, false);
}

std::optional<QByteArray> QFAES256Encryptor::run(const QString &key, bool encipher) const
{
    // The cipher reads exactly 32 bytes, so a longer key is cut and a shorter one filled up with
    // zero bytes.
    QByteArray keyBytes = key.toUtf8().left(kKeyBytes);
    keyBytes.append(QByteArray(kKeyBytes - keyBytes.size(), '\0'));
    const unsigned char iv[kBlockBytes] = {};
    CipherContext context(EVP_CIPHER_CTX_new());
    if (!context
        || EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr,
                             reinterpret_cast<const unsigned char *>(keyBytes.constData()), iv, encipher ? 1 : 0)
            != 1)
        return std::nullopt;
    // OpenSSL's padding is on here and adds 1 to 16 bytes: 20 bytes of plaintext give 32, and 16
    // give 32 as well.
    QByteArray out(mData.size() + kBlockBytes, Qt::Uninitialized);
    auto *bytes = reinterpret_cast<unsigned char *>(out.data());
    int written = 0;
    int finalWritten = 0;
    if (EVP_CipherUpdate(context.get(), bytes, &written, reinterpret_cast<const unsigned char *>(mData.constData()),
                         int(mData.size()))
            != 1
        || EVP_CipherFinal_ex(context.get(), bytes + written, &finalWritten) != 1)
        return std::nullopt;
    out.truncate(written + finalWritten);
    return out;
}
