#pragma once
// Helpers of the UI kit tests: a recorder of named messages, and the shell's hooks recorded
// in one event list so that tests can tell the order of deliveries, blocker changes, scene
// changes and sounds.
#include <engine/Object.h>
#include <engine/Runtime.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/TestSupport.h"
#include "ui/ShellLink.h"

namespace uitest {

using Events = std::vector<std::string>;

// Answers every named message by appending "name(arg)" to a shared list; `onMessage` runs
// inside the delivery (to look at other objects at that moment, or to throw).
class Recorder : public engine::Component {
public:
    Events* events = nullptr;
    std::function<void(const std::string&)> onMessage;
    engine::Value lastArg;
    bool ReceiveMessage(std::string_view method, const engine::Value& arg) override {
        std::string m(method);
        lastArg = arg;
        if (onMessage) onMessage(m);
        if (events) events->push_back(m + "(" + arg.AsText() + ")");
        return true;
    }
};

class UiTest : public testsupport::RuntimeTest {
protected:
    Events events;

    void SetUp() override {
        ShellLink& link = ShellLink::Get();
        link.displayFillter = [this](bool on) { events.push_back(on ? "blocker+" : "blocker-"); };
        link.playSound = [this](int s) { events.push_back("sound" + std::to_string(s)); };
        link.loadScene = [this](const std::string& n) { events.push_back("load " + n); };
    }

    Recorder* MakeRecorder(const char* name, engine::Transform* parent = nullptr) {
        auto* r = engine::GameObject::Create(name, parent)->AddComponent<Recorder>();
        r->events = &events;
        return r;
    }
    int Count(const std::string& e) const {
        int n = 0;
        for (auto& x : events)
            if (x == e) ++n;
        return n;
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 64 + 0.5f)); }
};

}  // namespace uitest
