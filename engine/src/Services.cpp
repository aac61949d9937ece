// Static facades over the current runtime: time, random, log flags, scene registry, routines.
#include <engine/Runtime.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace engine {

// ---- Routine ----

void Routine::promise_type::unhandled_exception() {
    // Marks the routine as done, so RunRoutines removes it and routines waiting for it go on. The
    // exception ends here and does not reach Tick; it is thrown again only to learn its type for
    // the log.
    state->done = true;
    if (auto* rt = Runtime::CurrentOrNull()) {
        try {
            throw;
        } catch (const std::exception& e) {
            rt->log().Write(LogLevel::Error, std::string("routine failed: ") + e.what());
        } catch (...) {
            rt->log().Write(LogLevel::Error, "routine failed");
        }
    }
}

Routine::~Routine() {
    // A routine that was never started still owns its frame.
    if (state_ && state_->handle) {
        state_->handle.destroy();
        state_->handle = nullptr;
    }
}

detail::WaitAwaiter NextFrame() {
    return {new Wait{}};
}
// The deadline is fixed at the call and compared with scaled time: 2 seconds at timeScale 0.5 last
// about 4 unscaled seconds, and at timeScale 0 the wait does not end.
detail::WaitAwaiter WaitForSeconds(float seconds) {
    Wait w;
    w.kind = Wait::Kind::ScaledUntil;
    w.until = Runtime::Current().time().time + seconds;
    return {new Wait(std::move(w))};
}
detail::WaitAwaiter WaitForSecondsRealtime(float seconds) {
    Wait w;
    w.kind = Wait::Kind::RealUntil;
    w.until = Runtime::Current().time().unscaledTime + seconds;
    return {new Wait(std::move(w))};
}
detail::WaitAwaiter WaitUntil(std::function<bool()> pred) {
    Wait w;
    w.kind = Wait::Kind::Predicate;
    w.ready = std::move(pred);
    return {new Wait(std::move(w))};
}
detail::WaitAwaiter WaitWhile(std::function<bool()> pred) {
    return WaitUntil([p = std::move(pred)] { return !p(); });
}
// Shares the other routine's state, so the result can still be read after RunRoutines has dropped
// that routine.
detail::WaitAwaiter WaitFor(const RoutineHandle& other) {
    Wait w;
    w.kind = Wait::Kind::Other;
    w.other = other.state();
    return {new Wait(std::move(w))};
}

// ---- Time ----

float Time::deltaTime() {
    return Runtime::Current().time().deltaTime;
}
float Time::unscaledDeltaTime() {
    return Runtime::Current().time().unscaledDeltaTime;
}
float Time::timeScale() {
    return Runtime::Current().time().timeScale;
}
// Negative values become 0, so scaled time can stop but not run backwards through the scale.
void Time::SetTimeScale(float s) {
    Runtime::Current().time().timeScale = s < 0 ? 0 : s;
}
float Time::time() {
    return static_cast<float>(Runtime::Current().time().time);
}
float Time::unscaledTime() {
    return static_cast<float>(Runtime::Current().time().unscaledTime);
}
// The same sum of Tick steps as unscaledTime, so it does not change within a frame.
// MonotonicSeconds reads a real clock.
float Time::realtimeSinceStartup() {
    return static_cast<float>(Runtime::Current().time().unscaledTime);
}
uint64_t Time::frameCount() {
    return Runtime::Current().time().frameCount;
}

namespace {
// A fixed time wins over the source, and the source over the system clock. The state is
// process-wide and outlives a runtime.
struct ClockState {
    std::function<Clock::TimePoint()> source;
    bool fixed = false;
    Clock::TimePoint fixedAt{};
};
ClockState& clockState() {
    static ClockState s;
    return s;
}
// Ticks between 0001-01-01 and 1970-01-01.
constexpr int64_t kUnixEpochTicks = 621355968000000000LL;
}  // namespace

Clock::TimePoint Clock::Now() {
    auto& s = clockState();
    if (s.fixed) return s.fixedAt;
    if (s.source) return s.source();
    return std::chrono::system_clock::now();
}
// Also ends a fixed time. An empty function brings back the system clock.
void Clock::Set(std::function<TimePoint()> source) {
    auto& s = clockState();
    s.fixed = false;
    s.source = std::move(source);
}
void Clock::SetFixed(TimePoint t) {
    auto& s = clockState();
    s.fixed = true;
    s.fixedAt = t;
}
// Moves only a fixed time; with a source or the system clock it has no effect.
void Clock::Advance(std::chrono::milliseconds d) {
    auto& s = clockState();
    if (s.fixed) s.fixedAt += d;
}
// One microsecond is 10 ticks, and anything finer is cut off. One second after 1970 adds 10000000
// ticks and gives 621355968010000000.
int64_t Clock::ToTicks(TimePoint t) {
    auto us = std::chrono::duration_cast<std::chrono::microseconds>(t.time_since_epoch()).count();
    return kUnixEpochTicks + us * 10;
}
Clock::TimePoint Clock::FromTicks(int64_t ticks) {
    return TimePoint(std::chrono::duration_cast<TimePoint::duration>(
        std::chrono::microseconds((ticks - kUnixEpochTicks) / 10)));
}
int64_t Clock::NowTicksUtc() {
    return ToTicks(Now());
}
double Clock::MonotonicSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// ---- Random ----

void RandomSource::InitState(uint32_t seed) {
    // Spread one 32-bit seed over the 128-bit state with a linear congruential step.
    s_[0] = seed;
    s_[1] = s_[0] * 1812433253u + 1u;
    s_[2] = s_[1] * 1812433253u + 1u;
    s_[3] = s_[2] * 1812433253u + 1u;
}

