#pragma once
// What both request layers share: the HTTP exchange under a request, the addresses of the
// three server applications, and the debug-log form of a request with its secrets hidden.
#include <engine/Http.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace net {

using Fields = std::vector<std::pair<std::string, std::string>>;
using Exchange = engine::HttpRequest;

// Starts the HTTP exchange of a request: a form POST of `form`, or a GET without one. The
// default goes through the runtime's HTTP client; stand-ins may answer at once. Every new
// runtime restores the default.
using Transport =
    std::function<std::shared_ptr<Exchange>(const std::string& url, const Fields* form)>;
Transport& transport();
// The default: the runtime's HTTP client.
Transport DefaultTransport();
std::shared_ptr<Exchange> Send(const std::string& url, const Fields* form);

// The roots of the server applications, from the environment or the settings file
// "servers.txt" in the data directory (see README). A setting is a host ("example.com", or
// "example.com:8443"), which gets the application's own scheme and port, or a full origin
// ("http://127.0.0.1:5000"). Without a setting the root has no host and every request to it
// fails at once as an unreachable server does.
struct ServerHosts {
    static std::string MainRoot();    // .../BrimwaterWeb/rest
    static std::string SecondRoot();  // .../BrimwaterCustomWeb/rest
    static std::string RewardRoot();  // ...:8080/REZivera/rest/user
    // Forgets the settings read; the next address reads them again.
    static void Reload();
};

// The lines "main = ...", "second = ...", "reward = ...", "all = ..." of servers.txt ("#"
// starts a comment; other lines are ignored).
struct ServerSettings {
    std::string main, second, reward, all;
};
ServerSettings ParseServerSettings(const std::string& text);
// The origin of a setting: a bare host gets `scheme` and `port` (none when empty); a full
// origin is kept; anything else (paths, spaces, other characters) gives none.
std::string Origin(std::string setting, const char* scheme, const char* port);

// `path` joined to `root` with one "/"; an address with a scheme is kept as it is.
std::string Resolve(const std::string& root, const std::string& path);

// Field values and answer parts that must not reach a log (the takeover and invitation
// codes).
bool IsSecretKey(const std::string& key);
std::string RedactAnswer(std::string text);
// The debug-log text of a request: the URL, the error or the answer, then one line per field.
std::string DescribeRequest(const std::string& url, const Exchange* web, const Fields* fields);

}  // namespace net
