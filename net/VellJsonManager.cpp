/*
 * Builds the operations of the second request layer without starting them. Create finds the
 * scene's manager and passes its arguments to Connect, which resolves the address, wraps the
 * callbacks for the base class and turns the flat key and value list into form fields. The caller
 * must call Start on the result. A null result means that no operation was made and that none of
 * the callbacks will run.
 */
#include "net/VellJsonManager.h"

#include <cstdio>

namespace Vell {

namespace {

// Each string becomes a present FormValue, even an empty one, so no pair from a string list is
// dropped later.
std::vector<FormValue> Values(const std::vector<std::string>& texts) {
    return std::vector<FormValue>(texts.begin(), texts.end());
}

}  // namespace

// Seventeen significant digits are enough to read the same double back, at the price of long
// texts: 0.1 becomes "0.10000000000000001", while 2.0 becomes "2".
FormValue::FormValue(double n) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", n);
    text = buf;
}

JsonOperation::Base::Callback JsonOperation::Wrap(Callback cb) {
    // An empty callback stays empty; wrapped, it would throw std::bad_function_call when run.
    if (!cb) return nullptr;
    // The downcast holds only when the callback is run on a Vell::JsonOperation, so wrapped
    // callbacks must not be given to a plain Base.
    return [cb = std::move(cb)](Base& op) { cb(static_cast<JsonOperation&>(op)); };
}

std::vector<JsonOperation::Base::Callback> JsonOperation::Wrap(const std::vector<Callback>& list) {
    std::vector<Base::Callback> out;
    for (const Callback& cb : list) out.push_back(Wrap(cb));
    return out;
}

engine::Component* JsonOperation::Host() const {
    return vellManager.get();
}

// The answer goes through RedactAnswer because it may hold codes that must not reach the log;
// without an exchange the text is empty.
void JsonOperation::LogParseFailure() const {
    Debug::Log(std::string("Jsonのオブジェクト化に失敗\n") +
               net::RedactAnswer(web ? web->text() : ""));
}

// Reads the list as key, value, key, value: {"a", 1, "b", std::nullopt} gives the single field
// a=1. An odd count sets no fields at all.
void JsonOperation::ValuesToWebForm(const std::vector<FormValue>& parameter) {
    if (parameter.size() % 2 != 0) {
        Debug::LogError("Hash requires an even number of arguments!");
        return;
    }
    Fields fields;
    for (size_t i = 0; i + 1 < parameter.size(); i += 2) {
        // A pair without a value (or key) is not sent.
        if (!parameter[i].text || !parameter[i + 1].text) continue;
        fields.emplace_back(*parameter[i].text, *parameter[i + 1].text);
    }
    SetFields(std::move(fields));
}

Operation JsonManager::Connect(const std::string& url, std::optional<double> timeLimit,
                               Callback success, Callback failure, Callback finally,
                               const std::vector<FormValue>& parameter) {
    if (url.empty()) {
        Debug::Log("urlが設定されていません。");
        return nullptr;
    }
    auto op = std::make_shared<JsonOperation>();
    op->vellManager = this;
    op->url = net::Resolve(net::ServerHosts::SecondRoot(), url);
    op->TimeLimit = timeLimit;
    if (success)
        op->success =
            std::vector<JsonOperation::Base::Callback>{JsonOperation::Wrap(std::move(success))};
    if (failure)
        op->failure =
            std::vector<JsonOperation::Base::Callback>{JsonOperation::Wrap(std::move(failure))};
    if (finally)
        op->finally =
            std::vector<JsonOperation::Base::Callback>{JsonOperation::Wrap(std::move(finally))};
    // An empty list leaves the form unset instead of setting one with no fields.
    if (!parameter.empty()) op->ValuesToWebForm(parameter);
    return op;
}

Operation JsonManager::Connect(const std::string& url, Callback success,
                               const std::vector<std::string>& parameter) {
    return Connect(url, std::nullopt, std::move(success), nullptr, nullptr, Values(parameter));
}

Operation JsonManager::Connect(const std::string& url, const std::vector<std::string>& parameter) {
    return Connect(url, std::nullopt, nullptr, nullptr, nullptr, Values(parameter));
}

Operation JsonManager::Create(const std::string& url, std::optional<double> timeLimit,
                              Callback success, Callback failure, Callback finally,
                              const std::vector<FormValue>& parameter) {
    JsonManager* m = Instance();
    if (!m) {
        Debug::Log("JsonManagerが見つかりませんでした。");
        return nullptr;
    }
    return m->Connect(url, timeLimit, std::move(success), std::move(failure), std::move(finally),
                      parameter);
}

Operation JsonManager::Create(const std::string& url, Callback success, Callback failure,
                              Callback finally, const std::vector<FormValue>& parameter) {
    return Create(url, std::nullopt, std::move(success), std::move(failure), std::move(finally),
                  parameter);
}

Operation JsonManager::Create(const std::string& url, Callback success,
                              const std::vector<std::string>& parameter) {
    return Create(url, std::nullopt, std::move(success), nullptr, nullptr, Values(parameter));
}

Operation JsonManager::Create(const std::string& url, const std::vector<std::string>& parameter) {
    return Create(url, std::nullopt, nullptr, nullptr, nullptr, Values(parameter));
}

}  // namespace Vell
