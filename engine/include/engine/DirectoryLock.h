#pragma once
// One running game per data directory: the first copy holds an exclusive lock on a lock file
// in the directory for as long as the process lives; a second copy finds it taken and stops.
// The lock is the kernel's (flock): it ends with the process however that ends, so the lock of
// a copy that was killed is free for the next start.
#include <filesystem>
#include <string>

namespace engine {

enum class DirectoryLock {
    Held,         // this process holds the directory now (or held it already)
    Taken,        // another running process holds it
    Unavailable,  // no lock file can be opened there (`error` says why)
    Blocked,      // something that is no regular file stands in the lock file's place and
                  // cannot be moved aside (`error` says why)
};

// The lock file's name inside the data directory.
inline constexpr const char* kDirectoryLockName = "daifugo.lock";

// Takes the lock of `dir` (created when missing, as is the lock file) and keeps it until the
// process ends. Taking it again in the same process answers Held. A link, a folder, a FIFO or
// a socket in the lock file's place is set aside as damaged (reported) and a new lock file
// taken; where that cannot be done the answer is Blocked, never a run without the lock.
DirectoryLock LockDirectory(const std::filesystem::path& dir, std::string* error = nullptr);

}  // namespace engine
