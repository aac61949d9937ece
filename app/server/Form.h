#pragma once
// Form fields of a request body or query text ("k1=v1&k2=v2", percent- and plus-decoded), in
// the order they came. A broken escape is kept as it is.
#include <string>
#include <utility>
#include <vector>

namespace localserver {

using Fields = std::vector<std::pair<std::string, std::string>>;

std::string DecodeFormText(const std::string& s);
Fields ParseForm(const std::string& text);

}  // namespace localserver
