/*
 * Builds JSON requests, drives them to an outcome and lends this transport to the save data while
 * a manager is registered. Create finds the manager and hands over to Connect, which fills a
 * JsonOperation; callers may still add fields or callbacks before Start sends it. Start launches
 * ConnectThread, which repeats Step until it reports an outcome and then calls Finish. The
 * operation is the shared state throughout: Step writes its mode and status, and callbacks receive
 * it to read the answer through GetJson.
 */
#include "net/JsonManager.h"

#include <exception>

#include "data/SaveData.h"
#include "lib/Debug.h"
#include "net/AnswerRecords.h"

namespace Vellora::Components::Web::Json {

namespace {

// Turns pairs into the alternating list that Create takes: {a: 1, b: 2} becomes a, 1, b, 2. The
// result always has an even length, which DictionaryToWebForm requires.
std::vector<std::string> Flatten(const net::Fields& fields) {
    std::vector<std::string> flat;
    flat.reserve(fields.size() * 2);
    for (const auto& [k, v] : fields) {
        flat.push_back(k);
        flat.push_back(v);
    }
    return flat;
}

// The player record's reports go out through the registered manager; their outcome is ignored.
void SendRecordReport(const std::string& endpoint, const net::Fields& fields) {
    if (Operation op = JsonManager::Create(endpoint, Flatten(fields))) op->Start();
}

// An item report of the player record: its answer goes back read as the record's own type.
bool SendCatDataReport(const std::string& endpoint, const net::Fields& fields,
                       std::function<void(const std::optional<SaveData::CatGetData>&)> answered,
                       std::function<void()> failed) {
    // An answer can pass the shape test and still not parse, so the success callback may report
    // nullopt; transport errors, malformed shapes and time-outs go to failed. When no operation
    // can be created, the function returns false and calls neither.
    Operation op = JsonManager::Create(
        endpoint,
        [answered](JsonOperation& done) {
            const answers::CatGetData* a = done.GetJson<answers::CatGetData>();
            if (!a) {
                answered(std::nullopt);
                return;
            }
            answered(SaveData::CatGetData{a->action_state01, a->action_state02, a->action_state03,
                                          a->user_state01, a->user_state02, a->user_state03,
                                          a->user_state04, a->user_state05});
        },
        [failed](JsonOperation&) { failed(); }, nullptr, Flatten(fields));
    if (!op) return false;
    op->Start();
    return true;
}

}  // namespace

// Tests only the first and last characters. "{oops}" passes and runs the success list although
// GetJson then returns null, while "[1]" or an object followed by a newline fails.
bool JsonOperation::IsJson() const {
    if (!web || web->text().empty()) return false;
    return web->text().front() == '{' && web->text().back() == '}';
}

void JsonOperation::DebugLog() const {
    Debug::Log(net::DescribeRequest(url, web.get(), post ? &*post : nullptr));
}

JsonOperation& JsonOperation::Bind(const engine::Component* owner) {
    // The flag lets OwnerGone tell a request that was never bound from one whose owner has been
    // destroyed.
    bound_ = true;
    owner_ = engine::RefBase(owner);
    return *this;
}

// Replaces the whole field set and keeps repeated keys; an odd count leaves post as it was.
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

// The first value of a key wins, also within one call: adding a, 1, a, 2 to an empty form stores
// only a = 1.
void JsonOperation::AddWebForm(const std::vector<std::string>& parameter) {
    if (parameter.empty()) return;
    if (parameter.size() % 2 != 0) {
        Debug::LogError("Hash requires an even number of arguments!");
        return;
    }
    if (!post) post = Fields{};
    for (size_t i = 0; i + 1 < parameter.size(); i += 2) {
        bool present = false;
        for (const auto& f : *post) present = present || f.first == parameter[i];
        if (!present) post->emplace_back(parameter[i], parameter[i + 1]);
    }
}

// Drops every field with a named key, duplicates included. post stays set even when it ends up
// empty, so Start still passes a field list and not null.
void JsonOperation::RemoveAtWebForm(const std::vector<std::string>& keys) {
    if (!post) return;
    for (const std::string& key : keys)
        std::erase_if(*post, [&](const auto& f) { return f.first == key; });
}

void JsonOperation::AddAction(std::optional<std::vector<Callback>>& list,
                              const std::vector<Callback>& add) {
    if (add.empty()) return;
    if (!list || list->empty()) list = std::vector<Callback>{};
    for (const Callback& cb : add)
        if (cb) list->push_back(cb);
}

void JsonOperation::ActionListExecute(std::optional<std::vector<Callback>>& list) {
    if (!list) return;
    // The count is read afresh before each call: an entry added by a callback runs too.
    for (size_t i = 0; i < list->size(); ++i) {
        // Checked before each entry because an earlier callback may have destroyed the owner. This
        // covers the finally list too.
        if (OwnerGone()) {
            Debug::Log("owner of " + url + " is gone; its callbacks are dropped");
            return;
        }
        // Runs a copy, since a callback that adds to this list can reallocate the vector and
        // destroy the stored function during its own call.
        Callback cb = (*list)[i];
        if (!cb) continue;
        try {
            cb(*this);
        } catch (const std::exception& e) {
            Debug::LogError("callback of " + url + " failed: " + e.what());
        } catch (...) {
            Debug::LogError("callback of " + url + " failed");
        }
    }
}

engine::Component* JsonOperation::Host() const {
    return manager.get();
}

void JsonOperation::LogParseFailure() const {
    Debug::Log("FormatException: Input string was not in the correct format");
}

void JsonOperation::Start() {
    engine::Component* m = Host();
    // Without a host nothing is sent and no list runs, not even finally.
    if (!m) {
        Debug::Log("JsonManagerの参照がありません。");
        return;
    }
    web = net::Send(url, post ? &*post : nullptr);
    // Clears the typed cache so that a restarted operation can't return the previous answer.
    json_.reset();
    jsonType_.reset();
    status = Status::Pending;
    mode = Mode::Connect;
    // The poll holds the request until its finally list has run.
    m->StartCoroutine(JsonManager::ConnectThread(shared_from_this()));
}

namespace {

// One step of the poll: true once the request has an outcome (its outcome list has run).
bool PollStep(JsonOperation& op, double started) {
    return JsonManager::Step(op, started);
}

}  // namespace

bool JsonManager::Step(JsonOperation& op, double started) {
    // Completion is tested before the time limit, so an answer found after a long frame still
    // counts. Mode and status are set before the lists run, so callbacks can read them.
    if (op.web->isDone()) {
        op.DebugLog();
        if (!op.web->error().empty()) {
            op.status = JsonOperation::Status::WebError;
            op.mode = JsonOperation::Mode::Failure;
            op.ActionListExecute(op.failure);
        } else if (op.IsJson()) {
            op.mode = JsonOperation::Mode::Success;
            op.ActionListExecute(op.success);
        } else {
            op.mode = JsonOperation::Mode::Failure;
            Debug::Log("Jsonのデシリアライズに失敗しました・");
            op.ActionListExecute(op.failure);
        }
        return true;
    }
    std::optional<double> limit = op.Limit();
    // With a start at 100.0 and a limit of 30, a step at 129.9 keeps waiting and one at 130.0
    // times out.
    if (limit && engine::HttpClient::Now() - started >= *limit) {
        // The transfer is given up: its connection is freed and a late answer is lost.
        op.web->Abort();
        op.status = JsonOperation::Status::TimeOut;
        op.mode = JsonOperation::Mode::Failure;
        op.ActionListExecute(op.failure);
        Debug::Log("タイムアウトしました。");
        return true;
    }
    return false;
}

void JsonManager::Finish(JsonOperation& op) {
    // Set before the finally list, so those callbacks see a completed request, while success and
    // failure callbacks still see false.
    op.isComplete = true;
    op.ActionListExecute(op.finally);
}

// Taking the shared pointer by value keeps the operation alive in the coroutine even if the caller
// drops its own.
engine::Routine JsonManager::ConnectThread(Operation op) {
    const double started = engine::HttpClient::Now();
    op->isComplete = false;
    while (!PollStep(*op, started)) co_await engine::NextFrame();
    Finish(*op);
}

Operation JsonManager::Connect(const std::string& url, Callback success, Callback failure,
                               Callback finally, const std::vector<std::string>& parameter) {
    if (url.empty()) {
        Debug::Log("urlが設定されていません。");
        return nullptr;
    }
    auto op = std::make_shared<JsonOperation>();
    op->manager = this;
    op->url = net::Resolve(net::ServerHosts::MainRoot(), url);
    if (success) op->success = std::vector<Callback>{std::move(success)};
    if (failure) op->failure = std::vector<Callback>{std::move(failure)};
    if (finally) op->finally = std::vector<Callback>{std::move(finally)};
    // With no parameters post stays unset, which makes the request a GET.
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

void JsonManager::Awake() {
    // An instance that fails this check installs no hooks and leaves ownsRecordHook_ false, so its
    // OnDestroy can't remove those of the registered one.
    if (!CheckExistInstance()) return;
    engine::DontDestroyOnLoad(gameObject());
    SaveData::hooks.sendMainServerReport = SendRecordReport;
    SaveData::hooks.sendCatDataReport = SendCatDataReport;
    ownsRecordHook_ = true;
}

void JsonManager::OnDestroy() {
    if (!ownsRecordHook_) return;
    SaveData::hooks.sendMainServerReport = [](const std::string&, const net::Fields&) {};
    SaveData::hooks.sendCatDataReport = [](const std::string&, const net::Fields&, auto, auto) {
        return false;
    };
}

}  // namespace Vellora::Components::Web::Json
