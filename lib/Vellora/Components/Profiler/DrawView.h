#pragma once
// An on-screen debug overlay: memory, frame rate and the last 30 log lines (warnings left out),
// written every frame to the label of the scene object "Debug/Text" while `isScreen` is set.
// Its object survives scene loads.
#include <engine/Object.h>
#include <engine/Widgets.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace Vellora::Components::Profiler {

using DrawScreen = std::function<std::string()>;

class DrawView : public engine::Component {
public:
    static constexpr float INTERVAL = 0.5f;
    static constexpr int MAX_LOG_QUEUE = 30;

    DrawView();
    std::vector<DrawScreen> debugDelegate;
    bool isScreen = false;
    engine::Ref<engine::UILabel> guiText;

    void Awake() override;
    void Start() override;
    void Update() override;

    static std::string Memory();
    static std::string FramesPerSecond();
    static std::string Log();
    // Queues one log line ("Error", "Assert", "Log" or "Exception" + " : " + condition); the
    // overlay feeds it every line the game writes to the engine's log.
    static void DebugLogHandler(const std::string& condition, const std::string& stackTrace,
                                const std::string& type);
    static const std::deque<std::string>& queue();

private:
    void TakeNewLogLines();
    size_t seenLines_ = 0;
};

}  // namespace Vellora::Components::Profiler
