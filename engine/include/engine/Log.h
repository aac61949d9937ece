#pragma once
// The engine's log and the application flags (development build, platform, quit).
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
    std::string context;  // name of the context object, if any
};

// Collects log lines; by default also prints them to stderr (see SetEcho).
class Logger {
public:
    void Write(LogLevel level, std::string message, std::string context = {});
    const std::vector<LogEntry>& entries() const { return entries_; }
    void Clear() { entries_.clear(); }
    bool Contains(const std::string& text) const;
    int Count(const std::string& text) const;
    void SetEcho(bool echo) { echo_ = echo; }
    // Keeps at most this many lines in memory (oldest dropped); 0 keeps none.
    void SetCapacity(size_t n) { capacity_ = n; }

private:
    std::vector<LogEntry> entries_;
    size_t capacity_ = 10000;
    bool echo_ = false;
};

// Process-level flags that a game engine exposes to game code.
struct Application {
    static bool isDevelopmentBuild();
    static void SetDevelopmentBuild(bool dev);
    static bool isEditor() { return false; }
    // Asks the runtime to stop after the current frame.
    static void Quit();
    static bool isQuitRequested();
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
};

}  // namespace engine
