#pragma once
// Form fields of a request body or query text ("k1=v1&k2=v2", percent- and plus-decoded), in
// the order they came. A broken escape is kept as it is. And the check of a request head's
// Content-Length.
#include <string>
#include <utility>
#include <vector>

namespace localserver {

using Fields = std::vector<std::pair<std::string, std::string>>;

std::string DecodeFormText(const std::string& s);
Fields ParseForm(const std::string& text);

// False when a Content-Length of the request head `head` (as sent, its lines ending in CRLF)
// is not plain decimal digits ("0x10", "+96", " 96 ", nothing), or two of them disagree: such
// a length leaves the body's end in doubt, so the request is refused rather than read one way
// here and another way by a proxy in front. A value is the text after the colon and its one
// usual space.
bool OneContentLength(const std::string& head);

}  // namespace localserver
