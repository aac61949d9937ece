// Arbitrary bytes as the body of a request to the local server: the form fields read from it
// must come back the same after the game's own encoding.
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
    return 0;
}
