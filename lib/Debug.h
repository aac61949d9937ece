/*
 * Turns a message into text and hands it to Write with level 0, 1 or 2 and an optional context
 * object. The text is built before Write checks whether logging is on, so a costly message costs
 * the same in a release build.
 */
#pragma once
// The game's logging entry point. It writes to the engine's log only in a development build;
// a release build stays silent. The flag is asked afresh on every call.
#include <engine/Math.h>
#include <engine/Object.h>

#include <sstream>
#include <string>

class Debug {
public:
    template <class T>
    static void Log(const T& message) {
        Write(0, ToText(message), nullptr);
    }
    // The context only lends its name to the log entry; the pointer is not kept after the call.
    template <class T>
    static void Log(const T& message, const engine::Object* context) {
        Write(0, ToText(message), context);
    }
    template <class T>
    static void LogWarning(const T& message) {
        Write(1, ToText(message), nullptr);
    }
    template <class T>
    static void LogWarning(const T& message, const engine::Object* context) {
        Write(1, ToText(message), context);
    }
    template <class T>
    static void LogError(const T& message) {
        Write(2, ToText(message), nullptr);
    }
    template <class T>
    static void LogError(const T& message, const engine::Object* context) {
        Write(2, ToText(message), context);
    }
    // Colour, duration and depth test are accepted but have no effect on the line that is logged.
    static void DrawLine(engine::Vector3 start, engine::Vector3 end,
                         engine::Color color = engine::Color::white(), float duration = 0,
                         bool depthTest = true);
    static void DrawRay(engine::Vector3 start, engine::Vector3 dir,
                        engine::Color color = engine::Color::white(), float duration = 0,
                        bool depthTest = true);
    static void Break();
    static void Assert(bool condition) {}

private:
    static bool IsEnable();
    // Level 0 is logged as information, 1 as a warning and any other number as an error.
    static void Write(int level, const std::string& text, const engine::Object* context);
    // Strings and literals are converted directly; other types need an operator<<, so 42 becomes
    // "42" and true becomes "1". A char pointer must not be null.
    template <class T>
    static std::string ToText(const T& v) {
        if constexpr (std::is_convertible_v<const T&, std::string>) {
            return std::string(v);
        } else {
            std::ostringstream os;
            os << v;
            return os.str();
        }
    }
};
