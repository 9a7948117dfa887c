// The libcrypto functions the communicator calls: forwarders to OpenSSL's
// own, which is opened at the first call (QFCryptoLibrary.h).

#include "QFCommunicator/QFCryptoLibrary.h"

#include "platform/foundation/ForwardedFunctions.h"

#include <openssl/evp.h>
#include <openssl/opensslv.h>

const platform::LibrariesOpenedLater &qfCryptoLibrary()
{
    // libcrypto's soname is its major version since OpenSSL 3.
    static const platform::LibrariesOpenedLater library({ "libcrypto.so." QT_STRINGIFY(OPENSSL_VERSION_MAJOR) });
    return library;
}

PIXMOSA_FORWARD_1(qfCryptoLibrary(), 0, EVP_CIPHER_CTX_free)
PIXMOSA_FORWARD_0(qfCryptoLibrary(), 0, EVP_CIPHER_CTX_new)
PIXMOSA_FORWARD_2(qfCryptoLibrary(), 0, EVP_CIPHER_CTX_set_padding)
PIXMOSA_FORWARD_3(qfCryptoLibrary(), 0, EVP_CipherFinal_ex)
PIXMOSA_FORWARD_6(qfCryptoLibrary(), 0, EVP_CipherInit_ex)
PIXMOSA_FORWARD_5(qfCryptoLibrary(), 0, EVP_CipherUpdate)
PIXMOSA_FORWARD_3(qfCryptoLibrary(), 0, EVP_EncryptFinal_ex)
PIXMOSA_FORWARD_5(qfCryptoLibrary(), 0, EVP_EncryptInit_ex)
PIXMOSA_FORWARD_5(qfCryptoLibrary(), 0, EVP_EncryptUpdate)
PIXMOSA_FORWARD_0(qfCryptoLibrary(), 0, EVP_aes_128_ecb)
PIXMOSA_FORWARD_0(qfCryptoLibrary(), 0, EVP_aes_256_cbc)
