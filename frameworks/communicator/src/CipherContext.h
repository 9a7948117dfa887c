#pragma once

#include <openssl/evp.h>

#include <memory>

// An OpenSSL cipher context that frees itself.
struct CipherContextFree
{
    void operator()(EVP_CIPHER_CTX *context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;
