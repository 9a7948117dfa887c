// The libcrypto functions the update's signature check calls: forwarders to
// OpenSSL's own, which is opened at the first call (QFCryptoLibrary.h).

#include "QFCommunicator/QFCryptoLibrary.h"

#include "platform/foundation/ForwardedFunctions.h"

#include <openssl/evp.h>
#include <openssl/x509.h>

PIXMOSA_FORWARD_5(qfCryptoLibrary(), 0, EVP_DigestVerify)
PIXMOSA_FORWARD_5(qfCryptoLibrary(), 0, EVP_DigestVerifyInit)
PIXMOSA_FORWARD_1(qfCryptoLibrary(), 0, EVP_MD_CTX_free)
PIXMOSA_FORWARD_0(qfCryptoLibrary(), 0, EVP_MD_CTX_new)
PIXMOSA_FORWARD_1(qfCryptoLibrary(), 0, EVP_PKEY_free)
PIXMOSA_FORWARD_1(qfCryptoLibrary(), 0, EVP_PKEY_get_id)
PIXMOSA_FORWARD_3(qfCryptoLibrary(), 0, d2i_PUBKEY)
