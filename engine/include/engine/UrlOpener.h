#pragma once
// The device's URL opener: web pages, store pages ("market://details?id=..."), "mailto:" and
// share links. The headless opener records the links; a desktop backend may hand them on.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class UrlOpener {
public:
    static void Open(const std::string& url);
    // Links opened in the current runtime, in order.
    static const std::vector<std::string>& opened();
    // Where links go besides the record (nothing by default).
    static void SetHandler(std::function<void(const std::string&)> handler);
};

}  // namespace engine
