/*
 * Carries requests through a replaceable transport, works out the server roots and prepares
 * request text for the log. The roots come from servers.txt and environment variables, are checked
 * and completed by Origin, and are kept until Reload. Send gives the caller an Exchange even when
 * the transport yields none. DescribeRequest masks codes in both the fields and the answer before
 * its text is logged.
 */
#include "net/Transport.h"

#include <engine/Paths.h>
#include <engine/RunStatic.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <sstream>

#include "lib/Debug.h"

namespace net {

namespace {

std::shared_ptr<Exchange> SendOverHttp(const std::string& url, const Fields* form) {
    // The request layers keep their own time limits; the transfer has none of its own.
    engine::HttpOptions options;
    // The pointer decides the method: null means GET, while a form, even one without fields, means
    // POST.
    return form ? engine::HttpClient::Current().Post(url, *form, options)
                : engine::HttpClient::Current().Get(url, options);
}

struct Hosts {
    // Kept apart from the strings because empty roots are a valid result; testing the strings
    // instead would read the file again on each call when no server is set.
    bool loaded = false;
    std::string main, second, reward;
};
Hosts& hosts() {
    static engine::RunStatic<Hosts> h;
    return *h;
}

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    // Text of nothing but blanks gives an empty string; without this test the position arithmetic
    // below would have no valid start.
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// A host, host:port or scheme://host[:port]; anything else is refused.
bool PlausibleOrigin(const std::string& s) {
    // Only the two known schemes are cut off. Any slash left over is refused below, which rules
    // out other schemes and settings with a path.
    std::string rest = s;
    if (rest.rfind("http://", 0) == 0)
        rest = rest.substr(7);
    else if (rest.rfind("https://", 0) == 0)
        rest = rest.substr(8);
    if (rest.empty()) return false;
    for (char c : rest) {
        // Colons allow a port, and together with the brackets an IPv6 address.
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '.' || c == '-' || c == ':' || c == '[' || c == ']';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

std::string Origin(std::string setting, const char* scheme, const char* port) {
    setting = Trim(setting);
    while (!setting.empty() && setting.back() == '/') setting.pop_back();
    if (setting.empty()) return {};
    if (!PlausibleOrigin(setting)) {
        Debug::LogError("server setting ignored: " + setting);
        return {};
    }
    // A setting that names its scheme is taken as written, so the default port is not added to it.
    if (setting.find("://") != std::string::npos) return setting;
    std::string out = std::string(scheme) + "://" + setting;
    // The colons inside "[::1]" are not a port; the closing bracket at the end tells it from
    // "[::1]:9000".
    bool hasPort = setting.find(':') != std::string::npos && setting.back() != ']';
    if (*port && !hasPort) out += std::string(":") + port;
    return out;
}

// Reads "name = value" lines. Blank lines, lines starting with '#', lines without '=' and unknown
// names are skipped, and a repeated name takes its last value. Values are not checked here; Origin
// does that.
ServerSettings ParseServerSettings(const std::string& text) {
    ServerSettings out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        line = Trim(line);
        if (line.empty() || line[0] == '#') continue;
        // Only the first '=' splits the line; later ones belong to the value.
        size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string key = Trim(line.substr(0, eq)), value = Trim(line.substr(eq + 1));
        if (key == "main")
            out.main = value;
        else if (key == "second")
            out.second = value;
        else if (key == "reward")
            out.reward = value;
        else if (key == "all")
            out.all = value;
    }
    return out;
}

namespace {

// A settings file of a few lines; anything much larger is not one.
constexpr size_t kServerSettingsMax = 64 * 1024;

const Hosts& Load() {
    Hosts& h = hosts();
    if (h.loaded) return h;
    // Set before reading, so a missing or refused file is not tried again until Reload.
    h.loaded = true;
    std::string file;
    ServerSettings set;
    const auto path = engine::DataDirectory() / "servers.txt";
    switch (engine::ReadSmallFile(path, kServerSettingsMax, file)) {
        case engine::SmallRead::Ok:
            set = ParseServerSettings(file);
            break;
        case engine::SmallRead::Unreadable:  // none: the game plays offline
            break;
        case engine::SmallRead::TooLarge:
        case engine::SmallRead::NotAFile:
            engine::SetAsideDamaged(path, "server settings file",
                                    "is not a settings file (too large, or not a regular file)",
                                    "no server is set");
            break;
    }
    std::string main = set.main, second = set.second, reward = set.reward, all = set.all;
    // An unset or empty variable leaves the value from the file in place.
    auto env = [](const char* name, std::string& out) {
        if (const char* v = std::getenv(name); v && *v) out = v;
    };
    env("DAIFUGO_SERVER", all);
    env("DAIFUGO_MAIN_SERVER", main);
    env("DAIFUGO_SECOND_SERVER", second);
    env("DAIFUGO_REWARD_SERVER", reward);
    // A server's own setting beats "all", wherever each came from: with main=a in the file and
    // DAIFUGO_SERVER=b, main is a while second and reward are b. A refused own setting leaves that
    // server empty and does not fall back to "all".
    h.main = Origin(main.empty() ? all : main, "https", "");
    h.second = Origin(second.empty() ? all : second, "https", "");
    h.reward = Origin(reward.empty() ? all : reward, "http", "8080");
    return h;
}

}  // namespace

// Gives the built-in HTTP sender even after transport() has been replaced, so it can be used to
// restore it.
Transport DefaultTransport() {
    return SendOverHttp;
}

// Returned by reference so that it can be assigned; Send looks it up on each call.
Transport& transport() {
    static engine::RunStatic<Transport> t{SendOverHttp};
    return *t;
}

std::shared_ptr<Exchange> Send(const std::string& url, const Fields* form) {
    std::shared_ptr<Exchange> web = transport() ? transport()(url, form) : nullptr;
    // An empty transport or a null result becomes an exchange already finished with an error, so
    // callers need no null test.
    if (!web) {
        web = std::make_shared<Exchange>();
        web->Finish({}, "cannot reach " + url);
    }
    return web;
}

std::string ServerHosts::MainRoot() {
    return Load().main + "/BrimwaterWeb/rest";
}
std::string ServerHosts::SecondRoot() {
    return Load().second + "/BrimwaterCustomWeb/rest";
}
// DescribeRequest recognises this application by "/REZivera/rest/" in the address; change both
// together.
std::string ServerHosts::RewardRoot() {
    return Load().reward + "/REZivera/rest/user";
}
void ServerHosts::Reload() {
    // Clears the loaded mark too, so the next root asked for reads the file and the environment
    // again.
    hosts() = {};
}

std::string Resolve(const std::string& root, const std::string& path) {
    // Full addresses and paths that already start with the root pass unchanged, so resolving twice
    // does no harm. The second test matters when no host is set and the root itself has no "://".
    if (path.find("://") != std::string::npos || path.rfind(root, 0) == 0) return path;
    if (path.empty()) return root;
    return path.front() == '/' ? root + path : root + "/" + path;
}

// Matches whole names, case included, with the spellings used in the requests and answers.
bool IsSecretKey(const std::string& key) {
    return key == "change_code" || key == "invitation_code" || key == "newDeviceChangeCode" ||
           key == "resistered_id" || key == "resisteredId";
}

std::string RedactAnswer(std::string text) {
    // The takeover code and the invitation code (the registration id of the status answers
    // of both server applications), as a string or a bare value.
    for (const char* name : {"\"newDeviceChangeCode\"", "\"resistered_id\"", "\"resisteredId\""}) {
        // The quotes are part of the search, so a longer name that merely contains this one is not
        // matched.
        const std::string key = name;
        size_t at = 0;
        while ((at = text.find(key, at)) != std::string::npos) {
            at += key.size();
            size_t p = at;
            while (p < text.size() && (text[p] == ' ' || text[p] == ':')) ++p;
            // A null is left readable, which shows in the log that no code was given.
            if (p >= text.size() || text.compare(p, 4, "null") == 0) continue;
            size_t from = p, end = p;
            // The quotes stay and only the content goes: "ab12" becomes "***" inside its quotes. A
            // backslash skips two characters, so an escaped quote does not end the value early.
            if (text[p] == '"') {
                from = end = p + 1;
                while (end < text.size() && text[end] != '"') end += text[end] == '\\' ? 2 : 1;
            } else {
                // A bare value runs to the next comma, bracket, brace or space, so 12345} becomes
                // ***}.
                while (end < text.size() && text[end] != ',' && text[end] != '}' &&
                       text[end] != ']' && text[end] != ' ')
                    ++end;
            }
            // The two-character step can pass the end when the text is cut off right after a
            // backslash.
            end = std::min(end, text.size());
            text.replace(from, end - from, "***");
        }
    }
    return text;
}

// Writes the address, then the error or else the masked answer, then one line per field. Both
// pointers may be null, and their part is then left out.
std::string DescribeRequest(const std::string& url, const Exchange* web, const Fields* fields) {
    std::string line = url + "\n";
    if (web && !web->error().empty())
        line += web->error();
    else if (web)
        line += RedactAnswer(web->text());
    // The install-reward application is plain http: the device id (or MAC address) sent to
    // it is not written to the log.
    const bool reward = url.find("/REZivera/rest/") != std::string::npos;
    if (fields)
        for (const auto& [key, value] : *fields)
            line +=
                "\n" + key + " : " +
                (IsSecretKey(key) || (reward && key == "device_id") ? std::string("***") : value);
    return line;
}

}  // namespace net
