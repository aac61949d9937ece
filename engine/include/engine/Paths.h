#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The game's own folder under the user's data directory. Taken, in this order, from
// SetDataDirectory, from $DAIFUGO_DATA_DIR, from $XDG_DATA_HOME/daifugo, and from
// ~/.local/share/daifugo. The directory is not created here.
std::filesystem::path DataDirectory();

// Overrides the data directory for this process (tests); an empty path removes the override.
void SetDataDirectory(const std::filesystem::path& dir);

// Writes `bytes` to `path` so that readers see either the old file or the whole new one:
// the bytes go to a temporary file in the same directory, are flushed to disk and then
// renamed over `path`. Missing parent directories are created. On failure the old file is
// left as it was, the temporary file is removed, `error` (when given) receives the reason
// and the result is false.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         std::string* error = nullptr);

// Reads a whole file; false when it cannot be read.
bool ReadFile(const std::filesystem::path& path, std::string& out);

}  // namespace engine
