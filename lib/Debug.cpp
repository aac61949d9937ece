/*
 * Sends messages to the current runtime's log, each time only after IsEnable has found a runtime
 * with its development flag set. The templates of the header turn their argument into text and a
 * level number and end in Write, which adds the name of the context object. Drawing and breaking
 * leave just a line of text here: nothing is drawn and execution goes on.
 */
#include "lib/Debug.h"

#include <engine/Log.h>
#include <engine/Runtime.h>

// Also false outside a runtime, which is why the callers may use Runtime::Current() once this has
// answered true.
bool Debug::IsEnable() {
    auto* rt = engine::Runtime::CurrentOrNull();
    return rt && rt->developmentBuild;
}

void Debug::Write(int level, const std::string& text, const engine::Object* context) {
    if (!IsEnable()) return;
    // Stays empty for a null context, since dynamic_cast then gives null, and for a component
    // without a scene object.
    std::string ctx;
    if (auto* go = dynamic_cast<const engine::GameObject*>(context))
        ctx = go->name();
    else if (auto* c = dynamic_cast<const engine::Component*>(context))
        ctx = c->gameObject() ? c->name() : "";
    engine::Runtime::Current().log().Write(level == 0   ? engine::LogLevel::Info
                                           : level == 1 ? engine::LogLevel::Warning
                                                        : engine::LogLevel::Error,
                                           text, ctx);
}

void Debug::DrawLine(engine::Vector3 s, engine::Vector3 e, engine::Color, float, bool) {
    if (IsEnable())
        engine::Runtime::Current().log().Write(engine::LogLevel::Info,
                                               "DrawLine " + s.ToString() + " " + e.ToString());
}

void Debug::DrawRay(engine::Vector3 s, engine::Vector3 d, engine::Color, float, bool) {
    if (IsEnable())
        engine::Runtime::Current().log().Write(engine::LogLevel::Info,
                                               "DrawRay " + s.ToString() + " " + d.ToString());
}

void Debug::Break() {
    if (IsEnable()) engine::Runtime::Current().log().Write(engine::LogLevel::Info, "Break");
}
