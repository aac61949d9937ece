#include <engine/Log.h>
#include <engine/Paths.h>
#include <engine/Runtime.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>

namespace engine {

namespace {

std::optional<std::filesystem::path>& Override() {
    static std::optional<std::filesystem::path> dir;
    return dir;
}

std::filesystem::path HomeDirectory() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return ".";
}

std::string ErrnoText(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

// Temporary files of WriteFileAtomically: "." + the file's name + ".tmp-" + six characters.
constexpr std::string_view kTempMark = ".tmp-";
constexpr size_t kTempRandom = 6;

std::string TemporaryTemplate(const std::filesystem::path& path) {
    return "." + path.filename().string() + std::string(kTempMark) + std::string(kTempRandom, 'X');
}

bool IsTemporaryName(std::string_view name) {
    if (name.size() < 1 + 1 + kTempMark.size() + kTempRandom || name.front() != '.') return false;
    const size_t mark = name.size() - kTempRandom - kTempMark.size();
    return name.substr(mark, kTempMark.size()) == kTempMark;
}

}  // namespace

std::filesystem::path DataDirectory() {
    if (Override()) return *Override();
    if (const char* dir = std::getenv("DAIFUGO_DATA_DIR"); dir && *dir) return dir;
    // The XDG rules ignore a relative $XDG_DATA_HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        return std::filesystem::path(xdg) / "daifugo";
    }
    return HomeDirectory() / ".local" / "share" / "daifugo";
}

void SetDataDirectory(const std::filesystem::path& dir) {
    if (dir.empty()) {
        Override().reset();
    } else {
        Override() = dir;
    }
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = path.string() + ": " + why;
        return false;
    };
    std::error_code ec;
    const std::filesystem::path dir = path.parent_path();
    if (!dir.empty()) {
        std::filesystem::create_directories(dir, ec);
        if (ec) return fail("cannot create directory: " + ec.message());
    }
    std::string tmpl = (dir / TemporaryTemplate(path)).string();
    int fd = mkstemp(tmpl.data());
    if (fd < 0) return fail(ErrnoText("cannot create temporary file"));
    const std::string tmp = tmpl;
    auto failTmp = [&](std::string why) {
        ::close(fd);
        ::unlink(tmp.c_str());
        return fail(std::move(why));
    };
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return failTmp(ErrnoText("write failed"));
        }
        done += static_cast<size_t>(n);
    }
    if (::fchmod(fd, 0644) != 0) return failTmp(ErrnoText("chmod failed"));
    if (::fsync(fd) != 0) return failTmp(ErrnoText("fsync failed"));
    if (::close(fd) != 0) {
        ::unlink(tmp.c_str());
        return fail(ErrnoText("close failed"));
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        std::string why = ErrnoText("rename failed");
        ::unlink(tmp.c_str());
        return fail(why);
    }
    // Make the rename itself durable.
    if (int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY); dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

namespace {

// Opens `path` for reading when it is a regular file (a symbolic link to one counts). A FIFO
// is opened without waiting for a writer and then refused, as are folders and devices, so a
// read never blocks on what only looks like a file. -1 with `notAFile` set for those.
int OpenRegular(const std::filesystem::path& path, struct stat& st, bool& notAFile) {
    notAFile = false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        notAFile = errno == ENXIO || errno == EISDIR;
        return -1;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        notAFile = true;
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// Reads from `fd` until its end or until `limit` bytes came; false on a read error.
bool ReadUpTo(int fd, size_t limit, std::string& out) {
    char buf[65536];
    while (out.size() < limit) {
        const ssize_t n = ::read(fd, buf, std::min(sizeof buf, limit - out.size()));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        out.append(buf, static_cast<size_t>(n));
    }
    return true;
}

}  // namespace

bool ReadFile(const std::filesystem::path& path, std::string& out) {
    struct stat st {};
    bool notAFile = false;
    const int fd = OpenRegular(path, st, notAFile);
    if (fd < 0) return false;
    std::string bytes;
    bytes.reserve(static_cast<size_t>(st.st_size));
    const bool ok = ReadUpTo(fd, std::string::npos - 1, bytes);
    ::close(fd);
    if (ok) out = std::move(bytes);
    return ok;
}

SmallRead ReadSmallFile(const std::filesystem::path& path, size_t limit, std::string& out) {
    struct stat st {};
    bool notAFile = false;
    const int fd = OpenRegular(path, st, notAFile);
    if (fd < 0) return notAFile ? SmallRead::NotAFile : SmallRead::Unreadable;
    if (static_cast<uint64_t>(st.st_size) > limit) {
        ::close(fd);
        return SmallRead::TooLarge;
    }
    // Never more than the limit and one byte, however the file grows meanwhile.
    std::string bytes;
    bytes.reserve(static_cast<size_t>(st.st_size) + 1);
    const bool ok = ReadUpTo(fd, limit + 1, bytes);
    ::close(fd);
    if (!ok) return SmallRead::Unreadable;
    if (bytes.size() > limit) return SmallRead::TooLarge;
    out = std::move(bytes);
    return SmallRead::Ok;
}

std::filesystem::path SetAsideDamaged(const std::filesystem::path& path, const std::string& what,
                                      const std::string& why, const std::string& then) {
    std::string error;
    const auto aside = SetAside(path, ".damaged-" + LocalTimeStamp(), &error);
    const std::string message =
        what + " " + path.string() + " " + why + "; " +
        (aside.empty() ? "cannot keep it aside (" + error + ")" : "kept it as " + aside.string()) +
        (then.empty() ? "" : "; " + then);
    if (auto* rt = Runtime::CurrentOrNull()) rt->log().Write(LogLevel::Error, message);
    std::fprintf(stderr, "daifugo: %s\n", message.c_str());
    return aside;
}

std::filesystem::path UnusedPath(const std::filesystem::path& wanted) {
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(wanted, ec))) return wanted;
    for (int n = 2;; ++n) {
        std::filesystem::path next = wanted;
        next += "-" + std::to_string(n);
        if (!std::filesystem::exists(std::filesystem::symlink_status(next, ec))) return next;
    }
}

std::filesystem::path SetAside(const std::filesystem::path& path, std::string_view suffix,
                               std::string* error) {
    std::filesystem::path wanted = path;
    wanted += std::string(suffix);
    const std::filesystem::path aside = UnusedPath(wanted);
    if (::rename(path.c_str(), aside.c_str()) != 0) {
        if (error) *error = path.string() + ": " + ErrnoText("cannot rename");
        return {};
    }
    return aside;
}

std::string LocalTimeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

int RemoveStaleTemporaries(const std::filesystem::path& dir) {
    std::error_code ec;
    int removed = 0;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!IsTemporaryName(it->path().filename().string())) continue;
        if (!it->is_regular_file(ec)) continue;
        if (std::filesystem::remove(it->path(), ec)) ++removed;
    }
    return removed;
}

bool CanWriteIn(const std::filesystem::path& dir, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = dir.string() + ": " + why;
        return false;
    };
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) return fail("cannot create directory: " + ec.message());
    std::string probe = (dir / TemporaryTemplate("probe")).string();
    int fd = mkstemp(probe.data());
    if (fd < 0) return fail(ErrnoText("cannot create a file"));
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

}  // namespace engine
