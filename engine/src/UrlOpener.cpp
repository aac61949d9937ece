/*
 * Records each opened URL in a state object fetched from the current Runtime, then passes it to
 * the handler if one is set; without a handler the URL is just recorded.
 */
#include <engine/Runtime.h>
#include <engine/UrlOpener.h>

namespace engine {

namespace {

struct UrlState {
    std::vector<std::string> opened;
    std::function<void(const std::string&)> handler;
};

UrlState& State() {
    return Runtime::Current().Service<UrlState>();
}

}  // namespace

void UrlOpener::Open(const std::string& url) {
    auto& s = State();
    s.opened.push_back(url);
    if (s.handler) s.handler(url);
}

const std::vector<std::string>& UrlOpener::opened() {
    return State().opened;
}

void UrlOpener::SetHandler(std::function<void(const std::string&)> handler) {
    State().handler = std::move(handler);
}

}  // namespace engine
