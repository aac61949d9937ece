/*
 * Wraps OpenSSL's cipher and key derivation so that results come back as byte vectors and failures
 * as exceptions. Encryption and decryption share Run, where one flag picks the direction: it
 * checks the sizes, sets up a context, feeds in the whole input and then settles the padding. No
 * state outlives a call.
 */
#include "lib/Vell/Cipher.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <memory>

#include "lib/Vell/Exceptions.h"

namespace Vell {

namespace {

// Lets the unique_ptr free the context on every way out of Run, exceptions included.
struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

Bytes Run(bool encrypt, const Bytes& key, const Bytes& iv, const Bytes& in) {
    if (key.size() != 32)
        throw ArgumentException("Specified key is not a valid size for this algorithm.", "key");
    if (iv.size() != 16)
        throw ArgumentException(
            "Specified initialization vector (IV) does not match the block size for this "
            "algorithm.",
            "iv");
    // Encryption pads any length, so only decryption needs whole blocks. Empty input passes this
    // test, but the final step then fails for want of a padding block.
    if (!encrypt && in.size() % 16 != 0)
        throw CryptographicException("The input data is not a complete block.");
    std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(),
                                  encrypt ? 1 : 0) != 1)
        throw CryptographicException("The cipher could not be set up.");
    // The extra block is room for the padding: 20 bytes encrypt to 32, and 16 also to 32. The
    // resize below cuts the buffer to what was written.
    Bytes out(in.size() + 16);
    int n = 0;
    int tail = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &n, in.data(), static_cast<int>(in.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), out.data() + n, &tail) != 1) {
        // The buffer may already hold decrypted blocks when the padding check fails, so it is
        // cleared before the throw.
        Wipe(out);
        throw CryptographicException(encrypt ? "The data could not be encrypted."
                                             : "Padding is invalid and cannot be removed.");
    }
    out.resize(static_cast<size_t>(n + tail));
    return out;
}

}  // namespace

Bytes Aes256CbcEncrypt(const Bytes& key, const Bytes& iv, const Bytes& plain) {
    return Run(true, key, iv, plain);
}

Bytes Aes256CbcDecrypt(const Bytes& key, const Bytes& iv, const Bytes& cipher) {
    return Run(false, key, iv, cipher);
}

Bytes Pbkdf2HmacSha1(const Bytes& password, const Bytes& salt, int iterations, size_t length) {
    if (iterations < 1)
        throw ArgumentOutOfRangeException("Positive number required.", "iterations");
    Bytes out(length);
    if (PKCS5_PBKDF2_HMAC_SHA1(reinterpret_cast<const char*>(password.data()),
                               static_cast<int>(password.size()), salt.data(),
                               static_cast<int>(salt.size()), iterations, static_cast<int>(length),
                               out.data()) != 1)
        throw CryptographicException("The key could not be derived.");
    return out;
}

// OPENSSL_cleanse is used because a plain memset before a release may be optimised away. The
// vector keeps its length.
void Wipe(Bytes& bytes) {
    if (!bytes.empty()) OPENSSL_cleanse(bytes.data(), bytes.size());
}

}  // namespace Vell
