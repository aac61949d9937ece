#include "net/JsonManager.h"

#include <engine/Time.h>

#include <chrono>

#include "lib/Debug.h"
#include "lib/Vell/RunStatic.h"
#include "net/MainServerLink.h"

namespace Vellora::Components::Web::Json {

namespace {

std::shared_ptr<JsonOperation::Exchange> SendThroughMainServerLink(
    const std::string& url, const JsonOperation::Fields* form) {
    auto exchange = std::make_shared<JsonOperation::Exchange>();
    std::weak_ptr<JsonOperation::Exchange> weak = exchange;
    MainServerLink::Post(
        url, form ? *form : MainServerLink::Fields{},
        [weak](const std::string& text) {
            if (auto e = weak.lock()) {
                e->text = text;
                e->isDone = true;
            }
        },
        [weak] {
            if (auto e = weak.lock()) {
                e->error = "no answer from the server";
                e->isDone = true;
            }
        });
    return exchange;
}

}  // namespace

JsonOperation::Transport& JsonOperation::transport() {
    static Vell::RunStatic<Transport> t{Transport(SendThroughMainServerLink)};
    return *t;
}

bool JsonOperation::IsJson() const {
    if (!web || web->text.empty()) return false;
    return web->text.front() == '{' && web->text.back() == '}';
}

void JsonOperation::DebugLog() const {
    std::string line = url + "\n" +
                       (web && !web->error.empty() ? web->error
                        : web                      ? web->text
                                                   : "");
    if (post)
        for (const auto& [key, value] : *post) line += "\n" + key + " : " + value;
    Debug::Log(line);
}

void JsonOperation::DictionaryToWebForm(const std::vector<std::string>& parameter) {
    if (parameter.size() % 2 != 0) {
        Debug::LogError("Hash requires an even number of arguments!");
        return;
    }
    Fields fields;
    for (size_t i = 0; i + 1 < parameter.size(); i += 2)
        fields.emplace_back(parameter[i], parameter[i + 1]);
    post = std::move(fields);
}

void JsonOperation::ActionListExecute(std::optional<std::vector<Callback>>& list,
                                      JsonOperation& op) {
    if (!list) return;
    // The count is read afresh before each call: an entry added by a callback runs too.
    for (size_t i = 0; i < list->size(); ++i) {
        Callback cb = (*list)[i];
        if (cb) cb(op);
    }
}

void JsonOperation::Start() {
    JsonManager* m = manager.get();
    if (!m) {
        Debug::Log("JsonManagerの参照がありません。");
        return;
    }
    web = transport() ? transport()(url, post ? &*post : nullptr) : nullptr;
    if (!web) {
        web = std::make_shared<Exchange>();
        web->error = "no transport";
        web->isDone = true;
    }
    status = Status::Pending;
    mode = Mode::Connect;
    // The poll holds the request until its finally list has run.
    m->StartCoroutine(JsonManager::ConnectThread(shared_from_this()));
}

engine::Routine JsonManager::ConnectThread(Operation op) {
    using clock = std::chrono::system_clock;
    const clock::time_point started = engine::Clock::Now();
    op->isComplete = false;
    for (;;) {
        if (op->web->isDone) {
            op->DebugLog();
            if (!op->web->error.empty()) {
                op->status = JsonOperation::Status::WebError;
                op->mode = JsonOperation::Mode::Failure;
                JsonOperation::ActionListExecute(op->failure, *op);
            } else if (op->IsJson()) {
                op->mode = JsonOperation::Mode::Success;
                JsonOperation::ActionListExecute(op->success, *op);
            } else {
                op->mode = JsonOperation::Mode::Failure;
                Debug::Log("Jsonのデシリアライズに失敗しました・");
                JsonOperation::ActionListExecute(op->failure, *op);
            }
            break;
        }
        std::chrono::duration<double> waited = engine::Clock::Now() - started;
        if (waited.count() >= JsonOperation::TimeLimit) {
            op->status = JsonOperation::Status::TimeOut;
            op->mode = JsonOperation::Mode::Failure;
            JsonOperation::ActionListExecute(op->failure, *op);
            Debug::Log("タイムアウトしました。");
            break;
        }
        co_await engine::NextFrame();
    }
    op->isComplete = true;
    JsonOperation::ActionListExecute(op->finally, *op);
}

Operation JsonManager::Connect(const std::string& url, Callback success, Callback failure,
                               Callback finally, const std::vector<std::string>& parameter) {
    if (url.empty()) {
        Debug::Log("urlが設定されていません。");
        return nullptr;
    }
    auto op = std::make_shared<JsonOperation>();
    op->manager = this;
    op->url = url;
    if (success) op->success = std::vector<Callback>{std::move(success)};
    if (failure) op->failure = std::vector<Callback>{std::move(failure)};
    if (finally) op->finally = std::vector<Callback>{std::move(finally)};
    if (!parameter.empty()) op->DictionaryToWebForm(parameter);
    return op;
}

Operation JsonManager::Create(const std::string& url, Callback success, Callback failure,
                              Callback finally, const std::vector<std::string>& parameter) {
    JsonManager* m = Instance();
    if (!m) {
        Debug::Log("JsonManagerが見つかりませんでした。");
        return nullptr;
    }
    return m->Connect(url, std::move(success), std::move(failure), std::move(finally), parameter);
}

Operation JsonManager::Create(const std::string& url, Callback success,
                              const std::vector<std::string>& parameter) {
    return Create(url, std::move(success), nullptr, nullptr, parameter);
}

Operation JsonManager::Create(const std::string& url, const std::vector<std::string>& parameter) {
    return Create(url, nullptr, nullptr, nullptr, parameter);
}

}  // namespace Vellora::Components::Web::Json
