#pragma once
// HTTP/1.1 over a plain socket to the local server, for the tests and benchmarks that speak to
// it as a peer would: connections that send what they are given, and a form POST that reads
// the whole answer. (The HTTP library's own client is not used: the packaged library is built
// with options its header does not show, so its client objects differ in size.)
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace rawhttp {

// A connection to 127.0.0.1:port, from the loopback address `from` when one is given (any of
// 127.0.0.0/8 reaches the server); -1 when it cannot be made.
inline int Connect(int port, const char* from = nullptr) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd >= 0 && from) {
        sockaddr_in source{};
        source.sin_family = AF_INET;
        if (::inet_pton(AF_INET, from, &source.sin_addr) != 1 ||
            ::bind(fd, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0) {
            ::close(fd);
            return -1;
        }
    }
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        if (fd >= 0) ::close(fd);
        return -1;
    }
    return fd;
}

// Sends `request` and reads until the server closes (or `seconds` pass without a byte).
inline std::string Exchange(int port, const std::string& request, int seconds = 30,
                            const char* from = nullptr) {
    const int fd = Connect(port, from);
    if (fd < 0) return {};
    timeval tv{seconds, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    for (size_t at = 0; at < request.size();) {
        const ssize_t n = ::send(fd, request.data() + at, request.size() - at, MSG_NOSIGNAL);
        if (n <= 0) break;
        at += static_cast<size_t>(n);
    }
    std::string answer;
    char buf[8192];
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) answer.append(buf, size_t(n));
    ::close(fd);
    return answer;
}

using Fields = std::vector<std::pair<std::string, std::string>>;

inline std::string FormBody(const Fields& fields) {
    std::string body;
    for (const auto& [k, v] : fields) {
        if (!body.empty()) body += '&';
        for (const std::string* part : {&k, &v}) {
            for (unsigned char ch : *part) {
                if (std::isalnum(ch) || ch == '-' || ch == '_' || ch == '.') {
                    body += static_cast<char>(ch);
                } else {
                    char hex[4];
                    std::snprintf(hex, sizeof hex, "%%%02X", ch);
                    body += hex;
                }
            }
            if (part == &k) body += '=';
        }
    }
    return body;
}

inline std::string PostRequest(const std::string& path, const std::string& body) {
    return "POST " + path +
           " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
           "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
}

struct Reply {
    int status = 0;  // 0: no answer
    std::string body;
};

inline Reply Post(int port, const std::string& path, const Fields& fields, int seconds = 30,
                  const char* from = nullptr) {
    const std::string answer = Exchange(port, PostRequest(path, FormBody(fields)), seconds, from);
    Reply r;
    if (answer.rfind("HTTP/1.1 ", 0) != 0) return r;
    r.status = std::atoi(answer.c_str() + 9);
    const size_t start = answer.find("\r\n\r\n");
    if (start != std::string::npos) r.body = answer.substr(start + 4);
    return r;
}

// Peers that hold connections open while the object lives: `idle` ones that send nothing and
// `slow` ones that send the start of a request a byte a second.
class IdleAndSlowPeers {
public:
    IdleAndSlowPeers(int port, int idle, int slow) {
        for (int i = 0; i < idle; ++i) idle_.push_back(Connect(port));
        for (int i = 0; i < slow; ++i) slow_.push_back(Connect(port));
        sender_ = std::thread([this] {
            const std::string line = "POST /BrimwaterWeb/rest/user/GetSaverDate HTTP/1.1\r\n";
            for (size_t at = 0; !done_; at = (at + 1) % line.size()) {
                for (int fd : slow_) (void)!::send(fd, &line[at], 1, MSG_NOSIGNAL);
                for (int i = 0; i < 20 && !done_; ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        });
    }
    ~IdleAndSlowPeers() {
        done_ = true;
        sender_.join();
        for (int fd : idle_) ::close(fd);
        for (int fd : slow_) ::close(fd);
    }
    IdleAndSlowPeers(const IdleAndSlowPeers&) = delete;
    IdleAndSlowPeers& operator=(const IdleAndSlowPeers&) = delete;

private:
    std::vector<int> idle_, slow_;
    std::atomic<bool> done_{false};
    std::thread sender_;
};

}  // namespace rawhttp
