#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The key-value preferences store: integers, floats and texts by key, kept in one file
// ("prefs.txt") in the game's data directory. The file is read on first use; changes stay
// in memory until Save, which replaces the file atomically. A file that cannot be read as
// preferences keeps every line that can be read: the lines that cannot are skipped and
// logged, the file as it was is kept as "prefs.txt.damaged" and the next Save replaces it.
// A folder or unreadable file in its place is moved aside under that name. A key holds one
// kind of value at a time; reading it as another kind gives the default.
class Prefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes the store to its file; false (and a log line) when the write failed, in which
    // case the file keeps its previous contents. Nothing is written when nothing changed.
    static bool Save();

    // The file the store lives in.
    static std::filesystem::path FilePath();
    // Forgets the in-memory store without saving; the next use reads the file again.
    static void Reset();
    // Where the damaged file of the last read was kept (reads the file when it was not read
    // yet); empty when it read cleanly.
    static std::filesystem::path DamagedCopy();
};

}  // namespace engine
