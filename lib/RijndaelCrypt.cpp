/*
 * Derives a key and an IV from one password and runs texts or bytes through AES. Both constructors
 * end in SetPassword, and a throw there leaves no object, so a constructed one holds a 32-byte key
 * and a 16-byte IV. A text is encrypted by way of UTF-16LE bytes, cipher and Base64, and decrypted
 * by the same steps backwards.
 */
#include "lib/RijndaelCrypt.h"

#include <engine/Runtime.h>

#include "lib/Vell/Cipher.h"
#include "lib/Vell/Exceptions.h"

using Vell::Bytes;

namespace {

// Outside a runtime the message is dropped; the exception that follows still reaches the caller.
void LogError(const std::string& text) {
    if (auto* rt = engine::Runtime::CurrentOrNull()) rt->log().Write(engine::LogLevel::Error, text);
}

}  // namespace

RijndaelCrypt::RijndaelCrypt(const Bytes& password) {
    if (password.size() < 16)
        throw Vell::ArgumentException("Password must be at least 16 bytes long", "password");
    SetPassword(password);
}

// Sixteen characters of two bytes each give 32 bytes, just what SetPassword needs. The temporary
// copy is wiped once the members hold their own.
RijndaelCrypt::RijndaelCrypt(const std::string& password) {
    Bytes bytes = ConvertPasswordToBytes(password);
    SetPassword(bytes);
    Vell::Wipe(bytes);
}

RijndaelCrypt::~RijndaelCrypt() {
    Vell::Wipe(m_Password);
    Vell::Wipe(m_IV);
}

void RijndaelCrypt::SetPassword(const Bytes& password) {
    static const std::string kShort = "Password must be at least 32 byte in length";
    // Tested before the wipes below, so a refused password cannot destroy the key in use.
    if (password.size() < 32) {
        LogError(kShort);
        throw Vell::ArgumentException(kShort, "value");
    }
    Vell::Wipe(m_Password);
    Vell::Wipe(m_IV);
    // Bytes after the 32nd are ignored: of a 40-byte password, bytes 0 to 31 become the key and 0
    // to 15 the IV.
    m_Password.assign(password.begin(), password.begin() + 32);
    m_IV.assign(password.begin(), password.begin() + 16);
}

Bytes RijndaelCrypt::ConvertPasswordToBytes(const std::string& password) {
    if (Vell::Utf16Length(password) < 16)
        throw Vell::ArgumentException("Password must be at least 16 char long", "password");
    return Vell::Utf8ToUtf16LE(password);
}

std::string RijndaelCrypt::EncryptToString(const std::string& plaintext) const {
    if (plaintext.empty()) throw Vell::ArgumentNullException("Plaintext is null", "plaintext");
    Bytes plain = Vell::Utf8ToUtf16LE(plaintext);
    std::string out = EncryptToString(plain);
    Vell::Wipe(plain);
    return out;
}

// Unlike the text overload this one accepts empty input, which the padding turns into one block of
// 16 bytes.
std::string RijndaelCrypt::EncryptToString(const Bytes& plaintext) const {
    return Vell::Base64Encode(EncryptToBytes(plaintext));
}

Bytes RijndaelCrypt::EncryptToBytes(const Bytes& plaintext) const {
    return Vell::Aes256CbcEncrypt(m_Password, m_IV, plaintext);
}

std::string RijndaelCrypt::DecryptToString(const std::string& encdata) const {
    if (encdata.empty()) throw Vell::ArgumentNullException("Encrypted data is null", "encdata");
    return DecryptToString(Vell::Base64Decode(encdata));
}

std::string RijndaelCrypt::DecryptToString(const Bytes& encdata) const {
    Bytes plain = DecryptToBytes(encdata);
    std::string out = Vell::Utf16LEToUtf8(plain);
    Vell::Wipe(plain);
    return out;
}

Bytes RijndaelCrypt::DecryptToBytes(const Bytes& encdata) const {
    if (encdata.empty()) throw Vell::ArgumentNullException("Encrypted data is null", "encdata");
    return Vell::Aes256CbcDecrypt(m_Password, m_IV, encdata);
}
