/*
 * Fills the storage settings on first use in each runtime: Current() copies Defaults() into a
 * slot, then lays non-empty environment values over it. Later calls return the same object by
 * reference, so changes made through it last for the run.
 */
#include "lib/Vell/StorageSettings.h"

#include <engine/Runtime.h>

#include <cstdlib>

#include "lib/Vell/Encoding.h"
#include "lib/Vell/NumberText.h"
#include "lib/Vell/RunStatic.h"

namespace Vell {

namespace {

struct Slot {
    bool loaded = false;
    StorageSettings settings;
};

RunStatic<Slot>& TheSlot() {
    static RunStatic<Slot> slot;
    return slot;
}

// Leaves `out` untouched when the variable is unset or empty, which is how a default already
// stored there survives.
void FromEnv(const char* var, std::string& out) {
    if (const char* v = std::getenv(var); v && *v) out = v;
}

}  // namespace

StorageSettings StorageSettings::Defaults() {
    StorageSettings s;
    s.databaseKey = "{5B2E8D41-93AC-4F07-B1D6-7E29C0A4F813}{A3C9F274-1E8B-4D52-9F60-3B7DA1E8C495}";
    s.passPhrase = "Kp0eBj0sUz2vAz1a";
    s.salt = "mixaの値は6ビット未満";
    s.iterations = 1000;
    return s;
}

StorageSettings& StorageSettings::Current() {
    Slot& slot = *TheSlot();
    if (!slot.loaded) {
        slot.settings = Defaults();
        std::string key;
        FromEnv("DAIFUGO_DB_KEY", key);
        // The key is read into a local first so a refused value cannot replace the default. Length
        // counts UTF-16 units, not bytes.
        if (Utf16Length(key) >= 16) {
            slot.settings.databaseKey = key;
        } else if (!key.empty()) {
            if (auto* rt = engine::Runtime::CurrentOrNull())
                rt->log().Write(engine::LogLevel::Error,
                                "DAIFUGO_DB_KEY has fewer than 16 characters; the default database "
                                "key is used");
        }
        FromEnv("DAIFUGO_CIPHER_PASSPHRASE", slot.settings.passPhrase);
        FromEnv("DAIFUGO_CIPHER_SALT", slot.settings.salt);
        // Text that is no int, or a count below 1, keeps the default: "2000" is taken, "0" is not.
        if (const char* v = std::getenv("DAIFUGO_CIPHER_ITERATIONS"); v && *v)
            if (auto n = TryParseInt(v); n && *n > 0) slot.settings.iterations = *n;
        slot.loaded = true;
    }
    return slot.settings;
}

}  // namespace Vell
