/*
 * Keeps text entries in memory, backed by one JSON file. Every access goes through Loaded, which
 * reads the file on the first call; Set changes memory alone, and Write puts the whole map on
 * disk.
 */
#include "lib/Vellora/Basic/Data/Serialize.h"

#include <engine/Paths.h>
#include <engine/Runtime.h>

#include "lib/Vell/RunStatic.h"

namespace Vellora::Basic::Data {

namespace {

struct Entries {
    bool loaded = false;
    std::map<std::string, std::string> map;
};

Vell::RunStatic<Entries>& Store() {
    static Vell::RunStatic<Entries> store;
    return store;
}

void Report(const std::string& text) {
    if (auto* rt = engine::Runtime::CurrentOrNull()) rt->log().Write(engine::LogLevel::Error, text);
}

std::map<std::string, std::string>& Loaded() {
    Entries& e = *Store();
    if (e.loaded) return e.map;
    // Set before reading, so whichever way the read ends, the file is not read again for these
    // entries.
    e.loaded = true;
    const auto path = SerializeStore::FilePath();
    std::string text;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec) || !engine::ReadFile(path, text)) return e.map;
    // With exceptions off, malformed text gives a discarded value, which is not an object and so
    // takes the damaged path.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    bool ok = doc.is_object();
    // All values are checked before one is copied, so a single value that is not a string rejects
    // the whole file.
    if (ok)
        for (auto it = doc.begin(); it != doc.end(); ++it) ok = ok && it.value().is_string();
    if (!ok) {
        auto aside = path;
        aside += ".damaged";
        // Renaming frees the path for the next Write; the error_code overload keeps a failed
        // rename from throwing.
        std::filesystem::rename(path, aside, ec);
        Report("Serialize: " + path.string() + " does not read; kept aside as " + aside.string());
        return e.map;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it)
        e.map[it.key()] = it.value().get<std::string>();
    return e.map;
}

}  // namespace

std::filesystem::path SerializeStore::FilePath() {
    return engine::DataDirectory() / "Serialize.json";
}

bool SerializeStore::Has(const std::string& key) {
    return Loaded().count(key) != 0;
}

std::string SerializeStore::Get(const std::string& key) {
    auto& m = Loaded();
    auto it = m.find(key);
    return it == m.end() ? std::string() : it->second;
}

void SerializeStore::Set(const std::string& key, const std::string& value) {
    Loaded()[key] = value;
}

bool SerializeStore::Write() {
    nlohmann::json doc = nlohmann::json::object();
    // Going through Loaded reads the file first if nothing has yet, so a Write without earlier
    // access keeps the stored entries.
    for (const auto& [k, v] : Loaded()) doc[k] = v;
    std::string error;
    // The replace handler substitutes invalid UTF-8, where the default would throw.
    if (engine::WriteFileAtomically(
            FilePath(), doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), &error))
        return true;
    Report("Serialize: the store could not be written: " + error);
    return false;
}

}  // namespace Vellora::Basic::Data
