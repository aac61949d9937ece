#pragma once
// The request layer of the main game server (and of the install-reward server): a request is
// created unsent from an endpoint and a flat list of key, value texts, then started; the
// manager polls it once per frame, runs exactly one of its success or failure lists and then
// its finally list. A transport error, an answer that is not one JSON object by its shape, or
// 30 s without an answer (on the monotonic clock; the transfer is then aborted) fail it;
// nothing retries. A callback that throws is logged and the lists go on. A request bound to
// an owner (Bind) runs no callback once the owner is gone.
#include <engine/Object.h>
#include <engine/Routine.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "lib/Debug.h"
#include "lib/Vell/TypeName.h"
#include "lib/Vellora/Components/Singleton/DontDestroySingleton.h"
#include "net/JsonRecord.h"
#include "net/Transport.h"

namespace Vellora::Components::Web::Json {

class JsonManager;

class JsonOperation : public std::enable_shared_from_this<JsonOperation> {
public:
    virtual ~JsonOperation() = default;
    enum class Mode { None = 0, Connect = 1, Success = 2, Failure = 3 };
    enum class Status {
        Pending = 0,
        Error = 1,
        WebError = 2,
        Maintenance = 3,
        ServerError = 4,
        DeficitJson = 5,
        TimeOut = 6
    };
    using Callback = std::function<void(JsonOperation&)>;
    using Fields = net::Fields;

    static constexpr double TimeLimit = 30.0;

    std::string url;
    std::optional<Fields> post;  // none for a request without fields (sent as a GET)
    std::shared_ptr<net::Exchange> web;
    Mode mode = Mode::None;
    Status status = Status::Pending;
    bool isComplete = false;
    std::optional<std::vector<Callback>> success, failure, finally;
    engine::Ref<JsonManager> manager;

    // Sends the request and starts its poll, whose first step runs at once.
    void Start();
    // The answer looks like one JSON object: it begins with "{" and ends with "}".
    bool IsJson() const;
    void DebugLog() const;

    // The answer as a T, parsed once per type and cached (the last type read); none before a
    // successful answer or when the answer does not read as a T.
    template <class T>
    T* GetJson();

    void AddSuccess(const std::vector<Callback>& list) { AddAction(success, list); }
    void AddFailure(const std::vector<Callback>& list) { AddAction(failure, list); }
    void AddFinally(const std::vector<Callback>& list) { AddAction(finally, list); }
    // Adds fields (keys not present yet) / removes the fields of the keys named.
    void AddWebForm(const std::vector<std::string>& parameter);
    void RemoveAtWebForm(const std::vector<std::string>& keys);

    // Ties the callbacks to `owner`: once it is destroyed none of them runs.
    JsonOperation& Bind(const engine::Component* owner);

protected:
    friend class JsonManager;
    // What the second layer changes: the component that hosts the poll, the time limit
    // (none: no time-out) and the typed read's messages.
    virtual engine::Component* Host() const;
    virtual std::optional<double> Limit() const { return TimeLimit; }
    virtual void LogParseFailure() const;
    virtual const char* CastFailure() const { return "JSONキャスト失敗 : "; }

    void DictionaryToWebForm(const std::vector<std::string>& parameter);
    void SetFields(Fields fields) { post = std::move(fields); }
    static void AddAction(std::optional<std::vector<Callback>>& list,
                          const std::vector<Callback>& add);
    void ActionListExecute(std::optional<std::vector<Callback>>& list);
    bool OwnerGone() const { return bound_ && !owner_.getObject(); }

    std::shared_ptr<void> json_;
    std::optional<std::type_index> jsonType_;
    bool bound_ = false;
    engine::RefBase owner_;
};

using Operation = std::shared_ptr<JsonOperation>;

class JsonManager : public Singleton::DontDestroySingleton<JsonManager> {
public:
    using Callback = JsonOperation::Callback;

    // A new, unsent request; none without a registered manager or with an empty address. A
    // relative address is an endpoint of the main server application ("user/GetSaverDate").
    static Operation Create(const std::string& url, Callback success, Callback failure,
                            Callback finally, const std::vector<std::string>& parameter);
    static Operation Create(const std::string& url, Callback success,
                            const std::vector<std::string>& parameter);
    static Operation Create(const std::string& url, const std::vector<std::string>& parameter);

    Operation Connect(const std::string& url, Callback success, Callback failure, Callback finally,
                      const std::vector<std::string>& parameter);
    Operation Connect(const std::string& url, Callback success,
                      const std::vector<std::string>& parameter) {
        return Connect(url, std::move(success), nullptr, nullptr, parameter);
    }
    Operation Connect(const std::string& url, const std::vector<std::string>& parameter) {
        return Connect(url, nullptr, nullptr, nullptr, parameter);
    }

    void Awake() override;
    void OnDestroy() override;

    // The poll of a started request (both layers): a step per frame until the outcome, then
    // the finally list.
    static engine::Routine ConnectThread(Operation op);
    static bool Step(JsonOperation& op, double started);
    static void Finish(JsonOperation& op);

private:
    friend class JsonOperation;
    bool ownsRecordHook_ = false;
};

template <class T>
T* JsonOperation::GetJson() {
    if (!web || !web->isDone() || !web->error().empty() || web->text().empty() || !IsJson())
        return nullptr;
    if (!json_ || !jsonType_ || *jsonType_ != std::type_index(typeid(T))) {
        Debug::Log(net::RedactAnswer(web->text()));
        if (auto parsed = jsonrecord::Parse<T>(web->text())) {
            json_ = std::make_shared<T>(std::move(*parsed));
            jsonType_ = std::type_index(typeid(T));
        } else {
            LogParseFailure();
        }
    }
    if (!json_ || !jsonType_ || *jsonType_ != std::type_index(typeid(T))) {
        Debug::Log(CastFailure() + Vell::SimpleName<T>());
        return nullptr;
    }
    return static_cast<T*>(json_.get());
}

}  // namespace Vellora::Components::Web::Json
