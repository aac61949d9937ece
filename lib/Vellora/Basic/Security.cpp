/*
 * Encrypts text to Base64 and back with a pass phrase. Both directions derive key and IV afresh
 * from the phrase, salt and iteration count, so neither is stored with the text. A text can be
 * read back only while phrase, salt and count are those it was written with.
 */
#include "lib/Vellora/Basic/Security.h"

#include "lib/Vell/Cipher.h"
#include "lib/Vell/StorageSettings.h"

namespace Vellora::Basic {

const std::string& Security::Password() {
    return Vell::StorageSettings::Current().passPhrase;
}

void Security::GenerateKeyFromPassword(const std::string& password, int keySize, Vell::Bytes& key,
                                       int blockSize, Vell::Bytes& iv) {
    const auto& settings = Vell::StorageSettings::Current();
    // With 256 and 128 bits this is 32 + 16 = 48 bytes, cut from a single stream below.
    const size_t keyBytes = static_cast<size_t>(keySize / 8);
    const size_t ivBytes = static_cast<size_t>(blockSize / 8);
    try {
        Vell::Bytes stream =
            Vell::Pbkdf2HmacSha1(Vell::ToBytes(password), Vell::ToBytes(settings.salt),
                                 settings.iterations, keyBytes + ivBytes);
        key.assign(stream.begin(), stream.begin() + static_cast<long>(keyBytes));
        iv.assign(stream.begin() + static_cast<long>(keyBytes), stream.end());
        Vell::Wipe(stream);
    } catch (const std::exception&) {
        // A derivation error is not passed on from here; it surfaces at the caller's cipher call.
        key.assign(1, 0x01);  // refused by the cipher
        iv.assign(ivBytes, 0);
    }
}

std::string Security::EncryptString(const std::string& sourceString, const std::string& password) {
    Vell::Bytes key, iv;
    GenerateKeyFromPassword(password, 256, key, 128, iv);
    Vell::Bytes cipher = Vell::Aes256CbcEncrypt(key, iv, Vell::ToBytes(sourceString));
    Vell::Wipe(key);
    Vell::Wipe(iv);
    return Vell::Base64Encode(cipher);
}

std::string Security::DecryptString(const std::string& sourceString, const std::string& password) {
    Vell::Bytes cipher = Vell::Base64Decode(sourceString);
    Vell::Bytes key, iv;
    GenerateKeyFromPassword(password, 256, key, 128, iv);
    // Decryption can throw, so the wiping sits in a destructor, which runs on that path too.
    struct WipeOnExit {
        Vell::Bytes& a;
        Vell::Bytes& b;
        ~WipeOnExit() {
            Vell::Wipe(a);
            Vell::Wipe(b);
        }
    } wipe{key, iv};
    Vell::Bytes plain = Vell::Aes256CbcDecrypt(key, iv, cipher);
    std::string out = Vell::Utf8FromBytes(plain);
    Vell::Wipe(plain);
    return out;
}

}  // namespace Vellora::Basic
