/*
 * Builds the overlay text by running the sections in debugDelegate once per frame and joining
 * their results. Update first moves new engine log entries into a queue, from which the Log
 * section is printed. The queue and the frame counters are static, so several DrawView objects
 * would share them.
 */
#include "lib/Vellora/Components/Profiler/DrawView.h"

#include <engine/Runtime.h>
#include <malloc.h>
#include <unistd.h>

#include "lib/Vell/RunStatic.h"
#include "lib/Vellora/Basic/String.h"

namespace Vellora::Components::Profiler {

namespace {

struct Counters {
    float oldTime = 0;
    float frameRate = 0;
    float time = 0;
    int frame = 0;
    std::deque<std::string> logQueue;
};

Vell::RunStatic<Counters> counters;

}  // namespace

DrawView::DrawView()
    : debugDelegate{&DrawView::Memory, &DrawView::FramesPerSecond, &DrawView::Log} {}

void DrawView::Awake() {
    // Starts behind the entries already logged. If isScreen is off here, the position stays 0 and
    // switching it on later reads the log from its beginning.
    if (isScreen) seenLines_ = engine::Runtime::Current().log().entries().size();
}

void DrawView::Start() {
    engine::DontDestroyOnLoad(gameObject());
    if (!isScreen) return;
    if (auto* go = engine::GameObject::Find("Debug/Text"))
        guiText = go->GetComponent<engine::UILabel>();
}

void DrawView::TakeNewLogLines() {
    const auto& entries = engine::Runtime::Current().log().entries();
    if (seenLines_ > entries.size()) seenLines_ = 0;  // the log was cleared
    for (; seenLines_ < entries.size(); ++seenLines_) {
        const auto& e = entries[seenLines_];
        if (e.level == engine::LogLevel::Warning) continue;
        DebugLogHandler(e.message, {}, e.level == engine::LogLevel::Error ? "Error" : "Log");
    }
}

void DrawView::Update() {
    if (!isScreen) return;
    // Comes before the label check, so the queue keeps filling while there is no label.
    TakeNewLogLines();
    if (!guiText) return;
    std::string text;
    for (const auto& section : debugDelegate) text += section();
    guiText->text = text;
}

std::string DrawView::Memory() {
    struct mallinfo2 info = mallinfo2();
    // Heap blocks in use plus memory-mapped blocks; the shift by 20 turns bytes into whole MB, so
    // 52,428,800 becomes 50.
    long long used = static_cast<long long>(info.uordblks + info.hblkhd) >> 20;
    long long system =
        static_cast<long long>(sysconf(_SC_PHYS_PAGES)) * sysconf(_SC_PAGESIZE) >> 20;
    return Basic::String::Append(
        {"Memory : ", static_cast<int64_t>(used), " / ", static_cast<int64_t>(system), " MB\n"});
}

std::string DrawView::FramesPerSecond() {
    Counters& c = *counters;
    // Counts calls, so the rate is right only with one call per frame. 31 calls in 0.5 s give 62;
    // until the next interval is over the last rate is repeated, and before the first it is 0.
    ++c.frame;
    float now = engine::Time::realtimeSinceStartup();
    c.time = now - c.oldTime;
    if (c.time >= INTERVAL) {
        c.frameRate = static_cast<float>(c.frame) / c.time;
        c.oldTime = now;
        c.frame = 0;
    }
    return Basic::String::Append({"FPS : ", c.frameRate, "\n"});
}

std::string DrawView::Log() {
    std::string out;
    for (const auto& line : counters->logQueue) out += line;
    return out;
}

void DrawView::DebugLogHandler(const std::string& condition, const std::string& stackTrace,
                               const std::string& type) {
    if (type == "Warning") return;
    auto& q = counters->logQueue;
    // Makes room first, so the queue never exceeds MAX_LOG_QUEUE and loses its oldest line.
    if (q.size() >= static_cast<size_t>(MAX_LOG_QUEUE)) q.pop_front();
    q.push_back(type + " : " + condition + "\n");
}

const std::deque<std::string>& DrawView::queue() {
    return counters->logQueue;
}

}  // namespace Vellora::Components::Profiler
