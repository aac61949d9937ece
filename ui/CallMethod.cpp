/*
 * Sends stored calls to their targets by name, singly or as a list, looking up the target again at
 * each send.
 */
#include "ui/CallMethod.h"

namespace Vell {

void CallMethod::Set(engine::GameObject* t, std::string m, std::string p) {
    target = t;
    methodName = std::move(m);
    stringParam = std::move(p);
}

// Both checks apply per entry, so CallAll passes over an empty one and still runs the rest.
void CallMethod::Call(const engine::Value& value) const {
    engine::GameObject* go = target.get();
    if (!go || methodName.empty()) return;
    go->SendMessage(methodName, value);
}

void CallAll(const std::vector<CallMethod>& list) {
    for (const auto& c : list) c.Call();
}

}  // namespace Vell

void CallMethod::Send(const std::string& text) const {
    if (engine::GameObject* go = target.get()) go->SendMessage(methodName, engine::Value(text));
}

void CallMethod::SendAll(const std::vector<CallMethod>& list) {
    for (const auto& c : list) c.Send();
}
