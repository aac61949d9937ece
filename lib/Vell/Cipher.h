#pragma once
// The block cipher and key derivation of the storage utilities, through OpenSSL's EVP calls:
// AES-256-CBC with PKCS7 padding, and PBKDF2 with HMAC-SHA1 (RFC 2898).
#include "lib/Vell/Encoding.h"

namespace Vell {

// Encrypts all of `plain` in one pass; 16 * (n / 16 + 1) bytes for n input bytes. The key
// must have 32 bytes and the IV 16 (else ArgumentException).
Bytes Aes256CbcEncrypt(const Bytes& key, const Bytes& iv, const Bytes& plain);
// Decrypts and removes the padding. A length that is not a whole number of blocks, or padding
// that does not check (wrong key, damaged data), raises CryptographicException.
Bytes Aes256CbcDecrypt(const Bytes& key, const Bytes& iv, const Bytes& cipher);
// `length` bytes of PBKDF2-HMAC-SHA1 output.
Bytes Pbkdf2HmacSha1(const Bytes& password, const Bytes& salt, int iterations, size_t length);
// Overwrites the bytes before they are given back.
void Wipe(Bytes& bytes);

}  // namespace Vell
