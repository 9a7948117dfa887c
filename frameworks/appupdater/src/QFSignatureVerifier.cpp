/*
 * Checks a file against an Ed25519 signature with a public key given as Base64. The constructor
 * only decodes the key; verifyFile() parses it at each call and changes no member. Whatever goes
 * wrong, from a missing key to an unreadable file, comes back under the same error code with its
 * own reason, and a null error means that the signature matched.
 */
#include "QFAppUpdater/QFSignatureVerifier.h"

#include "QFAppUpdater/QFAppUpdaterErrors.h"
#include "QFAppUpdaterSettings.h"

#include <QFile>

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>

namespace {

struct KeyFree
{
    void operator()(EVP_PKEY *key) const { EVP_PKEY_free(key); }
};
struct DigestFree
{
    void operator()(EVP_MD_CTX *context) const { EVP_MD_CTX_free(context); }
};

platform::Error notVerified(const QString &reason)
{
    return platform::Error(kQFAppUpdaterErrorDomain, kQFAppUpdater_notVerifiedError,
                           { { platform::kLocalizedDescriptionKey, QStringLiteral("The download could not be verified.") },
                             { platform::kLocalizedFailureReasonKey, reason } });
}

} // namespace

QFSignatureVerifier::QFSignatureVerifier(QByteArray publicKeyBase64)
    : mKeyDer(QByteArray::fromBase64(publicKeyBase64.trimmed()))
{
}

QByteArray QFSignatureVerifier::buildPublicKey() { return QByteArrayLiteral(PIXMOSA_UPDATE_PUBLIC_KEY); }

platform::Error QFSignatureVerifier::verifyFile(const QString &path, const QByteArray &signature) const
{
    if (mKeyDer.isEmpty())
        return notVerified(QStringLiteral("This build has no key to check downloads with."));
    const auto *keyBytes = reinterpret_cast<const unsigned char *>(mKeyDer.constData());
    // d2i_PUBKEY moves the pointer it is given past the key, so it gets a local one.
    std::unique_ptr<EVP_PKEY, KeyFree> key(d2i_PUBKEY(nullptr, &keyBytes, long(mKeyDer.size())));
    if (!key || EVP_PKEY_id(key.get()) != EVP_PKEY_ED25519)
        return notVerified(QStringLiteral("The build's key is not an Ed25519 public key."));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return notVerified(QStringLiteral("The downloaded file could not be read."));
    // Ed25519 is verified over the whole message in one call, so the file is mapped rather than
    // read in pieces. The mapping lasts as long as `file`, which outlives the check.
    const qint64 size = file.size();
    // An empty file cannot be mapped; its signature is checked over no bytes.
    const uchar *bytes = size > 0 ? file.map(0, size) : reinterpret_cast<const uchar *>("");
    if (!bytes)
        return notVerified(QStringLiteral("The downloaded file could not be read."));
    std::unique_ptr<EVP_MD_CTX, DigestFree> context(EVP_MD_CTX_new());
    // Ed25519 takes no separate digest, hence the null type. EVP_DigestVerify can also return a
    // negative number on an error, so the result is compared with 1, not tested as true.
    const bool verified = context
        && EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1
        && EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char *>(signature.constData()),
                            size_t(signature.size()), bytes, size_t(size))
            == 1;
    return verified ? platform::Error() : notVerified(QStringLiteral("The file's signature does not match."));
}
