// Arbitrary bytes as the body of a request to the local server: the form fields read from it
// must come back the same after the game's own encoding. The same bytes as a request head:
// its Content-Length check ends, and a length that is not plain digits is always refused.
#include <engine/Http.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "app/server/Form.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    localserver::Fields fields = localserver::ParseForm(text);
    std::vector<std::pair<std::string, std::string>> pairs(fields.begin(), fields.end());
    if (localserver::ParseForm(engine::FormEncode(pairs)) != fields) __builtin_trap();
    localserver::OneContentLength(text);
    if (localserver::OneContentLength("POST / HTTP/1.1\r\n" + text + "\r\ncontent-length: +1\r\n"))
        __builtin_trap();
    return 0;
}