uint32_t RandomSource::NextU32() {
    uint32_t t = s_[0] ^ (s_[0] << 11);
    s_[0] = s_[1];
    s_[1] = s_[2];
    s_[2] = s_[3];
    s_[3] = s_[3] ^ (s_[3] >> 19) ^ t ^ (t >> 8);
    return s_[3];
}

int RandomSource::Range(int min, int max) {
    return static_cast<int>(Range64(min, max));
}

// max is excluded, and an empty range gives min without using up a draw. For min 3 and max 7 the
// span is 4, so a draw of 10 leaves 2 and the result is 5.
int64_t RandomSource::Range64(int64_t min, int64_t max) {
    if (max <= min) return min;
    const uint64_t span = static_cast<uint64_t>(max - min);
    uint64_t r;
    if (span <= 0xFFFFFFFFull) {
        r = NextU32() % span;
    } else {
        // Spans beyond 32 bits use two draws, high half first. Changing that order would change
        // the numbers a seed produces.
        const uint64_t hi = NextU32(), lo = NextU32();
        r = ((hi << 32) | lo) % span;
    }
    return min + static_cast<int64_t>(r);
}

// Keeps 23 bits, 0 to 8388607, and divides by the largest, so both 0 and 1 can occur. The float
// Range can therefore return max, unlike the integer ones.
float RandomSource::value() {
    return static_cast<float>(NextU32() & 0x7FFFFFu) / 8388607.0f;
}

float RandomSource::Range(float min, float max) {
    return min + (max - min) * value();
}

void Random::InitState(uint32_t seed) {
    source().InitState(seed);
}
int Random::Range(int min, int max) {
    return source().Range(min, max);
}
int64_t Random::Range(int64_t min, int64_t max) {
    return source().Range64(min, max);
}
float Random::Range(float min, float max) {
    return source().Range(min, max);
}
float Random::value() {
    return source().value();
}
// The generator belongs to the current runtime, so a seed set here does not carry over to the next
// one.
RandomSource& Random::source() {
    return Runtime::Current().random();
}

// ---- Logger and Application ----

void Logger::Write(LogLevel level, std::string message, std::string context) {
    if (echo_) {
        const char* tag = level == LogLevel::Error     ? "error"
                          : level == LogLevel::Warning ? "warning"
                                                       : "log";
        std::fprintf(stderr, "[%s] %s%s%s\n", tag, message.c_str(), context.empty() ? "" : "  @",
                     context.c_str());
    }
    // Echoing comes before this, so capacity 0 still prints but stores nothing. When full, the
    // oldest entry goes: with capacity 3, a, b, c and then d leave b, c, d.
    if (capacity_ == 0) return;
    if (entries_.size() >= capacity_) entries_.erase(entries_.begin());
    entries_.push_back({level, std::move(message), std::move(context)});
}

bool Logger::Contains(const std::string& text) const {
    return Count(text) > 0;
}

// Searches only the entries still kept, and counts a message once however often it holds the text.
int Logger::Count(const std::string& text) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.message.find(text) != std::string::npos;
    }));
}

bool Application::isDevelopmentBuild() {
    return Runtime::Current().developmentBuild;
}
void Application::SetDevelopmentBuild(bool dev) {
    Runtime::Current().developmentBuild = dev;
}
void Application::Quit() {
    Runtime::Current().RequestQuit();
}
bool Application::isQuitRequested() {
    return Runtime::Current().quitRequested();
}
int Application::targetFrameRate() {
    return Runtime::Current().targetFrameRate;
}
void Application::SetTargetFrameRate(int fps) {
    Runtime::Current().targetFrameRate = fps;
}

// ---- SceneManager ----

namespace {
// Built on first use, so scenes can be registered during static initialisation. It is not tied to
// a runtime, and registrations stay when one ends.
std::map<std::string, SceneBuilder>& registry() {
    static std::map<std::string, SceneBuilder> r;
    return r;
}
}  // namespace

void SceneManager::Register(const std::string& name, SceneBuilder builder) {
    registry()[name] = std::move(builder);
}
bool SceneManager::IsRegistered(const std::string& name) {
    return registry().count(name) > 0;
}
std::vector<std::string> SceneManager::RegisteredNames() {
    std::vector<std::string> out;
    for (auto& [k, v] : registry()) out.push_back(k);
    return out;
}
// The pointer leads into the map and stays valid when other names are registered, even from within
// the running builder.
const SceneBuilder* SceneManager::FindBuilder(const std::string& name) {
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : &it->second;
}
bool SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    return Runtime::Current().LoadScene(name, mode);
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name,
                                                             LoadSceneMode mode) {
    return Runtime::Current().LoadSceneAsync(name, mode);
}
Scene* SceneManager::GetActiveScene() {
    return Runtime::Current().activeScene();
}
std::vector<Scene*> SceneManager::loadedScenes() {
    return Runtime::Current().loadedScenes();
}

// ---- Screen ----

int Screen::width() {
    return Runtime::Current().screenWidth;
}
int Screen::height() {
    return Runtime::Current().screenHeight;
}
// The size is held by the current runtime, so it has to be set again for a new one.
void Screen::SetSize(int w, int h) {
    Runtime::Current().screenWidth = w;
    Runtime::Current().screenHeight = h;
}
float Screen::sleepTimeout() {
    return Runtime::Current().sleepTimeout;
}
void Screen::SetSleepTimeout(float t) {
    Runtime::Current().sleepTimeout = t;
}

}  // namespace engine
