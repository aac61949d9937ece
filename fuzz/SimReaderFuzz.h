#pragma once
// Shared body of the simulator's reader targets: arbitrary bytes as a JSON file, then the
// reader; any refusal must be one short line.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/sim/Readers.h"

template <class Apply>
int FuzzSimReader(const uint8_t* data, size_t size, Apply apply) {
    nlohmann::json value;
    std::string error;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!sim::ParseJson(text, "input", value, error) || !apply(value, error)) {
        if (error.empty() || error.size() > 200 || error.find('\n') != std::string::npos) {
            std::abort();
        }
    }
    return 0;
}
