// Arbitrary requests through the local server's handlers, over a store of their own: the
// first byte picks the endpoint, the rest is the form body, read as the server reads it.
// Every answer is JSON (or an icon), and the store keeps answering.
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "app/server/Form.h"
#include "app/server/LocalServer.h"
#include "app/server/Store.h"

namespace localserver {
void PrepareStore(Store& store);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace localserver;
    static Store* store = [] {
        auto* s = new Store(":memory:");
        PrepareStore(*s);
        return s;
    }();
    static const auto& table = LocalServer::Endpoints();
    if (size == 0) return 0;
    auto it = table.begin();
    std::advance(it, data[0] % table.size());
    Recorded r;
    r.method = "POST";
    r.path = it->first;
    r.host = "127.0.0.1:8080";
    r.fields = ParseForm(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    Call call{r, *store, Date{2026, 2, 14}, static_cast<int64_t>(size) * 1000};
    const std::string answer = it->second(call);
    if (answer.rfind("\x89PNG", 0) != 0 && !answer.empty() && !nlohmann::json::accept(answer) &&
        answer.find("://") == std::string::npos)
        std::abort();
    return 0;
}
