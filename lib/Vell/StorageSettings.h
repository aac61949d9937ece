#pragma once
// The keys of the storage utilities, as settings with the values the stored data was written
// with, so existing entries stay readable:
//   databaseKey          the key text of the encrypting store (first 16 characters = AES key,
//                        first 8 = IV); $DAIFUGO_DB_KEY overrides it (a value of fewer than
//                        16 characters is refused with a log line)
//   passPhrase           the pass phrase of the text cipher; $DAIFUGO_CIPHER_PASSPHRASE
//   salt                 the PBKDF2 salt text (UTF-8); $DAIFUGO_CIPHER_SALT
//   iterations           the PBKDF2 iteration count; $DAIFUGO_CIPHER_ITERATIONS
// Each new runtime starts from these values (the environment read afresh); code may set them
// for the run. They are never written to the log.
#include <string>

namespace Vell {

struct StorageSettings {
    std::string databaseKey;
    std::string passPhrase;
    std::string salt;
    int iterations = 0;

    // The settings of the running runtime.
    static StorageSettings& Current();
    // The built-in defaults, without the environment.
    static StorageSettings Defaults();
};

}  // namespace Vell
