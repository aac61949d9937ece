#pragma once
// The request layer of the main game server: a request is created unsent from an endpoint and
// a flat list of key, value texts, then started; the manager polls it once per frame, runs
// exactly one of its success or failure lists and then its finally list. A transport error, an
// answer that is not one JSON object by its shape, or 30 s without an answer fail it; nothing
// retries.
//
// The HTTP exchange itself goes through MainServerLink, which the server client fills in;
// until then every exchange fails at once as a missing server does.
#include <engine/Object.h>
#include <engine/Routine.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "lib/Vellora/Components/Singleton/DontDestroySingleton.h"

namespace Vellora::Components::Web::Json {

class JsonManager;

class JsonOperation : public std::enable_shared_from_this<JsonOperation> {
public:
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
    using Fields = std::vector<std::pair<std::string, std::string>>;

    // The state of the HTTP exchange under a request.
    struct Exchange {
        bool isDone = false;
        std::string text;   // the answer
        std::string error;  // not empty after a transport error
    };
    // Starts the HTTP exchange of a request: a form POST of `form`, or a GET without one.
    using Transport =
        std::function<std::shared_ptr<Exchange>(const std::string& url, const Fields* form)>;
    // Wiring for the whole process; the default sends through MainServerLink.
    static Transport& transport();

    static constexpr double TimeLimit = 30.0;

    std::string url;
    std::optional<Fields> post;  // none for a request without fields (sent as a GET)
    std::shared_ptr<Exchange> web;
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

private:
    friend class JsonManager;
    void DictionaryToWebForm(const std::vector<std::string>& parameter);
    static void ActionListExecute(std::optional<std::vector<Callback>>& list, JsonOperation& op);
};

using Operation = std::shared_ptr<JsonOperation>;

class JsonManager : public Singleton::DontDestroySingleton<JsonManager> {
public:
    using Callback = JsonOperation::Callback;

    // A new, unsent request; none without a registered manager or with an empty address.
    static Operation Create(const std::string& url, Callback success, Callback failure,
                            Callback finally, const std::vector<std::string>& parameter);
    static Operation Create(const std::string& url, Callback success,
                            const std::vector<std::string>& parameter);
    static Operation Create(const std::string& url, const std::vector<std::string>& parameter);

    Operation Connect(const std::string& url, Callback success, Callback failure, Callback finally,
                      const std::vector<std::string>& parameter);

private:
    friend class JsonOperation;
    static engine::Routine ConnectThread(Operation op);
};

// Endpoints of the main server application, relative to its root.
struct URL {
    static constexpr const char* insertUserAction2_2 = "history/insertUserAction2_2";
    static constexpr const char* insertUserScore = "battle/insertUserScore";
};

}  // namespace Vellora::Components::Web::Json
