// Arbitrary bytes as the settings file servers.txt: every value read from it either becomes
// an origin of the form scheme://host[:port] or is refused.
#include <cstddef>
#include <cstdint>
#include <string>

#include "net/Transport.h"

namespace {

void Check(const std::string& value, const char* scheme, const char* port) {
    std::string o = net::Origin(value, scheme, port);
    if (o.empty()) return;
    if (o.rfind("http://", 0) != 0 && o.rfind("https://", 0) != 0) __builtin_trap();
    if (o.find_first_of("/?#@ \t\r\n", o.find("://") + 3) != std::string::npos) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    net::ServerSettings s = net::ParseServerSettings(text);
    for (const std::string* v : {&s.main, &s.second, &s.reward, &s.all}) {
        Check(*v, "https", "");
        Check(*v, "http", "8080");
    }
    Check(text, "https", "");
    return 0;
}
