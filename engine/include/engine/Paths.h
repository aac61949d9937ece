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

// Reads a whole regular file; false when it cannot be read or is no regular file (a FIFO, a
// folder or a device is refused at once, never waited on).
bool ReadFile(const std::filesystem::path& path, std::string& out);

// Reads a regular file that should hold at most `limit` bytes, never more than that (and one
// byte) of it. Ok: `out` has the whole file; TooLarge: the file is longer; NotAFile: a FIFO,
// a folder or a device stands there (refused at once). `out` is left as it was but for Ok.
enum class SmallRead { Ok, Unreadable, TooLarge, NotAFile };
SmallRead ReadSmallFile(const std::filesystem::path& path, size_t limit, std::string& out);

// A path that nothing uses yet: `wanted` itself when it is free, else `wanted` followed by
// "-2", "-3" and so on.
std::filesystem::path UnusedPath(const std::filesystem::path& wanted);

// Moves a file or folder out of the way, never deleting anything: it is renamed to
// UnusedPath(`path` followed by `suffix`). Answers the new path; empty when the rename failed
// (`error`, when given, receives the reason).
std::filesystem::path SetAside(const std::filesystem::path& path, std::string_view suffix,
                               std::string* error = nullptr);

// Sets a damaged file aside as "<path>.damaged-<time>" and says so once on stderr and in the
// log: "<what> <path> <why>; kept it as ...; <then>". Answers the new path (empty when the
// rename failed).
std::filesystem::path SetAsideDamaged(const std::filesystem::path& path, const std::string& what,
                                      const std::string& why, const std::string& then);

// The local time as "YYYYMMDD-HHMMSS", for the names of set-aside files.
std::string LocalTimeStamp();

// Removes from `dir` the temporary files that WriteFileAtomically left behind when the
// process was killed in the middle of a write; answers how many went.
int RemoveStaleTemporaries(const std::filesystem::path& dir);

// Whether a new file can be written in `dir` (created when missing): a probe file is made
// and removed again. False, with the reason in `error`, when it cannot.
bool CanWriteIn(const std::filesystem::path& dir, std::string* error = nullptr);

}  // namespace engine
