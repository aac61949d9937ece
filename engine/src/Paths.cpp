#include <engine/Paths.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>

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
    std::string tmpl = (dir / ("." + path.filename().string() + ".XXXXXX")).string();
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

bool ReadFile(const std::filesystem::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return false;
    out = std::move(ss).str();
    return true;
}

}  // namespace engine
