#include <engine/DirectoryLock.h>
#include <engine/Paths.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>

namespace engine {

namespace {

// Opens the lock file, created when missing. Never through a link, never blocking on a FIFO:
// only a plain file serves. -1 with errno set when it cannot be opened; `other` is set when
// something that is no plain file stands in its place (a link, a folder, a FIFO, a socket).
int OpenPlain(const std::filesystem::path& file, bool& other) {
    other = false;
    const int fd =
        ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) {
        other = errno == ELOOP || errno == EISDIR || errno == ENXIO;
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        other = true;
        errno = EINVAL;
        return -1;
    }
    return fd;
}

// Moves what stands in the lock file's place aside and opens a plain one there. Two copies
// starting together each take the directory's own lock around this, so that neither moves
// aside the plain file the other has just made.
int ReplaceOther(const std::filesystem::path& dir, const std::filesystem::path& file,
                 std::string& why) {
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) ::flock(dirFd, LOCK_EX);
    bool other = false;
    int fd = OpenPlain(file, other);
    if (fd < 0 && other) {
        const std::filesystem::path aside =
            SetAsideDamaged(file, "lock file", "is not a regular file", "a new lock file is taken");
        if (aside.empty()) {
            why = file.string() + ": no plain file, and it cannot be moved aside";
        } else if ((fd = OpenPlain(file, other)) < 0) {
            why = file.string() + ": cannot open: " + std::strerror(errno);
        }
    } else if (fd < 0) {
        why = file.string() + ": cannot open: " + std::strerror(errno);
    }
    if (dirFd >= 0) ::close(dirFd);  // lets the directory's lock go
    return fd;
}

}  // namespace

DirectoryLock LockDirectory(const std::filesystem::path& dir, std::string* error) {
    // The locks this process holds, by directory; their descriptors stay open until exit.
    static std::mutex mutex;
    static std::map<std::filesystem::path, int> held;
    const std::lock_guard<std::mutex> guard(mutex);
    auto fail = [&](const std::string& why, DirectoryLock result = DirectoryLock::Unavailable) {
        if (error) *error = why;
        return result;
    };
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) return fail(dir.string() + ": cannot create directory: " + ec.message());
    const std::filesystem::path key = std::filesystem::absolute(dir, ec).lexically_normal();
    if (held.count(key)) return DirectoryLock::Held;
    const std::filesystem::path file = dir / kDirectoryLockName;
    bool other = false;
    int fd = OpenPlain(file, other);
    if (fd < 0 && !other) return fail(file.string() + ": cannot open: " + std::strerror(errno));
    if (fd < 0) {
        std::string why;
        fd = ReplaceOther(dir, file, why);
        if (fd < 0) return fail(why, DirectoryLock::Blocked);
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int e = errno;
        ::close(fd);
        if (e == EWOULDBLOCK) return DirectoryLock::Taken;
        return fail(file.string() + ": cannot lock: " + std::strerror(e));
    }
    held[key] = fd;
    return DirectoryLock::Held;
}

}  // namespace engine
