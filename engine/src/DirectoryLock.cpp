#include <engine/DirectoryLock.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>

namespace engine {

DirectoryLock LockDirectory(const std::filesystem::path& dir, std::string* error) {
    // The locks this process holds, by directory; their descriptors stay open until exit.
    static std::mutex mutex;
    static std::map<std::filesystem::path, int> held;
    const std::lock_guard<std::mutex> guard(mutex);
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return DirectoryLock::Unavailable;
    };
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) return fail(dir.string() + ": cannot create directory: " + ec.message());
    const std::filesystem::path key = std::filesystem::absolute(dir, ec).lexically_normal();
    if (held.count(key)) return DirectoryLock::Held;
    const std::filesystem::path file = dir / kDirectoryLockName;
    // Never through a link, never blocking on a FIFO; only a plain file serves as the lock.
    const int fd =
        ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) return fail(file.string() + ": cannot open: " + std::strerror(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(file.string() + ": not a plain file");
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
