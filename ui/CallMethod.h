#pragma once
// The stored callbacks: a target scene object, a method name and a text parameter, delivered
// as a named message to every component of the target. A target without a handler of that
// name ignores the message; a target that no longer exists receives nothing. Delivery is
// synchronous: the handler has run when the call returns.
#include <engine/Object.h>

#include <string>
#include <vector>

// The three fields both records share.
struct StoredCall {
    engine::Ref<engine::GameObject> target;
    std::string methodName;
    std::string stringParam;

    StoredCall() = default;
    StoredCall(engine::GameObject* target, std::string methodName, std::string stringParam = {})
        : target(target), methodName(std::move(methodName)), stringParam(std::move(stringParam)) {}
};

namespace Vell {

// Filled into the dialog panels' callback lists and the library button.
class CallMethod : public StoredCall {
public:
    using StoredCall::StoredCall;

    void Set(engine::GameObject* t, std::string m, std::string p);
    // Delivers `stringParam`, the given text, or the given value. Nothing without a target or
    // with an empty method name.
    void Call() const { Call(engine::Value(stringParam)); }
    void Call(const std::string& text) const { Call(engine::Value(text)); }
    void Call(const char* text) const { Call(engine::Value(std::string(text))); }
    void Call(const engine::Value& value) const;
};

// Calls each entry of a list in order; empty entries are skipped.
void CallAll(const std::vector<CallMethod>& list);

}  // namespace Vell

// Filled into the jewel-spend window's lists and the match screens' stage-clear lists.
class CallMethod : public StoredCall {
public:
    CallMethod() = default;
    CallMethod(engine::GameObject* target, std::string methodName, std::string stringParam)
        : StoredCall(target, std::move(methodName), std::move(stringParam)) {}

    // Delivers `stringParam`, or the given text. Nothing without a target.
    void Send() const { Send(stringParam); }
    void Send(const std::string& text) const;

    // Sends every entry of a list in order, each with its own parameter.
    static void SendAll(const std::vector<CallMethod>& list);
};
