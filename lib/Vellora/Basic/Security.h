#pragma once
// A pass-phrase text cipher: AES-256-CBC with PKCS7 padding, key and IV taken from one
// PBKDF2-HMAC-SHA1 stream over the pass phrase (bytes 0-31 key, 32-47 IV) with the salt and
// iteration count of Vell::StorageSettings. UTF-8 text in, Base64 out. Failures are raised:
// a text that is no Base64 (FormatException), a wrong pass phrase or a damaged text
// (CryptographicException).
#include <string>

#include "lib/Vell/Encoding.h"

namespace Vellora::Basic {

class Security {
public:
    // The default pass phrase (a setting).
    static const std::string& Password();

    static std::string EncryptString(const std::string& sourceString, const std::string& password);
    static std::string EncryptString(const std::string& sourceString) {
        return EncryptString(sourceString, Password());
    }
    static std::string DecryptString(const std::string& sourceString, const std::string& password);
    static std::string DecryptString(const std::string& sourceString) {
        return DecryptString(sourceString, Password());
    }

private:
    // Sizes in bits.
    static void GenerateKeyFromPassword(const std::string& password, int keySize, Vell::Bytes& key,
                                        int blockSize, Vell::Bytes& iv);
};

}  // namespace Vellora::Basic
