#pragma once
// The cipher of the encrypting key-value store: AES-256-CBC with PKCS7 padding over the
// UTF-16LE bytes of a text, results in Base64. The key is 32 bytes of key material and the IV
// its first 16 bytes, so encryption is deterministic: the same text under the same key always
// gives the same ciphertext (the stored entries depend on it).
#include <string>

#include "lib/Vell/Encoding.h"

class RijndaelCrypt {
public:
    // Key material from bytes: at least 16 (else ArgumentException "Password must be at least
    // 16 bytes long"), of which 32 are needed (else the 32-byte error of SetPassword).
    explicit RijndaelCrypt(const Vell::Bytes& password);
    // Key material from the UTF-16LE bytes of a text of at least 16 characters (else
    // ArgumentException "Password must be at least 16 char long").
    explicit RijndaelCrypt(const std::string& password);
    ~RijndaelCrypt();
    RijndaelCrypt(const RijndaelCrypt&) = delete;
    RijndaelCrypt& operator=(const RijndaelCrypt&) = delete;

    const Vell::Bytes& Password() const { return m_Password; }
    // Key = the first 32 bytes, IV = the first 16. Fewer than 32 bytes log "Password must be
    // at least 32 byte in length" at error level and raise ArgumentException with it; the old
    // key material stays.
    void SetPassword(const Vell::Bytes& password);
    // The UTF-16LE bytes of a text of at least 16 characters.
    static Vell::Bytes ConvertPasswordToBytes(const std::string& password);

    // An empty text raises ArgumentNullException "Plaintext is null".
    std::string EncryptToString(const std::string& plaintext) const;
    std::string EncryptToString(const Vell::Bytes& plaintext) const;
    Vell::Bytes EncryptToBytes(const Vell::Bytes& plaintext) const;
    // Base64 in; an empty text raises ArgumentNullException "Encrypted data is null", a text
    // that is no Base64 FormatException, a wrong key or damaged data CryptographicException.
    std::string DecryptToString(const std::string& encdata) const;
    std::string DecryptToString(const Vell::Bytes& encdata) const;
    Vell::Bytes DecryptToBytes(const Vell::Bytes& encdata) const;

private:
    Vell::Bytes m_Password;
    Vell::Bytes m_IV;
};
